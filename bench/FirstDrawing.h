#pragma once
// The moment a freshly started program has drawn its first window, for the benchmark of the
// start: the first paint of any widget, stamped when the event loop is past it (the whole
// window drawn and handed to the window system), printed to stdout as nanoseconds of the
// monotonic clock, which the starting process reads against its own, and of the CPU time the
// process has used so far (which a busy machine changes less than the clock).
#include <time.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <cstdio>
#include <functional>
#include <utility>

namespace bench {

inline long long clockNs(clockid_t clock) {
    timespec t{};
    ::clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}
inline long long monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

class FirstDrawing : public QObject {
public:
    // `then` ends the program once the stamp is out.
    explicit FirstDrawing(std::function<void()> then) : then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FirstDrawing() override { QCoreApplication::instance()->removeEventFilter(this); }
    FirstDrawing(const FirstDrawing&) = delete;
    FirstDrawing& operator=(const FirstDrawing&) = delete;

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Paint || seen_) return false;
        seen_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::printf("%lld %lld\n", monotonicNs(), clockNs(CLOCK_PROCESS_CPUTIME_ID));
                std::fflush(stdout);
                then_();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> then_;
    bool seen_ = false;
};

}  // namespace bench
