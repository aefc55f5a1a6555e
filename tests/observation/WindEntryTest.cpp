// Wind and visibility typed into the entry window: shortcuts, refusals, questions and the
// Enter chains of the report types.
#include <gtest/gtest.h>

#include "WindEntryFixture.h"
#include "observation/EntryBoxes.h"
#include "observation/messages_wind.h"

namespace {

using namespace windtest;
namespace msg = observation::windmsg;
namespace entry = observation::entry;

class WindEntry : public ElementEntry {};

TEST_F(WindEntry, OneLetterOrZeroGivesACalmOrVariableWind) {
    const struct {
        const char* typed;
        const char* direction;
        const char* speed;
        bool toVisibility;
    } cases[] = {{"c", "CALM", "00", true},
                 {"C", "CALM", "00", true},
                 {"0", "000 ", "00", true},
                 {"v", "VRB ", "", false},
                 {"V", "VRB ", "", false}};
    FrmKashf& k = open("METAR    ");
    for (const auto& c : cases) {
        ui.run([&] { k.Text2.setText(""), k.Text3.setText(""), k.Text4.setText("800"); });
        ui.type(k.Text2, c.typed);
        EXPECT_EQ(k.Text2.text(), c.direction) << c.typed;
        EXPECT_EQ(k.Text3.text(), c.speed) << c.typed;
        EXPECT_TRUE(focusedOn(c.toVisibility ? static_cast<Control&>(k.Text4) : k.Text3)) << c.typed;
    }
    EXPECT_EQ(error(), "");
}

TEST_F(WindEntry, DirectionRefusedWhileTypedAndWhenLeft) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.type(k.Text2, "275");
    EXPECT_EQ(error(), msg::kCheckDirection);
    EXPECT_EQ(k.Text2.text(), "");
    EXPECT_TRUE(focusedOn(k.Text2));
    closeError();

    // Two figures are tens of degrees: "50" is completed, "55" refused when left.
    ui.type("50");
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text2.text(), "050");
    EXPECT_EQ(error(), "");
    ui.run([&] { k.Text2.setText(""); });
    ui.type(k.Text2, "55");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kCheckDirection);
    EXPECT_TRUE(focusedOn(k.Text2));
    EXPECT_EQ(k.Text2.backColor(), entry::kAtRest);
}

TEST_F(WindEntry, SpeedNeedsADirectionAndFitsIt) {
    FrmKashf& k = open("SYNOP    ", "06");
    // Reached first, the speed asks for the direction and the observer goes on.
    ui.focus(k.Text3);
    EXPECT_EQ(error(), msg::kEnterDirection);
    EXPECT_TRUE(focusedOn(k.Text3));
    closeError();

    // A speed of 0 needs a calm or variable direction; a calm needs 0.
    ui.type(k.Text2, "270");
    ui.type(k.Text3, "0");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kCheckSpeed);
    EXPECT_TRUE(focusedOn(k.Text3));
    closeError();
    ui.type("7");
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text3.text(), "07");
    EXPECT_EQ(k.Text3.backColor(), entry::kAtRest);

    ui.run([&] { k.Text2.setText("CALM"); });
    ui.type(k.Text3, "5");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kCheckSpeed);
    EXPECT_EQ(k.Text3.text(), "");
}

