// The window model and its Qt host: a typed character through the model, the widgets of a
// large window, a model change reaching its widget.
#include <benchmark/benchmark.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/App.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "platform/qt/QtHost.h"

namespace {

using namespace platform::forms;

// One QApplication for the run, offscreen unless told otherwise.
QApplication& qtApp() {
    // QApplication holds a reference to argc and uses argv for as long as it lives, so all three
    // are static instead of locals of this call. The name is a writable array because argv takes
    // char pointers, not const ones.
    static int argc = 1;
    static char name[] = "bench_forms";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // The final 0 keeps a QT_QPA_PLATFORM that is already set in the environment. The call has
        // to come before the constructor below, which reads the variable when it picks the
        // platform.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Made on the first call and never deleted, so it outlives the widgets of the benchmarks.
        // Qt needs it before the first widget exists, which is why the Qt benchmarks call qtApp()
        // before they make a host.
        return new QApplication(argc, argv);
    }();
    return *app;
}

std::string driveRoot() { return "/tmp/morvak-bench/"; }

// The smallest form that takes typing. Its handlers do nothing but count, so the time measured is
// that of dispatch and not of handler work.
struct OneBox : Form {
    TextBox Text1{this, "Text1"};
    int events = 0;
    explicit OneBox(App& app) : Form(app, "OneBox") {
        Text1.move(150, 150, 1500, 360);
        // The key code comes by reference, which would let a handler change it. This one reads it
        // and leaves it as it is, so the key goes on to the next step.
        Text1.onKeyDown = [this](int& k, int) { events += k != 0; };
        Text1.onKeyPress = [this](int& k) { events += k != 0; };
        Text1.onChange = [this] { ++events; };
        Text1.onKeyUp = [this](int& k, int) { events += k != 0; };
    }
};

// (1) One typed character: KeyDown, KeyPress, insert, Change, KeyUp, each with a handler.
// An iteration types 16 characters and clears the box; the counter is the time per character.
void BM_TypedCharacter_Scripted(benchmark::State& state) {
    // The host is declared before the App that is built on it, so it is destroyed after it. It is
    // attached before the form is made and shown.
    testing::ScriptedHost host;
    App app(host, driveRoot());
    host.attach(app);
    OneBox* f = nullptr;
    app.programEvent([&] {
        f = &app.form<OneBox>();
        f->show();
        f->Text1.setFocus();
    });
    // Worked out once outside the loop, so that the lookup is not counted in the time per
    // character.
    const int code = keyCodeForChar(U'7');
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) app.userKey(code, 0, '7');
        // Brings the box back to empty, so that the text never grows past 16 characters and
        // iterations stay alike. The cost of this one change is spread over the 16 characters in
        // the counter.
        f->Text1.setText("");
    }
    benchmark::DoNotOptimize(f->events);
    // The rate flag multiplies 16 by the iterations and divides by the elapsed time; kInvert turns
    // that into seconds per character. With 1000 iterations in 0.032 s, 16000 / 0.032 is 500000
    // characters a second, shown inverted as 2 microseconds.
    state.counters["per_char"] =
        benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypedCharacter_Scripted)->Unit(benchmark::kMicrosecond);

// A window of 400 controls of the kinds an entry window has.
struct Big : Form {
    // Owns the controls. Growth of the vector moves the pointers and not the controls, so
    // references returned by add() and the pointers in frames stay valid.
    std::vector<std::unique_ptr<Control>> owned;
    template <class C>
    C& add(const std::string& name, int left, int top, int width, int height) {
        auto c = std::make_unique<C>(this, name);
        // Taken before the move below, which leaves c null.
        C& ref = *c;
        ref.move(left, top, width, height);
        owned.push_back(std::move(c));
        return ref;
    }
    explicit Big(App& app) : Form(app, "Big") {
        move(0, 0, 15 * 1200 + 120, 15 * 800 + 510);
        int n = 0;
        // Cell i of a grid 12 columns wide, filled row by row, with a pitch of 98 by 23 steps of
        // 15 units. Cell 13 is column 1 of row 1: l = 15 * (5 + 98) = 1545 and t = 15 * (5 + 23) =
        // 420.
        auto place = [&](int i, int& l, int& t) {
            l = 15 * (5 + (i % 12) * 98);
            t = 15 * (5 + (i / 12) * 23);
        };
        std::vector<Frame*> frames;
        // n runs on through the loops that follow, so each kind starts at the cell after the last
        // one used. The frames, 60 high on rows of 23, reach over the two rows beneath them.
        for (int i = 0; i < 10; ++i, ++n) {
            int l, t;
            place(n, l, t);
            auto& fr = add<Frame>("Frame" + std::to_string(i), l, t, 15 * 95, 15 * 60);
            fr.setCaption("گروه " + std::to_string(i));
            frames.push_back(&fr);
        }
        for (int i = 0; i < 150; ++i, ++n) {
            int l, t;
            place(n, l, t);
            auto& lb = add<Label>("Label" + std::to_string(i), l, t, 15 * 95, 15 * 20);
            lb.setCaption("ايستگاه " + std::to_string(i));
            lb.setRightToLeft(true);
        }
        for (int i = 0; i < 150; ++i, ++n) {
            int l, t;
            place(n, l, t);
            auto& tb = add<TextBox>("Text" + std::to_string(i), l, t, 15 * 95, 15 * 20);
            tb.setMaxLength(5);
            tb.setText("12345");
        }
        for (int i = 0; i < 30; ++i, ++n) {
            int l, t;
            place(n, l, t);
            auto& cb = add<ComboBox>("Combo" + std::to_string(i), l, t, 15 * 95, 15 * 20);
            for (int k = 0; k < 10; ++k) cb.addItem(std::to_string(k));
            // Odd ones get the list-only style, which gives 15 combos of each style.
            if (i % 2) cb.setStyle(ComboBox::DropdownList);
        }
        for (int i = 0; i < 20; ++i, ++n) {
            int l, t;
            place(n, l, t);
            add<CommandButton>("Command" + std::to_string(i), l, t, 15 * 95, 15 * 22).setCaption("تاييد");
        }
        for (int i = 0; i < 20; ++i, ++n) {
            int l, t;
            place(n, l, t);
            add<CheckBox>("Check" + std::to_string(i), l, t, 15 * 95, 15 * 20).setCaption("Check");
        }
        // These take no grid cell, so n stays put: option i goes into frame i, and all can share
        // one position. They bring the 390 controls placed on the grid to the 400 that
        // BM_BuildWindow400_Qt checks for.
        for (int i = 0; i < 10; ++i) {
            auto& o = add<OptionButton>("Option" + std::to_string(i), 15 * 5, 15 * 20, 15 * 80, 15 * 18);
            o.setContainer(frames[static_cast<size_t>(i)]);
            o.setCaption("شمال");
        }
        for (int i = 0; i < 5; ++i, ++n) {
            int l, t;
            place(n, l, t);
            auto& lb = add<ListBox>("List" + std::to_string(i), l, t, 15 * 95, 15 * 20);
            for (int k = 0; k < 8; ++k) lb.addItem("item " + std::to_string(k));
        }
        for (int i = 0; i < 5; ++i, ++n) {
            int l, t;
            place(n, l, t);
            add<Shape>("Shape" + std::to_string(i), l, t, 15 * 95, 15 * 20);
        }
    }
};

