/*
 * Turns the text of input boxes into the coded groups of a SYNOP weather report, usually five
 * characters each. The functions keep no state between calls; each takes its boxes as text or
 * numbers and returns the finished text, or an empty optional when the group is to be left out.
 * Numbers mostly take the same path: convert the text, round, check the range, then write the
 * figures at a fixed width. The cloud layers are the exception, as layerGroups weighs five layers
 * against each other before it fills four slots. A group built by one function can be input to
 * another: layerGroups takes an earlier first slot, height850Field a finished group and
 * windRoseWind an Nddff group.
 */
#include "compose/SynopGroups.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "words/StationTypes.h"

namespace compose {

namespace txt = platform::text;

namespace {

bool isTrace(std::string_view s) { return s == "TR" || s == "tr"; }

// Tenths of a value, brought to a whole number (a box may hold a second decimal); empty
// beyond what any group can hold.
std::optional<long long> tenths(double v) { return txt::wholePart(txt::roundHalfEven(v * 10, 0)); }

// Texts that mean no minimum was entered. groundGroup needs this apart from a number that does not
// fit: the first gives slashes, the second no group.
bool noGroundMinimum(std::string_view celsius) {
    return celsius.empty() || celsius == "/" || celsius == "." || celsius == "-" || celsius == "-.";
}

std::string digits(long long v, int width) { return txt::padLeft(std::to_string(v), width); }

// A number of a box in a comparison: any other text is larger than every number.
double comparable(std::string_view s) {
    // With infinity, a layer whose amount is not a number passes each threshold of the walk in
    // layerGroups, so it is kept rather than lost.
    if (auto v = txt::toNumber(s)) return *v;
    return std::numeric_limits<double>::infinity();
}

// The hour is compared as text, so "6" is not a main hour here; height850Field compares numbers
// instead.
bool isMainHour(std::string_view hour) {
    return hour == "00" || hour == "06" || hour == "12" || hour == "18";
}

}  // namespace

WindGroups windGroups(std::string_view totalCloud, std::string_view direction, std::string_view speed) {
    const bool trace = totalCloud == "TR" || totalCloud == "tr" || totalCloud == "T" || totalCloud == "t";
    // A trace counts as 1 okta in N, as it does for Nh in cloudTypeGroup.
    const std::string N = trace ? "1" : txt::trim(totalCloud);

    // An empty speed must be caught before cdbl, which raises an error on text that is not a
    // number.
    const double ff = txt::trim(speed).empty() ? 0 : txt::cdbl(speed);
    // The speed is rounded before it is compared with 99, so 98.5 becomes 98 and stays in Nddff,
    // while 98.6 becomes 99 and also gets a 00fff group.
    const long long units = txt::wholePartOrOverflow(txt::roundHalfEven(ff, 0));

    std::string dd;
    // The box text is matched with its trailing blank, as are "000 " and "CALM" below; other text
    // goes on to cdbl and has to be a number.
    if (direction == "VRB ") {
        // A variable direction without speed is calm.
        dd = units == 0 ? "00" : "99";
    } else {
        // Tens of degrees round half to even: 45 degrees is 4.5 and gives 04, 55 degrees is 5.5
        // and gives 06.
        const double degrees = (direction == "000 " || direction == "CALM") ? 0 : txt::cdbl(direction);
        dd = digits(txt::wholePartOrOverflow(txt::roundHalfEven(degrees / 10, 0)), 2);
    }
    WindGroups out;
    // FM 12: 99 units or more are ff 99 and the speed itself in 00fff.
    if (units >= 99) {
        out.Nddff = N + dd + "99";
        // The cap at 999 keeps the group at five characters. With N 8, direction 270 and speed 120
        // the groups are 82799 and 00120.
        out.fff00 = "00" + digits(std::min(units, 999LL), 3);
    } else {
        out.Nddff = N + dd + digits(units, 2);
    }
    return out;
}

std::string cloudBaseFigure(double base) {
    // Written as a negated test so that NaN gives "/" too, along with zero and negative bases.
    if (!(base > 0)) return "/";
    // Each entry is the exclusive upper limit of the figure equal to its index: 49 m gives 0, 50 m
    // already gives 1, and 2500 m passes the whole table and gives 9.
    static constexpr double upper[] = {50, 100, 200, 300, 600, 1000, 1500, 2000, 2500};
    for (int h = 0; h < 9; ++h)
        if (base < upper[h]) return std::to_string(h);
    return "9";
}

std::string visibilityFigure(double v) {
    if (v < 100) return "00";
    // Steps of 100 m, cut off and not rounded: 1990 m gives 19 and 5000 m gives 50.
    if (v <= 5000) return digits(static_cast<long long>(v / 100), 2);
    // 51 to 55 are not used: up to 6 km the code is that of 5 km.
    if (v < 6000) return "50";
    // Steps of 1 km: 6000 m gives 56 and 30000 m gives 80, where the 5 km steps of the next line
    // take over (35000 m gives 81, 70000 m gives 88).
    if (v <= 30000) return std::to_string(50 + static_cast<long long>(v / 1000));
    if (v <= 70000) return std::to_string(80 + static_cast<long long>((v - 30000) / 5000));
    return "89";
}

std::string heightCode(double h) {
    // Steps of 30 m. Below 300 m the quotient has one digit and needs padding: 299 m gives 09.
    // Negative heights count as 00.
    if (h < 300) return digits(h < 0 ? 0 : static_cast<long long>(h / 30), 2);
    if (h <= 1500) return std::to_string(static_cast<long long>(h / 30));
    // 1500 m already gives 50, and the 300 m steps start at 1800 m with 56, so the heights between
    // stay at 50.
    if (h < 1800) return "50";
    if (h <= 9000) return std::to_string(50 + static_cast<long long>(h / 300));
    // Steps of 1500 m: 9000 m gives 80 by the line above, 10500 m gives 81 and 21000 m gives 88.
    if (h <= 21000) return std::to_string(80 + static_cast<long long>((h - 9000) / 1500));
    return "89";
}

std::optional<std::string> verticalVisibilityGroup(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // The 9 in second place matters later: layerGroups looks at that character to find groups of a
    // hidden sky.
    if (text == "/" || text == "//") return "89///";
    return "89/" + heightCode(txt::cdbl(text));
}

std::optional<std::string> temperatureGroup(char figure, std::string_view celsius) {
    // Sign and magnitude both come from the rounded tenths, so -0.04 becomes 0 and gets sign 0,
    // not 1. With figure 1, -5.3 gives 11053.
    const auto t = tenths(txt::cdbl(celsius));
    if (!t) return std::nullopt;
    const long long m = *t < 0 ? -*t : *t;
    // The limit applies after rounding: 99.96 becomes 1000 tenths, which three digits cannot hold.
    if (m >= 1000) return std::nullopt;
    return std::string(1, figure) + (*t < 0 ? "1" : "0") + digits(m, 3);
}

std::optional<std::string> tendencyGroup(std::string_view a, std::string_view change) {
    if (change.empty()) return std::nullopt;
    // A change too large for a whole number is turned into 1000, which the range check below then
    // rejects. The sign is dropped: a of 7 with a change of -1.2 gives 57012.
    long long p = tenths(txt::cdbl(change)).value_or(1000);
    if (p < 0) p = -p;
    if (p > 999) return std::nullopt;
    std::string figure = txt::trim(a);
    if (figure.empty()) figure = "/";
    return "5" + figure + digits(p, 3);
}

std::string humidityField(std::string_view percent) {
    // val is used here, not cdbl, so text that is not a number raises no error. A value too large
    // to be whole becomes -1 and ends as blanks.
    const long long r = txt::wholePart(txt::roundHalfEven(txt::val(percent), 0)).value_or(-1);
    if (r < 0 || r > 100) return "   ";
    return digits(r, 3);
}

std::string pressureGroup(char figure, std::string_view hPa) {
    const auto q = tenths(txt::cdbl(hPa));
    if (!q) throw platform::RuntimeError("Overflow");
    // The double remainder keeps the result within 0 to 9999 for negative input too, as % in C++
    // keeps the sign. 1013.2 hPa is 10132 tenths and gives 0132 after the figure.
    return std::string(1, figure) + digits(((*q % 10000) + 10000) % 10000, 4);
}

std::optional<std::string> height850Group(std::string_view metres) {
    // This text has to leave before cdbl, which would raise an error on it.
    if (metres == "+++++") return std::nullopt;
    const auto h = txt::wholePart(txt::roundHalfEven(txt::cdbl(metres), 0));
    if (!h) return std::nullopt;
    // Only the last three digits are sent: 1457 m gives 48457.
    return "48" + digits(((*h % 1000) + 1000) % 1000, 3);
}

std::string height850Field(const std::optional<std::string>& group, std::string_view elevation,
                           std::string_view hour) {
    const auto e = txt::toNumber(elevation);
    const auto h = txt::toNumber(hour);
    const bool mainHour = h && (*h == 0 || *h == 6 || *h == 12 || *h == 18);
    // The strict limits just outside the range let 750 and 2300 themselves through. Elevation or
    // hour that is not a number leads to the blanks, not to an error.
    if (group && e && *e > 749.9 && *e < 2300.1 && mainHour) return *group;
    return "     ";
}

// The item has to match a row character for character, blanks included. The closing digit alone
// does not settle the genus: "AC,AS  7" gives 3 but "AS,AC  7" gives 4.
std::string genusFigure(CloudFamily family, std::string_view item) {
    struct Row {
        std::string_view item;
        const char* genus;
    };
    static constexpr Row low[] = {{"CU     1", "8"}, {"CU     2", "8"}, {"CB     3", "9"},
                                  {"SC     4", "6"}, {"SC     5", "6"}, {"ST,FS  6", "7"},
                                  {"FS,FCU 7", "7"}, {"CU,SC  8", "8"}, {"CB     9", "9"}};
    static constexpr Row middle[] = {
        {"AS     1", "4"}, {"AS     2", "4"}, {"NS     2", "5"}, {"AC     3", "3"}, {"AC     4", "3"},
        {"AC     5", "3"}, {"AC     6", "3"}, {"AC,AS  7", "3"}, {"AS,AC  7", "4"}, {"AC     7", "3"},
        {"AC,NS  7", "3"}, {"AC     8", "3"}, {"AC     9", "3"}};
    static constexpr Row high[] = {{"CI     1", "0"}, {"CI     2", "0"}, {"CI     3", "0"},
                                   {"CI     4", "0"}, {"CS     5", "2"}, {"CS     6", "2"},
                                   {"CS     7", "2"}, {"CS     8", "2"}, {"CC,CS  9", "1"}};
    // A generic lambda, because the three tables differ in length and so in type.
    auto find = [&](const auto& rows) -> std::string {
        for (const Row& r : rows)
            if (r.item == item) return r.genus;
        return "";
    };
    switch (family) {
        case CloudFamily::Low:
            return find(low);
        case CloudFamily::Middle:
            return find(middle);
        case CloudFamily::High:
            return find(high);
    }
    return "";
}

std::string amountFigure(std::string_view amount) { return isTrace(amount) ? "0" : std::string(amount); }

// Works on layer indices 0 to 4, lowest first: builds a text and a comparable amount for each
// layer, picks the indices to report, then fills the slots and clears or shifts them. The order of
// the clearing steps matters, as each one looks at what the earlier ones left.
std::array<std::optional<std::string>, 4> layerGroups(const CloudLayers& layers,
                                                      std::string_view verticalVisibility,
                                                      const std::optional<std::string>& first) {
    // 1. The group text and the amount of each layer.
    std::array<std::string, 5> group;
    std::array<double, 5> amount{};
    std::array<bool, 5> cb{};
    for (int i = 0; i < 5; ++i) {
        const CloudLayer& l = layers[i];
        const CloudFamily family =
            i < 3 ? CloudFamily::Low : (i == 3 ? CloudFamily::Middle : CloudFamily::High);
        std::string hshs;
        // "X" is accepted as a base only for the middle and high layers; a low layer's base must
        // be empty or a number, or cdbl raises an error.
        if (!l.base.empty() && !(i >= 3 && l.base == "X")) hshs = heightCode(txt::cdbl(l.base));
        cb[i] = i < 3 && (l.type == "CB     9" || l.type == "CB     3");
        // A cumulonimbus is never dropped: a trace of it is Ns 1 (1 okta or less, not 0).
        const bool traceCb = cb[i] && isTrace(l.amount);
        group[i] = "8" + (traceCb ? std::string("1") : txt::trim(amountFigure(l.amount))) +
                   genusFigure(family, l.type) + hshs;
        // The amount used for choosing is separate from the figure in the text. An ordinary trace
        // counts as 0 and, as the thresholds are strict, never passes even the lowest one.
        amount[i] = traceCb ? 1 : isTrace(l.amount) ? 0 : comparable(l.amount);
    }

    // 2. The layers to report, by the 1-3-5 okta walk and the cumulonimbus rules.
    std::vector<int> chosen;
    // Moves to the next threshold only when a layer is picked. Amounts 3, 2, 5, 7 against 0, 2, 4:
    // 3 is picked, 2 fails against 2, 5 passes 2 and 7 passes 4.
    auto ladder = [&](std::initializer_list<int> list, std::initializer_list<double> thresholds) {
        auto t = thresholds.begin();
        for (int i : list) {
            if (t == thresholds.end()) break;
            if (amount[i] > *t) {
                chosen.push_back(i);
                ++t;
            }
        }
    };
    // The lowest layer is an ordinary trace and is not reported, so the choice starts at the
    // second layer and the first threshold is 0.
    if (isTrace(layers[0].amount) && !cb[0]) {
        if (!cb[1] && !cb[2]) {
            ladder({1, 2, 3, 4}, {0, 2, 4});
        } else if (cb[1] && amount[2] == 0) {
            chosen.push_back(1);
            if (amount[3] > 0) chosen.push_back(3);
            if (amount[4] > 0) chosen.push_back(4);
        } else if (cb[1] && !cb[2]) {
            chosen.push_back(1);
            ladder({2, 3, 4}, {0, 2, 4});
        } else if (!cb[1]) {
            // Here only the third layer is a cumulonimbus. It is taken first and the walk covers
            // the others, so the indices can be out of order until the sort below.
            chosen.push_back(2);
            ladder({1, 3, 4}, {0, 2, 4});
        } else {
            chosen.push_back(1);
            chosen.push_back(2);
            ladder({3, 4}, {0, 2});
        }
    } else {
        const int cbCount = cb[0] + cb[1] + cb[2];
        if (cbCount == 0) {
            // The lowest layer is a typed 0 here, as a trace went into the branch above; the walk
            // looks only at the middle and high layers.
            if (amount[0] == 0) {
                ladder({3, 4}, {0, 2});
            } else {
                // The lowest layer is taken without a test and uses up the first step, so the walk
                // goes on with 2 and 4.
                chosen.push_back(0);
                ladder({1, 2, 3, 4}, {2, 4});
            }
        } else if (cbCount == 1 && cb[0]) {
            chosen.push_back(0);
            if (amount[1] == 0) {
                if (amount[3] > 0) chosen.push_back(3);
                if (amount[4] > 2) chosen.push_back(4);
            } else {
                chosen.push_back(1);
                ladder({2, 3, 4}, {2, 4});
            }
        } else if (cbCount == 1 && cb[1]) {
            // The lowest layer is taken along with the cumulonimbus whatever its amount; if that
            // is 0, step 6 removes its group again.
            chosen.push_back(0);
            chosen.push_back(1);
            ladder({2, 3, 4}, {2, 4});
        } else if (cbCount == 1) {
            chosen.push_back(0);
            chosen.push_back(2);
            ladder({1, 3, 4}, {2, 4});
        } else {
            // Several cumulonimbus layers: the walk, and every cumulonimbus layer besides.
            static constexpr double walk[] = {0, 2, 4};
            int step = 0;
            for (int i = 0; i < 5; ++i) {
                // The check of step comes first and keeps the index inside walk. A cumulonimbus
                // that meets the threshold uses up a step; one that does not is still added below.
                const bool meets = step < 3 && amount[i] > walk[step];
                if (meets) ++step;
                if (meets || cb[i]) chosen.push_back(i);
            }
        }
    }
    // Puts the groups in order of layer, lowest first, and brings equal indices together, which
    // std::unique needs.
    std::sort(chosen.begin(), chosen.end());
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());

