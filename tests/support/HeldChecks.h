#pragma once
// The checks aside of the run held before they begin, as a long one over a large archive
// would be, until letGo() or the end of its scope.
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

#include "platform/db/RecordSource.h"

namespace testsupport {

class HeldChecks {
public:
    HeldChecks() {
        platform::db::checkHeldForTests = [released = released_, reached = reached_] {
            if (!reached->told.exchange(true)) reached->promise.set_value();
            released.wait_for(std::chrono::seconds(20));
        };
    }
    HeldChecks(const HeldChecks&) = delete;
    HeldChecks& operator=(const HeldChecks&) = delete;
    ~HeldChecks() { letGo(); }

    // Until a check's thread waits here: a fork made after it copies no lock that thread holds
    // (the sanitizers' allocator has no fork handlers), so the child cannot wait for it forever.
    void awaitHeld() { reached_->promise.get_future().wait_for(std::chrono::seconds(20)); }

    void letGo() {
        if (!held_) return;
        held_ = false;
        platform::db::checkHeldForTests = nullptr;
        release_.set_value();
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    struct Reached {
        std::atomic<bool> told{false};
        std::promise<void> promise;
    };
    std::shared_ptr<Reached> reached_ = std::make_shared<Reached>();
    bool held_ = true;
};

}  // namespace testsupport
