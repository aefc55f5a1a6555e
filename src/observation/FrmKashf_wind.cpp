// The entry window: wind and visibility.
#include "observation/EntryBoxes.h"
#include "observation/FrmKashf.h"
#include "observation/WindVisibilityChecks.h"
#include "observation/messages_temperature.h"
#include "observation/messages_wind.h"
#include "platform/text/Text.h"
#include "shell/FrmERR.h"
#include "shell/FrmOption.h"
#include "shell/LimitTest.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;
namespace msg = windmsg;
using entry::Confirmed;
using entry::Refuse;

namespace {

// The handler is kept as it is: one that holds only the window takes no allocation.
template <class Handler>
void onEnter(Control& box, Handler handler) {
    // The key code reaches the handler by value and the second argument is dropped, so a handler
    // wired this way can move the focus on a key but cannot change or swallow the key for the box.
    box.onKeyDown = [handler = std::move(handler)](int& keyCode, int) { handler(keyCode); };
}

}  // namespace

// Gives each box its limits and its handlers, in three stages: a change is judged while typing,
// Enter moves the focus, and leaving runs the fuller check. Many Enter handlers only move the
// focus and rely on the leave handler of the box they come from to judge its text.
void FrmKashf::wireWind() {
    Text2.setMaxLength(4);
    Text3.setMaxLength(3);
    TXTGUSTY.setMaxLength(3);
    Text40.setMaxLength(4);
    Text39.setMaxLength(4);
    Txtmaxwind.setMaxLength(5);
    Txttond.setMaxLength(5);
    Text4.setMaxLength(5);
    TxtVM.setMaxLength(4);
    Text4.setToolTipText(msg::kVisibilityTip);
    Text2.setAlignment(Align::Center);
    Text3.setAlignment(Align::Center);

    Text2.onChange = [this] { Text2_Change(); };
    onEnter(Text2, [this](int k) { Text2_KeyDown(k); });
    Text2.onLostFocus = [this] { Text2_LostFocus(); };

    Text3.onChange = [this] { windSpeed_Change(Text3); };
    Text3.onGotFocus = [this] { Text3_GotFocus(); };
    onEnter(Text3, [this](int k) { Text3_KeyDown(k); });
    Text3.onLostFocus = [this] { Text3_LostFocus(); };

    // The gust keeps its text when entered and is not checked when left.
    TXTGUSTY.onChange = [this] { windSpeed_Change(TXTGUSTY); };
    TXTGUSTY.onGotFocus = [this] { TXTGUSTY.setBackColor(entry::kFocused); };
    onEnter(TXTGUSTY, [this](int k) {
        if (k == keys::Return) Text4.setFocus();
    });
    TXTGUSTY.onLostFocus = [this] { TXTGUSTY.setBackColor(entry::kMetarAtRest); };

    // The loop pointer is captured by value, so each handler keeps its own box after the loop has
    // ended; a capture by reference would dangle.
    for (TextBox* b : {&Text40, &Text39}) {
        b->onChange = [this, b] { windSector_Change(*b); };
        b->onGotFocus = [b] { entry::Arrived(*b); };
        b->onLostFocus = [b] { b->setBackColor(entry::kMetarAtRest); };
    }
    // With the sector boxes unlocked, Enter leads from Text2 through Text40 and Text39 to Text3,
    // then to the gust and Text4. Locked, they are passed over by Text2_KeyDown.
    onEnter(Text40, [this](int k) {
        if (k == keys::Return) Text39.setFocus();
    });
    onEnter(Text39, [this](int k) {
        if (k == keys::Return) Text3.setFocus();
    });

    // These two groups have no check while typing; windGroup_LostFocus judges the whole text at
    // once, with a message of its own for each box.
    Txtmaxwind.onGotFocus = [this] { entry::Arrived(Txtmaxwind); };
    Txttond.onGotFocus = [this] { entry::Arrived(Txttond); };
    onEnter(Txtmaxwind, [this](int k) {
        if (k == keys::Return) Txttond.setFocus();
    });
    onEnter(Txttond, [this](int k) {
        if (k == keys::Return) Text74.setFocus();
    });
    Txtmaxwind.onLostFocus = [this] { windGroup_LostFocus(Txtmaxwind, msg::kCheckMaxWind); };
    Txttond.onLostFocus = [this] { windGroup_LostFocus(Txttond, msg::kCheckGustGroup); };

    Text4.onChange = [this] { visibility_Change(Text4, msg::kEnterVisibility); };
    TxtVM.onChange = [this] { visibility_Change(TxtVM, msg::kCheckMinVisibility); };
    Text4.onGotFocus = [this] { visibility_GotFocus(Text4); };
    TxtVM.onGotFocus = [this] { visibility_GotFocus(TxtVM); };
    // Outside SYNOP, Enter runs Text4, TxtVM, CMbMAX, Text26, CMbMIN and then Text5. In SYNOP both
    // handlers here end in Text5, past the minimum and maximum groups.
    onEnter(Text4, [this](int k) { Text4_KeyDown(k); });
    onEnter(TxtVM, [this](int k) { TxtVM_KeyDown(k); });
    Text4.onLostFocus = [this] { Text4_LostFocus(); };
    TxtVM.onLostFocus = [this] { TxtVM_LostFocus(); };

    Text26.setMaxLength(5);
    Text26.onChange = [this] { Text26_Change(); };
    Text26.onGotFocus = [this] { entry::Arrived(Text26); };
    onEnter(Text26, [this](int k) {
        if (k == keys::Return) CMbMIN.setFocus();
    });
    Text26.onLostFocus = [this] { Text26_LostFocus(); };

    // The vertical visibility is taken as typed.
    Text12.setMaxLength(4);
    Text12.onGotFocus = [this] { entry::Arrived(Text12); };
    onEnter(Text12, [this](int k) {
        if (k != keys::Return) return;
        if (Text12.text().empty())
            Text12.setFocus();
        else
            Text27.setFocus();
    });
    Text12.onLostFocus = [this] { Text12.setBackColor(entry::kAtRest); };

    // Typing and picking share one check and differ only in the flag, which
    // visibilityDirection_Typed heeds for CMbMAX alone.
    for (ComboBox* b : {&CMbMAX, &CMbMIN}) {
        b->onChange = [this, b] { visibilityDirection_Typed(*b, false); };
        b->onClick = [this, b] { visibilityDirection_Typed(*b, true); };
        b->onLostFocus = [this, b] { visibilityDirection_LostFocus(*b); };
    }
    CMbMAX.onGotFocus = [this] { CMbMAX.setBackColor(entry::kFocused); };
    CMbMIN.onGotFocus = [this] { CMbMIN_GotFocus(); };
    onEnter(CMbMAX, [this](int k) {
        if (k == keys::Return) Text26.setFocus();
    });
    onEnter(CMbMIN, [this](int k) {
        if (k == keys::Return) Text5.setFocus();
    });
}

