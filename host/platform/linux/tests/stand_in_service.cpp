/*
 * Records each method call that reaches the served object and answers it as the test chose.
 * ServedName delivers calls on its thread to on_method_call, which notes the text under the mutex,
 * asks the reply function for a value and hands it to a timer on the same thread. The test reads
 * the record through calls() from its own thread, which is why the list is locked and copied.
 */
#include "platform/linux/tests/stand_in_service.hpp"

#include <memory>

namespace kavio::test_support {

const GDBusInterfaceVTable StandInService::kVTable = {&StandInService::on_method_call, nullptr, nullptr, {}};

// The first call may arrive as soon as served_ is built, so everything the handler reads is
// initialised before it.
StandInService::StandInService(const char* name, const char* object, const char* introspection_xml, Reply reply,
                               Answers answers, std::chrono::milliseconds delay)
    : reply_(std::move(reply)),
      answers_(answers),
      delay_(delay),
      served_(name, object, introspection_xml, &kVTable, this) {}

std::vector<std::string> StandInService::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void StandInService::on_method_call(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                                    GVariant* parameters, GDBusMethodInvocation* invocation, gpointer self) {
    auto& service = *static_cast<StandInService*>(self);
    {
        std::lock_guard lock(service.mutex_);
        service.calls_.push_back(method + std::string(" ") + GText(g_variant_print(parameters, FALSE)).get());
        if (service.answers_ == Answers::never) {
            // Keeping the invocation holds the caller in suspense until the service is destroyed.
            service.unanswered_.emplace_back(invocation);  // takes the invocation's reference
            return;
        }
    }
    GVariant* reply = service.reply_({method, GVariantHandle(g_variant_ref(parameters))});
    // Takes over a floating reference, so the value lives until the timer fires.
    if (reply) g_variant_ref_sink(reply);
    struct Late {
        GDBusMethodInvocation* invocation;
        GVariant* reply;
    };
    auto answer = [](gpointer data) {
        const std::unique_ptr<Late> late(static_cast<Late*>(data));
        g_dbus_method_invocation_return_value(late->invocation, late->reply);  // takes the invocation
        if (late->reply) g_variant_unref(late->reply);
        return G_SOURCE_REMOVE;
    };
    // A delay of zero takes this path too, answering on the next turn of the loop.
    GSource* later = g_timeout_source_new(static_cast<guint>(service.delay_.count()));
    g_source_set_callback(later, answer, new Late{invocation, reply}, nullptr);
    g_source_attach(later, service.served_.context());
    g_source_unref(later);
}

}  // namespace kavio::test_support
