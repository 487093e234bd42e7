#include "platform/linux/tests/user_manager.hpp"

namespace kavio::test_support {

std::unique_ptr<StandInService> user_manager() {
    constexpr const char* kManagerInterface = R"(<node><interface name='org.freedesktop.systemd1.Manager'>
  <method name='Reload'/>
  <method name='RestartUnit'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='o' direction='out'/></method>
  <method name='StopUnit'><arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='o' direction='out'/></method>
</interface></node>)";
    return std::make_unique<StandInService>(
        "org.freedesktop.systemd1", "/org/freedesktop/systemd1", kManagerInterface,
        [](const StandInService::Call& call) {
            return call.method == "Reload" ? nullptr : g_variant_new("(o)", "/org/freedesktop/systemd1/job/1");
        });
}

}  // namespace kavio::test_support
