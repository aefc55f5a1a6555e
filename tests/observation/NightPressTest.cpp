// The night hours of a 12-hour station (18, 21 and 00 UTC), beside the same hours of a 24-hour
// station: every composer press there composes, or is refused in words that say what to do.
// A METAR of those hours composes from what its boxes hold, beside the reduced record; where its
// checks would lead to a box the night panels cover, it says that the hour's report is the
// reduced SYNOP and names its button. Never a press that does nothing without a word.
#include <ostream>
#include <string>

#include "SaveFixture.h"
#include "compose/messages_metar.h"
#include "pickers/FrmIRIX.h"
#include "platform/text/Text.h"

namespace {

using namespace savetest;

enum class Press { Metar, Speci, Synop, ReducedUnderMetar };
// The observation typed in full before the hour covered it, or only what the night hour's walk
// leads to (the hour, the dry bulb, the station pressure, the box of the hour), key by key.
enum class Entry { Full, Walked };
enum class Outcome { Composed, NightRefusal };

struct Row {
    bool twelveHour;
    const char* hour;
    Press press;
    Entry entry;
    Outcome outcome;
};

std::string nameOf(const Row& r) {
    const char* presses[] = {"Metar", "Speci", "Synop", "ReducedUnderMetar"};
    return std::string(r.twelveHour ? "TwelveHour" : "TwentyFourHour") + "_" + r.hour + "_" +
           presses[static_cast<int>(r.press)] + (r.entry == Entry::Walked ? "_Walked" : "");
}
void PrintTo(const Row& r, std::ostream* os) { *os << nameOf(r); }

class NightPress : public SaveScenario, public ::testing::WithParamInterface<Row> {
protected:
    static std::string typeOf(Press p) {
        return p == Press::Speci ? "SPECI    " : p == Press::Synop ? "SYNOP    " : "METAR    ";
    }
    // The report type picked as the observer picks it (the indicators of a SYNOP typed in their
    // window).
    void pickType(const std::string& type) {
        if (type == "SYNOP    ")
            host.onNextModal([&](Form& w) {
                auto& irix = dynamic_cast<pickers::FrmIRIX&>(w);
                ui.type(irix.TXTIR, "1");
                ui.enter();
                ui.type("1");
                ui.enter();
            });
        ui.pick(k().Combo5, type);
    }
    void open(const Row& r) {
        stationIs(r.twelveHour ? words::kStationType12h : words::kStationType24h);
        const int hour = std::stoi(r.hour);
        // The night entered that evening (00 UTC just after midnight): no date steps back.
        const DateTime clock{2009, 3, hour == 0 ? 15 : 14, hour, 10, 0};
        host.setNow(clock);
        if (r.entry == Entry::Walked) {
            // The synoptic hour before stored, as the dry bulb's sequence check asks.
            const std::string before = hour == 0 ? "21" : std::to_string(hour - 3);
            pastIs("T" + before, "10.1");
            pastIs("QFE" + before + "B", "870.0");
            pastIs("txtutcpast", before);
        }
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        ui.run([&] { record().show(); });
        ui.click(record().newW);
        const std::string type = typeOf(r.press);
        pickType(type);
        if (r.entry == Entry::Walked) {
            ui.type(k().Text1, r.hour);
            ui.enter();
            ASSERT_EQ(k().activeControl(), &k().Text27);
            ui.type("12.3");
            ui.enter();
            ASSERT_EQ(k().activeControl(), &k().Text18);
            ui.type("875.4");
            ui.enter();
            if (k().activeControl() == &k().Txttimesun) {
                ui.type("7.4");
                ui.enter();
            }
            return;
        }
        // A SPECI carries its minute time in place of the hour.
        const bool speci = r.press == Press::Speci;
        typeObservation(type, speci ? "" : r.hour, clock,
                        {{"Text48", "11"},
                         {"txt1", speci ? std::string(r.hour) + "20" : ""},
                         {"Text19", "1012.3"},
                         {"Txttimesun", "7.4"},
                         {"Txtmaxwind", "32014"},
                         {"Txttond", "33022"}});
        if (r.press != Press::Synop) rainPicked();
    }
    CommandButton& button(const Row& r) {
        switch (r.press) {
            case Press::Metar:
                return k().Command4;
            case Press::Speci:
                return k().Command8;
            case Press::Synop:
                return k().Cmdsynop.shown() ? k().Cmdsynop : k().cmdsynop1218;
            case Press::ReducedUnderMetar:
                return k().cmdsynop1218;
        }
        return k().Command4;
    }
    // What the press made: the message of its composer, or the reduced record.
    std::string made(const Row& r) {
        switch (r.press) {
            case Press::Metar:
                return k().TXTMET.text();
            case Press::Speci:
                return k().TXTSPE.text();
            case Press::Synop:
                return k().Cmdsynop.shown() ? k().txtSYN.text() : code().TXTSCDATA.text();
            case Press::ReducedUnderMetar:
                return code().TXTSCDATA.text();
        }
        return {};
    }
    std::string night() {
        return compose::msg::nightSynopOnly(platform::text::trim(k().cmdsynop1218.caption()));
    }
};

TEST_P(NightPress, ComposesOrSaysWhatToDo) {
    const Row r = GetParam();
    open(r);
    CommandButton& b = button(r);
    ASSERT_TRUE(b.shown() && b.enabled()) << b.name();
    const std::size_t said = host.messages().size();
    press(b);
    switch (r.outcome) {
        case Outcome::Composed:
            EXPECT_NE(made(r), "") << dialogText() << ::testing::PrintToString(host.messages());
            EXPECT_EQ(dialogText(), "");
            break;
        case Outcome::NightRefusal:
            EXPECT_EQ(dialogText(), night());
            EXPECT_EQ(host.messages().size(), said) << "asked nothing of what it cannot take";
            EXPECT_EQ(made(r), "");
            // The observer is led to the report type.
            EXPECT_EQ(k().activeControl(), &k().Combo5);
            break;
    }
    // The reduced record under the SYNOP opens the save by itself; under the METAR the save waits
    // for the METAR and the observer; nothing else here opens it.
    EXPECT_EQ(k().ZAKHIREH.enabled(),
              r.outcome == Outcome::Composed && r.press == Press::Synop && r.twelveHour);
}

std::vector<Row> rows() {
    std::vector<Row> all;
    for (const char* hour : {"18", "21", "00"}) {
        // What the boxes hold is composed; the reduced record beside it waits for the METAR.
        all.push_back({true, hour, Press::Metar, Entry::Full, Outcome::Composed});
        all.push_back({true, hour, Press::ReducedUnderMetar, Entry::Full, Outcome::Composed});
        // The clouds under the panels, never given: the hour's report is named.
        all.push_back({true, hour, Press::Metar, Entry::Walked, Outcome::NightRefusal});
        all.push_back({true, hour, Press::ReducedUnderMetar, Entry::Walked, Outcome::Composed});
        all.push_back({true, hour, Press::Synop, Entry::Walked, Outcome::Composed});
        // A SPECI keeps its own minute time: no panel covers what it reads.
        all.push_back({true, hour, Press::Speci, Entry::Full, Outcome::Composed});
        all.push_back({true, hour, Press::Synop, Entry::Full, Outcome::Composed});
        for (Press p : {Press::Metar, Press::Speci, Press::Synop})
            all.push_back({false, hour, p, Entry::Full, Outcome::Composed});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Hours, NightPress, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return nameOf(info.param); });

// Done as the night words say, the night's METAR report goes as the reduced SYNOP: the record
// pressed under the METAR first is withdrawn by the change of report type (it opened no save),
// and its button pressed again opens the save.
TEST_F(NightPress, TheWordsLeadToTheReducedSynopAndItsSave) {
    open({true, "21", Press::ReducedUnderMetar, Entry::Walked, Outcome::Composed});
    ui.run([&] { k().Txtmaxwind.setText("32014"); });
    press(k().cmdsynop1218);
    ASSERT_NE(code().TXTSCDATA.text(), "");
    ASSERT_FALSE(k().ZAKHIREH.enabled());
    press(k().Command4);
    ASSERT_EQ(dialogText(), night());
    ui.click(app.form<shell::FrmERR>().Command1);

    pickType("SYNOP    ");
    EXPECT_EQ(code().TXTSCDATA.text(), "") << "a record that opened no save stands on the METAR button";
    ASSERT_TRUE(k().cmdsynop1218.shown() && k().cmdsynop1218.enabled());
    press(k().cmdsynop1218);
    ASSERT_TRUE(k().ZAKHIREH.enabled());
    ui.click(k().ZAKHIREH);
    EXPECT_EQ(dialogText(), "");
    EXPECT_FALSE(app.isLoaded<FrmKashf>());
    EXPECT_EQ(record().TXTSCDATA.text().substr(150, 5), "32014");
}

}  // namespace