TEST_F(WindEntry, SpeedQuestions) {
    FrmKashf& k = open("METAR    ");
    ui.run([&] { k.Text2.setText("270"); });
    // Above the station's maximum of 20 while typed; No empties the box.
    host.answerNext(mb::No);
    ui.type(k.Text3, "25");
    EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmSpeed});
    EXPECT_EQ(host.shown().back().buttons, mb::YesNo | mb::Question);
    EXPECT_EQ(host.shown().back().title, app.title);
    EXPECT_EQ(k.Text3.text(), "");
    EXPECT_TRUE(focusedOn(k.Text3));
    host.clearLog();

    ui.type("20");
    EXPECT_TRUE(host.messages().empty());
    // Above 49 when left, whatever the answer to the first question was.
    ui.run([&] { k.Text3.setText(""); });
    host.answerNext(mb::Yes);
    ui.type("50");
    host.answerNext(mb::Yes);
    ui.focus(k.Text74);
    EXPECT_EQ(host.messages(), (std::vector<std::string>{msg::kConfirmSpeed, msg::kConfirmSpeedAbove49}));
    EXPECT_EQ(k.Text3.text(), "50");
    EXPECT_TRUE(host.scriptDone());

    // The gust asks the same question and keeps its text when entered.
    host.clearLog();
    host.answerNext(mb::Yes);
    ui.type(k.TXTGUSTY, "25");
    ui.focus(k.Text74);
    ui.focus(k.TXTGUSTY);
    EXPECT_EQ(k.TXTGUSTY.text(), "25");
    EXPECT_EQ(host.messages(), std::vector<std::string>{msg::kConfirmSpeed});
    ui.type("a");
    EXPECT_EQ(error(), msg::kCheckSpeed);
    EXPECT_EQ(k.TXTGUSTY.text(), "");
}

// A gust above the station's maximum asks while the observer types on: his Enter on the heels
// of the gust and the visibility after it are taken by nothing. Answered Yes, the Enter it held
// back moves on as it would have, so that the visibility typed again lands in its own box and
// never in the gust; answered No, the gust is typed again.
TEST_F(WindEntry, AfterTheGustQuestionTheKeysTypedAgainGoWhereTheEnterWent) {
    FrmKashf& k = open("METAR    ");
    ui.type(k.Text2, "270\n");
    ui.type(k.Text3, "12\n");
    for (int answer : {mb::Yes, mb::No}) {
        SCOPED_TRACE(answer == mb::Yes ? "Yes" : "No");
        ui.run([&] { k.TXTGUSTY.setText(""), k.Text4.setText(""); });
        ui.focus(k.TXTGUSTY);
        host.clearLog();
        // Enter 100 ms after the question, then "800" and its Enter, a key every 80 ms; the
        // answer once the typing has stopped: Enter gives the default Yes, Esc No.
        int at = 100;
        host.keyInNextBox(keys::Return, at);
        for (char c : std::string("800")) host.keyInNextBox(c, at += 80);
        host.keyInNextBox(keys::Return, at += 80);
        host.keyInNextBox(answer == mb::Yes ? keys::Return : keys::Escape, at + keys::kTypingStoppedMs + 200);
        ui.type("39");
        ASSERT_EQ(host.shown().size(), 1u);
        EXPECT_EQ(host.shown()[0].text, msg::kConfirmSpeed);
        EXPECT_TRUE(host.shown()[0].keysNotTaken);
        EXPECT_EQ(host.shown()[0].answer, answer);
        if (answer == mb::Yes) {
            EXPECT_EQ(k.TXTGUSTY.text(), "39");
            EXPECT_TRUE(focusedOn(k.Text4));
            ui.type("800\n");
            EXPECT_EQ(k.Text4.text(), "800");
            EXPECT_EQ(k.TXTGUSTY.text(), "39");
        } else {
            EXPECT_EQ(k.TXTGUSTY.text(), "");
            EXPECT_TRUE(focusedOn(k.TXTGUSTY));
        }
        EXPECT_EQ(host.shown().size(), 1u);  // asked once
        EXPECT_TRUE(host.scriptDone());
        EXPECT_EQ(error(), "");
    }
}

