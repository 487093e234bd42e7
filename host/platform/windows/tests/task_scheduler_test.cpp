// KAVIO's tasks against a Task Scheduler of the tests' own, which keeps
// every definition registered: what each task is, its removal, and a
// failure at any step leaving nothing of a plan behind.
#include "platform/windows/task_scheduler.hpp"

#include <gtest/gtest.h>

#include "platform/windows/spanned_wallpaper.hpp"
#include "platform/windows/sun_following.hpp"
#include "platform/windows/tests/fake_desktop_wallpaper.hpp"
#include "platform/windows/tests/fake_task_service.hpp"
#include "platform/windows/wide_text.hpp"

namespace kavio {
namespace {

using fake_scheduler::Store;

const TaskAction kAction{L"C:\\Users\\Zé Silva\\AppData\\Local\\Programs\\KAVIO\\kavio.exe",
                         L"--set hills-fire --follow-sun --size screens"};

// Sunrise past, sunset to come, the next day's re-plan.
std::vector<SunTask> afternoon() {
    return {{kSunriseTask, TaskTrigger::none, {}},
            {kSunsetTask, TaskTrigger::once, L"2027-01-03T21:59:40Z"},
            {kNewDayTask, TaskTrigger::daily, L"2027-01-04T00:05:00"}};
}

std::vector<SunTask> before_dawn() {
    std::vector<SunTask> tasks = afternoon();
    tasks[0] = {kSunriseTask, TaskTrigger::once, L"2027-01-03T08:17:20Z"};
    return tasks;
}

// An earlier plan in place: the folder and its three tasks.
void plan_earlier(Store& store) {
    store.folder = true;
    for (const std::wstring_view name : kSunTaskNames) store.tasks[std::wstring(name)] = {};
}

TEST(TaskScheduler, RegistersEachTaskForThePersonWithTheWindowedProgram) {
    Store store;
    auto service = fake_scheduler::make_service(store);
    ASSERT_TRUE(register_sun_tasks(*service.get(), before_dawn(), kAction));
    ASSERT_TRUE(store.folder);
    ASSERT_EQ(store.tasks.size(), 3U);
    const std::map<std::wstring, std::vector<fake_scheduler::Trigger>> triggers = {
        {L"Nascer do sol", {{TASK_TRIGGER_TIME, L"2027-01-03T08:17:20Z"}}},
        {L"Pôr do sol", {{TASK_TRIGGER_TIME, L"2027-01-03T21:59:40Z"}}},
        {L"Novo dia", {{TASK_TRIGGER_DAILY, L"2027-01-04T00:05:00", 1}}},
    };
    for (const auto& [name, task] : store.tasks) {
        SCOPED_TRACE(to_utf8(name));
        EXPECT_EQ(task.triggers, triggers.at(name));
        EXPECT_EQ(task.programs, std::vector<std::wstring>{kAction.program});
        EXPECT_EQ(task.arguments, std::vector<std::wstring>{kAction.arguments});
        // The person's own token while signed in, no password, no raised rights.
        EXPECT_EQ(task.logon, TASK_LOGON_INTERACTIVE_TOKEN);
        EXPECT_EQ(task.registered_logon, TASK_LOGON_INTERACTIVE_TOKEN);
        EXPECT_EQ(task.run_level, TASK_RUNLEVEL_LUA);
        EXPECT_EQ(task.user, VT_EMPTY);
        EXPECT_EQ(task.password, VT_EMPTY);
        EXPECT_EQ(task.sddl, VT_EMPTY);
        EXPECT_EQ(task.flags, TASK_CREATE_OR_UPDATE);
        // A change missed while asleep runs on waking, on the battery too, one at a time.
        EXPECT_TRUE(task.start_when_available);
        EXPECT_FALSE(task.disallow_start_on_batteries);
        EXPECT_FALSE(task.stop_going_on_batteries);
        EXPECT_EQ(task.execution_time_limit, L"PT30M");
        EXPECT_EQ(task.instances, TASK_INSTANCES_IGNORE_NEW);
        EXPECT_EQ(task.author, L"KAVIO");
        EXPECT_NE(task.description.find(L"kavio --set"), std::wstring::npos);
    }

    // A plan made later replaces each task; a time already past leaves its task without a trigger.
    ASSERT_TRUE(register_sun_tasks(*service.get(), afternoon(), kAction));
    EXPECT_EQ(store.tasks.size(), 3U);
    EXPECT_TRUE(store.tasks.at(L"Nascer do sol").triggers.empty());
}

TEST(TaskScheduler, RemovesItsTasksAndFolderAndNothingThereIsSuccess) {
    Store store;
    auto service = fake_scheduler::make_service(store);
    ASSERT_TRUE(remove_sun_tasks(*service.get()));
    EXPECT_EQ(store.calls, std::vector<std::wstring>{L"GetFolder \\KAVIO"});

    plan_earlier(store);
    ASSERT_TRUE(remove_sun_tasks(*service.get()));
    EXPECT_FALSE(store.folder);
    EXPECT_TRUE(store.tasks.empty());

    // A task of someone else's in the folder stays, and the folder with it.
    plan_earlier(store);
    store.tasks[L"Minha tarefa"] = {};
    ASSERT_TRUE(remove_sun_tasks(*service.get()));
    EXPECT_TRUE(store.folder);
    EXPECT_EQ(store.tasks.size(), 1U);
    EXPECT_TRUE(store.tasks.contains(L"Minha tarefa"));

    // A refusal is told, naming the call.
    Store refusing;
    plan_earlier(refusing);
    refusing.refuse = {{L"DeleteTask", 1}};
    auto locked = fake_scheduler::make_service(refusing);
    auto removed = remove_sun_tasks(*locked.get());
    ASSERT_FALSE(removed);
    EXPECT_NE(removed.error().find("DeleteTask"), std::string::npos) << removed.error();
}

TEST(TaskScheduler, AFailureAtAnyStepLeavesNoTaskOfAnyPlan) {
    struct Case {
        const wchar_t* refuse;
        int at;
        HRESULT refusal;
    };
    const Case cases[] = {
        {L"CreateFolder", 1, E_ACCESSDENIED},
        {L"NewTask", 2, E_OUTOFMEMORY},
        // What Wine 8's own service answers.
        {L"LogonType", 1, E_NOTIMPL},
        {L"Create(TASK_TRIGGER_TIME)", 2, E_NOTIMPL},
        {L"StartBoundary", 3, E_INVALIDARG},
        {L"DaysInterval", 1, E_INVALIDARG},
        {L"Arguments", 3, E_INVALIDARG},
        {L"RegisterTaskDefinition", 3, E_ACCESSDENIED},
    };
    for (const bool earlier : {false, true}) {
        for (const Case& c : cases) {
            // An earlier plan's folder is there already.
            if (earlier && c.refuse == std::wstring_view(L"CreateFolder")) continue;
            SCOPED_TRACE(to_utf8(c.refuse) + (earlier ? " over an earlier plan" : ""));
            Store store;
            if (earlier) plan_earlier(store);
            store.refuse = {{c.refuse, c.at}};
            store.refusal = c.refusal;
            auto service = fake_scheduler::make_service(store);
            auto registered = register_sun_tasks(*service.get(), before_dawn(), kAction);
            ASSERT_FALSE(registered);
            EXPECT_NE(registered.error().find(to_utf8(c.refuse)), std::string::npos) << registered.error();
            EXPECT_TRUE(store.tasks.empty());
            EXPECT_FALSE(store.folder);
        }
    }
    // A clean-up that is refused too is told, not passed over.
    Store store;
    store.refuse = {{L"RegisterTaskDefinition", 2}, {L"DeleteTask", 1}};
    auto service = fake_scheduler::make_service(store);
    auto registered = register_sun_tasks(*service.get(), before_dawn(), kAction);
    ASSERT_FALSE(registered);
    EXPECT_NE(registered.error().find("RegisterTaskDefinition"), std::string::npos) << registered.error();
    EXPECT_NE(registered.error().find("não puderam ser removidas"), std::string::npos) << registered.error();
}

TEST(SunFollowing, ShowsTheModeDueOnlyOnceTheTasksAreInAndTakesThemBackWhenItCannot) {
    Store store;
    auto service = fake_scheduler::make_service(store);
    std::size_t tasks_when_shown = 0;
    auto followed = follow_sun(*service.get(), before_dawn(), kAction, [&]() -> Status {
        tasks_when_shown = store.tasks.size();
        return ok();
    });
    ASSERT_TRUE(followed) << followed.error();
    EXPECT_EQ(tasks_when_shown, 3U);
    EXPECT_EQ(store.tasks.size(), 3U);

    auto refused = follow_sun(*service.get(), before_dawn(), kAction,
                              []() -> Status { return Error{"SetWallpaper: falhou"}; });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "SetWallpaper: falhou");
    EXPECT_TRUE(store.tasks.empty());
    EXPECT_FALSE(store.folder);