// (2) The widgets of a window of 400 controls, made when it is first shown.
void BM_BuildWindow400_Qt(benchmark::State& state) {
    qtApp();
    for (auto _ : state) {
        platform::qt::QtHost host;
        auto app = std::make_unique<App>(host, driveRoot());
        host.attach(*app);
        Big* f = nullptr;
        // The model of the window is made before the clock starts, so the span below holds the
        // making of widgets alone.
        app->programEvent([&] { f = &app->form<Big>(); });
        // A change to the loops in Big that alters the total would make the figure mean something
        // else, so it is reported as an error.
        if (f->controls().size() != 400) state.SkipWithError("not 400 controls");
        auto start = std::chrono::steady_clock::now();
        host.build(*f);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The App goes before its host, which lives until the end of this iteration. No event loop
        // runs here to carry out deleteLater, so the next line sends the deferred deletes itself;
        // otherwise such objects would pile up from one iteration to the next. Both steps lie
        // outside the timed span.
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BuildWindow400_Qt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The same window built and shown (Qt lays out and polishes every widget on the first show).
void BM_BuildAndShowWindow400_Qt(benchmark::State& state) {
    qtApp();
    for (auto _ : state) {
        platform::qt::QtHost host;
        auto app = std::make_unique<App>(host, driveRoot());
        host.attach(*app);
        Big* f = nullptr;
        app->programEvent([&] { f = &app->form<Big>(); });
        auto start = std::chrono::steady_clock::now();
        app->programEvent([&] { f->show(); });
        // Handles the events that showing the window left in the queue, so their work falls inside
        // the timed span.
        QCoreApplication::processEvents();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(BM_BuildAndShowWindow400_Qt)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// (3) A text set from code reaching its QLineEdit (Change handler included).
void BM_ModelChangeToWidget_Qt(benchmark::State& state) {
    qtApp();
    platform::qt::QtHost host;
    App app(host, driveRoot());
    host.attach(app);
    OneBox* f = nullptr;
    app.programEvent([&] {
        f = &app.form<OneBox>();
        f->show();
    });
    auto* edit = dynamic_cast<QLineEdit*>(host.widgetOf(f->Text1));
    if (!edit) state.SkipWithError("no line edit");
    bool odd = false;
    for (auto _ : state) {
        // Two texts in turn, so that no iteration sets the text already there and each one is a
        // real change.
        f->Text1.setText(odd ? "1013.2" : "1012.8");
        odd = !odd;
    }
    // Confirms that the last text did reach the widget. edit is tested again because SkipWithError
    // above does not leave the function.
    if (edit && edit->text().toStdString() != f->Text1.text()) state.SkipWithError("widget out of step");
}
BENCHMARK(BM_ModelChangeToWidget_Qt)->Unit(benchmark::kMicrosecond);

// A key typed into the QLineEdit: Qt event, the model's events, the text back in the widget.
void BM_TypedCharacter_Qt(benchmark::State& state) {
    qtApp();
    platform::qt::QtHost host;
    App app(host, driveRoot());
    host.attach(app);
    OneBox* f = nullptr;
    app.programEvent([&] {
        f = &app.form<OneBox>();
        f->show();
        f->Text1.setFocus();
    });
    QWidget* edit = host.widgetOf(f->Text1);
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            // sendEvent delivers at once and does not take ownership, so the events can live on
            // the stack. The line edit inserts the text of the event, hence the "7" beside the key
            // code.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
            QApplication::sendEvent(edit, &press);
            QApplication::sendEvent(edit, &release);
        }
        f->Text1.setText("");
    }
    state.counters["per_char"] =
        benchmark::Counter(16, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypedCharacter_Qt)->Unit(benchmark::kMicrosecond);

}  // namespace