    std::array<std::optional<std::string>, 4> slots{first, std::nullopt, std::nullopt, std::nullopt};
    if (!chosen.empty()) {
        slots[0].reset();
        // Five layers can be chosen: three cumulonimbus layers of 1 okta, a middle layer of 3 and
        // a high layer of 5. The fifth, the high one, then finds no slot.
        for (size_t k = 0; k < chosen.size() && k < 4; ++k) slots[k] = group[chosen[k]];
    }

    // The second character is the amount figure. An empty slot gives a null character, which
    // matches none of the tests below.
    auto second = [&](int k) { return slots[k] && slots[k]->size() >= 2 ? (*slots[k])[1] : '\0'; };
    // 3. Hidden layers (a kept vertical-visibility group has a 9 there too).
    if (second(0) == '9' && verticalVisibility.empty()) slots[0].reset();
    for (int k = 1; k < 4; ++k)
        if (second(k) == '9') slots[k].reset();
    for (int k = 0; k < 4; ++k)
        if (second(k) == 'X') slots[k].reset();
    // 5. An overcast first layer hides the others.
    if (layers[0].amount == "8")
        for (int k = 1; k < 4; ++k) slots[k].reset();
    // 6. Groups of amount 0 leave, the later ones moving up.
    for (int k = 0; k < 4 && slots[k];) {
        // After a shift k stays where it is, because the group that moved in needs the same test.
        if (second(k) == '0') {
            for (int j = k; j < 3; ++j) slots[j] = slots[j + 1];
            slots[3].reset();
        } else {
            ++k;
        }
    }
    return slots;
}

