// A stand-in for a desktop's D-Bus service on the test's private session bus.
// The test chooses how it answers: at once, late, or never.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/linux/glib_handles.hpp"
#include "platform/linux/tests/served_name.hpp"

namespace kavio::test_support {

class StandInService {
public:
    struct Call {
        std::string method;
        GVariantHandle parameters;
    };
    // The reply to a call (null for an empty one), given after `delay`; a
    // service that never answers leaves every call unreplied.
    using Reply = std::function<GVariant*(const Call& call)>;
    enum class Answers { yes, never };

    // Owns `name` and serves the interface of `introspection_xml` at `object`
    // until destroyed.
    StandInService(const char* name, const char* object, const char* introspection_xml, Reply reply,
                   Answers answers = Answers::yes, std::chrono::milliseconds delay = {});
    StandInService(const StandInService&) = delete;
    StandInService& operator=(const StandInService&) = delete;

    // The calls received so far, in order: method name and printed parameters.
    std::vector<std::string> calls() const;

private:
    static const GDBusInterfaceVTable kVTable;
    static void on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                               GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self);

    Reply reply_;
    Answers answers_;
    std::chrono::milliseconds delay_;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::vector<GObjectHandle<GDBusMethodInvocation>> unanswered_;
    // Last, so that the thread that calls into the members above stops first.
    ServedName served_;
};

}  // namespace kavio::test_support
