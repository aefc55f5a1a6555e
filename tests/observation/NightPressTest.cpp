// The night hours of a 12-hour station (18, 21 and 00 UTC), beside the same hours of a 24-hour
// station: every composer press there composes, or is refused in words that say what to do.
// Under the night panels nothing a METAR of the hour reads can be typed, and the hour's report
// is the reduced SYNOP: a METAR press, and the reduced record's under the METAR type, say so and
// lead to the report type; a SPECI keeps its own minute time and composes. Never a press that
// does nothing without a word.
#include <ostream>
#include <string>

#include "SaveFixture.h"
#include "compose/messages_metar.h"
#include "pickers/FrmIRIX.h"
#include "platform/text/Text.h"

namespace {

using namespace savetest;

enum class Press { Metar, Speci, Synop, ReducedUnderMetar };
enum class Outcome { Composed, NightRefusal };

struct Row {
    bool twelveHour;
    const char* hour;
    Press press;
    Outcome outcome;
};

std::string nameOf(const Row& r) {
    const char* presses[] = {"Metar", "Speci", "Synop", "ReducedUnderMetar"};
    return std::string(r.twelveHour ? "TwelveHour" : "TwentyFourHour") + "_" + r.hour + "_" +
           presses[static_cast<int>(r.press)];
}
void PrintTo(const Row& r, std::ostream* os) { *os << nameOf(r); }

class NightPress : public SaveScenario, public ::testing::WithParamInterface<Row> {
protected:
    // The report type picked as the observer picks it (the indicators of a SYNOP typed in their
    // window), then the observation's boxes.
    void open(const Row& r) {
        stationIs(r.twelveHour ? words::kStationType12h : words::kStationType24h);
        const int hour = std::stoi(r.hour);
        // The night entered that evening (00 UTC just after midnight): no date steps back.
        const DateTime clock{2009, 3, hour == 0 ? 15 : 14, hour, 10, 0};
        host.setNow(clock);
        ui.run([&] { app.form<shell::frmAbout>().show(); });
        ui.click(app.form<shell::frmAbout>().cmdOK);
        ui.run([&] { record().show(); });
        ui.click(record().newW);
        const std::string type = r.press == Press::Speci   ? "SPECI    "
                                 : r.press == Press::Synop ? "SYNOP    "
                                                           : "METAR    ";
        if (r.press == Press::Synop)
            host.onNextModal([&](Form& w) {
                auto& irix = dynamic_cast<pickers::FrmIRIX&>(w);
                ui.type(irix.TXTIR, "1");
                ui.enter();
                ui.type("1");
                ui.enter();
            });
        ui.pick(k().Combo5, type);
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
};

TEST_P(NightPress, ComposesOrSaysWhatToDo) {
    const Row r = GetParam();
    open(r);
    CommandButton& b = button(r);
    ASSERT_TRUE(b.shown() && b.enabled()) << b.name();
    const std::size_t said = host.messages().size();
    press(b);
    const std::string night = compose::msg::nightSynopOnly(platform::text::trim(k().cmdsynop1218.caption()));
    switch (r.outcome) {
        case Outcome::Composed:
            EXPECT_NE(made(r), "") << dialogText() << ::testing::PrintToString(host.messages());
            EXPECT_EQ(dialogText(), "");
            break;
        case Outcome::NightRefusal:
            EXPECT_EQ(dialogText(), night);
            EXPECT_EQ(host.messages().size(), said) << "asked nothing of what it cannot take";
            EXPECT_EQ(made(r), "");
            EXPECT_EQ(code().TXTSCDATA.text(), "");
            // The observer is led to the report type.
            EXPECT_EQ(k().activeControl(), &k().Combo5);
            break;
    }
    // The reduced record under the SYNOP opens the save by itself; nothing else here does.
    EXPECT_EQ(k().ZAKHIREH.enabled(), r.outcome == Outcome::Composed && &b == &k().cmdsynop1218);
}

std::vector<Row> rows() {
    std::vector<Row> all;
    for (const char* hour : {"18", "21", "00"}) {
        all.push_back({true, hour, Press::Metar, Outcome::NightRefusal});
        all.push_back({true, hour, Press::ReducedUnderMetar, Outcome::NightRefusal});
        // A SPECI keeps its own minute time: no panel covers what it reads.
        all.push_back({true, hour, Press::Speci, Outcome::Composed});
        all.push_back({true, hour, Press::Synop, Outcome::Composed});
        for (Press p : {Press::Metar, Press::Speci, Press::Synop})
            all.push_back({false, hour, p, Outcome::Composed});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Hours, NightPress, ::testing::ValuesIn(rows()),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