TEST_F(WindEntry, SynopChainSkipsTheSectorAndTheGust) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.focus(k.Text2);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text2));  // nothing typed yet
    ui.type("270\n");
    EXPECT_TRUE(focusedOn(k.Text3));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text3));
    ui.type("5\n");
    EXPECT_EQ(k.Text3.text(), "05");
    EXPECT_TRUE(focusedOn(k.Text4));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text4));
    ui.type("7\n");
    EXPECT_EQ(k.Text4.text(), "7000");
    EXPECT_TRUE(focusedOn(k.Text5));
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(WindEntry, MetarChainThroughSectorGustAndMinimumVisibility) {
    FrmKashf& k = open("METAR    ");
    ui.type(k.Text2, "270\n");
    EXPECT_TRUE(focusedOn(k.Text40));
    ui.type("c");
    EXPECT_EQ(k.Text40.text(), "CALM");  // the sector's letter stays in its box
    EXPECT_TRUE(focusedOn(k.Text40));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text39));
    EXPECT_EQ(k.Text40.backColor(), entry::kMetarAtRest);
    ui.type("275\n");
    EXPECT_TRUE(focusedOn(k.Text3));
    ui.type("12\n");
    EXPECT_TRUE(focusedOn(k.TXTGUSTY));
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text4));
    ui.type("800\n");
    EXPECT_TRUE(focusedOn(k.TxtVM));
    ui.type("\n");  // an empty minimum visibility is passed
    EXPECT_TRUE(focusedOn(k.CMbMAX));
    EXPECT_EQ(k.TxtVM.backColor(), entry::kMetarAtRest);
    EXPECT_EQ(k.Text39.text(), "275");
    EXPECT_EQ(k.Text4.text(), "800");
    EXPECT_EQ(error(), "");
}

TEST_F(WindEntry, PrevailingVisibilityQuestionsAndSteps) {
    FrmKashf& k = open("SYNOP    ", "06");
    ui.run([&] { k.Text2.setText("270"), k.Text3.setText("05"); });
    const struct {
        const char* typed;
        int answer;  // 0: no question
        const char* result;
    } cases[] = {{"7", 0, "7000"},         {"45", mb::Yes, "45000"}, {"33", mb::Yes, "30000"},
                 {"67", mb::Yes, "65000"}, {"72", mb::Yes, "72000"}, {"0", mb::Yes, "0"},
                 {"0", mb::No, ""},        {"050", 0, "50"},         {"1.5", 0, "1500"},
                 {"33.5", 0, "33500"},     {"2999", 0, "2999"},      {"150.", 0, "150."}};
    for (const auto& c : cases) {
        host.clearLog();
        if (c.answer) host.answerNext(c.answer);
        ui.run([&] { k.Text4.setText(""); });
        ui.type(k.Text4, c.typed);
        ui.focus(k.Text74);
        EXPECT_EQ(k.Text4.text(), c.result) << c.typed;
        EXPECT_EQ(host.messages().size(), c.answer ? 1u : 0u) << c.typed;
        if (c.answer) {
            EXPECT_EQ(host.messages().front(), msg::kConfirmVisibility);
        }
        EXPECT_TRUE(focusedOn(c.answer == mb::No ? static_cast<Control&>(k.Text4) : k.Text74)) << c.typed;
        EXPECT_EQ(error(), "") << c.typed;
    }
}

