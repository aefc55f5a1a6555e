// Keys typed on the notices of the Enter chains by an observer who types on without looking:
// they close nothing and land in no box; the notice stays and says so until it is answered
// once the typing has stopped, or clicked.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ReadingsFixture.h"
#include "observation/messages_header.h"
#include "observation/messages_temperature.h"
#include "platform/forms/messages.h"

namespace readings {
namespace {

namespace tmsg = observation::messages::temperature;
namespace hmsg = observation::msg;

// The observer's groups after the dry bulb, a group every 650 ms, its keys 80 ms apart.
struct TimedKey {
    int atMs;  // after the notice appeared
    int key;   // KeyAscii
};
std::vector<TimedKey> typedAhead() {
    std::vector<TimedKey> keys;
    int group = 0;
    for (const char* g : {"7", "5.8", "10", "881.5"}) {
        group += 650;
        int at = group;
        for (const char* c = g; *c; ++c, at += 80) keys.push_back({at, static_cast<unsigned char>(*c)});
        keys.push_back({at, keys::Return});
    }
    return keys;
}

enum class Shown { Dialog, Question };

struct Notice {
    const char* name;
    std::function<void()> reach;  // up to the Enter that raises the notice
    std::string text;
    Shown shown;
    std::function<TextBox&(FrmKashf&)> box;  // where the focus is once it is answered
    std::string boxText;                     // what that box then holds
};

class TypedAhead : public Entry {
protected:
    std::map<std::string, std::string> boxes() {
        std::map<std::string, std::string> texts;
        for (Control* c : k.controls())
            if (c->kind() == Kind::TextBox) texts[c->name()] = static_cast<TextBox*>(c)->text();
        return texts;
    }
    shell::FrmERR* openDialog() {
        auto* err = app.peek<shell::FrmERR>();
        return err && err->visible() ? err : nullptr;
    }
};

TEST_F(TypedAhead, NoKeyTypedOnANoticeClosesItOrLandsInABox) {
    const std::string notTaken = platform::forms::msg::kKeysNotTaken;
    const std::vector<Notice> notices = {
        {"the dry bulb of twelve hours before, asked at a station without it",
         [this] {
             k.txtt12.setText("");
             ui.focus(k.Text27);
             ui.type("7.2");
         },
         std::string(tmsg::kEnterTemperature12h), Shown::Dialog,
         [](FrmKashf& f) -> TextBox& { return f.txtt12; }, ""},
        {"an attached thermometer refused",
         [this] {
             ui.focus(k.Text13);
             ui.type("50");
         },
         std::string(tmsg::kAttachedOutOfRange), Shown::Dialog,
         [](FrmKashf& f) -> TextBox& { return f.Text13; }, ""},
        {"a wet bulb above the dry bulb",
         [this] {
             k.txtt12.setText("12");
             ui.focus(k.Text27);
             ui.type("5");
             ui.enter();
             ui.type("8");
         },
         std::string(tmsg::kCheckTemperature), Shown::Dialog,
         [](FrmKashf& f) -> TextBox& { return f.Text28; }, ""},
        {"the header gate, an hour that does not follow the last one",
         [this] {
             ui.focus(k.Text1);
             ui.selectAll(k.Text1);
             ui.type("06");
         },
         hmsg::kEnterWeatherOfHour, Shown::Dialog, [](FrmKashf& f) -> TextBox& { return f.Text1; }, "06"},
        {"a doubtful attached thermometer, asked",
         [this] {
             ui.focus(k.Text13);
             ui.type("42");
         },
         std::string(tmsg::kConfirmPreviousTemperature), Shown::Question,
         [](FrmKashf& f) -> TextBox& { return f.Text14; }, ""},
    };
    // Dry bulbs of a mild day are neither refused nor asked about.
    station.txtmaxm1.setText("50");
    station.txtmax1.setText("40");
    station.txtmin1.setText("-20");
    station.txtminm1.setText("-30");
    const std::vector<TimedKey> keys = typedAhead();
    const int lastKeyAt = keys.back().atMs;

    for (const Notice& n : notices) {
        SCOPED_TRACE(n.name);
        ui.run([&] {
            for (TextBox* b : {&k.Text27, &k.Text28, &k.Text13, &k.Text14}) b->setText("");
        });
        n.reach();
        ASSERT_EQ(openDialog(), nullptr);
        host.clearLog();

        if (n.shown == Shown::Question) {
            // Asked in a box of the host, which the Enter chain waits on: the keys are the
            // observer's in it, and the answer his Enter once he stopped typing.
            for (const TimedKey& t : keys) host.keyInNextBox(t.key, t.atMs);
            host.keyInNextBox(keys::Return, lastKeyAt + keys::kTypingStoppedMs);
            // Confirmed, the value is not asked about again as the barometer box is reached.
            ui.enter();
            ASSERT_FALSE(host.shown().empty());
            const auto& asked = host.shown().front();
            EXPECT_EQ(asked.text, n.text);
            EXPECT_TRUE(asked.keysNotTaken);
            EXPECT_EQ(asked.keysHeldBack, 4);
            EXPECT_EQ(asked.answer, mb::Yes);  // its default, answered by that last Enter
            EXPECT_TRUE(host.scriptDone());
        } else {
            ui.enter();
            shell::FrmERR* err = openDialog();
            ASSERT_NE(err, nullptr);
            ASSERT_EQ(err->Label1.caption(), n.text);
            const auto before = boxes();
            int now = 0;
            for (const TimedKey& t : keys) {
                ui.advance(t.atMs - now);
                now = t.atMs;
                if (t.key == keys::Return)
                    ui.enter();
                else
                    ui.type(std::string(1, static_cast<char>(t.key)));
            }
            ASSERT_EQ(openDialog(), err);
            EXPECT_EQ(err->shownText(), n.text + "\n" + notTaken);
            EXPECT_EQ(boxes(), before);
            // Not yet read: an Enter a moment too soon after the typing still closes nothing.
            ui.advance(keys::kTypingStoppedMs - 1);
            ui.enter();
            ASSERT_EQ(openDialog(), err);
            ui.advance(keys::kTypingStoppedMs);
            ui.enter();
            EXPECT_EQ(openDialog(), nullptr);
        }
        EXPECT_EQ(focused(), &n.box(k));
        EXPECT_EQ(n.box(k).text(), n.boxText);
        if (!n.boxText.empty()) {
            EXPECT_EQ(n.box(k).selText(), n.boxText);
        }
        dialog();
    }
}

}  // namespace
}  // namespace readings
