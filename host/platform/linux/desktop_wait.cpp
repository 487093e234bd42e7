#include "platform/linux/desktop_wait.hpp"

#include <signal.h>

#include <utility>

#include "platform/linux/interrupt_cleanup.hpp"

namespace kavio {

DesktopWait::DesktopWait(Error late, Done done) : late_(std::move(late)), done_(std::move(done)) {}

std::shared_ptr<DesktopWait> DesktopWait::start(std::chrono::milliseconds bound, Error late, Done done) {
    std::shared_ptr<DesktopWait> wait(new DesktopWait(std::move(late), std::move(done)));
    wait->keep_ = wait;
    wait->bound_.reset(g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(bound.count()), &DesktopWait::on_bound,
                                          new std::weak_ptr<DesktopWait>(wait), [](gpointer self) {
                                              delete static_cast<std::weak_ptr<DesktopWait>*>(self);
                                          }));
    return wait;
}

DesktopWait::~DesktopWait() { end(true); }

gboolean DesktopWait::on_bound(gpointer self) {
    if (auto wait = static_cast<std::weak_ptr<DesktopWait>*>(self)->lock()) {
        (void)wait->bound_.release();  // this source ends with this call
        wait->settle(wait->late_, false);
    }
    return G_SOURCE_REMOVE;
}

void DesktopWait::finish(Status outcome) { settle(std::move(outcome), true); }

void DesktopWait::settle(Status outcome, bool answered) {
    if (finished_) return;
    const auto keep = std::move(keep_);  // alive until `done` has returned
    end(answered);
    if (Done done = std::move(done_)) done(std::move(outcome));
}

void DesktopWait::own_process_group(GPid leader) {
    helper_group_ = leader;
    mark_helper_group(leader);
}

void DesktopWait::helper_ended() { unmark_helper_group(std::exchange(helper_group_, 0)); }

void DesktopWait::abandon() {
    done_ = nullptr;
    settle(ok(), false);
}

void DesktopWait::end(bool answered) {
    if (finished_) return;
    finished_ = true;
    bound_.reset();
    if (helper_group_ > 0) {
        ::kill(-helper_group_, SIGKILL);
        unmark_helper_group(std::exchange(helper_group_, 0));
    }
    g_cancellable_cancel(cancellable_.get());
    if (auto withdraw = std::move(withdraw_); withdraw && !answered) withdraw();
    held_.clear();
}

Error no_answer(std::string_view who, std::string_view path) {
    return Error{std::string(who) + " não respondeu a tempo; a imagem foi salva em " + std::string(path)};
}

Error not_confirmed(std::string_view who, std::string_view path) {
    return Error{std::string(who) +
                     " não respondeu a tempo, mas ainda pode aplicar a mudança pedida; a imagem foi salva em " +
                     std::string(path),
                 ErrorKind::unconfirmed};
}

}  // namespace kavio
