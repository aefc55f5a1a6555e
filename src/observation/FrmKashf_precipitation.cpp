// The entry window: precipitation, evaporation, snow, radiation and sunshine.
#include <array>

#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/PrecipitationChecks.h"
#include "observation/messages_clouds.h"
#include "observation/messages_precipitation.h"
#include "platform/text/Text.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/LimitTest.h"
#include "shell/PastHours.h"
#include "words/StationTypes.h"

namespace observation {

namespace txt = platform::text;
namespace msg = rainmsg;
using entry::Refuse;

namespace {

// The working copies of the eight three-hour periods, by the hour that ends them / 3.
std::array<TextBox*, 8> rainCopies(shell::FrmMain& m) {
    std::array<TextBox*, 8> copies;
    // Index times three is the hour: copies[2] is the 06 period and copies[7] the 21 one, with 00
    // at index 0. The pointers lead to the main window's own boxes, so text set through them
    // changes that window.
    for (int i = 0; i < 8; ++i) copies[i] = &shell::rainCopy(m, 3 * i);
    return copies;
}

}  // namespace

// Text50 and Text42 share one set of handlers, and each lambda keeps its own copy of the pointer
// b, so the handler acts on the box that raised it.
void FrmKashf::wirePrecipitation() {
    for (TextBox* b : {&Text50, &Text42}) {
        b->setMaxLength(4);
        b->onChange = [this, b] { rain_Change(*b); };
        b->onGotFocus = [this, b] { rain_GotFocus(*b); };
        b->onKeyDown = [this](int& keyCode, int) { rain_KeyDown(keyCode); };
        b->onLostFocus = [this, b] { rain_LostFocus(*b); };
    }
    txtpast6.onChange = [this] { rain_Change(txtpast6); };
    Text53.onChange = [this] { rain_Change(Text53); };
    // The day total is never empty, from the start of the report on.
    Text51.onChange = [this] {
        if (Text51.text().empty())
            Text51.setText("0");
        else
            rain_Change(Text51);
    };
    Text51.setText("0");
    Text53.onKeyDown = [this](int& keyCode, int) {
        if (keyCode == keys::Return) Text68.setFocus();
    };
}

// Serves the two entry boxes and also txtpast6, Text53 and Text51, which rain_LostFocus fills with
// sums, so RainTypingCheck has to accept the form those sums are written in.
void FrmKashf::rain_Change(TextBox& box) {
    switch (RainTypingCheck(box.text())) {
        case RainTyping::Accept:
            break;
        case RainTyping::Refuse:
            Refuse(app(), box, msg::kCheckRain);
            break;
        case RainTyping::Trace:
            box.setText("TR");
            box.setSelStart(2);  // what is typed next lands after it and is dropped
            break;
    }
}

// The high cloud base, usually the box before, is looked at again.
void FrmKashf::rain_GotFocus(TextBox& box) {
    box.setBackColor(entry::kFocused);
    const std::string& n = Text5.text();
    // A Text5 of "0" or "9" ends the look here. Empty, "TR" or a figure such as "5" goes on: an
    // empty Text22 becomes "0" and is then range checked, and a refusal falls on Text22, not on
    // the rain box just entered.
    if (!n.empty() && n != "TR" && (txt::val(n) == 0 || txt::val(n) == 9)) return;
    if (Text22.text().empty()) Text22.setText("0");
    if (BaseOutOfRange(Text22.text(), CloudLevel::High)) Refuse(app(), Text22, cloudmsg::kReenterHighBase);
}

void FrmKashf::rain_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    // Hours are compared as two-character text: "06" moves on to Text68, while "6" matches nothing
    // and the focus stays.
    const std::string& h = Text1.text();
    if (h == "12" || h == "00")
        Text74.setFocus();
    else if (h == "15" || h == "09" || h == "03")
        Text32.setFocus();
    else if (h == "06")
        Text68.setFocus();
    else if (h == "18")
        Text71.setFocus();
    else if (h == "21")
        Txtmaxwind.setFocus();
}

// Each refusal returns before the working copies are written, so a refused amount reaches neither
// them nor the totals. A "/" skips the normalising and the checks but is still copied.
void FrmKashf::rain_LostFocus(TextBox& box) {
    box.setBackColor(entry::kAtRest);
    if (box.text() != "/") {
        box.setText(RainNormalised(box.text()));
        if (RainRefusedByIndicator(box.text(), Text48.text(), Text1.text()))
            return Refuse(app(), box, msg::kRainNeedsIrOne);
        // "TR" is no amount to measure, so it skips the limits; other texts are held to the maxima
        // alone.
        if (box.text() != "TR" && !shell::isKept(shell::ElementLimitCheck(
                                      box, shell::StationLimits(app(), words::Element::Rain).maximaOnly(),
                                      shell::limitTexts(msg::kCheckRain, msg::kConfirmRain))))
            return;
    }
    const std::optional<int> index = RainCopyIndex(Text1.text());
    if (Frame6.visible() && index) {
        const auto copies = rainCopies(app().form<shell::FrmMain>());
        // Written before the texts are gathered, so that the sums include the amount just entered.
        copies[*index]->setText(box.text());
        RainCopies texts;
        for (size_t i = 0; i < copies.size(); ++i) texts[i] = copies[i]->text();
        const bool twelveHour =
            &box == &Text42 && words::IsTwelveHourStation(app().form<shell::FrmOption>().Combo1.text());
        // Without sums the totals and the box stay as they are; without past6 only txtpast6 keeps
        // its old text.
        const std::optional<RainSums> sums = RainSumsAt(texts, *index, twelveHour);
        if (!sums) return;
        if (sums->past6) txtpast6.setText(*sums->past6);
        Text53.setText(sums->text53);
        Text51.setText(sums->text51);
        if (!sums->leadingZero) return;
    }
    // Also reached when Frame6 is hidden or the hour has no copy. It follows the copying, so the
    // working copy keeps the text as it was before this step.
    box.setText(RainWithLeadingZero(box.text()));
}

}  // namespace observation