CloudTypeGroup cloudTypeGroup(std::string_view totalCloud, std::string_view Nh, std::string_view clItem,
                              std::string_view middleAmount, std::string_view cmItem,
                              std::string_view chItem) {
    CloudTypeGroup out;
    // CL, CM and CH stay empty too in this case, not "/".
    if (totalCloud == "0" || totalCloud == "9") return out;
    auto figure = [](std::string_view item) -> std::string {
        // The code figure is the last character of the item: "CB     9" gives 9.
        const std::string last = txt::right(item, 1);
        return (last.empty() || last == "X" || last == " ") ? "/" : last;
    };
    out.CL = figure(clItem);
    out.CM = figure(cmItem);
    out.CH = figure(chItem);
    if (isTrace(Nh)) {
        out.group = "81" + out.CL + out.CM + out.CH;
    } else if (Nh == "0" && middleAmount != "0" && !isTrace(middleAmount)) {
        // Without low cloud the middle amount takes the place of Nh and CL is written 0: middle
        // amount 3, CM 7 and CH 1 give 83071. out.CL still keeps the figure of its own item.
        out.group = "8" + txt::trim(middleAmount) + "0" + out.CM + out.CH;
    } else {
        std::string nh = txt::trim(Nh);
        out.group = "8" + (nh.empty() ? std::string("/") : nh) + out.CL + out.CM + out.CH;
    }
    return out;
}

