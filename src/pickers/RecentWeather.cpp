#include "pickers/RecentWeather.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "pickers/WeatherCodes.h"
#include "pickers/messages_gozashteh.h"

namespace pickers {

namespace {
using K = RecentCode::Kind;

const std::array<RecentCode, 100>& table() {
    static const std::array<RecentCode, 100> t = [] {
        std::array<RecentCode, 100> r{};
        auto show = [&](int code, const char* text) { r[code] = {K::DisplayOnly, text, {}}; };
        auto group = [&](int from, int to, const char* text, std::vector<std::string> holdBack = {}) {
            for (int c = from; c <= to; ++c) r[c] = {K::Group, text, holdBack};
        };
        show(4, "FU");
        show(5, "HZ");
        show(6, "HZ");
        show(7, "SA");
        show(8, "PO");
        show(10, "BR");
        show(11, "MIFG");
        show(12, "MIFG");
        show(17, "RETS");
        // A squall and drifting snow are no recent weather of FM 15: shown, not sent.
        show(18, "RESQ");
        group(19, 19, "REFC", {"FC"});
        group(20, 20, "REDZ", {"DZ"});
        group(21, 21, "RERA", {"RA"});
        group(22, 22, "RESN", {"SN"});
        group(23, 23, "RERASN", {"RASN"});
        // Freezing rain or drizzle is a recent weather of its own: held back only by freezing
        // precipitation of it now, never by plain rain or drizzle.
        group(24, 24, "REFZRA", {"FZRA"});
        group(25, 25, "RESHRA", {"RA"});
        group(26, 26, "RESHSN", {"SN"});
        group(27, 27, "RESHGR", {"GR"});
        r[28] = {K::Message, "", {}};
        group(29, 29, "RETS", {"TS"});
        // A duststorm that has decreased is reported whatever blows now; the others are held
        // back by a duststorm reported now, as sand or dust.
        group(30, 30, "REDS");
        group(31, 35, "REDS", {"SA", "DS"});
        show(36, "REDRSN");
        show(37, "REDRSN");
        group(38, 39, "REBLSN", {"BLSN"});
        show(40, "BCFG");
        show(41, "BCFG");
        for (int c = 42; c <= 47; ++c) show(c, "FG");
        show(48, "FZFG");
        show(49, "FZFG");
        show(50, "-DZ");
        show(51, "-DZ");
        group(52, 55, "REDZ", {"DZ"});
        show(56, "-FZDZ");
        group(57, 57, "REFZDZ", {"FZDZ"});
        show(58, "-DZRA");
        // Drizzle with rain is sent as the rain.
        group(59, 59, "RERA", {"RA"});
        show(60, "RERA");
        show(61, "RERA");
        group(62, 65, "RERA", {"RA"});
        show(66, "REFZRA");
        group(67, 67, "REFZRA", {"FZRA"});
        show(68, "RERASN");
        group(69, 69, "RERASN", {"RASN"});
        show(70, "RESN");
        show(71, "RESN");
        group(72, 75, "RESN", {"SN"});
        group(77, 77, "RESG", {"SG"});
        group(79, 79, "REPL", {"PL"});
        show(80, "RESHRA");
        group(81, 82, "RESHRA", {"RA"});
        group(84, 84, "RESHSN", {"SN"});
        group(86, 86, "RESHSN", {"SN"});
        show(87, "RESHGS");
        group(88, 88, "RESHGS", {"GS"});
        group(89, 90, "RESHGR", {"GR"});
        group(91, 92, "RERA", {"RA"});
        group(93, 94, "RESHGR", {"GR"});
        // Every recent thunderstorm, with or without its precipitation.
        group(95, 95, "RETS", {"TS"});
        group(96, 96, "RETSGR", {"TS"});
        group(97, 98, "RETS", {"TS"});
        group(99, 99, "RETSGR", {"TS"});
        // 00 to 03, 09, 13 to 16, 76, 78, 83 and 85 stay disabled.
        return r;
    }();
    return t;
}

bool oneOf(const std::string& s, std::initializer_list<const char*> list) {
    return std::any_of(list.begin(), list.end(), [&](const char* l) { return s == l; });
}

// A present-weather group read by its parts: whether it is at the station (no VC), the
// phenomenon without the intensity sign, its descriptor, the precipitation letters it
// carries. A text that is no well-formed group ("RA ", "ra") has no parts.
struct PresentGroup {
    bool wellFormed = false, vicinity = false;
    std::string phenomenon, descriptor;
    std::vector<std::string> precipitation;
};

PresentGroup readGroup(const std::string& text) {
    PresentGroup g;
    std::string rest = text;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest = rest.substr(1);
    if (rest.rfind("VC", 0) == 0) g.vicinity = true, rest = rest.substr(2);
    g.phenomenon = rest;
    if (rest.size() >= 2 && oneOf(rest.substr(0, 2), {"MI", "BC", "PR", "DR", "BL", "SH", "TS", "FZ"})) {
        g.descriptor = rest.substr(0, 2);
        rest = rest.substr(2);
    }
    if (rest.size() % 2 != 0) return {};
    for (size_t i = 0; i < rest.size(); i += 2) {
        const std::string p = rest.substr(i, 2);
        if (oneOf(p, {"DZ", "RA", "SN", "SG", "PL", "GR", "GS", "UP"})) {
            // Drifting or blowing snow is snow raised by the wind, no precipitation.
            if (g.descriptor != "DR" && g.descriptor != "BL") g.precipitation.push_back(p);
        } else if (!oneOf(p,
                          {"IC", "BR", "FG", "FU", "VA", "DU", "SA", "HZ", "PO", "SQ", "FC", "SS", "DS"})) {
            return {};
        }
    }
    g.wellFormed = !g.descriptor.empty() || !rest.empty();
    return g.wellFormed ? g : PresentGroup{};
}

// The groups of a present-weather text: a pick may write two, one blank apart ("TS DS");
// any other blank belongs to the text.
std::vector<std::string> groupsOf(const std::string& text) {
    std::vector<std::string> groups;
    size_t start = 0;
    while (true) {
        const size_t blank = text.find(' ', start);
        groups.push_back(text.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    const bool whole =
        std::any_of(groups.begin(), groups.end(), [](const std::string& g) { return g.empty(); });
    return whole ? std::vector<std::string>{text} : groups;
}

// Whether one entry of a hold-back list is reported now: "TS" by any group with a
// thunderstorm, in the vicinity too (thunder heard now is a thunderstorm now); the others only
// at the station: precipitation letters ("RA", "RASN") when every one of them falls now,
// whatever group carries it ("-DZRA" holds back REDZ and RERA), freezing ones ("FZRA") only in
// a freezing group; any other by a group of exactly that phenomenon, whatever its intensity.
bool reportedNow(const std::string& entry, const std::vector<PresentGroup>& now) {
    if (entry == "TS")
        return std::any_of(now.begin(), now.end(),
                           [](const PresentGroup& g) { return g.descriptor == "TS"; });
    auto any = [&](auto test) {
        return std::any_of(now.begin(), now.end(),
                           [&](const PresentGroup& g) { return !g.vicinity && test(g); });
    };
    const PresentGroup letters = readGroup(entry);
    const bool freezing = letters.descriptor == "FZ";
    if (!letters.precipitation.empty() && (letters.descriptor.empty() || freezing)) {
        return std::all_of(letters.precipitation.begin(), letters.precipitation.end(),
                           [&](const std::string& p) {
                               return any([&](const PresentGroup& g) {
                                   return (!freezing || g.descriptor == "FZ") &&
                                          std::find(g.precipitation.begin(), g.precipitation.end(), p) !=
                                              g.precipitation.end();
                               });
                           });
    }
    return any([&](const PresentGroup& g) { return g.phenomenon == entry; });
}
}  // namespace

const RecentCode& recentCode(int code) { return table().at(code); }

RecentPlan planRecent(int code, observation::PickerMode pickerMode, const std::string& firstGroup,
                      const std::string& secondGroup) {
    RecentPlan plan;
    const RecentCode& c = recentCode(code);
    if (pickerMode != observation::PickerMode::RecentMetar ||
        (c.kind != K::DisplayOnly && c.kind != K::Group))
        return plan;
    plan.write = true;
    plan.record = c.text;
    if (c.kind != K::Group) return plan;
    // Recent weather is weather of the past hour not reported now: what the message sends.
    std::vector<PresentGroup> now;
    for (const std::string* text : {&firstGroup, &secondGroup})
        for (const std::string& g : groupsOf(*text))
            if (const PresentGroup p = readGroup(g); p.wellFormed) now.push_back(p);
    const auto held = [&](const std::string& entry) { return reportedNow(entry, now); };
    if (std::none_of(c.holdBack.begin(), c.holdBack.end(), held)) plan.group = c.text;
    return plan;
}

const char* recentTipLine(int code) {
    for (const msg::RecentTipLine& l : msg::kRecentTipLines)
        if (l.code == code) return l.codeLine;
    return weatherTip(code).codeLine;
}

}  // namespace pickers
