#include "pickers/WeatherCodes.h"

#include <climits>
#include <stdexcept>
#include <utility>

#include "compose/MetarGroups.h"
#include "pickers/messages_feali.h"
#include "platform/text/Text.h"

namespace pickers {

namespace txt = platform::text;

namespace {

// Cloud types that a phenomenon needs, compared as whole 8-character items.
enum class Clouds {
    Any,
    Cumulonimbus,  // a low layer "CB     3" or "CB     9"
    Stratus,       // a low layer "ST,FS  6"
    Layered,       // a low layer "SC     4" or "SC     5", or the middle cloud "AS     2" or "NS     2"
    IcePellets,    // a low layer "CB     9", or the middle cloud "AS     2" or "NS     2"
};
enum class Humidity { Any, AtMost80, AtLeast80, AtLeast95 };
enum class Sky { Any, Visible, Obscured };  // fog: total cloud not 9, or 9

constexpr int kNone = INT_MIN;

// What a pick of one code checks and writes. Built with the setters below, one line a code.
struct Row {
    const char* metar = "";  // the METAR text, also the METAR record boxes; empty: no METAR use
    bool metarModes = true;  // false: refused for both METAR groups
    Clouds clouds = Clouds::Any;
    bool askWhenOvercast = false;  // cloud types wrong, total cloud "9": ask
    bool needsCloud = false;       // total cloud must not be 0
    Humidity humidity = Humidity::Any;
    Sky sky = Sky::Any;
    int minWind = 0;  // m/s; 0 none
    const char* windMessage = nullptr;
    int minVisibility = kNone, maxVisibility = kNone;  // metres, both included
    std::string visibilityMessage;
    const char* visibilityConfirmed = nullptr;  // the wording after Yes to the question
    int reportedUpTo = 0;                       // METAR group only up to this visibility
    const char* aboveMessage = nullptr;         // second group above reportedUpTo
    bool recordWhenUnreported = false;          // first group above it keeps its record text
    bool txtpicSecond = false;                  // a second-group pick sets txtpic
    bool recentRefused = false;                 // refused in the recent-weather mode