// ---- wind ----

void FrmKashf::Text2_Change() {
    // Apart from an accepted or refused text, the check recognises three beginnings that are
    // completed for the observer. The two calm forms also fill the speed with 00 and jump to the
    // visibility, since there is no speed left to type.
    switch (WindDirectionTypingCheck(Text2.text())) {
        case DirectionTyping::Accept:
            break;
        case DirectionTyping::Refuse:
            Refuse(app(), Text2, msg::kCheckDirection);
            break;
        case DirectionTyping::Calm:
            Text2.setText("CALM");
            Text3.setText("00");
            Text4.setFocus();
            break;
        case DirectionTyping::CalmZero:
            // The trailing blank is part of the value: Text2_KeyDown compares with exactly "000 ",
            // and Text3_GotFocus with exactly "VRB ". Changing either spelling means changing
            // those comparisons too.
            Text2.setText("000 ");
            Text3.setText("00");
            Text4.setFocus();
            break;
        case DirectionTyping::Variable:
            Text2.setText("VRB ");
            Text3.setFocus();
            break;
    }
}

void FrmKashf::Text2_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    // Each step looks at the direction as the step before left it.
    if (Text2.text().empty()) return Text2.setFocus();
    if (words::readReportType(Combo5.text()) == words::ReportType::Synop) Text3.setFocus();
    // The focus move above can run Text2_LostFocus, which may refuse or rewrite the direction, so
    // the text is read again instead of being kept in a local from the start.
    if (Text2.text().empty()) return Text2.setFocus();
    if (Text2.text() == "000 ") Text4.setFocus();
    if (Text2.text().empty()) return Text2.setFocus();
    if (!Text40.locked())
        Text40.setFocus();
    else
        Text3.setFocus();
}

void FrmKashf::Text2_LostFocus() {
    Text2.setBackColor(entry::kAtRest);
    const TextVerdict v = WindDirectionLeave(Text2.text());
    // A refusal returns before the write below, so the verdict's text reaches the box only when
    // the direction was accepted.
    if (v.refused) return Refuse(app(), Text2, msg::kCheckDirection);
    Text2.setText(v.text);
}

