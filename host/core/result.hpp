// A value or an error: errors travel as values, never as exceptions.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace kavio {

// What callers tell apart among errors; the text says the rest.
enum class ErrorKind {
    failed,       // it was tried and did not work: the text says why
    unavailable,  // nothing is there to do it (no such service or setting): another way may be tried
    unconfirmed,  // it was asked for, but no answer came in time: it may still happen
};

// `Error{"text"}` is a failure; `Error{.kind = ErrorKind::unavailable}` needs no text.
struct Error {
    std::string text{};  // initialised, so that leaving it out draws no warning
    ErrorKind kind = ErrorKind::failed;
};

template <typename T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    T& value() { return std::get<0>(state_); }
    const T& value() const { return std::get<0>(state_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

    const std::string& error() const { return std::get<1>(state_).text; }
    ErrorKind error_kind() const { return std::get<1>(state_).kind; }

private:
    std::variant<T, Error> state_;
};

// Success without a value.
struct Done {};
using Status = Result<Done>;

inline Status ok() { return Done{}; }

}  // namespace kavio