    // Tasks that cannot be registered: the wallpaper is never touched.
    store.refuse = {{L"RegisterTaskDefinition", 1}};
    bool shown = false;
    auto unplanned = follow_sun(*service.get(), before_dawn(), kAction, [&]() -> Status {
        shown = true;
        return ok();
    });
    ASSERT_FALSE(unplanned);
    EXPECT_FALSE(shown);
    EXPECT_NE(unplanned.error().find("ficou como estava"), std::string::npos) << unplanned.error();
}

// A scene by the sun: the tasks in before the box's picture is spanned over
// every monitor, and taken back when the shell refuses the picture.
TEST(SunFollowing, SpansTheScenesPictureOnceTheTasksAreInAndTakesThemBackWhenItCannot) {
    const std::wstring box = L"C:\\temp\\kavio\\kavio-hills-fire-4520x1920.png";
    Store store;
    auto service = fake_scheduler::make_service(store);
    test_support::FakeDesktopWallpaper wallpaper({{L"DISPLAY1", {0, 0, 3440, 1440}, true}});
    const TaskAction spanned{kAction.program, L"--set hills-fire --follow-sun --span"};
    ASSERT_TRUE(
        follow_sun(*service.get(), before_dawn(), spanned, [&] { return set_spanned_wallpaper(wallpaper, box); }));
    EXPECT_EQ(wallpaper.calls, (std::vector<std::wstring>{L"SetWallpaper (every monitor) " + box,
                                                          L"SetPosition " + std::to_wstring(DWPOS_SPAN)}));
    ASSERT_EQ(store.tasks.size(), 3U);
    for (const auto& [name, task] : store.tasks) {
        EXPECT_EQ(task.arguments, std::vector<std::wstring>{spanned.arguments}) << to_utf8(name);
    }

    test_support::FakeDesktopWallpaper refusing({{L"DISPLAY1", {0, 0, 3440, 1440}, true}});
    refusing.set_answer = E_ACCESSDENIED;
    auto refused = follow_sun(*service.get(), before_dawn(), spanned,
                              [&] { return set_spanned_wallpaper(refusing, box); });
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().starts_with("SetWallpaper: ")) << refused.error();
    EXPECT_EQ(refusing.calls, std::vector<std::wstring>{L"SetWallpaper (every monitor) " + box});
    EXPECT_TRUE(store.tasks.empty());
    EXPECT_FALSE(store.folder);
}

}  // namespace
}  // namespace kavio