// Serves both the mean speed and the gust, so both are held against the same maximum from the
// options window. Above it the observer decides: Yes leaves the figures as typed, No empties the
// box and returns to it.
void FrmKashf::windSpeed_Change(TextBox& box) {
    const double maximum = txt::val(app().form<shell::FrmOption>().txtmax8.text());
    switch (WindSpeedTypingCheck(box.text(), maximum)) {
        case SpeedTyping::Accept:
            break;
        case SpeedTyping::Refuse:
            Refuse(app(), box, msg::kCheckSpeed);
            break;
        case SpeedTyping::AboveStationMaximum:
            if (!Confirmed(app(), msg::kConfirmSpeed)) {
                box.setText("");
                box.setFocus();
            }
            break;
    }
}

// A speed reached before the direction says so; the observer goes on where he went, and the
// presses ask for the direction (messageElementsGiven).
void FrmKashf::Text3_GotFocus() {
    entry::Arrived(Text3);
    const std::string& direction = Text2.text();
    // These two texts are not numbers and would have no meaning in the multiple-of-ten test
    // further down.
    if (direction == "VRB " || direction == "CALM") return;
    if (direction.empty()) return shell::ShowMessage(app(), msg::kEnterDirection);
    // The refusal is aimed at the direction box although the focus has just arrived in the speed
    // box: it is the direction that has to be typed again.
    if (!IsMultipleOfTen(direction)) Refuse(app(), Text2, msg::kCheckDirection);
}

void FrmKashf::Text3_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text3.text().empty()) return Text3.setFocus();
    // Going to the gust first makes the speed's leave check run. If that leaves the speed empty,
    // the focus returns; otherwise a SYNOP goes on to Text4, while the other reports stay at the
    // gust.
    TXTGUSTY.setFocus();
    if (Text3.text().empty()) return Text3.setFocus();
    if (words::readReportType(Combo5.text()) == words::ReportType::Synop) Text4.setFocus();
}

void FrmKashf::Text3_LostFocus() {
    Text3.setBackColor(entry::kAtRest);
    // The verdict takes the direction as well as the speed, so the same figures may be judged
    // differently beside another direction.
    const SpeedLeave v = WindSpeedLeave(Text3.text(), Text2.text());
    if (v.outcome == SpeedLeave::Refuse) return Refuse(app(), Text3, msg::kCheckSpeed);
    // The text is written before the question, so the observer is asked about the value as it will
    // stand. The question is put only for the ConfirmAbove49 outcome; a No empties the box.
    Text3.setText(v.text);
    if (v.outcome == SpeedLeave::ConfirmAbove49 && !shell::ValueConfirmed(Text3, msg::kConfirmSpeedAbove49)) {
        Text3.setText("");
        Text3.setFocus();
    }
}

void FrmKashf::windSector_Change(TextBox& box) {
    switch (WindSectorTypingCheck(box.text())) {
        case DirectionTyping::Refuse:
        // Unlike in Text2_Change, a calm typed as zeros is refused here. The accepted words are
        // completed without touching the speed or moving the focus.
        case DirectionTyping::CalmZero:
            Refuse(app(), box, msg::kCheckDirection);
            break;
        case DirectionTyping::Calm:
            box.setText("CALM");
            break;
        case DirectionTyping::Variable:
            box.setText("VRB ");
            break;
        case DirectionTyping::Accept:
            break;
    }
}

void FrmKashf::windGroup_LostFocus(TextBox& box, const char* message) {
    box.setBackColor(entry::kAtRest);
    const TextVerdict v = WindGroupLeave(box.text());
    if (v.refused) return Refuse(app(), box, message);
    box.setText(v.text);
}

// ---- visibility ----

std::string& FrmKashf::visibilityWritten(TextBox& box) {
    // Boxes are told apart by address, and one that is neither Text4 nor TxtVM gets Text26's
    // memory. A further visibility box needs a memory and a branch of its own.
    if (&box == &Text4) return text4Written_;
    return &box == &TxtVM ? txtVMWritten_ : text26Written_;
}

bool FrmKashf::visibility_Change(TextBox& box, const char* message) {
    std::string& written = visibilityWritten(box);
    // The memory holds what a leave check last wrote, and is dropped at the first difference. With
    // 5000 remembered, deleting a figure to give 500 clears it, so typing 5000 again is judged
    // afresh as the observer's own text.
    if (box.text() != written) written.clear();
    if (VisibilityKeyFilter(box.text())) return true;
    Refuse(app(), box, message);
    return false;
}

