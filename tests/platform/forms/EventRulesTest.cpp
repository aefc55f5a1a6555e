// The event rules every window relies on, on the scripted host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/forms/testing/ScriptedHost.h"
#include "platform/text/Text.h"

using namespace platform::forms;
using namespace platform::forms::testing;
using ::testing::ElementsAre;

namespace {

struct Probe : Form {
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    TextBox Text3{this, "Text3"};
    Frame Frame1{this, "Frame1"};
    TextBox Text4{this, "Text4"};
    CommandButton Ok{this, "Ok"};
    CommandButton Quit{this, "Quit"};
    Label Label1{this, "Label1"};
    ComboBox Combo1{this, "Combo1"};
    ControlArray<OptionButton> Opt{this, "Opt"};
    Timer Timer1{this, "Timer1"};
    TabStrip Tabs1{this, "Tabs1"};
    DatePicker Date1{this, "Date1"};
    std::vector<std::string> log;
    int loads = 0;

    explicit Probe(App& app) : Form(app, "Probe") {
        Text4.setContainer(&Frame1);
        Opt.add(0);
        Opt.add(1);
        Combo1.addItem("SYNOP    ");
        Combo1.addItem("METAR    ");
        Tabs1.setTabs(2);
        Tabs1.setTabStop(false);
        Date1.setTabStop(false);
        Date1.onChange = [this] { log.push_back("Date1.Change"); };
        Ok.setDefault(true);
        Quit.setCancel(true);
        for (TextBox* t : {&Text1, &Text2, &Text3, &Text4}) {
            std::string n = t->name();
            t->onGotFocus = [this, n] { log.push_back(n + ".GotFocus"); };
            t->onLostFocus = [this, n] { log.push_back(n + ".LostFocus"); };
            t->onChange = [this, n, t] { log.push_back(n + ".Change " + t->text()); };
            t->onKeyDown = [this, n](int& k, int) { log.push_back(n + ".KeyDown " + std::to_string(k)); };
            t->onKeyPress = [this, n](int& a) { log.push_back(n + ".KeyPress " + std::to_string(a)); };
            t->onKeyUp = [this, n](int& k, int) { log.push_back(n + ".KeyUp " + std::to_string(k)); };
        }
        Ok.onClick = [this] { log.push_back("Ok.Click"); };
        Quit.onClick = [this] { log.push_back("Quit.Click"); };
        Combo1.onClick = [this] { log.push_back("Combo1.Click " + Combo1.text()); };
        Opt.forEach([this](int i, OptionButton& o) {
            o.onClick = [this, i] { log.push_back("Opt.Click " + std::to_string(i)); };
        });
        Timer1.setInterval(1000);
        Timer1.onTimer = [this] { log.push_back("Timer1"); };
        onLoad = [this] {
            ++loads;
            log.push_back("Load");
        };
    }
};

struct Other : Form {
    TextBox Box{this, "Box"};
    CommandButton Close{this, "Close"};
    explicit Other(App& app) : Form(app, "Other") {
        Close.onClick = [this] { hide(); };
    }
};

struct Asked : Form {
    TextBox Box{this, "Box"};
    explicit Asked(App& app) : Form(app, "Asked") {}
};

class EventRules : public ::testing::Test {
protected:
    ScriptedHost host;
    App app{host, "/nonexistent/"};
    Ui ui{app, host};
    Probe& f = app.form<Probe>();
    void SetUp() override {
        f.show();
        f.log.clear();
    }
};

TEST_F(EventRules, AControlIsFoundByItsNameAndIndex) {
    EXPECT_EQ(f.findControl("Text3"), &f.Text3);
    EXPECT_EQ(f.findControl("Opt", 1), &f.Opt[1]);
    EXPECT_EQ(f.findControl("Opt"), nullptr);  // an array has no element without an index
    EXPECT_EQ(f.findControl("Text3", 0), nullptr);
    EXPECT_EQ(f.findControl("text3"), nullptr);
    {
        TextBox added{&f, "Added"};
        EXPECT_EQ(f.findControl("Added"), &added);
    }
    EXPECT_EQ(f.findControl("Added"), nullptr);  // gone with the control
    // A control gone from the middle leaves the others found and in their order; of two of
    // one name the first made is found.
    std::optional<TextBox> earlier, twin;
    earlier.emplace(&f, "Added");
    twin.emplace(&f, "Text3");
    EXPECT_EQ(f.findControl("Text3"), &f.Text3);
    const std::size_t count = f.controls().size();
    earlier.reset();
    EXPECT_EQ(f.findControl("Added"), nullptr);
    EXPECT_EQ(f.findControl("Text3"), &f.Text3);
    EXPECT_EQ(f.controls().size(), count - 1);
    EXPECT_EQ(f.controls().back(), &*twin);
    EXPECT_EQ(f.controls()[2], &f.Text3);
    twin.reset();
    EXPECT_EQ(f.findControl("Text3"), &f.Text3);
    EXPECT_EQ(f.controls().size(), count - 2);
}

TEST_F(EventRules, ChangeOnlyOnRealDifference) {
    f.Text2.setText("12");
    f.Text2.setText("12");
    f.Text2.setText("");
    f.Text2.setText("");
    EXPECT_THAT(f.log, ElementsAre("Text2.Change 12", "Text2.Change "));
    // The same text set again leaves the caret; a new one puts it at the start.
    f.Text2.setText("1234");
    ui.select(f.Text2, 2, 1);
    f.Text2.setText("1234");
    EXPECT_EQ(f.Text2.selStart(), 2);
    EXPECT_EQ(f.Text2.selLength(), 1);
    f.Text2.setText("123");
    EXPECT_EQ(f.Text2.selStart(), 0);
    EXPECT_EQ(f.Text2.selLength(), 0);
}

TEST_F(EventRules, TypedCharacterRunsKeyDownKeyPressChangeKeyUp) {
    ui.type(f.Text1, "7");
    EXPECT_THAT(f.log,
                ElementsAre("Text1.KeyDown 55", "Text1.KeyPress 55", "Text1.Change 7", "Text1.KeyUp 55"));
}

TEST_F(EventRules, KeyPressCancelsOrReplacesTheCharacter) {
    f.Text1.onKeyPress = [](int& a) {
        if (a == 'x')
            a = 0;
        else if (a >= 'a' && a <= 'z')
            a -= 32;
    };
    ui.type(f.Text1, "txr");
    EXPECT_EQ(f.Text1.text(), "TR");
    // A Persian letter arrives as its code page 1256 code and is inserted as typed.
    ui.type(f.Text2, "ي");
    EXPECT_EQ(f.Text2.text(), "ي");
    EXPECT_NE(std::find(f.log.begin(), f.log.end(), "Text2.KeyPress 237"), f.log.end());
}

TEST_F(EventRules, MaxLengthHoldsOnTypingAndOnCodeSets) {
    f.Text1.setMaxLength(5);
    ui.type(f.Text1, "1234567");
    EXPECT_EQ(f.Text1.text(), "12345");
    f.Text1.setText("ABCDEFG");
    EXPECT_EQ(f.Text1.text(), "ABCDE");
    f.Text1.setText("ايستگاه");  // counts characters, not bytes
    EXPECT_EQ(f.Text1.text(), "ايستگ");
    f.Text1.setText("گاهها");  // five letters, ten bytes: whole
    EXPECT_EQ(f.Text1.text(), "گاهها");
    // With a selection the typed character replaces it, so a full box still takes it.
    f.Text1.setText("12345");
    ui.select(f.Text1, 0, 5);
    ui.type("9");
    EXPECT_EQ(f.Text1.text(), "9");
    // A longer text that cuts to what the box holds already is no change: no Change, and
    // the caret stays where the observer left it.
    f.Text1.setText("ABCDE");
    ui.select(f.Text1, 3, 0);
    f.log.clear();
    f.Text1.setText("ABCDEFG");
    EXPECT_TRUE(f.log.empty());
    EXPECT_EQ(f.Text1.selStart(), 3);
}

TEST_F(EventRules, LockedBoxTakesFocusButNoEdits) {
    f.Text1.setText("25");
    f.Text1.setLocked(true);
    ui.focus(f.Text1);
    EXPECT_EQ(app.focused(), &f.Text1);
    ui.type("3");
    ui.backspace();
    ui.press(keys::Delete);
    EXPECT_EQ(f.Text1.text(), "25");
    f.Text1.setText("26");  // code still sets it
    EXPECT_EQ(f.Text1.text(), "26");
}

TEST_F(EventRules, BackspaceGoesThroughKeyPressDeleteDoesNot) {
    ui.type(f.Text1, "123");
    f.log.clear();
    ui.backspace();
    ui.press(keys::Home);
    ui.press(keys::Delete);
    EXPECT_EQ(f.Text1.text(), "2");
    EXPECT_THAT(f.log, ElementsAre("Text1.KeyDown 8", "Text1.KeyPress 8", "Text1.Change 12", "Text1.KeyUp 8",
                                   "Text1.KeyDown 36", "Text1.KeyUp 36", "Text1.KeyDown 46", "Text1.Change 2",
                                   "Text1.KeyUp 46"));
}

TEST_F(EventRules, LastMoveInsideLostFocusWins) {
    ui.focus(f.Text1);
    f.Text1.onLostFocus = [&] {
        f.log.push_back("Text1.LostFocus");
        f.Text3.setFocus();
        f.Text1.setFocus();  // the refusal pattern: back to the box
    };
    f.log.clear();
    ui.focus(f.Text2);
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Text1.GotFocus"));
}

TEST_F(EventRules, MoveInsideGotFocusStartsANewMove) {
    ui.focus(f.Text1);
    f.Text2.onGotFocus = [&] {
        f.log.push_back("Text2.GotFocus");
        f.Text3.setFocus();
    };
    f.log.clear();
    ui.focus(f.Text2);
    EXPECT_EQ(app.focused(), &f.Text3);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Text2.GotFocus", "Text2.LostFocus", "Text3.GotFocus"));
}

TEST_F(EventRules, MovesSkipHiddenDisabledAndControlsOfAHiddenFrame) {
    ui.focus(f.Text1);
    f.Text2.setVisible(false);
    f.Text3.setEnabled(false);
    f.Frame1.setVisible(false);
    f.log.clear();
    f.Text2.setFocus();
    f.Text3.setFocus();
    f.Text4.setFocus();
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_TRUE(f.log.empty());
    ui.tab();
    EXPECT_EQ(app.focused(), &f.Ok);  // Text2, Text3, Text4 skipped
    f.Frame1.setVisible(true);
    ui.tab(true);
    EXPECT_EQ(app.focused(), &f.Text4);
    // A disabled frame disables what it holds.
    f.Frame1.setEnabled(false);
    EXPECT_FALSE(f.Text4.canFocus());
}

TEST_F(EventRules, AFocusedBoxHiddenOrDisabledSinceTakesNoKeys) {
    ui.focus(f.Text1);
    f.Text1.setVisible(false);
    ui.type("5");
    f.Text1.setVisible(true);
    f.Text1.setEnabled(false);
    ui.type("6");
    EXPECT_EQ(f.Text1.text(), "");
    // A locked list keeps its pick.
    f.Combo1.setLocked(true);
    ui.pick(f.Combo1, 1);
    EXPECT_EQ(f.Combo1.listIndex(), -1);
}

TEST_F(EventRules, FocusIsNotTakenWhileTheWindowIsHidden) {
    auto& o = app.form<Other>();
    o.Box.setFocus();
    EXPECT_EQ(o.activeControl(), nullptr);
    EXPECT_EQ(app.activeForm(), &f);
}

TEST_F(EventRules, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    ui.type(f.Text1, "5");
    f.log.clear();
    ui.enter();
    ui.escape();
    EXPECT_THAT(f.log, ElementsAre("Text1.KeyDown 13", "Text1.KeyPress 13", "Ok.Click", "Text1.KeyUp 13",
                                   "Text1.KeyDown 27", "Text1.KeyPress 27", "Quit.Click", "Text1.KeyUp 27"));
    // A KeyPress that swallows Enter keeps the button unpressed.
    f.Text1.onKeyPress = [](int& a) { a = 0; };
    f.log.clear();
    ui.enter();
    EXPECT_THAT(f.log, ElementsAre("Text1.KeyDown 13", "Text1.KeyUp 13"));
}

TEST_F(EventRules, AWindowUnloadedInAnEventIsFreedAtItsEndAndLoadsAfresh) {
    Other& o = app.form<Other>();
    o.show();
    ui.focus(o.Box);
    ui.run([&] {
        o.Box.setText("typed");
        o.unload();
        EXPECT_EQ(o.findControl("Box"), &o.Box);  // still whole until the event is over
    });
    Other& again = app.form<Other>();
    EXPECT_EQ(again.findControl("Box"), &again.Box);
    EXPECT_EQ(again.Box.text(), "");
    EXPECT_EQ(again.controls().size(), 2u);
    again.show();
    EXPECT_EQ(app.focused(), &again.Box);
}

// Where the focus goes when a window is shown: the lowest TabIndex among the tab stops that
// can take it, the first made of equal ones.
struct TabProbe : Form {
    TextBox A{this, "A"}, B{this, "B"}, C{this, "C"}, D{this, "D"}, E{this, "E"};
    explicit TabProbe(App& app) : Form(app, "TabProbe") {}
};

TEST_F(EventRules, AShownWindowFocusesItsFirstTabStop) {
    struct Case {
        const char* what;
        std::function<void(TabProbe&)> arrange;
        const char* focused;
    };
    const std::vector<Case> cases = {
        {"TabIndex before creation order", [](TabProbe& t) { t.A.setTabIndex(3); }, "B"},
        {"equal TabIndex: the first made",
         [](TabProbe& t) {
             t.A.setTabIndex(2);
             t.B.setTabIndex(1);
             t.C.setTabIndex(1);
         },
         "B"},
        {"no tab stop, hidden, disabled passed over",
         [](TabProbe& t) {
             t.A.setTabStop(false);
             t.B.setVisible(false);
             t.C.setEnabled(false);
         },
         "D"},
        {"lowest TabIndex last made",
         [](TabProbe& t) {
             for (TextBox* b : {&t.A, &t.B, &t.C, &t.D}) b->setTabIndex(5);
         },
         "E"},
    };
    for (const Case& c : cases) {
        TabProbe& t = app.form<TabProbe>();
        c.arrange(t);
        t.show();
        ASSERT_NE(app.focused(), nullptr) << c.what;
        EXPECT_EQ(app.focused()->name(), c.focused) << c.what;
        t.unload();
    }
    // Nothing that can take the focus: none is given.
    TabProbe& t = app.form<TabProbe>();
    for (TextBox* b : {&t.A, &t.B, &t.C, &t.D, &t.E}) b->setTabStop(false);
    t.show();
    EXPECT_EQ(app.focused(), nullptr);
}

TEST_F(EventRules, KeyPressStaysWithTheBoxKeyUpFollowsTheFocus) {
    // The Enter chain moves the focus in KeyDown; the release lands in the next box.
    f.Ok.setDefault(false);
    f.Text1.onKeyDown = [&](int& k, int) {
        f.log.push_back("Text1.KeyDown " + std::to_string(k));
        if (k == keys::Return) f.Text2.setFocus();
    };
    ui.focus(f.Text1);
    f.log.clear();
    ui.enter();
    EXPECT_THAT(f.log, ElementsAre("Text1.KeyDown 13", "Text1.LostFocus", "Text2.GotFocus",
                                   "Text1.KeyPress 13", "Text2.KeyUp 13"));
}

TEST_F(EventRules, ClickOnAButtonTakesTheFocusFirst) {
    ui.focus(f.Text1);
    f.log.clear();
    ui.click(f.Ok);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Ok.Click"));
    // The button goes down and up with the left button before it is clicked.
    f.Ok.onMouseDown = [this](int b, int, float, float) {
        f.log.push_back("Ok.MouseDown " + std::to_string(b));
    };
    f.Ok.onMouseUp = [this](int b, int, float, float) { f.log.push_back("Ok.MouseUp " + std::to_string(b)); };
    f.log.clear();
    ui.click(f.Ok);
    EXPECT_THAT(f.log, ElementsAre("Ok.MouseDown 1", "Ok.MouseUp 1", "Ok.Click"));
    f.Ok.onMouseDown = nullptr;
    f.Ok.onMouseUp = nullptr;
    // Disabled buttons and buttons in a hidden frame take no click.
    f.Ok.setEnabled(false);
    f.log.clear();
    ui.click(f.Ok);
    EXPECT_TRUE(f.log.empty());
}

TEST_F(EventRules, ListsOptionsAndArrays) {
    ui.pick(f.Combo1, "METAR    ");
    EXPECT_EQ(f.Combo1.text(), "METAR    ");
    f.Combo1.setListIndex(0);  // from code: Click too
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Combo1.Click METAR    ", "Combo1.Click SYNOP    "));
    f.Combo1.setStyle(ComboBox::DropdownList);
    EXPECT_THROW(f.Combo1.setComboText("SPECI    "), platform::RuntimeError);
    f.log.clear();
    ui.click(f.Opt[1]);
    ui.click(f.Opt[0]);
    EXPECT_TRUE(f.Opt[0].value());
    EXPECT_FALSE(f.Opt[1].value());
    EXPECT_THAT(f.log, ElementsAre("Opt.Click 1", "Opt.Click 0"));
    EXPECT_EQ(f.Opt.ubound(), 1);
    EXPECT_THROW(f.Opt[5], std::out_of_range);
}

TEST_F(EventRules, UnloadAndReloadGiveTheDesignState) {
    f.Text1.setText("changed");
    f.Text2.setVisible(false);
    int loadsBefore = f.loads;
    EXPECT_EQ(loadsBefore, 1);
    ASSERT_TRUE(app.unload<Probe>());
    EXPECT_FALSE(app.isLoaded<Probe>());
    auto& again = app.form<Probe>();
    EXPECT_EQ(again.Text1.text(), "");
    EXPECT_TRUE(again.Text2.visible());
    EXPECT_FALSE(again.visible());
    EXPECT_EQ(again.loads, 1);
}

TEST_F(EventRules, UnloadCanBeCancelledAndTheWindowFreedOnlyAfterTheEvent) {
    f.onQueryUnload = [](int& cancel, int mode) { cancel = mode == unloadmode::ControlMenu; };
    ui.close(f);
    EXPECT_TRUE(app.isLoaded<Probe>());
    // A handler that unloads its own window goes on safely to its end.
    f.onQueryUnload = nullptr;
    std::string seen;
    f.Ok.onClick = [&] {
        f.unload();
        seen = f.Text1.text() + "still here";
    };
    ui.click(f.Ok);
    EXPECT_EQ(seen, "still here");
    EXPECT_FALSE(app.isLoaded<Probe>());
}

TEST_F(EventRules, UnloadFromTheWindowsOwnUnloadHandlersRunsThemOnce) {
    int queries = 0, unloads = 0;
    f.onQueryUnload = [&](int&, int) {
        ++queries;
        f.unload();
    };
    f.onUnload = [&](int&) {
        ++unloads;
        app.unload<Probe>();
    };
    ui.close(f);
    EXPECT_FALSE(app.isLoaded<Probe>());
    EXPECT_EQ(queries, 1);
    EXPECT_EQ(unloads, 1);
}

TEST_F(EventRules, ModalShowReturnsOnlyWhenTheWindowIsHidden) {
    std::vector<std::string> order;
    host.onNextModal([&](Form& w) {
        auto& o = static_cast<Other&>(w);
        order.push_back("inside");
        ui.type(o.Box, "abc");
        ui.click(o.Close);
    });
    f.Ok.onClick = [&] {
        auto& o = app.form<Other>();
        o.showModal();
        order.push_back("after " + o.Box.text());
    };
    ui.click(f.Ok);
    EXPECT_THAT(order, ElementsAre("inside", "after abc"));
    // A modal window the script leaves open is a failure of the script, not a hang.
    host.onNextModal([](Form&) {});
    EXPECT_THROW(ui.click(f.Ok), ScriptError);
}

TEST_F(EventRules, ActivationEventsFollowTheWindows) {
    std::vector<std::string> order;
    f.onActivate = [&] { order.push_back("Probe.Activate"); };
    f.onDeactivate = [&] { order.push_back("Probe.Deactivate"); };
    auto& o = app.form<Other>();
    o.onActivate = [&] { order.push_back("Other.Activate"); };
    ui.run([&] { o.show(); });
    ui.click(o.Close);
    EXPECT_THAT(order, ElementsAre("Probe.Deactivate", "Other.Activate", "Probe.Activate"));
}

TEST_F(EventRules, MessagesAreRecordedAndQuestionsNeedAnAnswer) {
    host.answerNext(mb::No);
    int a = 0;
    f.Ok.onClick = [&] {
        app.msgBox("No Record Found", mb::Exclamation, "Message");
        a = app.msgBox("تائيد مينمائيد ؟", mb::YesNo | mb::Question, "");
    };
    ui.click(f.Ok);
    EXPECT_EQ(a, mb::No);
    EXPECT_THAT(host.messages(), ElementsAre("No Record Found", "تائيد مينمائيد ؟"));
    // A question without a title of its own carries the program's name.
    EXPECT_EQ(host.shown().back().title, app.title);
    EXPECT_EQ(host.shown().back().kind, Shown::Question);
    EXPECT_EQ(host.shown()[host.shown().size() - 2].title, "Message");
    EXPECT_THROW(ui.click(f.Ok), ScriptError);  // no answer scripted for the question
}

TEST_F(EventRules, RunTimeErrorOfAHandlerIsShownNotFatal) {
    f.Ok.onClick = [] { platform::text::cdbl("1.."); };
    ui.click(f.Ok);
    EXPECT_THAT(host.messages(), ElementsAre("Type mismatch"));
}

TEST_F(EventRules, EndLeavesEveryHandlerAndModalWindow) {
    std::vector<std::string> order;
    host.onNextModal([&](Form& w) {
        static_cast<Other&>(w).Close.onClick = [&] { app.end(); };
        ui.click(static_cast<Other&>(w).Close);
    });
    f.Ok.onClick = [&] {
        app.form<Other>().showModal();
        order.push_back("not reached");
    };
    ui.click(f.Ok);
    EXPECT_TRUE(app.ended());
    EXPECT_TRUE(host.quitCalled);
    EXPECT_TRUE(order.empty());
}

TEST_F(EventRules, TimersFireWhileEnabledAndLoaded) {
    int ticks = 0;
    f.Timer1.onTimer = [&] { ++ticks; };
    host.advance(2500);
    EXPECT_EQ(ticks, 2);
    f.Timer1.setEnabled(false);
    host.advance(5000);
    EXPECT_EQ(ticks, 2);
    f.Timer1.setEnabled(true);
    host.advance(1000);
    EXPECT_EQ(ticks, 3);
    app.unload<Probe>();
    host.advance(5000);  // an unloaded window's timer is gone
    EXPECT_EQ(ticks, 3);
}

TEST_F(EventRules, ATimerThatOnlyMovesThePictureSleepsWhileItsWindowIsHidden) {
    int ticks = 0;
    f.Timer1.onTimer = [&] { ++ticks; };
    f.Timer1.setOnlyWhileVisible(true);
    host.advance(2500);
    EXPECT_EQ(ticks, 2);
    f.hide();
    EXPECT_FALSE(host.timerRunning(f.Timer1));
    host.advance(5000);
    EXPECT_EQ(ticks, 2);
    f.show();
    host.advance(1000);
    EXPECT_EQ(ticks, 3);
    // Loaded and never shown: it does not start.
    auto& other = app.form<Other>();
    Timer quiet{&other, "Quiet"};
    quiet.setInterval(10);
    quiet.setOnlyWhileVisible(true);
    EXPECT_FALSE(host.timerRunning(quiet));
    // An ordinary timer keeps running behind a hidden window.
    f.Timer1.setOnlyWhileVisible(false);
    f.hide();
    host.advance(1000);
    EXPECT_EQ(ticks, 4);
    // One that went before its window is shown or hidden again is not asked after (a
    // sanitizer build sees it asked).
    std::optional<Timer> gone;
    gone.emplace(&f, "Gone");
    gone->setOnlyWhileVisible(true);
    gone.reset();
    f.show();
    f.hide();
    f.show();
    host.advance(1000);
    EXPECT_EQ(ticks, 5);
}

TEST_F(EventRules, ATimerIsNotEnteredAgainWhileItsHandlerWaits) {
    // As on the desktop: a tick that opened a modal window is not repeated inside it.
    int ticks = 0;
    f.Timer1.onTimer = [&] {
        ++ticks;
        app.form<Other>().showModal();
    };
    host.onNextModal([&](Form& w) {
        ui.advance(3500);
        EXPECT_EQ(ticks, 1);
        ui.click(static_cast<Other&>(w).Close);
    });
    ui.advance(1000);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(host.scriptDone());
    f.Timer1.onTimer = [&] { ++ticks; };
    ui.advance(1000);
    EXPECT_EQ(ticks, 2);
}

TEST_F(EventRules, ClockAdvances) {
    host.setNow({2026, 12, 31, 23, 59, 59});
    host.advance(1000);
    EXPECT_EQ(app.now(), (DateTime{2027, 1, 1, 0, 0, 0}));
}

TEST_F(EventRules, ModalWindowShownInsideLostFocusMovesItsOwnFocus) {
    // A refusal that asks in a modal window while the box is being left: the observer
    // works in that window, and the interrupted move then ends where it was going.
    ui.focus(f.Text1);
    f.Text1.onLostFocus = [&] {
        f.log.push_back("Text1.LostFocus");
        app.form<Other>().showModal();
    };
    host.onNextModal([&](Form& w) {
        auto& o = static_cast<Other&>(w);
        EXPECT_EQ(app.focused(), &o.Box);
        ui.type(o.Box, "ok");
        EXPECT_EQ(o.Box.text(), "ok");
        ui.click(o.Close);
    });
    f.log.clear();
    ui.focus(f.Text2);
    EXPECT_TRUE(host.scriptDone());
    EXPECT_EQ(app.activeForm(), &f);
    EXPECT_EQ(app.focused(), &f.Text2);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Text2.GotFocus"));

    // A SetFocus of the handler after the modal window still wins.
    f.Text2.onLostFocus = [&] {
        app.form<Other>().showModal();
        f.Text2.setFocus();
    };
    host.onNextModal([&](Form& w) { ui.click(static_cast<Other&>(w).Close); });
    ui.focus(f.Text3);
    EXPECT_EQ(app.focused(), &f.Text2);

    // So does a move to the box's window made from inside the modal window: the box
    // being left is not left a second time.
    f.Text2.onLostFocus = [&] {
        f.log.push_back("Text2.LostFocus");
        app.form<Other>().showModal();
    };
    host.onNextModal([&](Form& w) {
        f.Text4.setFocus();
        ui.click(static_cast<Other&>(w).Close);
    });
    f.log.clear();
    ui.focus(f.Text3);
    EXPECT_EQ(app.focused(), &f.Text4);
    EXPECT_THAT(f.log, ElementsAre("Text2.LostFocus", "Text4.GotFocus"));
}

TEST_F(EventRules, ModelessWindowShownInsideLostFocusLetsTheMoveGoOn) {
    // A refusal that reports in a modeless message while the box is being left: the
    // message comes to the front with its own focus, and the move ends where it was going.
    ui.focus(f.Text1);
    f.Text1.onLostFocus = [&] {
        f.log.push_back("Text1.LostFocus");
        app.form<Other>().show();
    };
    f.log.clear();
    ui.focus(f.Text2);
    auto& o = app.form<Other>();
    EXPECT_EQ(app.activeForm(), &o);
    EXPECT_EQ(app.focused(), &o.Box);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Text2.GotFocus"));
    ui.click(o.Close);
    EXPECT_EQ(app.activeForm(), &f);
    EXPECT_EQ(app.focused(), &f.Text2);

    // A SetFocus of the handler after the show still wins: the box keeps the focus it
    // never lost on screen.
    f.Text2.onLostFocus = [&] {
        f.log.push_back("Text2.LostFocus");
        app.form<Other>().show();
        f.Text2.setFocus();
    };
    f.log.clear();
    ui.focus(f.Text3);
    EXPECT_EQ(app.activeForm(), &o);
    ui.click(o.Close);
    EXPECT_EQ(app.focused(), &f.Text2);
    EXPECT_THAT(f.log, ElementsAre("Text2.LostFocus"));
}

// A notice holds the user, be it a window in use while shown or a message box: whatever he aims
// at a window behind it reaches nothing there and brings the notice back with the keys (the
// pointer passing over it sets nothing off); once it is read, the window in use before it is in
// use again, as it was. The program's own moves wait behind a notice window. A modal window
// shown meanwhile takes the user as it takes him from any window.
TEST_F(EventRules, ANoticeHoldsTheUser) {
    auto& o = app.form<Other>();
    o.setInUseWhileShown(true);
    auto& beside = app.form<Asked>();
    const int left = f.left(), top = f.top(), width = f.width(), height = f.height();
    // Where the user is when the notice comes: in the probe, in another window (the probe
    // further behind), or with the keys left in the probe behind the notice window.
    enum class Under { Probe, Another, KeysInProbe };
    const struct {
        const char* what;
        Under under;
        std::function<void()> act;
    } aimedBehind[] = {
        {"a button clicked", Under::Probe, [&] { ui.click(f.Ok); }},
        {"a box double-clicked", Under::Probe, [&] { ui.dblClick(f.Text3); }},
        {"the window double-clicked", Under::Probe, [&] { app.userDblClickForm(f); }},
        {"a key", Under::KeysInProbe, [&] { ui.type("x"); }},
        {"Tab", Under::KeysInProbe, [&] { ui.tab(); }},
        {"a box focused", Under::Probe, [&] { ui.focus(f.Text2); }},
        {"a page of the tab strip picked", Under::Probe, [&] { ui.pickTab(f.Tabs1, 1); }},
        {"a list picked", Under::Probe, [&] { ui.pick(f.Combo1, 1); }},
        {"a selection made", Under::Probe, [&] { ui.select(f.Text1, 0, 1); }},
        {"a cut", Under::Probe, [&] { ui.cut(f.Text1); }},
        {"a paste", Under::Probe, [&] { ui.paste(f.Text1); }},
        {"a date picked", Under::Probe,
         [&] {
             ui.pickDate(f.Date1, {2027, 1, 2});
         }},
        {"the window moved", Under::Probe,
         [&] { ui.moveWindow(f, left + 300, top + 150, width + 600, height); }},
        {"the window activated", Under::Another, [&] { ui.activate(f); }},
        {"the close box", Under::Probe, [&] { ui.close(f); }},
        {"the window clicked", Under::Probe, [&] { app.userClickForm(f); }},
        {"the pointer over a box", Under::Probe, [&] { ui.hover(f.Text2); }},
        {"the pointer over the window", Under::Probe, [&] { ui.hover(f); }},
        {"a key typed after the window was activated", Under::Another,
         [&] {
             app.userActivate(f);
             ui.type("x");
         }},
    };
    f.onClick = [&] { f.log.push_back("Probe.Click"); };
    f.onDblClick = [&] { f.log.push_back("Probe.DblClick"); };
    f.onMouseMove = [&](int, int, float, float) { f.log.push_back("Probe.MouseMove"); };
    f.Text2.onMouseMove = [&](int, int, float, float) { f.log.push_back("Text2.MouseMove"); };
    f.onQueryUnload = [&](int& cancel, int) {
        f.log.push_back("Probe.QueryUnload");
        cancel = 1;
    };
    f.onActivate = [&] { f.log.push_back("Probe.Activate"); };
    f.onResize = [&] { f.log.push_back("Probe.Resize"); };
    auto nothingBehind = [&] {
        EXPECT_TRUE(f.log.empty()) << f.log.front();
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(f.Text1.text(), "ab");
        EXPECT_EQ(f.Text1.selStart(), 0);
        EXPECT_EQ(f.Text1.selLength(), 2);
        EXPECT_EQ(host.clipboard, "pasted");
        EXPECT_EQ(f.Combo1.listIndex(), -1);
        EXPECT_EQ(f.Tabs1.tab(), 0);
        EXPECT_EQ(f.Date1.value(), (Date{2026, 12, 14}));
        EXPECT_EQ(std::tuple(f.left(), f.top(), f.width(), f.height()), std::tuple(left, top, width, height));
        EXPECT_EQ(beside.Box.text(), "");
    };
    for (const bool box : {false, true}) {
        for (const auto& a : aimedBehind) {
            SCOPED_TRACE(std::string(box ? "a message box: " : "a notice window: ") + a.what);
            ui.run([&] {
                f.Text1.setText("");
                f.Text1.setText("ab");
                f.Text1.setSelLength(2);  // for the clipboard keys
                f.Combo1.setListIndex(-1);
                f.Tabs1.setTab(0);
                f.Date1.setValue({2026, 12, 14});
                f.move(left, top, width, height);
                f.Text1.setFocus();
                if (a.under == Under::Another) beside.show();
            });
            host.clipboard = "pasted";
            Control& inUse = a.under == Under::Another ? static_cast<Control&>(beside.Box) : f.Text1;
            f.log.clear();
            if (box) {
                // The observer acts while the box is up.
                host.onMessage = [&](const std::string&) {
                    a.act();
                    nothingBehind();
                };
                ui.run([&] { app.msgBox("?"); });
                host.onMessage = nullptr;
                EXPECT_EQ(app.focused(), &inUse);
            } else {
                ui.run([&] { o.show(); });
                if (a.under == Under::KeysInProbe) {
                    // A modal window shown over the notice gave the probe the keys and went.
                    host.onNextModal([&](Form& w) {
                        f.Text1.setFocus();
                        w.hide();
                    });
                    ui.run([&] { app.form<Asked>().show(true); });
                    ASSERT_EQ(app.activeForm(), &f);
                    f.log.clear();
                }
                a.act();
                EXPECT_EQ(app.activeForm(), &o);
                ASSERT_NE(app.focused(), nullptr);
                EXPECT_EQ(&app.focused()->form(), &o);
                nothingBehind();
                ui.click(o.Close);
                EXPECT_EQ(app.focused(), &inUse);
            }
            ui.run([&] { beside.hide(); });
        }
    }

    // The program's focus move to the window behind waits there until the notice goes.
    ui.run([&] {
        o.show();
        f.Text3.setFocus();
        f.show();
    });
    EXPECT_EQ(app.activeForm(), &o);
    ui.click(o.Close);
    EXPECT_EQ(app.focused(), &f.Text3);

    // A modal window shown over the notice is used; the notice holds again once it is gone.
    ui.run([&] { o.show(); });
    host.onNextModal([&](Form& w) {
        auto& asked = static_cast<Asked&>(w);
        ui.type(asked.Box, "m");
        EXPECT_EQ(asked.Box.text(), "m");
        asked.hide();
    });
    ui.run([&] { app.form<Asked>().show(true); });
    EXPECT_TRUE(host.scriptDone());
    ui.focus(f.Text2);
    EXPECT_EQ(app.activeForm(), &o);
}

// A press whose focus move raised a notice (a message box, or a notice window, from the leave of
// the box or from the GotFocus of the control pressed) was made before the observer could see it:
// its click, double click or pick does nothing, on every door, as the desktop drops it. Nor does a
// press the box left kept the focus from. Once the notice is read the same press goes on.
TEST_F(EventRules, APressWhoseFocusMoveRaisedANoticeDoesNothingMore) {
    auto& o = app.form<Other>();
    o.setInUseWhileShown(true);
    f.Text2.onDblClick = [&] { f.log.push_back("Text2.DblClick"); };
    enum class Move { Quiet, MessageBox, NoticeWindow, ModalNotice, KeptFocus, TargetAsks };
    const struct {
        const char* what;
        Move move;
        bool acts;       // the first press
        bool actsAgain;  // the same press once the notice is read
    } moves[] = {
        {"the leave says nothing", Move::Quiet, true, true},
        {"the leave asks in a message box", Move::MessageBox, false, true},
        {"the leave shows a notice window", Move::NoticeWindow, false, true},
        {"the leave shows a notice window and waits", Move::ModalNotice, false, true},
        {"the leave keeps the focus", Move::KeptFocus, false, false},
        {"the control pressed asks as it gets the focus", Move::TargetAsks, false, true},
    };
    const struct {
        const char* what;
        Control* target;
        std::function<void()> press;
        const char* done;
    } doors[] = {
        {"a button clicked", &f.Ok, [&] { ui.click(f.Ok); }, "Ok.Click"},
        {"an option clicked", &f.Opt[1], [&] { ui.click(f.Opt[1]); }, "Opt.Click 1"},
        {"a box double-clicked", &f.Text2, [&] { ui.dblClick(f.Text2); }, "Text2.DblClick"},
        {"a list picked", &f.Combo1, [&] { ui.pick(f.Combo1, 1); }, "Combo1.Click METAR    "},
        // The desktop's press moves the focus, and its release clicks where the press goes on.
        {"a button pressed and released", &f.Ok,
         [&] {
             if (ui.focus(f.Ok)) ui.click(f.Ok);
         },
         "Ok.Click"},
    };
    for (const auto& m : moves) {
        for (const auto& d : doors) {
            SCOPED_TRACE(std::string(m.what) + ", " + d.what);
            f.Text1.onLostFocus = [&] {
                switch (m.move) {
                    case Move::MessageBox:
                        app.msgBox("?");
                        break;
                    case Move::NoticeWindow:
                        o.show();
                        break;
                    case Move::ModalNotice:
                        host.onNextModal([&](Form& w) { ui.click(static_cast<Other&>(w).Close); });
                        o.showModal();
                        break;
                    case Move::KeptFocus:
                        f.Text1.setFocus();
                        break;
                    default:
                        break;
                }
            };
            d.target->onGotFocus = [&] {
                if (m.move == Move::TargetAsks) app.msgBox("?");
            };
            ui.run([&] {
                f.Opt[0].setValue(true);
                f.Combo1.setListIndex(-1);
                f.Text1.setFocus();
            });
            f.log.clear();
            d.press();
            EXPECT_TRUE(host.scriptDone());
            const auto acted = [&] { return std::find(f.log.begin(), f.log.end(), d.done) != f.log.end(); };
            EXPECT_EQ(acted(), m.acts);
            // The notice read, the observer presses again.
            if (o.visible()) ui.click(o.Close);
            f.log.clear();
            d.press();
            EXPECT_EQ(acted(), m.actsAgain);
            d.target->onGotFocus = nullptr;
        }
    }
}

// A leave that only moves the focus on, by the program's own step and without a word (the wet bulb
// leading on to the attached thermometer), does not take a press that acts: the box it moved to is
// left in turn and the button, option or list pressed acts, once, with the focus. Where a box on
// the way asks or keeps the focus, that is the word: the press does nothing more. A click into a
// box and Tab go where the leave sent them, as the leave means.
TEST_F(EventRules, APressThatActsGoesOnWhereTheLeaveOnlyMovedTheFocusOn) {
    f.Text2.onDblClick = [&] { f.log.push_back("Text2.DblClick"); };
    f.Ok.setTabIndex(0);  // Tab from Text1 reaches the button
    enum class Then { Quiet, MovesOnAgain, Asks, KeepsTheFocus };
    const struct {
        const char* what;
        Then then;
        bool acts;
        Control* judged;  // the last box left on the way
    } moves[] = {
        {"onto a box that says nothing", Then::Quiet, true, &f.Text3},
        {"onto a box whose leave moves on again", Then::MovesOnAgain, true, &f.Text4},
        {"onto a box whose leave asks", Then::Asks, false, &f.Text3},
        {"onto a box that keeps the focus", Then::KeepsTheFocus, false, &f.Text3},
    };
    const struct {
        const char* what;
        Control* target;
        std::function<void()> press;
        const char* done;
        bool pressActs;  // a press that acts, not a way into a box
    } doors[] = {
        {"a button clicked", &f.Ok, [&] { ui.click(f.Ok); }, "Ok.Click", true},
        {"an option clicked", &f.Opt[1], [&] { ui.click(f.Opt[1]); }, "Opt.Click 1", true},
        {"a list picked", &f.Combo1, [&] { ui.pick(f.Combo1, 1); }, "Combo1.Click METAR    ", true},
        {"a button pressed and released", &f.Ok,
         [&] {
             if (ui.focus(f.Ok)) ui.click(f.Ok);
         },
         "Ok.Click", true},
        {"a box double-clicked", &f.Text2, [&] { ui.dblClick(f.Text2); }, "Text2.DblClick", false},
        {"Tab onto a button", &f.Ok, [&] { ui.tab(); }, "Ok.GotFocus", false},
    };
    f.Ok.onGotFocus = [&] { f.log.push_back("Ok.GotFocus"); };
    for (const auto& m : moves) {
        for (const auto& d : doors) {
            SCOPED_TRACE(std::string(m.what) + ", " + d.what);
            ui.run([&] {
                f.Opt[0].setValue(true);
                f.Combo1.setListIndex(-1);
                f.Text1.setFocus();
            });
            f.Text1.onLostFocus = [&] { f.Text3.setFocus(); };
            f.Text3.onLostFocus = [&] {
                f.log.push_back("Text3.LostFocus");
                if (m.then == Then::MovesOnAgain) f.Text4.setFocus();
                if (m.then == Then::Asks) app.msgBox("?");
                if (m.then == Then::KeepsTheFocus) f.Text3.setFocus();
            };
            f.log.clear();
            d.press();
            const bool acts = m.acts && d.pressActs;
            EXPECT_EQ(std::count(f.log.begin(), f.log.end(), d.done), acts ? 1 : 0)
                << ::testing::PrintToString(f.log);
            if (acts) {
                EXPECT_EQ(app.focused(), d.target);
                // The box the leave moved to was left in turn, as any box is.
                EXPECT_NE(std::find(f.log.begin(), f.log.end(), m.judged->name() + ".LostFocus"),
                          f.log.end());
            } else if (!d.pressActs) {
                EXPECT_EQ(app.focused(), &f.Text3);
            }
            f.Text1.onLostFocus = nullptr;
            f.Text3.onLostFocus = nullptr;
        }
    }
    EXPECT_TRUE(host.scriptDone());
}

// With no notice up, the clipboard keys, a date picked and the window moved reach the window.
TEST_F(EventRules, TheClipboardKeysADateAndAMoveReachTheWindowWithNoNoticeUp) {
    f.onResize = [&] { f.log.push_back("Probe.Resize"); };
    f.Text1.onChange = [&] { f.log.push_back("Text1.Change " + f.Text1.text()); };
    ui.run([&] {
        f.Text1.setText("abc");
        f.Text1.setSelStart(1);
        f.Text1.setSelLength(1);
        f.Date1.setValue({2026, 12, 14});
        f.move(0, 0, 6000, 4500);
    });
    f.log.clear();
    ui.cut(f.Text1);
    EXPECT_EQ(f.Text1.text(), "ac");
    EXPECT_EQ(host.clipboard, "b");
    ui.paste(f.Text1);
    EXPECT_EQ(f.Text1.text(), "abc");
    ui.pickDate(f.Date1, {2027, 1, 2});
    EXPECT_EQ(f.Date1.value(), (Date{2027, 1, 2}));
    ui.moveWindow(f, 300, 450, 9000, 4500);
    EXPECT_EQ(std::tuple(f.left(), f.top(), f.width(), f.height()), std::tuple(300, 450, 9000, 4500));
    EXPECT_THAT(f.log, ElementsAre("Text1.Change ac", "Text1.Change abc", "Date1.Change", "Probe.Resize"));
    // A locked box is neither cut nor pasted into.
    ui.run([&] {
        f.Text1.setLocked(true);
        f.Text1.setSelStart(0);
        f.Text1.setSelLength(1);
    });
    host.clipboard = "x";
    ui.cut(f.Text1);
    ui.paste(f.Text1);
    EXPECT_EQ(f.Text1.text(), "abc");
    EXPECT_EQ(host.clipboard, "x");
}

TEST_F(EventRules, TabReleaseReachesTheBoxTabbedInto) {
    // Every key release raises KeyUp; Tab's lands in the box the focus moved to.
    ui.focus(f.Text1);
    f.log.clear();
    ui.tab();
    ui.tab(true);
    EXPECT_THAT(f.log, ElementsAre("Text1.LostFocus", "Text2.GotFocus", "Text2.KeyUp 9", "Text2.LostFocus",
                                   "Text1.GotFocus", "Text1.KeyUp 9"));
    // The window sees it first with KeyPreview.
    f.setKeyPreview(true);
    f.onKeyUp = [&](int& k, int shift) {
        f.log.push_back("Form.KeyUp " + std::to_string(k) + " " + std::to_string(shift));
    };
    ui.focus(f.Text2);
    f.log.clear();
    ui.press(keys::Tab, keys::ShiftMask);
    EXPECT_THAT(f.log, ElementsAre("Text2.LostFocus", "Text1.GotFocus", "Form.KeyUp 9 1", "Text1.KeyUp 9"));
}

struct Counted : Form {
    static inline int alive = 0;
    TextBox Box{this, "Box"};
    explicit Counted(App& app) : Form(app, "Counted") {
        ++alive;
        onLoad = [this] { unload(); };  // "Unload Me" in Load
    }
    ~Counted() override { --alive; }
};

TEST_F(EventRules, AWindowThatUnloadsItselfInLoadOutlivesTheTouch) {
    // Outside any event (as a test or main does): the reference handed back stays valid.
    Counted& c = app.form<Counted>();
    EXPECT_EQ(Counted::alive, 1);
    EXPECT_FALSE(c.loaded());
    EXPECT_FALSE(app.isLoaded<Counted>());
    EXPECT_THROW(c.show(), platform::RuntimeError);
    ui.run([] {});
    EXPECT_EQ(Counted::alive, 0);
}

TEST_F(EventRules, AForeignExceptionLeavesTheEventCountRight) {
    // Whatever leaves an event, windows unloaded afterwards are still freed.
    EXPECT_THROW(ui.run([] { throw 42; }), int);
    EXPECT_EQ(app.dispatchDepth(), 0);
    Counted::alive = 0;
    ui.run([&] { app.form<Counted>(); });
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Instance, ASecondProcessSeesTheLock) {
    auto root = std::filesystem::temp_directory_path() / ("morvak-lock-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::string drive = root.string() + "/";
    ScriptedHost host;
    App first(host, drive);
    EXPECT_FALSE(first.previousInstance());
    pid_t child = ::fork();
    if (child == 0) {
        ScriptedHost h2;
        App second(h2, drive);
        ::_exit(second.previousInstance() ? 7 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    // Another run in this process sees it too; once the first ends the lock is free.
    {
        App again(host, drive);
        EXPECT_TRUE(again.previousInstance());
    }
    std::filesystem::remove_all(root);
}

struct Lasting : Form {
    static inline int alive = 0;
    explicit Lasting(App& app) : Form(app, "Lasting") { ++alive; }
    ~Lasting() override { --alive; }
};

// The end of a run (the clean end's check and stamps) happens while the lock still keeps
// a second start out, and after every window is gone.
TEST(Instance, TheRunsEndRunsBeforeTheLockIsLetGo) {
    auto root = std::filesystem::temp_directory_path() / ("morvak-end-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "MORVAK");
    std::string drive = root.string() + "/";
    ScriptedHost host;
    bool lockedAtEnd = false, windowsAtEnd = true;
    {
        App app(host, drive);
        ASSERT_FALSE(app.previousInstance());
        app.form<Lasting>();
        ASSERT_EQ(Lasting::alive, 1);
        app.onRunEnd = [&] {
            windowsAtEnd = Lasting::alive != 0;
            App other(host, drive);
            lockedAtEnd = other.previousInstance();
        };
    }
    EXPECT_TRUE(lockedAtEnd);
    EXPECT_FALSE(windowsAtEnd);
    App after(host, drive);
    EXPECT_FALSE(after.previousInstance());
    std::filesystem::remove_all(root);
}

}  // namespace