std::optional<std::string> minimumGroup(std::string_view hour, std::string_view celsius) {
    // The hour is tested first, so a box that is not a number raises an error only at the hour
    // that uses it. maximumGroup does the same.
    if (hour != "03") return std::nullopt;
    return temperatureGroup('2', celsius);
}

std::optional<std::string> maximumGroup(std::string_view hour, std::string_view celsius) {
    if (hour != "15") return std::nullopt;
    return temperatureGroup('1', celsius);
}

std::optional<std::string> precipitationGroup(std::string_view hour, std::string_view stationType,
                                              std::string_view amount) {
    // The station type changes this figure only at 06; all other hours use 1.
    std::string tR = "1";
    if (hour == "06") {
        if (stationType == words::kStationType18h)
            tR = "2";
        else if (words::IsTwelveHourStation(stationType))
            tR = "3";
        else if (stationType == words::kStationType6h)
            tR = "4";
    }
    if (amount.empty()) amount = "0";
    const bool main = isMainHour(hour);
    if (amount == "TR") return "6990" + tR;
    // Not measured and zero are reported only at main hours, while a trace or a measurable amount
    // is reported at any hour.
    if (amount == "/") return main ? std::optional<std::string>("6///" + tR) : std::nullopt;
    const auto a = txt::toNumber(amount);
    // toNumber is used here, so an amount that is not a number drops the group and raises no
    // error.
    if (!a) return std::nullopt;
    if (*a == 0) return main ? std::optional<std::string>("6000" + tR) : std::nullopt;
    // Tenths are cut off, not rounded: 0.45 gives 6994 before tR. The small addend makes up for a
    // product just under a whole number, and the cap keeps a value just under 1 from becoming 10.
    if (*a >= 0.1 && *a < 1)
        return "699" + std::to_string(std::min(9, static_cast<int>(std::floor(*a * 10 + 1e-9)))) + tR;
    if (*a >= 1) {
        // 989 is "989 mm or more".
        const long long r = std::min(989LL, txt::wholePart(txt::roundHalfUp(*a, 0)).value_or(989));
        return "6" + digits(r, 3) + tR;
    }
    // Negative amounts and those between 0 and 0.1 end here without a group.
    return std::nullopt;
}

