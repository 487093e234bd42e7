#include "platform/windows/task_scheduler.hpp"

#include <oleauto.h>

#include <string>

#include "platform/windows/com_call_error.hpp"

namespace kavio {
namespace {

// The runs draw both modes at each monitor's size, each drawing bounded at
// 80 s; a run still going after this is stuck and is ended.
constexpr std::wstring_view kRunLimit = L"PT30M";
constexpr std::wstring_view kDescription =
    L"Mostra o papel de parede do KAVIO no modo claro de dia e no escuro à noite. Para parar, defina outro papel "
    L"de parede com o KAVIO (kavio --set).";

// A text COM takes, freed when it goes.
class Bstr {
public:
    explicit Bstr(std::wstring_view text) : text_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Bstr() { SysFreeString(text_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    operator BSTR() const { return text_; }

private:
    BSTR text_;
};

Error scheduler_error(const char* call, HRESULT result) {
    return Error{"o Agendador de Tarefas do Windows recusou " + com_call_error(call, result).text};
}

// A task or folder that is not there, as the service answers for either.
bool not_there(HRESULT result) {
    return result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || result == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
}

std::wstring folder_path() { return L"\\" + std::wstring(kTaskFolderName); }

Result<ComPtr<ITaskFolder>> kavio_folder(ITaskService& service) {
    ComPtr<ITaskFolder> folder;
    const HRESULT found = service.GetFolder(Bstr(folder_path()), folder.put());
    if (SUCCEEDED(found)) return folder;
    if (!not_there(found)) return scheduler_error("GetFolder", found);
    ComPtr<ITaskFolder> root;
    if (const HRESULT result = service.GetFolder(Bstr(L"\\"), root.put()); FAILED(result)) {
        return scheduler_error("GetFolder", result);
    }
    const VARIANT inherited{};  // the root's security, as every folder made without one
    if (const HRESULT result = root->CreateFolder(Bstr(kTaskFolderName), inherited, folder.put()); FAILED(result)) {
        return scheduler_error("CreateFolder", result);
    }
    return folder;
}

Status describe(ITaskDefinition& definition) {
    ComPtr<IRegistrationInfo> info;
    if (const HRESULT result = definition.get_RegistrationInfo(info.put()); FAILED(result)) {
        return scheduler_error("RegistrationInfo", result);
    }
    if (const HRESULT result = info->put_Author(Bstr(L"KAVIO")); FAILED(result))
        return scheduler_error("Author", result);
    if (const HRESULT result = info->put_Description(Bstr(kDescription)); FAILED(result)) {
        return scheduler_error("Description", result);
    }
    return ok();
}

// The person's own token while they are signed in, never raised.
Status run_as_the_person(ITaskDefinition& definition) {
    ComPtr<IPrincipal> principal;
    if (const HRESULT result = definition.get_Principal(principal.put()); FAILED(result)) {
        return scheduler_error("Principal", result);
    }
    if (const HRESULT result = principal->put_LogonType(TASK_LOGON_INTERACTIVE_TOKEN); FAILED(result)) {
        return scheduler_error("LogonType", result);
    }
    if (const HRESULT result = principal->put_RunLevel(TASK_RUNLEVEL_LUA); FAILED(result)) {
        return scheduler_error("RunLevel", result);
    }
    return ok();
}

// A change missed while the computer slept runs when it wakes; a laptop on
// its battery changes the wallpaper too; one run at a time.
Status settle(ITaskDefinition& definition) {
    ComPtr<ITaskSettings> settings;
    if (const HRESULT result = definition.get_Settings(settings.put()); FAILED(result)) {
        return scheduler_error("Settings", result);
    }
    const std::pair<const char*, HRESULT> results[] = {
        {"StartWhenAvailable", settings->put_StartWhenAvailable(VARIANT_TRUE)},
        {"DisallowStartIfOnBatteries", settings->put_DisallowStartIfOnBatteries(VARIANT_FALSE)},
        {"StopIfGoingOnBatteries", settings->put_StopIfGoingOnBatteries(VARIANT_FALSE)},
        {"ExecutionTimeLimit", settings->put_ExecutionTimeLimit(Bstr(kRunLimit))},
        {"MultipleInstances", settings->put_MultipleInstances(TASK_INSTANCES_IGNORE_NEW)},
    };
    for (const auto& [call, result] : results) {
        if (FAILED(result)) return scheduler_error(call, result);
    }
    return ok();
}

Status trigger(ITaskDefinition& definition, const SunTask& task) {
    if (task.trigger == TaskTrigger::none) return ok();
    ComPtr<ITriggerCollection> triggers;
    if (const HRESULT result = definition.get_Triggers(triggers.put()); FAILED(result)) {
        return scheduler_error("Triggers", result);
    }
    const bool daily = task.trigger == TaskTrigger::daily;
    ComPtr<ITrigger> made;
    if (const HRESULT result = triggers->Create(daily ? TASK_TRIGGER_DAILY : TASK_TRIGGER_TIME, made.put());
        FAILED(result)) {
        return scheduler_error(daily ? "Create(TASK_TRIGGER_DAILY)" : "Create(TASK_TRIGGER_TIME)", result);
    }
    if (const HRESULT result = made->put_StartBoundary(Bstr(task.start)); FAILED(result)) {
        return scheduler_error("StartBoundary", result);
    }
    if (!daily) return ok();
    const auto every_day = made.query<IDailyTrigger>(IID_IDailyTrigger);
    if (!every_day) return scheduler_error("IDailyTrigger", E_NOINTERFACE);
    if (const HRESULT result = every_day->put_DaysInterval(1); FAILED(result)) {
        return scheduler_error("DaysInterval", result);
    }
    return ok();
}

Status act(ITaskDefinition& definition, const TaskAction& action) {
    ComPtr<IActionCollection> actions;
    if (const HRESULT result = definition.get_Actions(actions.put()); FAILED(result)) {
        return scheduler_error("Actions", result);
    }
    ComPtr<IAction> made;
    if (const HRESULT result = actions->Create(TASK_ACTION_EXEC, made.put()); FAILED(result)) {
        return scheduler_error("Create(TASK_ACTION_EXEC)", result);
    }
    const auto run = made.query<IExecAction>(IID_IExecAction);
    if (!run) return scheduler_error("IExecAction", E_NOINTERFACE);
    if (const HRESULT result = run->put_Path(Bstr(action.program)); FAILED(result)) {
        return scheduler_error("Path", result);
    }
    if (const HRESULT result = run->put_Arguments(Bstr(action.arguments)); FAILED(result)) {
        return scheduler_error("Arguments", result);
    }
    return ok();
}

Status register_task(ITaskService& service, ITaskFolder& folder, const SunTask& task, const TaskAction& action) {
    ComPtr<ITaskDefinition> definition;
    if (const HRESULT result = service.NewTask(0, definition.put()); FAILED(result)) {
        return scheduler_error("NewTask", result);
    }
    ITaskDefinition& made = *definition.get();
    if (auto described = describe(made); !described) return described;
    if (auto principal = run_as_the_person(made); !principal) return principal;
    if (auto settled = settle(made); !settled) return settled;
    if (auto triggered = trigger(made, task); !triggered) return triggered;
    if (auto acting = act(made, action); !acting) return acting;
    // No user or password: the task is the registering person's own.
    const VARIANT none{};
    ComPtr<IRegisteredTask> registered;
    const HRESULT result = folder.RegisterTaskDefinition(Bstr(task.name), definition.get(), TASK_CREATE_OR_UPDATE, none,
                                                         none, TASK_LOGON_INTERACTIVE_TOKEN, none, registered.put());
    if (FAILED(result)) return scheduler_error("RegisterTaskDefinition", result);
    return ok();
}

}  // namespace

Result<ComPtr<ITaskService>> connect_task_service() {
    ComPtr<ITaskService> service;
    HRESULT result = CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                      reinterpret_cast<void**>(service.put()));
    if (SUCCEEDED(result)) {
        // The local computer, as the person running KAVIO.
        const VARIANT local{};
        result = service->Connect(local, local, local, local);
    }
    if (FAILED(result)) {
        return Error{
            "o Agendador de Tarefas do Windows, que troca o papel de parede ao nascer e ao pôr do sol, não "
            "respondeu: " +
            com_result_text(result)};
    }
    return service;
}

Status register_sun_tasks(ITaskService& service, std::span<const SunTask> tasks, const TaskAction& action) {
    Status registered = [&]() -> Status {
        auto folder = kavio_folder(service);
        if (!folder) return Error{folder.error()};
        for (const SunTask& task : tasks) {
            if (auto one = register_task(service, *folder->get(), task, action); !one) return one;
        }
        return ok();
    }();
    if (registered) return registered;
    if (auto removed = remove_sun_tasks(service); !removed) {
        return Error{registered.error() +
                     "; e as tarefas já registradas não puderam ser removidas: " + removed.error()};
    }
    return registered;
}

Status remove_sun_tasks(ITaskService& service) {
    ComPtr<ITaskFolder> folder;
    const HRESULT found = service.GetFolder(Bstr(folder_path()), folder.put());
    if (not_there(found)) return ok();
    if (FAILED(found)) return scheduler_error("GetFolder", found);
    for (const std::wstring_view name : kSunTaskNames) {
        if (const HRESULT result = folder->DeleteTask(Bstr(name), 0); FAILED(result) && !not_there(result)) {
            return scheduler_error("DeleteTask", result);
        }
    }
    ComPtr<ITaskFolder> root;
    if (const HRESULT result = service.GetFolder(Bstr(L"\\"), root.put()); FAILED(result)) {
        return scheduler_error("GetFolder", result);
    }
    // A folder holding a task of someone else's stays, with it.
    const HRESULT result = root->DeleteFolder(Bstr(kTaskFolderName), 0);
    if (FAILED(result) && !not_there(result) && result != HRESULT_FROM_WIN32(ERROR_DIR_NOT_EMPTY)) {
        return scheduler_error("DeleteFolder", result);
    }
    return ok();
}

}  // namespace kavio