void FrmKashf::visibility_GotFocus(TextBox& box) {
    box.setBackColor(entry::kFocused);
    // Only a reminder: the focus stays in the visibility box.
    if (Text3.text().empty()) shell::ShowMessage(app(), msg::kEnterSpeedFirst);
}

void FrmKashf::Text4_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    if (Text4.text().empty())
        Text4.setFocus();
    else if (words::readReportType(Combo5.text()) == words::ReportType::Synop)
        Text5.setFocus();
    else
        TxtVM.setFocus();
}

void FrmKashf::TxtVM_KeyDown(int keyCode) {
    if (keyCode != keys::Return) return;
    CMbMAX.setFocus();
    if (words::readReportType(Combo5.text()) == words::ReportType::Synop) Text5.setFocus();
}

void FrmKashf::writeVisibility(TextBox& box, const std::string& metres) {
    // The memory is set before the box, so a change raised by the write finds the two equal and
    // does not clear it.
    visibilityWritten(box) = metres;
    // Kilometres become more figures than the observer may type.
    entry::WriteWhole(box, metres);
}

// A leave check's outcome written into its box; true when a value stands (the observer
// confirmed an extreme one).
bool FrmKashf::writeVisibilityLeave(TextBox& box, const VisibilityLeave& v, const char* refusal,
                                    const char* question) {
    // Empty returns false without a word, leaving any notice to the caller. Confirm writes the
    // value first and then asks about it; a No empties the box again, so false then means that
    // nothing stands.
    switch (v.outcome) {
        case VisibilityLeave::Empty:
            return false;
        case VisibilityLeave::Refuse:
            Refuse(app(), box, refusal);
            return false;
        case VisibilityLeave::Keep:
            writeVisibility(box, v.text);
            return true;
        case VisibilityLeave::Confirm:
            writeVisibility(box, v.text);
            if (shell::ValueConfirmed(box, question)) return true;
            box.setText("");
            box.setFocus();
            return false;
    }
    return false;
}

void FrmKashf::Text4_LostFocus() {
    Text4.setBackColor(entry::kAtRest);
    // A text already checked and written is passed by, so walking through the box does not repeat
    // the question. The empty case is excluded because a cleared memory equals an empty box, and
    // the request for the visibility would be lost.
    if (!Text4.text().empty() && Text4.text() == text4Written_) return;
    const VisibilityLeave v = PrevailingVisibilityLeave(Text4.text());
    if (v.outcome == VisibilityLeave::Empty) return shell::ShowMessage(app(), msg::kEnterVisibility);
    // Only a value the observer confirmed is put to the five-kilometre step; one kept without a
    // question stays as written. Going through writeVisibility again makes the memory match the
    // stepped text, so the next leave is quiet.
    if (writeVisibilityLeave(Text4, v, msg::kCheckVisibility, msg::kConfirmVisibility) &&
        v.outcome == VisibilityLeave::Confirm)
        writeVisibility(Text4, VisibilityFiveKmStep(Text4.text()));
}

void FrmKashf::TxtVM_LostFocus() {
    TxtVM.setBackColor(entry::kMetarAtRest);
    if (!TxtVM.text().empty() && TxtVM.text() == txtVMWritten_) return;
    // Empty passes silently here, as the minimum visibility may be left out.
    const VisibilityLeave v = MinimumVisibilityLeave(TxtVM.text());
    if (v.outcome == VisibilityLeave::Refuse)
        Refuse(app(), TxtVM, msg::kCheckMinVisibility);
    else if (v.outcome == VisibilityLeave::Keep)
        writeVisibility(TxtVM, v.text);
}

// The maximum visibility follows the direction of the minimum: without one, the first
// figure typed is taken back.
void FrmKashf::Text26_Change() {
    if (!visibility_Change(Text26, msg::kCheckMaxVisibility)) return;
    const int n = txt::len(Text26.text());
    // The direction is looked for at one figure and at five or more; lengths 2 to 4 pass. With
    // CMbMAX empty, typing 8 gives length 1 and is taken back, and the emptied box has length 0,
    // so clearing it does not ask again.
    if ((n != 1 && n < 5) || !CMbMAX.text().empty()) return;
    app().msgBox(msg::kChooseMinVisibilityDirection, mb::OKOnly);
    Text26.setText("");
    CMbMAX.setFocus();
}