std::optional<std::string> precipitation24Group(std::string_view hour, std::string_view amount) {
    if (amount.empty() || hour != "06") return std::nullopt;
    if (amount == "/") return "7////";
    if (amount == "TR") return "79999";
    const double R = txt::cdbl(amount);
    if (R == 0) return "70000";
    if (R < 0.1 || R >= 1000) return std::nullopt;
    // 9999 is the trace: 999.9 mm is written as its neighbour 9998 (999.8 mm or more).
    return "7" + digits(std::min(*tenths(R), 9998LL), 4);
}

std::optional<std::string> soilGroup(std::string_view celsius) {
    if (celsius.empty() || celsius == "-") return std::nullopt;
    return temperatureGroup('1', celsius);
}

std::optional<GroundFigures> groundFigures(std::string_view celsius) {
    if (noGroundMinimum(celsius)) return std::nullopt;
    const double value = txt::cdbl(celsius);
    double g = value;
    // Moves a half away from zero before the rounding to even: -2.5 becomes -2.6 and gives 03,
    // where plain rounding would give 02. A whole number such as 15 becomes 15.1 and still gives
    // 15.
    if (celsius.back() == '5') g += g < 0 ? -0.1 : 0.1;
    const double tg = txt::roundHalfEven(std::fabs(g), 0);
    if (!(tg <= 99)) return std::nullopt;
    GroundFigures out;
    out.tg = digits(static_cast<long long>(tg), 2);
    // The sign comes from the value before rounding, so -0.3 gives sn 1 with TgTg 00, unlike in
    // temperatureGroup.
    out.sn = value < 0 ? "1" : "0";
    return out;
}

