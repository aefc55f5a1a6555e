#include "compose/MetarGroups.h"

#include <cmath>

#include "compose/messages_metar.h"
#include "platform/RuntimeError.h"
#include "platform/text/Text.h"
#include "words/ReportType.h"

namespace compose {

namespace txt = platform::text;
using platform::RuntimeError;

namespace {

bool allDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Whole knots of a speed in m/s; the station has always used 1.946.
long knots(const std::string& metresPerSecond) {
    return txt::wholePartOrOverflow(txt::roundHalfEven(txt::cdbl(metresPerSecond) * 1.946, 0));
}

std::string number(long v) { return std::to_string(v); }

}  // namespace

// ---------------------------------------------------------------- time

std::string metarUtc(const std::string& hour) { return (txt::len(hour) == 1 ? "0" + hour : hour) + "00"; }

MetarTime metarTimeGroup(const std::string& reportType, const std::string& day, const std::string& hour,
                         const std::string& minuteTime) {
    MetarTime t{metarUtc(hour), ""};
    const words::ReportType type = words::readReportType(reportType);
    if (type == words::ReportType::Metar) {
        const std::string h = txt::trim(hour);
        if (h.size() > 2 || !allDigits(h) || std::stoi(h) > 23) throw RuntimeError(msg::kCheckTime);
        const int hh = std::stoi(h);
        long d = txt::wholePartOrOverflow(std::round(txt::cdbl(day)));
        if (hh == 0) --d;
        if (d == 0) {
            // The first of a month at 00 UTC: no roll into the previous month.
            t.group = "010000Z";
            return t;
        }
        const std::string dd = txt::padLeft(number(d), 2);
        t.group = hh == 0 ? dd + "2350Z" : dd + txt::padLeft(number(hh - 1), 2) + "50Z";
    } else if (type == words::ReportType::Metar30) {
        t.utc = minuteTime;
        t.group = txt::trim(day) + minuteTime + "Z";
    }
    return t;
}

std::optional<std::string> fillMinuteTime(const std::string& time) {
    if (time.size() > 4 || !allDigits(time)) return std::nullopt;
    return txt::padLeft(time, 4);
}

// ---------------------------------------------------------------- wind

std::string windGroup(const std::string& direction, const std::string& speed, const std::string& gust) {
    static const char* const kCalm[] = {"calm", "CALM", "CAL", "cal", "CA", "C", "ca", "c", "0"};
    std::string d = direction;
    if (txt::len(d) == 2) d = "0" + txt::trim(d);
    const long mean = knots(speed);
    // FM 15 has two figures for a speed: 100 kt or more is P99.
    auto figures = [](long kt) { return kt >= 100 ? std::string("P99") : txt::padLeft(number(kt), 2); };
    const std::string f = figures(mean);
    // FM 15 reports a gust only 10 kt or more above the mean speed.
    std::string g;
    if (!gust.empty()) {
        const long gustKnots = knots(gust);
        if (gustKnots - mean >= 10) g = "G" + figures(gustKnots);
    }
    for (const char* c : kCalm)
        if (direction == c) return "00000KT";
    // A variable direction without speed is calm.
    if (direction == "VRB " && mean == 0) return "00000KT";
    return txt::trim(d) + f + g + "KT";
}

std::string variableWindGroup(const std::string& from, const std::string& to) {
    if (from.empty()) return "";
    return (txt::len(from) == 3 ? from : "0" + from) + (txt::len(to) == 3 ? "V" : "V0") + to;
}

// ---------------------------------------------------------------- visibility

std::string visibilityGroup(double visibility, const std::string& direction) {
    if (visibility >= 10000) return "9999";
    // A fraction of a metre plays no part in the steps.
    const long v = visibility < 0 ? 0 : static_cast<long>(std::floor(visibility));
    long coded;
    if (v < 50)
        coded = 0;
    else if (v < 100)
        coded = 50;
    else if (v < 800)
        coded = v / 100 * 100 + (v % 100 < 50 ? 0 : 50);
    else if (v < 5000)
        coded = v / 100 * 100;
    else
        coded = v / 1000 * 1000;
    return txt::padLeft(number(coded), 4) + direction;
}

std::string minimumVisibilityGroup(const std::string& minimum, const std::string& direction,
                                   double prevailing) {
    if (minimum.empty()) return "";
    const double m = txt::cdbl(minimum);
    // FM 15 reports the minimum below 1500 m, or below half the prevailing one and below 5 km;
    // a minimum is below the prevailing visibility, as the message codes both.
    if (!(m < 1500 || (m < prevailing / 2 && m < 5000))) return "";
    const std::string group = visibilityGroup(m, direction);
    if (group.compare(0, 4, visibilityGroup(prevailing, "")) >= 0) return "";
    return group;
}

double reportedVisibility(const std::string& minimum, double prevailing) {
    return minimumVisibilityGroup(minimum, "", prevailing).empty() ? prevailing : txt::cdbl(minimum);
}

std::string verticalVisibilityGroup(const std::string& metres) {
    if (metres.empty()) return "";
    if (metres == "/" || metres == "//") return "VV///";
    const double h = txt::cdbl(metres);
    if (h < 0) throw RuntimeError("Invalid procedure call or argument");
    // Beyond what the station reports as a vertical visibility: not known.
    if (h > 9000) return "VV///";
    return "VV" + txt::padLeft(number(static_cast<long>(h / 30)), 3);
}

// ---------------------------------------------------------------- CAVOK, SKC, NSC

double totalCloudValue(const std::string& totalCloud) {
    return totalCloud == "TR" ? 1 : txt::cdbl(totalCloud);
}

std::string messageVerticalVisibility(const std::string& totalCloud, const std::string& metres) {
    const std::string group = verticalVisibilityGroup(metres);
    return group.empty() && totalCloudValue(totalCloud) == 9 ? "VV///" : group;
}

SkyWords skyWords(const SkyInputs& in) {
    const double n = totalCloudValue(in.totalCloud);
    const bool clear = n == 0, obscured = n == 9;
    const double v = in.visibility;
    const bool highBase = in.lowestBase > 1500 && in.lowestBase > in.obstacle;
    SkyWords w;
    if (clear)
        w.cavok = v > 9999;
    else if (!obscured)
        w.cavok = v > 9999 && !in.convective && highBase;
    if (in.weatherPhenomenon || in.minimumReported) w.cavok = false;
    if (clear && !w.cavok) w.skcNsc = "SKC";
    if (!clear && !obscured && highBase && !in.convective && !w.cavok) w.skcNsc = "NSC";
    return w;
}

bool isSkyStateLetter(const std::string& weather) {
    for (const char* s : {" b", " bc", " c", " o", " by", " bcy", " cy", " oy"})
        if (weather == s) return true;
    return false;
}

bool isWeatherPhenomenon(const PresentWeather& w) {
    if (!w.firstGroup.empty() || !w.secondGroup.empty()) return true;
    if (w.vicinity || isSkyStateLetter(w.first)) return false;
    // A phenomenon picked but not reported at this visibility (haze above 5 km) is one too.
    return w.picked || !w.first.empty();
}

bool isConvectiveType(const std::string& typeItem) {
    return typeItem == "CU     2" || typeItem == "CB     3" || typeItem == "CB     9";
}

// ---------------------------------------------------------------- clouds

bool cloudAmountsMissing(const FiveLayers& layers, const std::string& totalCloud) {
    double sum = 0;
    for (const CloudBoxes& l : layers) {
        if (l.amount == "TR") return false;
        sum += txt::val(l.amount);
    }
    if (layers[4].amount == "X") return false;
    return sum == 0 && totalCloud != "9" && totalCloud != "0";
}

std::string cloudHeightGroup(const std::string& metres) {
    const double f = txt::cdbl(metres) * (1.0 / 3 + 3);
    const long g = txt::wholePartOrOverflow(txt::roundHalfEven(f, 0)) / 100;
    return txt::padLeft(number(g), 3);
}

std::string cloudAmountWord(double oktas) {
    if (oktas < 0 || oktas > 8) return "";
    if (oktas < 3) return "FEW";
    if (oktas < 5) return "SCT";
    if (oktas < 8) return "BKN";
    return "OVC";
}

std::string lowestCloudBase(const FiveLayers& layers, const std::string& previous,
                            const std::string& totalCloud, const std::string& verticalVisibility) {
    return lowestLayerBase(layers, totalCloud, verticalVisibility).value_or(previous);
}

std::optional<std::string> lowestLayerBase(const FiveLayers& layers, const std::string& totalCloud,
                                           const std::string& verticalVisibility) {
    if (totalCloudValue(totalCloud) == 9) return verticalVisibility;
    // Every layer with a base counts, wherever it stands: a gap in the low layers must not
    // hide a low base from CAVOK and NSC.
    std::string lowest;
    for (const CloudBoxes& l : layers) {
        if (l.height == "X") continue;
        const double v = txt::val(l.height);
        if (v != 0 && (lowest.empty() || v < txt::val(lowest))) lowest = l.height;
    }
    if (lowest.empty()) return std::nullopt;
    return lowest;
}

namespace {

struct Layer {
    std::string word, height, convective;  // convective: "TCU", "CB" or empty
    double amount = 0;
    std::string typedHeight;
};

Layer codeLayer(const CloudBoxes& b, bool low) {
    Layer l;
    l.typedHeight = b.height;
    if (b.height != "X") l.height = cloudHeightGroup(b.height);
    if (b.amount == "TR" || b.amount == "tr") {
        // A trace is a layer of FEW, at any level.
        l.amount = 1;
    } else if (low) {
        l.amount = txt::cdbl(b.amount);
    } else if (auto a = txt::toNumber(b.amount)) {
        l.amount = *a;
    } else {
        l.amount = -1;  // "X" above an overcast: no layer
    }
    l.word = cloudAmountWord(l.amount);
    if (low && isConvectiveType(b.type)) l.convective = b.type == "CU     2" ? "TCU" : "CB";
    return l;
}

}  // namespace

CloudGroups cloudGroups(const FiveLayers& layers, const std::string& totalCloud, bool merge) {
    CloudGroups out;
    const double n = totalCloudValue(totalCloud);
    if (n == 0 || n == 9) return out;

    std::vector<Layer> coded;
    for (int i = 0; i < 5; ++i) coded.push_back(codeLayer(layers[i], i < 3));

    std::vector<Layer> reported;
    int k = 0;  // layers of the 1-3-5 okta rule reported so far
    for (int i = 0; i < 5; ++i) {
        const Layer& l = coded[i];
        if (!l.convective.empty()) {
            // Convective clouds at one typed base are one layer.
            if (merge && !reported.empty() && !reported.back().convective.empty() &&
                reported.back().typedHeight == l.typedHeight) {
                Layer& m = reported.back();
                m.amount += l.amount;
                if (m.amount > 8) {
                    out.tooMuchMerged = true;
                    break;
                }
                m.word = cloudAmountWord(m.amount);
                if (l.convective == "CB") m.convective = "CB";
                continue;
            }
            reported.push_back(l);
            continue;
        }
        if (l.word.empty() || l.height.empty() || k == 3) continue;
        if (l.amount > 2 * k) {
            reported.push_back(l);
            ++k;
        }
    }
    if (out.tooMuchMerged) {
        // The message stops the run; the slots show the layers as they were selected.
        CloudGroups unmerged = cloudGroups(layers, totalCloud, false);
        unmerged.tooMuchMerged = true;
        return unmerged;
    }
    for (const Layer& l : reported) out.groups.push_back(l.word + l.height + l.convective);
    return out;
}

// ---------------------------------------------------------------- temperature, pressure

std::string metarTemperature(const std::string& celsius) {
    const double t = txt::cdbl(celsius);
    if (t == 0) return "00";
    // Tenths first, so that the halves are decided on the value as typed.
    const long tenths = txt::wholePartOrOverflow(std::round(t * 10));
    long r = tenths + 5 >= 0 ? (tenths + 5) / 10 : -((-(tenths + 5) + 9) / 10);
    const long magnitude = std::labs(r);
    if (magnitude > 99) throw RuntimeError("Overflow");
    return (t < 0 ? "M" : "") + txt::padLeft(number(magnitude), 2);
}

namespace {
bool notThere(const std::string& box) {
    const std::string t = txt::trim(box);
    return t.empty() || t == "/";
}
bool leftEmpty(const std::string& box) { return txt::trim(box).empty(); }
}  // namespace

std::string temperatureGroup(const std::string& dryBulb, const std::string& dewPoint) {
    if (notThere(dryBulb)) return "";
    // FM 15 writes a missing dew point as two solidi in its place.
    return metarTemperature(dryBulb) + "/" + (notThere(dewPoint) ? "//" : metarTemperature(dewPoint));
}

std::string qnhGroup(const std::string& hpa) {
    const auto q = txt::toNumber(hpa);
    // Four figures hold the group; a larger value is no QNH.
    if (!q || *q < 0 || *q >= 10000) return "";
    return "Q" + txt::padLeft(number(static_cast<long>(*q)), 4);
}

std::string qnhInchesGroup(const std::string& inches) {
    if (inches.empty()) return "";
    return "A" + number(txt::wholePartOrOverflow(txt::roundHalfEven(txt::cdbl(inches) * 100, 0)));
}

// ---------------------------------------------------------------- what the message lacks

MetarLacks metarLacks(const std::string& dryBulb, const std::string& dewPoint, const std::string& qnh) {
    MetarLacks l;
    l.temperature = leftEmpty(dryBulb);
    // Without the air temperature the dew point goes with the whole group.
    l.dewPoint = !l.temperature && leftEmpty(dewPoint);
    l.qnh = leftEmpty(qnh);
    return l;
}

TypeFirst typeFirst(const MetarLacks& lacks, bool humidityMode) {
    if (lacks.temperature) return TypeFirst::DryBulb;
    if (lacks.dewPoint) return humidityMode ? TypeFirst::Humidity : TypeFirst::WetBulb;
    return TypeFirst::Barometer;
}

std::string lacksQuestion(const MetarLacks& lacks, bool speci) {
    std::vector<const char*> what;
    if (lacks.temperature) {
        what.push_back(msg::kLackTemperature);
        what.push_back(msg::kLackDewPoint);
    }
    if (lacks.dewPoint) what.push_back(msg::kLackDewPoint);
    if (lacks.qnh) what.push_back(msg::kLackQnh);
    std::string list;
    for (size_t i = 0; i < what.size(); ++i) {
        if (i > 0) list += i + 1 == what.size() ? " و " : " ، ";
        list += what[i];
    }
    return msg::lacksQuestion(speci ? msg::kSpeci : msg::kMetar, list);
}

// ---------------------------------------------------------------- message

std::string assembleMessage(const std::string& head, const MessageSlots& slots) {
    std::string m = head;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].empty()) continue;
        m += ' ';
        m += i < 11 ? slots[i] : txt::trim(slots[i]);
    }
    return m + "=";
}

std::pair<std::string, std::string> splitBulletin(const std::string& message) {
    if (txt::len(message) <= 48) return {message, ""};
    // The last blank among the first 48 characters, in one walk: a blank is a byte of its own,
    // and a character begins at every byte that does not continue one.
    std::size_t cut = std::string::npos;
    int characters = 0;
    for (std::size_t i = 0; i < message.size() && characters < 48; ++i) {
        if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;
        ++characters;
        if (message[i] == ' ') cut = i;
    }
    if (cut == std::string::npos) return {message, ""};
    return {message.substr(0, cut), message.substr(cut + 1)};
}

}  // namespace compose