    explicit Row(const char* m = "") : metar(m) {}
    Row& synopOnly() { return metarModes = false, *this; }
    Row& cloudTypes(Clouds c, bool ask = false) { return clouds = c, askWhenOvercast = ask, *this; }
    Row& someCloud() { return needsCloud = true, *this; }
    Row& humid(Humidity h) { return humidity = h, *this; }
    Row& skyIs(Sky s) { return sky = s, *this; }
    Row& wind(int least, const char* message) { return minWind = least, windMessage = message, *this; }
    Row& visibility(int least, int most, std::string message, const char* confirmed = nullptr) {
        minVisibility = least;
        maxVisibility = most;
        visibilityMessage = std::move(message);
        visibilityConfirmed = confirmed;
        return *this;
    }
    Row& reportedTo(int metres, const char* above, bool keepsRecord) {
        return reportedUpTo = metres, aboveMessage = above, recordWhenUnreported = keepsRecord, *this;
    }
    Row& txtpic() { return txtpicSecond = true, *this; }
    Row& notRecent() { return recentRefused = true, *this; }
};

std::string padded(int before, const char* words, int after) {
    return std::string(before, ' ') + words + std::string(after, ' ');
}

Row fog(const char* metar, Sky sky, int before, int after) {
    return Row(metar)
        .humid(Humidity::AtLeast95)
        .skyIs(sky)
        .visibility(kNone, 999, padded(before, msg::kFogVisibilityWords, after));
}

Row duststorm(const char* metar, const char* windMessage) {
    return Row(metar).wind(16, windMessage).visibility(kNone, 999, msg::kAbove999);
}

Row layered(const char* metar, bool ask) { return Row(metar).cloudTypes(Clouds::Layered, ask); }
Row stratus(const char* metar) { return Row(metar).cloudTypes(Clouds::Stratus, true); }
Row shower(const char* metar, bool ask = false) { return Row(metar).cloudTypes(Clouds::Cumulonimbus, ask); }

const std::array<Row, 100>& rows() {
    using H = Humidity;
    static const std::array<Row, 100> table = {
        // 00-19: no precipitation at the station.
        Row(),
        Row(),
        Row(),
        Row().someCloud(),
        Row("FU").reportedTo(5000, msg::kAbove5000_04, true).txtpic(),
        Row("HZ").humid(H::AtMost80).reportedTo(5000, msg::kAbove5000_05, false).txtpic(),
        Row("DU").humid(H::AtMost80).reportedTo(5000, msg::kAbove5000_06, false).txtpic(),
        Row("SA").reportedTo(5000, msg::kAbove5000_07, true).txtpic(),
        Row("PO").txtpic(),
        Row("VCDS").txtpic(),
        Row("BR")
            .humid(H::AtLeast80)
            .visibility(1000, 9999, msg::kMistVisibility)
            .reportedTo(5000, msg::kAbove5000_10, false)
            .txtpic(),
        Row("MIFG").visibility(kNone, 999, msg::kAbove999).txtpic().notRecent(),
        Row("MIFG").visibility(kNone, 999, msg::kAbove999).txtpic(),
        Row().notRecent(),
        Row().someCloud(),
        Row().someCloud(),
        Row().someCloud(),
        Row("TS").cloudTypes(Clouds::Cumulonimbus).someCloud(),
        Row("SQ").wind(8, msg::kSquallWind).txtpic(),
        Row("+FC").someCloud(),
        // 20-29: the preceding hour, for the SYNOP ww only.
        Row("REDZ").synopOnly(),
        Row("RERA").synopOnly(),
        Row("RESN").synopOnly(),
        Row("RERASN").synopOnly(),
        Row("REFZRA").synopOnly(),
        Row("RESHRA").synopOnly(),
        Row("RESHSN").synopOnly(),
        Row("RESHGR").synopOnly(),
        Row("").synopOnly().visibility(1000, kNone, msg::kBelow1000Now),
        Row("RETS").synopOnly(),
        // 30-39: duststorms and sandstorms, drifting and blowing snow.
        duststorm("DS", msg::kStormWind),
        duststorm("DS", msg::kStormWind31),
        duststorm("DS", msg::kStormWind),
        duststorm("+DS", msg::kStormWind),
        duststorm("+DS", msg::kStormWind),
        duststorm("+DS", msg::kStormWind),
        // No intensity goes with drifting or blowing snow.
        Row("DRSN"),
        Row("DRSN"),
        Row("BLSN"),
        Row("BLSN"),
        // 40-49: fog; fog at a distance is fog in the vicinity.
        fog("VCFG", Sky::Any, 6, 5),
        fog("BCFG", Sky::Any, 6, 5),
        fog("FG", Sky::Visible, 9, 9),
        fog("FG", Sky::Obscured, 8, 4),
        fog("FG", Sky::Visible, 8, 5),
        fog("FG", Sky::Obscured, 7, 5),
        fog("FG", Sky::Visible, 6, 5),
        fog("FG", Sky::Obscured, 7, 5),
        fog("FZFG", Sky::Visible, 5, 4),
        fog("FZFG", Sky::Obscured, 6, 4),
        // 50-59: drizzle; moderate or heavy gives "+", with rain as well "DZRA".
        stratus("-DZ"),
        stratus("-DZ"),
        stratus("DZ").visibility(kNone, 4000, msg::kDrizzleVisibility52),
        stratus("DZ").visibility(kNone, 4000, msg::kDrizzleVisibility53),
        stratus("+DZ").visibility(kNone, 999, msg::kBelow1000),
        stratus("+DZ").visibility(kNone, 999, msg::kBelow1000),
        stratus("-FZDZ").txtpic(),
        stratus("+FZDZ").visibility(kNone, 4000, msg::kDrizzleVisibility57),
        Row("-DZRA").txtpic(),
        Row("+DZRA"),
        // 60-69: rain; slight rain, freezing or with snow as well, carries its "-".
        layered("-RA", true).txtpic(),
        layered("-RA", true).txtpic(),
        layered("RA", true),
        layered("RA", true),
        layered("+RA", true),
        layered("+RA", true),
        layered("-FZRA", false).txtpic(),
        layered("+FZRA", false),
        layered("-RASN", false).txtpic(),
        layered("+RASN", false),
        // 70-79: solid precipitation not in showers.
        layered("-SN", true).txtpic(),
        layered("-SN", true).txtpic(),
        layered("SN", true).visibility(1000, kNone, msg::kSnowVisibility72),
        layered("SN", true).visibility(1000, kNone, msg::kSnowVisibility72),
        layered("+SN", true).visibility(kNone, 999, msg::kSnowVisibility74, msg::kSnowVisibility74Confirmed),
        layered("+SN", true).visibility(kNone, 999, msg::kSnowVisibility74),
        layered("IC", true),
        stratus("SG"),
        Row(),
        Row("PL").cloudTypes(Clouds::IcePellets),
        // 80-89: showers, each with its precipitation ("+SHRA"); snow pellets or small hail
        // are "GS", hail "GR".
        shower("-SHRA").txtpic(),
        shower("+SHRA").txtpic(),
        shower("+SHRA").txtpic(),
        shower("-SHSNRA", true).txtpic(),
        shower("+SHSNRA", true).txtpic(),
        shower("-SHSN", true).txtpic(),
        shower("+SHSN").visibility(kNone, 4000, msg::kShowerVisibility86).txtpic(),
        shower("-SHGS").txtpic(),
        shower("+SHGS"),
        shower("-SHGR").txtpic(),
        // 90-99: hail showers and thunderstorms at the time of observation or after one; a
        // thunderstorm with rain is reported with its precipitation, "TSRA", and its intensity
        // goes with the precipitation; hail after a thunderstorm is a shower of hail.
        shower("+SHGR"),
        Row("-RA"),
        Row("+RA"),
        Row("-SHGR"),
        Row("+SHGR"),
        shower("TSRA"),
        shower("TSGR"),
        shower("+TSRA"),
        // Sand or dust is no precipitation of the thunderstorm: a group of its own.
        shower("TS DS"),
        shower("+TSGR"),
    };
    return table;
}

bool anyLow(const PickInputs& in, std::initializer_list<const char*> items) {
    for (const std::string& layer : in.low)
        for (const char* item : items)
            if (layer == item) return true;
    return false;
}

bool middleIs(const PickInputs& in, std::initializer_list<const char*> items) {
    for (const char* item : items)
        if (in.middle == item) return true;
    return false;
}

bool cloudsFit(Clouds c, const PickInputs& in) {
    switch (c) {
        case Clouds::Any:
            return true;
        case Clouds::Cumulonimbus:
            return anyLow(in, {"CB     3", "CB     9"});
        case Clouds::Stratus:
            return anyLow(in, {"ST,FS  6"});
        case Clouds::Layered:
            return anyLow(in, {"SC     4", "SC     5"}) || middleIs(in, {"AS     2", "NS     2"});
        case Clouds::IcePellets:
            return anyLow(in, {"CB     9"}) || middleIs(in, {"AS     2", "NS     2"});
    }
    return false;
}

// Total cloud as a number: "TR" (a trace) counts as 1; a text without a number as 0.
double totalCloud(const std::string& n) { return n == "TR" ? 1 : txt::val(n); }

const Row& rowOf(int code) {
    if (code < 0 || code > 99) throw std::out_of_range("present weather code " + std::to_string(code));
    return rows()[code];
}

// Whether the message sends the row's METAR group at these visibilities.
bool reportedAt(const Row& r, const std::string& minimum, double prevailing) {
    return r.reportedUpTo == 0 || compose::reportedVisibility(minimum, prevailing) <= r.reportedUpTo;
}

}  // namespace

GroupWrite firstGroupWrite(int code, const std::string& minimum, double prevailing) {
    const Row& r = rowOf(code);
    const std::string metar = txt::trim(r.metar);
    // A group that is not reported leaves neither a slot nor a code for the composers.
    if (reportedAt(r, minimum, prevailing)) return {metar, metar, code};
    return {r.recordWhenUnreported ? metar : "", "", 0};
}

std::string unreportedRefusal(int code, const std::string& minimum, double prevailing) {
    const Row& r = rowOf(code);
    if (reportedAt(r, minimum, prevailing)) return "";
    // A minimum typed low enough but left out of the message: say why it does not count.
    const bool minimumLeftOut = !minimum.empty() && txt::cdbl(minimum) <= r.reportedUpTo;
    return minimumLeftOut ? msg::kMinimumNotReported : r.aboveMessage;
}

bool vicinityReported(const std::string& prevailing) { return txt::val(prevailing) <= 7999; }

const std::string& checkVisibility(const PickInputs& in) {
    return in.minimum.empty() ? in.prevailing : in.minimum;
}

std::optional<double> messageVisibility(const PickInputs& in) {
    const std::optional<double> prevailing = txt::toNumber(in.prevailing);
    if (!prevailing || (!in.minimum.empty() && !txt::isNumeric(in.minimum))) return std::nullopt;
    return compose::reportedVisibility(in.minimum, *prevailing);
}

std::string twoDigits(int code) { return txt::padLeft(std::to_string(code), 2); }

std::string symbolPicture(int code) { return "wmo/WeatherSymbol_WMO_PresentWeather_ww_" + twoDigits(code); }

PickPlan planPick(int code, PickerMode pickerMode, const PickInputs& in, std::optional<bool> confirmed) {
    const Row& r = rowOf(code);
    PickPlan p;
    auto stop = [&p](PickPlan::Outcome o, std::string message) {
        p.outcome = o;
        p.message = std::move(message);
        return p;
    };
    using O = PickPlan::Outcome;

    bool asked = false;
    if (!cloudsFit(r.clouds, in)) {
        if (!r.askWhenOvercast || in.totalCloud != "9") return stop(O::Refuse, msg::kCloudType);
        if (!confirmed) return stop(O::Ask, msg::kConfirmKind);
        if (!*confirmed) return stop(O::Decline, "");
        asked = true;
    }
    if (r.needsCloud && totalCloud(in.totalCloud) == 0) return stop(O::Refuse, msg::kCloudZero);
    // A humidity not there is not low: the observer is told what to type.
    const bool needsHumidity = r.humidity == Humidity::AtLeast80 || r.humidity == Humidity::AtLeast95;
    if (needsHumidity && !txt::toNumber(in.humidity))
        return stop(O::Refuse,
                    in.humidityMode ? msg::kHumidityNotTypedInHumidityMode : msg::kHumidityNotTyped);
    if (r.humidity != Humidity::Any) {
        const double h = txt::roundHalfEven(txt::val(in.humidity), 0);
        if (r.humidity == Humidity::AtMost80 && h > 80) return stop(O::Refuse, msg::kHumidityAbove80);
        if (r.humidity == Humidity::AtLeast80 && h < 80) return stop(O::Refuse, msg::kHumidityBelow80);
        if (r.humidity == Humidity::AtLeast95 && h < 95) return stop(O::Refuse, msg::kHumidityBelow95);
    }
    if (r.sky == Sky::Visible && totalCloud(in.totalCloud) == 9) return stop(O::Refuse, msg::kCloudNotNine);
    if (r.sky == Sky::Obscured && totalCloud(in.totalCloud) != 9) return stop(O::Refuse, msg::kCloudNine);
    if (r.minWind > 0 && txt::val(in.wind) < r.minWind) return stop(O::Refuse, r.windMessage);

    // The visibility is needed by the checks, and by the METAR groups reported only up to a
    // visibility; an observer who has not typed it is told so rather than guessed for.
    const bool metarMode = pickerMode == PickerMode::FirstMetar || pickerMode == PickerMode::SecondMetar;
    const std::optional<double> prevailing = txt::toNumber(in.prevailing);
    const std::optional<double> vis = metarMode ? messageVisibility(in) : txt::toNumber(checkVisibility(in));
    const bool checksVisibility = r.minVisibility != kNone || r.maxVisibility != kNone;
    const bool limited = r.reportedUpTo > 0 && metarMode && r.metarModes;
    if ((checksVisibility || limited) && !vis) return stop(O::Refuse, msg::kNoVisibility);
    if (checksVisibility && ((r.minVisibility != kNone && *vis < r.minVisibility) ||
                             (r.maxVisibility != kNone && *vis > r.maxVisibility)))
        return stop(O::Refuse, asked && r.visibilityConfirmed ? r.visibilityConfirmed : r.visibilityMessage);

    p.synop = pickerMode == PickerMode::SynopWw;
    const std::string metar = txt::trim(r.metar);
    if (metarMode) {
        if (metar.empty() || !r.metarModes)
            return stop(O::Refuse, code == 0 && pickerMode == PickerMode::SecondMetar
                                       ? msg::kPastWeatherRefusal
                                       : msg::kMetarRefusal);
        // Checked above wherever the visibility decides.
        const double seen = prevailing.value_or(0);
        if (pickerMode == PickerMode::FirstMetar) {
            p.first = firstGroupWrite(code, in.minimum, seen);
        } else if (std::string refusal = unreportedRefusal(code, in.minimum, seen); !refusal.empty()) {
            return stop(O::Refuse, std::move(refusal));
        } else {
            // The second group keeps its own intensity, as the first does.
            p.second = GroupWrite{metar, metar, r.txtpicSecond ? std::optional<int>(code) : std::nullopt};
        }
    } else if (pickerMode == PickerMode::RecentMetar && r.recentRefused) {
        return stop(O::Refuse, msg::kPastWeatherRefusal);
    }
    return p;
}

const WeatherTip& weatherTip(int code) {
    // clang-format off
    static const WeatherTip tips[100] = {
    {" metar not code                 synop code  00",
     " رشد و نموي در ابرها مشاهده نشده و يا نميشود"},
    {"metar not code                synop code  01",
     " ابرها بطوركلي كم شده و يا از رشد آنها كاسته شده است"},
    {"metar not code               synop code  02",
     " وضع كلي آسمان تغيير نكرده است"},
    {"metar not code              synop code  03",
     " ابرها بطوركلي رشد نموده ويا در حال افزايش و تشكيل ميباشند"},
    {"  METAR FU                 SYNOP CODE   04",
     "دود _ ديد توسط دود غيظ كارخانجات , آتش سوزي جگلها يا خاكستر اتش فشانها تقليل پيدا نموده"},
    {" METAR  HZ                   SYNOP CODE  05",
     "هيز ـ  تيره گي هوا كه بر اثر وجود ذرات جامد  ومعلق در هوا كه ميتوانند شامل دود ، بخار آب ، خاك و ذرات ريز شن باشند - رطوبت نسبي بايد كمتر از 80% باشد"},
    {" METAR  DU                   SYNOP CODE   06",
     "گرد وخاك معلق در هوا كه مسافت زيادي را پوشانده و يوسيله باد در ايستگاه ويا در نزديكي ايستگاه بلند نشده است"},
    {" METAR  SA                  SYNOP CODE  07",
     "گرد و خاك و يا شني كه بوسيله باد در ايستگاه ويا در نزديكي در ساعت ديدباني بلند شده است"},
    {"METAR  PO                   SYNOP CODE  08",
     "گرد باد ـ گرد باد هاي تكامل يافته در زمان ديده باني يا در طي يكساعت گذشته د رخود ايستگاه  ويا اطراف آن ميباشد"},
    {"METAR CODE  VCDS            SYNOP CODE  09",
     "طوفان ـ گرد وخاك درساعت ديدباني در اطراف ايستگاه وجود دارد و يا درطي ساعت گذشته در خود ايستگاه وجود داشته است - ديد افقي محدوديت ندارد"},
    {"METAR CODE  BR              SYNOP CODE  10",
     "دمه ويا بخار آب معلق در هوا  ـ به دليل وجود بخار آب در هوا ديد افقي كاهش پيدا كرده است"},
    {" METAR CODE  MIFG            SYNOP CODE  11",
     "تكه هاي از مه ( پراكنده) توضيح: منظور مه هاي تكه تكه و كم ارتفاع كه عمق آنها در خشكي حدود دو متر ودر روي دريا در حدود ده متر بيشتر نباشد"},
    {"METAR CODE  MIFG            SYNOP CODE  12",
     "تكه هاي از مه (كم وبيش يكنواخت) توضيح: منظور مه هاي تكه تكه و كم ارتفاع كه عمق آنها در خشكي حدودا دو متر ودر روي دريا در حدود ده متر بيشتر نباشد"},
    {"METAR NOT CODE             SYNOP CODE  13",
     "برق - زمانيكه برق ديده شود ولي صداي رعد به گوش نرسد"},
    {"METAR NOT CODE             SYNOP CODE 14",
     "بارندگي خارج از ايستگاه كه به سطح زمين ويا سطح دريا نميرسد"},
    {"METAR NOT CODE          SYNOP CODE 15",
     "بارندگي خارج از ايستگاه كه در فاصله بيشتراز پنج كيلومتري ايستگاه به سطح زمين ميرسد"},
    {" METAR NOT CODE          SYNOP CODE 16",
     "بارندگي خارج از ايستگاه كه در فاصله كمتراز پنج كيلومتري ايستگاه به سطح زمين ميرسد "},
    {"METAR CODE TS           SYNOP CODE 17",
     "رعد وبرق -  بدون بارندگي در ساعت ديدباني"},
    {"METAR CODE SQ           SYNOP CODE 18",
     "اسكوال(تند باد موقت) : اسكوال تند باد شديدي است كه ناگهان شروع  وپس از چند دقيقه دوام دوباره وناگهان سرعت آن تقليل ميبابد گردش وجهت سرعت باد موافق عقربه هاي ساعت ميباشد ازدياد سرعت ناگهاني حداقل هشت متر بر ثانيه ومتوسط سرعت كنوني آن يازده متر بر ثانيه متجاوز و لااقل بيش از يك دقيقه ادامه داشته باشد همراه با ازدياد رطوبت نسبي ومعمولا باكاهش ديد ميباشد"},
    {"METAR CODE +FC           SYNOP CODE 19",
     "ابر هاي قيفي شكل ـ پديده ترنادو هميشه با ابرهاي قيفي شكل همراه است"},
    {"METAR CODE REDZ          SYNOP CODE 20",
     "دريزل - غير منجمديا برف يا دانه دانه طي ساعت گذشته"},
    {"METAR CODE RERA         SYNOP CODE 21",
     "باران - غير منجمد در طي ساعت گذشته"},
    {"METAR CODE RESN        SYNOP CODE 22",
     "برف - در طي ساعت گذشته"},
    {" METAR CODE RERASN      SYNOP CODE 23",
     "برف وباران مخلوط وياگلوله هاي كوچك يخي - در طي ساعت گذشته"},
    {"METAR CODE REFZRA        SYNOP CODE 24",
     "باران منجمد ويا دريزل منجمد - در طي ساعت گذشته"},
    {"METAR CODE RESHRA          SYNOP CODE 25",
     "رگبار باران در - طي ساعت گذشته"},
    {" METAR CODE RESHSN        SYNOP CODE 26",
     "رگبار برف ويا رگبار برف و باران مخلوط در -  طي ساعت گذشته"},
    {" METAR CODE RESHGR       SYNOP CODE  27",
     "رگبار تگرگ ويا رگبار تگرگ همراه با باران - در طي ساعت گذشته"},
    {" METAR NOT CODE         SYNOP CODE 28",
     "مه و يا مه يخي  - در طي ساعت گذشته"},
    {"METAR CODE RETS        SYNOP CODE 29",
     "رعد وبرق - با بارندگي ويا بدون بارندگي - در طي ساعت گذشته"},
    {"METAR CODE -DS          SYNOP CODE 30",
     "طوفان ملايم ويا متوسط گردوخاك ويا شن  - طي ساعت گذشته از شدت طوفان كاسته شده است"},
    {"METAR CODE DS            SYNOP CODE 31",
     "طوفان ملايم ويا متوسط گردوخاك ويا شن  - طي ساعت گذشته  شدت طوفان تغيير نكرده است"},
    {"METAR CODE DS            SYNOP CODE 32",
     "طوفان ملايم ويا متوسط گردوخاك ويا شن  - طي ساعت گذشته بر شدت طوفان افزوده شده است"},
    {"METAR CODE +DS           SYNOP CODE 33",
     "طوفان شديد گرد وخاك ويا شن  - طي ساعت گذشته از شدت طوفان كاسته شده است"},
    {"METAR CODE +DS            SYNOP CODE 34",
     "طوفان شديد گرد وخاك ويا شن  - طي ساعت گذشته  شدت طوفان تغيير نكرده است"},
    {"METAR CODE +DS            SYNOP CODE 35",
     "طوفان شديد گرد وخاك ويا شن  - طي ساعت گذشته بر شدت طوفان افزوده شده است"},
    {"METAR CODE DRSN             SYNOP CODE 36",
     "كولاك خفيف ويا متوسط برف -  معمولا پايين - زير سطح افقي چشم ديد بان "},
    {"METAR CODE DRSN           SYNOP CODE 37",
     "كولاك شديد برف - معمولا پايين - زير سطح افقي چشم ديد بان  "},
    {"METAR CODE BLSN          SYNOP CODE 38",
     "كولاك خفيف ويا متوسط برف-  تا سطوح بالا  - بالاتر از سطح افقي چشم ديد بان "},
    {"METAR CODE BLSN           SYNOP CODE 39",
     "كولاك شديد برف  -  تا سطوح بالا  -  بالاتر از سطح افقي چشم ديد بان  "},
    {"METAR CODE VCFG           SYNOP CODE 40",
     "مه در خارج از ايستگاه درساعت گذشته در خود ايستگاه وجود نداشته است ارتفاع مه بالاتر از سطح افقي چشم ديده بان ميباشد - ديد در محل وجود مه كمتر از يك هزار متر ميباشد  "},
    {"METAR CODE BCFG         SYNOP CODE 41",
     " تكه هاي از مه "},
    {"METAR CODE FG         SYNOP CODE 42",
     " مه يا مه يخي - آسمان ديده ميشود - طي ساعت گذشته رقيق تر شده است"},
    {"METAR CODE FG         SYNOP CODE 43",
     " مه يا مه يخي - آسمان ديده نميشود - طي ساعت گذشته رقيق تر شده است"},
    {"METAR CODE FG         SYNOP CODE 44",
     " مه يا مه يخي - آسمان ديده ميشود - طي ساعت گذشته تغيير قابل ملاحظه نكرده است"},
    {"METAR CODE FG         SYNOP CODE 45",
     " مه يا مه يخي - آسمان ديده نميشود - طي ساعت گذشته تغيير قابل ملاحظه نكرده است"},
    {"METAR CODE FG         SYNOP CODE 46",
     " مه يا مه يخي - آسمان ديده ميشود - طي ساعت گذشته غليظ تر شده است"},
    {"METAR CODE FG         SYNOP CODE 47",
     " مه يا مه يخي - آسمان ديده نميشود - طي ساعت گذشته غليظ تر شده است"},
    {"METAR CODE FZFG         SYNOP CODE 48",
     "مه يا مه يخي - آسمان ديده ميشود - اين مه روي اجسام و اشياء را با روكش خيلي نازكي از يخ شيري رنگ و غير شفاف ميپوشاند"},
    {"METAR CODE FZFG         SYNOP CODE 49",
     "مه يا مه يخي - آسمان ديده نميشود - اين مه روي اجسام و اشياء را با روكش خيلي نازكي از يخ شيري رنگ و غير شفاف ميپوشاند"},
    {"METAR CODE DZ         SYNOP CODE 50",
     "باران ريزه غير منجمد - منقطع - با ريزش ملايم در زمان ديدباني - ديد افقي بيش از چهار كيلومتر  "},
    {"METAR CODE DZ         SYNOP CODE 51",
     "باران ريزه غير منجمد - مداوم - با ريزش ملايم در زمان ديدباني -  ديد افقي بيش از چهار كيلومتر  "},
    {"METAR CODE DZ         SYNOP CODE 52",
     "باران ريزه غير منجمد - منقطع -  با ريزش متوسط در زمان ديدباني  - ديد افقي بيش از دو كيلومتر  "},
    {"METAR CODE DZ         SYNOP CODE 53",
     "باران ريزه غير منجمد - مداوم - با ريزش متوسط در زمان ديدباني - ديد افقي بيش از دو كيلومتر  "},
    {"METAR CODE XXDZ         SYNOP CODE 54",
     "باران ريزه غير منجمد - منقطع - با ريزش شديد در زمان ديدباني - ديد افقي يك كيلو متر ويا كمتر  "},
    {" METAR CODE XXDZ         SYNOP CODE 55",
     "باران ريزه غير منجمد - مداوم - با ريزش شديد در زمان ديدباني - ديد افقي يك كيلو متر ويا كمتر  "},
    {"METAR CODE -FZDZ        SYNOP CODE 56",
     "باران ريزه منجمد  با ريزش ملايم "},
    {"METAR CODE XXFZDZ         SYNOP CODE 57",
     "باران ريزه منجمد با ريزش متوسط ويا شديد "},
    {"METAR CODE -DZRA      SYNOP CODE 58",
     "باران ريزه توام با باران  با ريزش ملايم "},
    {"METAR CODE +DZRA      SYNOP CODE 59",
     "باران ريزه توام با باران ريزش متوسط ويا شديد "},
    {"METAR CODE RA         SYNOP CODE 60",
     "باران  غير منجمد - منقطع - با ريزش ملايم در زمان ديدباني - مقدار بارش كمتر ازنيم ميليمتر در ساعت  "},
    {"METAR CODE RA         SYNOP CODE 61",
     "باران  غير منجمد - مداوم - با ريزش ملايم در زمان ديدباني - مقدار بارش كمتر ازنيم ميليمتر در ساعت  "},
    {"METAR CODE RA         SYNOP CODE 62",
     "باران  غير منجمد - منقطع - با ريزش متوسط در زمان ديدباني -  مقدار بارش بين نيم الي چهار ميليمتر در ساعت  "},
    {" METAR CODE RA         SYNOP CODE 63",
     "باران غير منجمد - مداوم - با ريزش متوسط در زمان ديدباني - مقدار بارش بين نيم الي چهار ميليمتر در ساعت  "},
    {"METAR CODE +RA         SYNOP CODE 64",
     "باران غير منجمد - منقطع - با ريزش شديد در زمان ديدباني - مقدار بارش بيش از چهار ميليمتر در ساعت - "},
    {"METAR CODE +RA         SYNOP CODE 65",
     "باران غير منجمد - مداوم - با ريزش شديد در زمان ديدباني - مقدار بارش بيش از چهار ميليمتر در ساعت  "},
    {" METAR CODE FZRA         SYNOP CODE 66",
     "باران منجمد  با ريزش ملايم "},
    {"METAR CODE +FZRA         SYNOP CODE 67",
     " باران منجمد با ريزش متوسط ويا شديد "},
    {" METAR CODE SNRA         SYNOP CODE 68",
     " باران و يا دريزل همراه با برف  با ريزش ملايم "},
    {"METAR CODE +RASN         SYNOP CODE 69",
     " باران و يا دريزل همراه با برف متوسط ويا شديد "},
    {"METAR CODE -SN         SYNOP CODE 70",
     "برفي كه بطور متناوب مي بارد - با ريزش ملايم در زمان ديدباني - ديد افقي بيش از چهار كيلومتر  "},
    {"METAR CODE -SN         SYNOP CODE 71",
     "برفي كه بطور مداوم مي بارد - با ريزش ملايم در زمان ديدباني - ديد افقي بيش از چهار كيلومتر  "},
    {"METAR CODE SN         SYNOP CODE 72",
     "برفي كه بطور متناوب مي بارد - با ريزش متوسط در زمان ديدباني - ديد افقي تا يك كيلو متر تقليل يابد  "},
    {" METAR CODE SN         SYNOP CODE 73",
     "برفي كه بطور مداوم مي بارد - با ريزش متوسط در زمان ديدباني - ديد افقي تا يك كيلو متر تقليل يابد  "},
    {" METAR CODE +SN         SYNOP CODE 74",
     "برفي كه بطور متناوب مي بارد - با ريزش شديد در زمان ديدباني - ديد افقي كمتر از يك كيلو متر ومعمولا آسمان ديده نميشود  "},
    {"METAR CODE +SN         SYNOP CODE 75",
     "برفي كه بطور مداوم مي بارد - با ريزش شديد در زمان ديدباني - ديد افقي كمتر از يك كيلو متر ومعمولا آسمان ديده نميشود  "},
    {"METAR CODE IC         SYNOP CODE 76",
     " كريستالهاي بسيار ريز پودر مانند يخي  - با ويا بدون مه  "},
    {"METAR CODE SG        SYNOP CODE 77",
     " برف دانه دانه - با و يا بدون مه  "},
    {"METAR NOT CODE         SYNOP CODE 78",
     " بلورهاي مجزاي ستاره اي شكل برف  -  با و يا بدون مه  "},
    {"METAR CODE PL         SYNOP CODE 79",
     " گلوله هاي كوچك يخي "},
    {"METAR CODE -SHRA         SYNOP CODE 80",
     " رگبار ملايم باران "},
    {"METAR CODE +SH         SYNOP CODE 81",
     " رگبار باران با ريزش متوسط يا شديد "},
    {"METAR CODE +SH         SYNOP CODE 82",
     " رگبار خيلي تند باران "},
    {"METAR CODE -SHSNRA       SYNOP CODE 83",
     " رگبار مخلوط برف وباران - با ريزش ملايم "},
    {"METAR CODE +SHSNRA       SYNOP CODE 84",
     " رگبار مخلوط برف وباران - با ريزش متوسط يا شديد "},
    {"METAR CODE -SHSN         SYNOP CODE 85",
     " رگبار ملايم برف "},
    {"METAR CODE +SHSN         SYNOP CODE 86",
     " رگبار متوسط و يا شديد برف "},
    {"METAR CODE -SHGS       SYNOP CODE 87",
     " رگبار تگرگ ريز و يا تگرگ نرم با ويا بدون باران - با ريزش ملايم "},
    {"METAR CODE +SHGS       SYNOP CODE 88",
     " رگبار تگرگ ريز و يا تگرگ نرم با ويا بدون باران ويا مخلوط باران وبرف - با ريزش متوسط ويا شديد "},
    {"METAR CODE -SHGR       SYNOP CODE 89",
     "رگبار تگرگ با ويا بدون باران و با مخلوط - با ريزش ملايم"},
    {" METAR CODE +SHGR       SYNOP CODE 90",
     "رگبار تگرگ با ويا بدون باران و با مخلوط باران وبرف كه توام با رعد وبرق نيست- با ريزش متوسط و يا شديد"},
    {" METAR CODE -RA         SYNOP CODE 91",
     " باران ملايم در وقت ديدباني -  توام با رعد وبرق در ساعت گذشته اما نه در وقت ديدباني   "},
    {" METAR CODE +RA         SYNOP CODE 92",
     "باران متوسط و يا شديد در وقت ديدباني - توام با رعد وبرق در ساعت گذشته اما نه در وقت ديدباني  "},
    {"METAR CODE -SHGR      SYNOP CODE 93",
     "برف ملايم يا مخلوط برف وباران ويا تگرگ در وقت ديدباني - توام با رعد وبرق در ساعت گذشته اما نه در وقت ديدباني  "},
    {" METAR CODE +SHGR      SYNOP CODE 94",
     "برف با ريزش متوسط و يا شديد يا مخلوط برف وباران ويا تگرگ در وقت ديدباني -  توام با رعد وبرق در ساعت گذشته اما نه در وقت ديدباني  "},
    {" METAR CODE -TS         SYNOP CODE 95",
     "رعد وبرق ملايم ويا متوسط توام با باران و يا برف ويا مخلوط برف وباران   -  بدون تگرگ - در وقت ديدباني - رعد وبرق در وقت ديدباني "},
    {"METAR CODE -TSGR         SYNOP CODE 96",
     " رعد وبرق ملايم ويا متوسط توام  تگرگ در وقت ديدباني - رعد وبرق در وقت ديدباني "},
    {" METAR CODE +TSRA       SYNOP CODE 97",
     "رعد وبرق شديد توام با باران و يا برف ويا مخلوط برف وباران  - بدون تگرگ   در وقت ديدباني - رعد وبرق در وقت ديدباني"},
    {" METAR CODE TS DS        SYNOP CODE 98",
     " رعد وبرق توام با طوفان گرد خاك و يا طوفان شن در وقت ديدباني - رعد وبرق در وقت ديدباني "},
    {"METAR CODE +TSGR         SYNOP CODE 99",
     " رعد وبرق شديد توام با بدون تگرگ در وقت ديدباني - رعد وبرق در وقت ديدباني "},
    };
    // clang-format on
    if (code < 0 || code > 99) throw std::out_of_range("present weather code " + std::to_string(code));
    return tips[code];
}

}  // namespace pickers