std::optional<std::string> groundGroup(std::string_view E, std::string_view groundMinimum) {
    const std::string e = txt::trim(E);
    if (e.empty()) return std::nullopt;
    // E of 1 with a minimum of -2.5 gives 31103.
    if (auto f = groundFigures(groundMinimum)) return "3" + e + f->sn + f->tg;
    if (noGroundMinimum(groundMinimum)) return "3" + e + "///";
    return std::nullopt;
}

std::optional<std::string> snowDepthFigure(std::string_view cm) {
    if (cm.empty() || cm == "/" || cm == "//") return std::nullopt;
    const long long s = txt::wholePart(txt::roundHalfEven(txt::val(cm), 0)).value_or(-1);
    if (s < 0 || s > 999) return std::nullopt;
    // Zero after rounding has its own figure: 0.5 cm rounds to 0 and gives 997, 0.6 cm gives 001.
    return s == 0 ? std::string("997") : digits(s, 3);
}

std::string snowGroup(std::string_view Eprime, const std::string& sss) {
    const std::string e = txt::trim(Eprime);
    return "4" + (e.empty() ? std::string("/") : e) + sss;
}

// The result kind tells the caller why there is no group. A value over 99.9 mm leaves it Absent,
// and the instrument is looked up last, so NoInstrumentFigure is reported only when the
// evaporation itself could be coded.
EvaporationResult evaporationGroup(std::string_view mm, std::string_view instrument) {
    EvaporationResult out;
    if (mm.empty() || mm == "-" || mm == ".") return out;
    const bool missing = mm == "X" || mm == "x" || mm == "XX" || mm == "xx" || mm == "/" || mm == "//";
    long long EEE = 0;
    if (!missing) {
        const double v = txt::cdbl(mm);
        // Tested before rounding, so even -0.01 counts as negative and not as 0.
        if (v < 0) {
            out.kind = EvaporationResult::Negative;
            return out;
        }
        EEE = tenths(v).value_or(1000);
        if (EEE > 999) return out;
    }
    const auto iE = words::EvaporationFigure(instrument);
    if (!iE) {
        out.kind = EvaporationResult::NoInstrumentFigure;
        return out;
    }
    out.kind = EvaporationResult::Group;
    // A missing measurement still carries the instrument figure. 4.2 mm with figure 1 gives 50421.
    out.group = "5" + (missing ? std::string("///") : digits(EEE, 3)) + std::to_string(*iE);
    return out;
}

