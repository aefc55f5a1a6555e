#pragma once
// A small checker of FM 15/16 group syntax for the messages the composers write: the body
// after "METAR CCCC ddhhmmZ" (for a SPECI headed by its date-time group), groups in their
// order, single blanks, "=" at the end. The wind speeds have two figures or P99. The visibility
// is the prevailing one, without direction letters, followed by the minimum one with its
// letters when that is reported. Without CAVOK there is always a sky group. Mist, haze, smoke,
// dust and sand go only with a visibility of 5000 m or less.
// The station's cloud-layer count item (2LC .. 8LC) may close the message. Returns what is
// wrong, or "" for a good message.
#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace testsupport {

// ---- the weather and visibility rules of FM 15 that the group patterns cannot see ----

// The recent weather that code table D-6 allows after "RE".
inline bool isRecentWeather(const std::string& ww) {
    static const char* const kAllowed[] = {"BLSN", "DS",   "DZ",   "FC",   "FZDZ", "FZRA", "FZUP", "PL", "RA",
                                           "RASN", "SG",   "SHGR", "SHGS", "SHRA", "SHSN", "SHUP", "SN", "SS",
                                           "TS",   "TSGR", "TSGS", "TSRA", "TSSN", "TSUP", "UP",   "VA"};
    return std::any_of(std::begin(kAllowed), std::end(kAllowed), [&](const char* a) { return ww == a; });
}

// An intensity goes only with precipitation (with its SH, TS or FZ), a duststorm, a sandstorm
// or the tornado "+FC": never with blowing or drifting snow, fog or haze.
inline bool intensityFits(const std::string& ww) {
    if (ww.empty() || (ww[0] != '+' && ww[0] != '-')) return true;
    const std::string rest = ww.substr(1);
    if (rest == "DS" || rest == "SS" || (ww == "+FC")) return true;
    if (rest.rfind("DR", 0) == 0 || rest.rfind("BL", 0) == 0 || rest.rfind("MI", 0) == 0 ||
        rest.rfind("BC", 0) == 0)
        return false;
    return std::regex_search(rest, std::regex("(DZ|RA|SN|SG|PL|GR|GS|UP)"));
}

// The metres a coded visibility may stand for at most (it is truncated to its steps).
inline double visibilityUpTo(const std::string& group) {
    const double v = std::stod(group.substr(0, 4));
    if (v >= 9999) return 1e9;
    if (v >= 5000) return v + 1000;
    if (v >= 800) return v + 100;
    return v + 50;
}

// The minimum is reported below 1500 m, or below half the prevailing one and below 5000 m;
// it is below the prevailing one.
inline bool minimumFits(const std::string& prevailing, const std::string& minimum) {
    const double m = std::stod(minimum.substr(0, 4));
    if (m >= std::stod(prevailing.substr(0, 4))) return false;
    return m < 1500 || (m < 5000 && m < visibilityUpTo(prevailing) / 2);
}

// Mist, haze, smoke, dust and sand are reported only at a visibility of 5000 m or less: the
// prevailing one, or a minimum the message carries (which is always below 5000 m).
inline bool obscurationFits(const std::string& ww, const std::string& prevailing, bool minimumSent) {
    static const char* const kLimited[] = {"BR", "HZ", "FU", "DU", "SA"};
    if (std::none_of(std::begin(kLimited), std::end(kLimited), [&](const char* l) { return ww == l; }))
        return true;
    return minimumSent || (prevailing != "CAVOK" && std::stod(prevailing.substr(0, 4)) <= 5000);
}

// A cloud group with base 000 is a layer at the surface (below 30 m), which the entry window
// never takes for a layer of cloud: such a group in a composed message comes from a base
// that was refused and emptied. `layerAtSurface` allows it for a message that means it.
inline std::string zeroCloudBaseFault(const std::string& message, bool layerAtSurface = false) {
    static const std::regex zero("(^| )(FEW|SCT|BKN|OVC)000(CB|TCU)?( |=|$)");
    if (!layerAtSurface && std::regex_search(message, zero)) return "cloud base 000 above the surface";
    return "";
}

