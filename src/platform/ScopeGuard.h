#pragma once
// Restores on every way out of a scope: `ScopeExit restore([&] { busy_ = false; });`.
// ScopeFail runs only when the scope is left by an exception (a rollback).
// An action that fails while another exception is already leaving the scope is dropped:
// the first failure is the one reported.
#include <exception>
#include <utility>

namespace platform {

template <class F>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(F action) : action_(std::move(action)), pending_(std::uncaught_exceptions()) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() noexcept(false) {
        if (!armed_) return;
        if (std::uncaught_exceptions() > pending_) {
            try {
                action_();
            } catch (...) {}
        } else {
            action_();
        }
    }
    // The scope ended as planned and nothing is to be undone.
    void dismiss() { armed_ = false; }

private:
    F action_;
    int pending_;
    bool armed_ = true;
};

template <class F>
class [[nodiscard]] ScopeFail {
public:
    explicit ScopeFail(F action) : action_(std::move(action)), pending_(std::uncaught_exceptions()) {}
    ScopeFail(const ScopeFail&) = delete;
    ScopeFail& operator=(const ScopeFail&) = delete;
    ~ScopeFail() {
        if (std::uncaught_exceptions() <= pending_) return;
        try {
            action_();
        } catch (...) {}
    }

private:
    F action_;
    int pending_;
};

}  // namespace platform