TEST_F(WindEntry, VisibilityRefusals) {
    FrmKashf& k = open("METAR    ");
    ui.run([&] { k.Text2.setText("270"), k.Text3.setText("05"); });
    const struct {
        TextBox* box;
        const char* typed;
        bool leave;
        const char* message;
    } cases[] = {
        {&k.Text4, "3000", true, msg::kCheckVisibility},  // metres above 2999, when left
        {&k.TxtVM, "3000", true, msg::kCheckMinVisibility},
        {&k.Text4, "-", false, msg::kEnterVisibility},  // while typed
        {&k.Text4, ".", false, msg::kEnterVisibility},
        {&k.Text4, "1.2.", false, msg::kEnterVisibility},  // a second point
        {&k.TxtVM, "1..", false, msg::kCheckMinVisibility},
        {&k.TxtVM, "5-", false, msg::kCheckMinVisibility},
    };
    for (const auto& c : cases) {
        closeError();
        ui.run([&] { k.Text4.setText("800"), c.box->setText("800"); });
        ui.focus(*c.box);
        ui.run([&] { c.box->setText(""); });
        ui.type(c.typed);
        if (c.leave) ui.focus(k.Text74);
        EXPECT_EQ(error(), c.message) << c.typed;
        EXPECT_EQ(c.box->text(), "") << c.typed;
        EXPECT_TRUE(focusedOn(*c.box)) << c.typed;
    }
    EXPECT_TRUE(host.messages().empty());

    closeError();
    ui.focus(k.Text4);
    ui.run([&] { k.Text4.setText("1.5"), k.TxtVM.setText("33"); });
    ui.focus(k.TxtVM);
    EXPECT_EQ(k.Text4.text(), "1500");
    ui.focus(k.Text74);
    EXPECT_EQ(k.TxtVM.text(), "33000");  // kilometres, no question and no step
    // Passing through the boxes again keeps what their checks wrote.
    ui.focus(k.Text4);
    ui.focus(k.TxtVM);
    ui.focus(k.Text74);
    EXPECT_EQ(k.Text4.text(), "1500");
    EXPECT_EQ(k.TxtVM.text(), "33000");
    EXPECT_EQ(error(), "");
    // Typed again, the same figures are judged again.
    ui.focus(k.TxtVM);
    ui.run([&] { k.TxtVM.setText(""); });
    ui.type("3000");
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kCheckMinVisibility);
    EXPECT_TRUE(host.messages().empty());
}

TEST_F(WindEntry, VisibilityNeedsTheSpeedAndAValue) {
    FrmKashf& k = open("METAR    ");
    ui.run([&] { k.Text2.setText("270"); });
    // Reached before the speed, each asks for it and the observer goes on.
    for (TextBox* b : {&k.TxtVM, &k.Text4}) {
        ui.run([&] { k.Text4.setText("800"); });
        ui.focus(*b);
        EXPECT_EQ(error(), msg::kEnterSpeedFirst) << b->name();
        EXPECT_TRUE(focusedOn(*b)) << b->name();
        EXPECT_EQ(b->text(), b == &k.Text4 ? "800" : "");
        closeError();
        ui.run([&] { k.Text4.setText("800"); });
        ui.focus(k.Text74);
        closeError();
    }
    ui.run([&] { k.Text4.setText(""); });

    ui.run([&] { k.Text3.setText("05"); });
    ui.focus(k.Text4);
    EXPECT_EQ(k.Text4.backColor(), entry::kFocused);
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Text4));
    // Left empty: the message, but the focus goes where the observer sent it.
    ui.focus(k.Text74);
    EXPECT_EQ(error(), msg::kEnterVisibility);
    EXPECT_EQ(k.Text4.text(), "");
    EXPECT_EQ(k.Text4.backColor(), entry::kAtRest);
}

TEST_F(WindEntry, MaximumWindGroupsAt21) {
    FrmKashf& k = open("SYNOP    ", "21");
    ui.run([&] { k.Txtmaxwind.setVisible(true), k.Txttond.setVisible(true); });
    ui.focus(k.Txtmaxwind);
    EXPECT_EQ(k.Txtmaxwind.selText(), "     ");  // the group left out, selected whole
    ui.enter();
    EXPECT_TRUE(focusedOn(k.Txttond));
    EXPECT_EQ(k.Txtmaxwind.text(), "     ");
    ui.type("2715\n");
    EXPECT_EQ(error(), msg::kCheckGustGroup);
    EXPECT_TRUE(focusedOn(k.Txttond));
    closeError();
    ui.type("27015\n");
    EXPECT_EQ(k.Txttond.text(), "27015");
    EXPECT_TRUE(focusedOn(k.Text74));
}

}  // namespace