void FrmKashf::Text26_LostFocus() {
    Text26.setBackColor(entry::kMetarAtRest);
    if (!Text26.text().empty() && Text26.text() == text26Written_) return;
    const VisibilityLeave v = MaximumVisibilityLeave(Text26.text());
    if (!writeVisibilityLeave(Text26, v, msg::kCheckMaxVisibility, msg::kConfirmMaxVisibility)) return;
    // The comparison comes after the write, so it reads the maximum in its converted form and not
    // as typed.
    if (!ExceedsMinimumVisibility(Text26.text(), TxtVM.text()))
        Refuse(app(), Text26, msg::kCheckMaxVisibility);
}

// ---- directions of the minimum and maximum visibility ----

// A direction typed or picked must start with a compass letter and needs its visibility;
// a pick of the minimum's direction may go with the minimum visibility alone.
void FrmKashf::visibilityDirection_Typed(ComboBox& box, bool picked) {
    // The handler empties the box itself on a refusal, so an empty text has to pass without a
    // message.
    if (box.text().empty()) return;
    if (!StartsWithCompassLetter(box.text())) {
        app().msgBox(msg::kCheckVisibilityDirection, mb::OKOnly);
        box.setText("");
        box.setFocus();
    }
    // CMbMAX holds the direction of the minimum visibility and CMbMIN that of the maximum, the
    // reverse of what the names suggest. The first is tied to Text4, the second to Text26.
    const bool minimumsDirection = &box == &CMbMAX;
    TextBox& visibility = minimumsDirection ? Text4 : Text26;
    bool missing = visibility.text().empty();
    // With Text4 empty and 0800 in TxtVM, a direction picked from the list is accepted, while the
    // same one typed is taken back and the focus goes to Text4.
    if (minimumsDirection && picked) missing = missing && TxtVM.text().empty();
    if (!missing) return;
    app().msgBox(msg::kEnterVisibilityForDirection, mb::OKOnly);
    box.setText("");
    visibility.setFocus();
}

void FrmKashf::visibilityDirection_LostFocus(ComboBox& box) {
    box.setBackColor(entry::kMetarAtRest);
    // No value means the direction was refused; otherwise the box takes the text the check
    // returns, which may differ from the one typed.
    const std::optional<std::string> direction = VisibilityDirectionLeave(box.text());
    if (direction) return box.setText(*direction);
    app().msgBox(msg::kCheckVisibilityDirection, mb::OKOnly);
    box.setText("");
    box.setFocus();
}

// The maximum visibility a minimum calls for is asked for; the observer goes on (no message sends
// it, and it is stored as typed).
void FrmKashf::CMbMIN_GotFocus() {
    CMbMIN.setBackColor(entry::kFocused);
    if (TxtVM.text().empty() || !Text26.text().empty()) return;
    shell::ShowMessage(app(), msg::kEnterMaxVisibility);
}

// ---- what every message codes ----

bool FrmKashf::messageElementsGiven(ComposerInputs& in) {
    // The header is asked for first, and each later gap ends the call too, so one press asks for
    // one thing at a time.
    if (!headerGiven()) return false;
    struct Needed {
        TextBox FrmKashf::*box;
        std::string_view request;
    };
    // The order of the rows is the order in which gaps are asked for. Pointers to members let one
    // constant table serve whichever window the call is made on.
    static constexpr Needed kNeeded[] = {
        {&FrmKashf::Text2, msg::kEnterDirection},
        {&FrmKashf::Text3, msg::kEnterSpeedFirst},
        {&FrmKashf::Text4, msg::kEnterVisibility},
        {&FrmKashf::Text5, messages::temperature::kEnterTotalCloud},
        {&FrmKashf::Text12, messages::temperature::kEnterVerticalVisibility}};
    // A 12-hour station's sky obscured is coded by its vertical visibility.
    const bool obscured = twelveHourStation() && in.text(Text5) == "9";
    for (const Needed& n : kNeeded) {
        TextBox& box = this->*n.box;
        // Text12 counts only under an obscured sky. At a 12-hour station, 9 in Text5 with Text12
        // empty stops here; with 4 in Text5 the row is skipped.
        if (!in.text(box).empty() || (n.box == &FrmKashf::Text12 && !obscured)) continue;
        // Under a 12-hour station's night panels the box is out of reach.
        if (refusedUnderNightPanels(box)) return false;
        box.setFocus();
        shell::ShowMessage(app(), std::string(n.request));
        return false;
    }
    return true;
}

}  // namespace observation