// `agreedWithout`: the observer agreed to send it without its temperature or QNH group.
inline std::string fm15Fault(const std::string& message, bool speci, bool agreedWithout = false) {
    if (std::string f = zeroCloudBaseFault(message); !f.empty()) return f;
    if (message.size() < 2 || message.back() != '=') return "no '=' at the end";
    std::string body = message.substr(0, message.size() - 1);
    if (!speci) {
        if (body.empty() || body[0] != ' ') return "a METAR body starts with one blank";
        body = body.substr(1);
    }
    std::vector<std::string> groups;
    size_t start = 0;
    while (true) {
        const size_t blank = body.find(' ', start);
        groups.push_back(body.substr(start, blank - start));
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
    for (const std::string& g : groups)
        if (g.empty()) return "two blanks together or a blank at an end";

    const std::string dir = "(N|NE|E|SE|S|SW|W|NW)?";
    const std::string ww =
        "(\\+|-|VC)?(MI|BC|PR|DR|BL|SH|TS|FZ)?(DZ|RA|SN|SG|IC|PL|GR|GS|UP|BR|FG|FU|VA|DU|SA|HZ|PO|SQ|FC|SS|"
        "DS)*";
    struct Section {
        const char* name;
        std::string pattern;
        int min, max;
    };
    const std::vector<Section> order = {
        {"date-time", "\\d{6}Z", speci ? 1 : 0, speci ? 1 : 0},
        {"AUTO", "AUTO", 0, 1},
        // Two figures of knots; 100 kt or more is P99, for the mean speed and the gust alike.
        {"wind", "(\\d{3}|VRB)(\\d{2}|P99)(G(\\d{2}|P99))?KT", 1, 1},
        {"variable wind", "\\d{3}V\\d{3}", 0, 1},
        {"visibility", "CAVOK|\\d{4}", 1, 1},
        {"minimum visibility", "\\d{4}" + dir, 0, 1},
        {"runway visual range", "R\\d{2}[LCR]?/[PM]?\\d{4}[UDN]?", 0, 4},
        {"present weather", ww, 0, 3},
        {"SKC/NSC", "SKC|NSC", 0, 1},
        {"vertical visibility", "VV(\\d{3}|///)", 0, 1},
        {"cloud", "(FEW|SCT|BKN|OVC)\\d{3}(CB|TCU)?", 0, 5},
        // A missing dew point is two solidi in its place.
        {"temperature", "M?\\d{2}/(M?\\d{2}|//)", agreedWithout ? 0 : 1, 1},
        {"QNH", "Q\\d{4}", agreedWithout ? 0 : 1, 1},
        {"recent weather", "RE" + ww, 0, 3},
        {"wind shear", "WS.*", 0, 1},
        {"layer count", "[2-8]LC", 0, 1},
    };
    size_t i = 0;
    std::map<std::string, int> seen;
    int lastCloudHeight = -1;
    for (const Section& s : order) {
        const std::regex re(s.pattern);
        int n = 0;
        while (i < groups.size() && n < s.max && groups[i].size() >= 2 && std::regex_match(groups[i], re)) {
            if (std::string(s.name) == "cloud") {
                const int h = std::stoi(groups[i].substr(3, 3));
                if (h < lastCloudHeight) return "cloud groups not in ascending order: " + groups[i];
                lastCloudHeight = h;
            }
            ++i;
            ++n;
        }
        if (n < s.min)
            return std::string("missing ") + s.name + " at '" + (i < groups.size() ? groups[i] : "") + "'";
        seen[s.name] = n;
    }
    if (i != groups.size()) return "group out of place: " + groups[i];
    const bool cavok = message.find("CAVOK") != std::string::npos;
    if (cavok && seen["present weather"] > 0) return "present weather with CAVOK";
    if (cavok && seen["SKC/NSC"] + seen["vertical visibility"] + seen["cloud"] > 0)
        return "sky groups with CAVOK";
    if (seen["minimum visibility"] > 0 && cavok) return "CAVOK with a minimum visibility";
    if (seen["SKC/NSC"] + seen["vertical visibility"] + (seen["cloud"] > 0 ? 1 : 0) > 1)
        return "SKC/NSC, vertical visibility and cloud groups together";
    // ---- the rules of FM 15 beyond the patterns ----
    const size_t first = speci ? 2 : 1;  // the prevailing visibility, after the wind
    size_t at = first + (seen["AUTO"] > 0 ? 1 : 0) + seen["variable wind"];
    if (seen["minimum visibility"] > 0 && !minimumFits(groups[at], groups[at + 1]))
        return "minimum visibility FM 15 leaves out: " + groups[at] + " " + groups[at + 1];
    if (!cavok && seen["SKC/NSC"] + seen["vertical visibility"] + seen["cloud"] == 0)
        return "no cloud group, NSC, SKC or vertical visibility without CAVOK";
    const size_t weather = at + 1 + seen["minimum visibility"] + seen["runway visual range"];
    for (size_t w = weather; w < weather + seen["present weather"]; ++w)
        if (!obscurationFits(groups[w], groups[at], seen["minimum visibility"] > 0))
            return "obscuration above 5000 m: " + groups[at] + " " + groups[w];
    for (const std::string& g : groups) {
        if (std::regex_match(g, std::regex(ww)) && !intensityFits(g)) return "intensity out of place: " + g;
        if (g.size() > 2 && g.rfind("RE", 0) == 0 && std::regex_match(g, std::regex("RE" + ww)) &&
            !isRecentWeather(g.substr(2)))
            return "recent weather not of code table D-6: " + g;
    }
    return "";
}

}  // namespace testsupport
