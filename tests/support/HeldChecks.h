#pragma once
// The checks aside of the run held, as a long one over a large archive would be, until letGo() or
// the end of its scope: before they begin, or once they have read the file and before they answer
// (an answer found while the file read, given after it changed). Each check held is numbered in
// the order it arrives (1: the first); one may be let go alone.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include "platform/db/RecordSource.h"

namespace testsupport {

class HeldChecks {
public:
    enum class Where { BeforeReading, BeforeAnswering };

    explicit HeldChecks(Where where = Where::BeforeReading) : where_(where) {
        if (where == Where::BeforeReading)
            platform::db::checkHeldForTests = [state = state_](const std::atomic<bool>* stop) {
                state->hold(stop);
            };
        else
            platform::db::checkReadForTests = [state = state_] { state->hold(nullptr); };
    }
    HeldChecks(const HeldChecks&) = delete;
    HeldChecks& operator=(const HeldChecks&) = delete;
    ~HeldChecks() { letGo(); }

    // Until `n` checks wait here: a fork made after it copies no lock that thread holds
    // (the sanitizers' allocator has no fork handlers), so the child cannot wait for it forever.
    void awaitHeld(int n = 1) {
        std::unique_lock lock(state_->mutex);
        state_->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state_->arrived >= n; });
    }

    // The `n`-th check held goes on, and has left the hold once this returns; the others wait.
    void letGoOne(int n) {
        std::unique_lock lock(state_->mutex);
        state_->released.insert(n);
        state_->changed.notify_all();
        state_->changed.wait_for(lock, std::chrono::seconds(20), [&] { return state_->left.count(n) != 0; });
    }

    // Every check, those to come as well.
    void letGo() {
        if (!held_) return;
        held_ = false;
        if (where_ == Where::BeforeReading)
            platform::db::checkHeldForTests = nullptr;
        else
            platform::db::checkReadForTests = nullptr;
        const std::lock_guard lock(state_->mutex);
        state_->all = true;
        state_->changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        int arrived = 0;
        std::set<int> released, left;
        bool all = false;
        // Until let go, or the run stops the check (`stop`, where it is given).
        void hold(const std::atomic<bool>* stop) {
            std::unique_lock lock(mutex);
            const int ticket = ++arrived;
            changed.notify_all();
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!all && released.count(ticket) == 0 && !(stop && stop->load()) &&
                   std::chrono::steady_clock::now() < until)
                changed.wait_for(lock, std::chrono::milliseconds(5));
            left.insert(ticket);
            changed.notify_all();
        }
    };
    Where where_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    bool held_ = true;
};

}  // namespace testsupport
