// The one bounded wait for whatever the desktop is asked, and for a hidden
// drawing: it keeps itself alive until it ends, ends once (by the answer, by
// its bound, or given up), cancels every call still out, and ends the helper
// programs and subscriptions that belong to it. Answers come from the main
// loop, so the window goes on painting and closing meanwhile.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"
#include "platform/linux/glib_handles.hpp"

namespace kavio {

// How long the desktop's own road may take, all of its steps together. A
// settings service or desktop shell that is running answers in milliseconds,
// and pcmanfm-qt hands the picture to its desktop within a second or two;
// ten seconds leave a loaded machine plenty while a person still sees
// "Aplicando..." as work, not as a hang. D-Bus's own 25 s default would be
// the longer wait.
inline constexpr std::chrono::milliseconds kDesktopAnswerBound = std::chrono::seconds(10);

class DesktopWait : public std::enable_shared_from_this<DesktopWait> {
public:
    using Done = std::function<void(Status)>;

    // Starts the bound. `late` is what the wait ends with should the bound
    // pass before the road has finished; the road updates it as it goes.
    static std::shared_ptr<DesktopWait> start(std::chrono::milliseconds bound, Error late, Done done);
    ~DesktopWait();
    DesktopWait(const DesktopWait&) = delete;
    DesktopWait& operator=(const DesktopWait&) = delete;

    // Ends the wait with the road's outcome; only the first ending counts.
    void finish(Status outcome);
    // Ends the wait unanswered (the window has closed): `done` is never called.
    void abandon();
    bool finished() const { return finished_; }

    void set_late(Error late) { late_ = std::move(late); }
    // Run when the wait ends unanswered (its bound passed, or given up), to
    // take back what was asked: a portal's request closes its dialog.
    void on_unanswered(std::function<void()> withdraw) { withdraw_ = std::move(withdraw); }
    // Kept alive until the wait ends: what listens for the answer.
    void hold(std::shared_ptr<void> part) { held_.push_back(std::move(part)); }
    // Cancelled when the wait ends, so every call still out returns at once.
    GCancellable* cancellable() const { return cancellable_.get(); }
    // A helper program started in a process group of its own: the whole group
    // is killed when the wait ends before it has, or when a signal ends the
    // program, so nothing of it outlives the wait or the program.
    void own_process_group(GPid leader);
    void helper_ended();

private:
    DesktopWait(Error late, Done done);
    static gboolean on_bound(gpointer self);
    // Ends the wait once: `answered` by the road, or unanswered (bound, given up).
    void settle(Status outcome, bool answered);
    void end(bool answered);

    Error late_;
    Done done_;
    std::function<void()> withdraw_;
    std::vector<std::shared_ptr<void>> held_;
    GObjectHandle<GCancellable> cancellable_{g_cancellable_new()};
    std::shared_ptr<DesktopWait> keep_;  // the wait keeps itself until it ends
    SourceId bound_;
    GPid helper_group_ = 0;
    bool finished_ = false;
};

// What a wait ends with when the bound passes: before `who` (the desktop's
// service or program, named: "o serviço de configurações do Xfce") was asked
// to change anything, and after, when the change may still be applied.
Error no_answer(std::string_view who, std::string_view path);
Error not_confirmed(std::string_view who, std::string_view path);

}  // namespace kavio
