#include "platform/windows/sun_following.hpp"

namespace kavio {

Status follow_sun(ITaskService& service, std::span<const SunTask> tasks, const TaskAction& action,
                  const std::function<Status()>& show_now) {
    if (auto registered = register_sun_tasks(service, tasks, action); !registered) {
        return Error{
            "as trocas ao nascer e ao pôr do sol não puderam ser agendadas, e o papel de parede ficou como "
            "estava: " +
            registered.error()};
    }
    if (auto shown = show_now(); !shown) {
        if (auto removed = remove_sun_tasks(service); !removed) {
            return Error{shown.error() + "; e as trocas agendadas não puderam ser removidas: " + removed.error()};
        }
        return shown;
    }
    return ok();
}

}  // namespace kavio