std::optional<std::string> sunshineGroup(std::string_view hours) {
    if (hours.empty() || hours == ".") return std::nullopt;
    if (hours == "/" || hours == "//") return "55///";
    // A value too large for a whole number becomes -1 and fails the check below. 7.3 hours gives
    // 55073.
    const long long t = tenths(txt::cdbl(hours)).value_or(-1);
    if (t < 0 || t > 999) return std::nullopt;
    return "55" + digits(t, 3);
}

std::optional<std::string> radiationGroup(std::string_view radiation, std::string_view coefficient) {
    if (radiation.empty()) return std::nullopt;
    if (radiation == "/" || radiation == "//") return "2////";
    const double F = txt::roundHalfEven(txt::cdbl(radiation) * txt::val(coefficient), 0);
    // The range is checked before the cast, as converting a double that long long cannot hold is
    // undefined; the negated form rejects NaN as well.
    if (!(F >= 0 && F <= 9999)) return std::nullopt;
    return "2" + digits(static_cast<long long>(F), 4);
}

std::optional<std::string> weatherGroup(std::string_view ww, std::string_view W1, std::string_view W2) {
    auto code = [](std::string_view s, int width) -> std::string {
        const std::string t = txt::trim(s);
        // A part counts only with exactly the expected number of digits; anything else becomes
        // slashes of the same width, so the group keeps five characters. ww 61, W1 6 and an empty
        // W2 give 7616/.
        const bool ok = static_cast<int>(t.size()) == width &&
                        std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        return ok ? t : std::string(width, '/');
    };
    if (txt::trim(ww).empty() && txt::trim(W1).empty() && txt::trim(W2).empty()) return std::nullopt;
    return "7" + code(ww, 2) + code(W1, 1) + code(W2, 1);
}

std::optional<std::string> windRoseWind(std::string_view nddff) {
    if (nddff == "     ") return std::nullopt;
    const std::string direction = txt::mid(nddff, 2, 2);
    // A variable direction has no place in the wind rose and is written as calm, whatever its
    // speed.
    if (direction == "99") return std::string("00000");
    // Degrees are tens of degrees times 10, followed by ff; the padding below restores the zeros
    // lost when the direction became a number. dd 05 with ff 12 gives 5012 and then 05012.
    std::string wind = txt::str(txt::val(direction) * 10) + txt::trim(txt::mid(nddff, 4, 2));
    const int n = txt::len(wind);
    if (n == 2)
        wind = "000" + wind;
    else if (n == 3)
        wind = "00" + wind;
    else if (n == 4)
        wind = "0" + wind;
    return wind;
}

}  // namespace compose
