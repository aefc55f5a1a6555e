#pragma once
// The checks aside of the run held before they begin, as a long one over a large archive
// would be, until letGo() or the end of its scope.
#include <chrono>
#include <future>

#include "platform/db/RecordSource.h"

namespace testsupport {

class HeldChecks {
public:
    HeldChecks() {
        platform::db::checkHeldForTests = [released = released_] {
            released.wait_for(std::chrono::seconds(20));
        };
    }
    HeldChecks(const HeldChecks&) = delete;
    HeldChecks& operator=(const HeldChecks&) = delete;
    ~HeldChecks() { letGo(); }

    void letGo() {
        if (!held_) return;
        held_ = false;
        platform::db::checkHeldForTests = nullptr;
        release_.set_value();
    }

private:
    std::promise<void> release_;
    std::shared_future<void> released_ = release_.get_future().share();
    bool held_ = true;
};

}  // namespace testsupport
