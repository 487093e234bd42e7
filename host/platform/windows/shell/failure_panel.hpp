// What the window shows instead of a page the runtime keeps losing: a short
// text and a button to try again, the system's own controls, which need no
// web view to be drawn.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "core/result.hpp"

namespace kavio {

inline constexpr wchar_t kFailurePanelClass[] = L"KavioFailurePanel";
inline constexpr wchar_t kFailureText[] = L"A página do KAVIO parou de funcionar duas vezes seguidas.";
inline constexpr wchar_t kRetryLabel[] = L"Tentar de novo";
// The panel's controls, by their identifiers.
inline constexpr int kFailureTextId = 1;
inline constexpr int kRetryButtonId = 2;

class FailurePanel {
public:
    // A hidden child of `parent`; `retry` runs when the button is pressed.
    static Result<std::unique_ptr<FailurePanel>> create(HWND parent, std::function<void()> retry);
    ~FailurePanel();
    FailurePanel(const FailurePanel&) = delete;
    FailurePanel& operator=(const FailurePanel&) = delete;

    // Over the whole client area, in the pages' dark, its button focused.
    void show();
    void hide();
    bool shown() const { return IsWindowVisible(panel_) != FALSE; }
    // Follows the parent's client area.
    void fit(const RECT& client);
    // The keyboard to the button again, as when the window is activated.
    void focus();

private:
    explicit FailurePanel(std::function<void()> retry) : retry_(std::move(retry)) {}
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void lay_out();

    std::function<void()> retry_;
    HWND panel_ = nullptr;
    HWND text_ = nullptr;
    HWND button_ = nullptr;
    HFONT text_font_ = nullptr;
    HFONT button_font_ = nullptr;
};

}  // namespace kavio
