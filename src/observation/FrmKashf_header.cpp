// The entry window: frame, report types, UTC hour and the header gate.
#include <initializer_list>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "observation/HeaderRules.h"
#include "observation/PressureChecks.h"
#include "observation/messages_header.h"
#include "pickers/FrmIRIX.h"
#include "platform/RuntimeError.h"
#include "platform/forms/Layout.h"
#include "platform/text/Text.h"
#include "shell/Colors.h"
#include "shell/FrmCode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "words/ReportType.h"

namespace observation {

namespace txt = platform::text;

namespace {
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kHoverGreen = rgb(128, 255, 128);
constexpr Color kLightGrey = rgb(224, 224, 224);
constexpr Color kGrey = rgb(192, 192, 192);
constexpr Color kLightOrange = rgb(255, 192, 128);
// The platform's system colours of a window's background and text.
constexpr Color kSystemWindow = colors::White;
constexpr Color kSystemWindowText = colors::WindowText;

std::string stationType(App& app) { return app.form<shell::FrmOption>().Combo1.text(); }
}  // namespace

void FrmKashf::wireHeader() {
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onMouseMove = [this](int, int, float, float) { Form_MouseMove(); };
    Command1.onClick = [this] { Command1_Click(); };
    Command1.onMouseMove = [this](int, int, float, float) { Command1_MouseMove(); };
    Command5.onClick = [this] { Command5_Click(); };
    Command5.onMouseMove = [this](int, int, float, float) { Command5_MouseMove(); };
    Command12.onClick = [this] { Command12_Click(); };
    Combo5.onChange = [this] { Combo5_Change(); };
    Combo5.onClick = [this] { Combo5_Click(); };
    Text1.onChange = [this] { Text1_Change(); };
    Text1.onGotFocus = [this] { Text1_GotFocus(); };
    Text1.onKeyDown = [this](int& k, int s) { Text1_KeyDown(k, s); };
    Text1.onLostFocus = [this] { Text1_LostFocus(); };
    Text2.onGotFocus = [this] { Text2_GotFocus(); };
    Text48.onGotFocus = [this] { Text48.setBackColor(kGreen); };
    Text48.onLostFocus = [this] { Text48.setBackColor(colors::White); };
    Text48.onClick = [this] { Text48_Click(); };
    Image3.setToolTipText(msg::kGroundTip);
    wireDate();
    wirePickers();
}

// The refusal of a box: the message, the box emptied and focused, the dialog modeless.
void FrmKashf::refuse(TextBox& box, const std::string& message) {
    app().form<shell::FrmERR>().Label1.setCaption(message);
    box.setText("");
    box.setFocus();
    app().form<shell::FrmERR>().show();
}

// The header gate's refusal: what was typed stays in the box, selected, so that the observer
// sees what is refused and the figures he types once he has read the notice replace it.
// Figures typed on the notice itself were typed ahead: it takes them for no box.
void FrmKashf::refuseKeepingText(TextBox& box, const std::string& message, const std::string& figure) {
    auto& err = app().form<shell::FrmERR>();
    err.Label1.setCaption(message);
    if (!figure.empty()) err.showFigure(figure);
    box.setFocus();
    box.selectAll();
    err.show();
}

// ---------------------------------------------------------------- load and activation

void FrmKashf::Form_Load() {
    // The humidity mode lasts for one observation: the message dialog and the pickers
    // leave it alone, a new observation starts without it.
    members(app()).VAR_INVERS = 0;
    shell::ApplyBackColor(app());

    // Placed where a window of the main window's size is centred on the screen.
    auto& main = app().form<shell::FrmMain>();
    TxtResolution.setText(main.TxtResolution.text());
    const std::string r = TxtResolution.text();
    const auto blank = r.find(' ');
    if (blank != std::string::npos) {
        const auto w = txt::toNumber(r.substr(0, blank));
        const auto h = txt::toNumber(txt::mid(r, static_cast<int>(blank) + 4));
        if (w && h)
            move(static_cast<int>((*w * 15 - main.width()) / 2),
                 static_cast<int>((*h * 15 - main.height()) / 2));
    }

    Frameh5.setVisible(txt::val(app().form<shell::FrmOption>().txtPnegar.text()) == 1);
    writeTodayIntoDates();
    Text1.setText("");
}

// Today's date into the Gregorian boxes, converted into the solar ones.
void FrmKashf::writeTodayIntoDates() {
    const DateTime now = app().now();
    TXTYEARmi.setText(std::to_string(now.year));
    TXTMONTHMI.setText(txt::padLeft(std::to_string(now.month), 2));
    TXTDAYmi.setText(txt::padLeft(std::to_string(now.day), 2));
    applyGregorianStep();
}

void FrmKashf::Form_Activate() {
    try {
        auto& opt = app().form<shell::FrmOption>();
        Text44.setText(opt.Text1.text() + "  " + opt.TXTCOD.text() + "  " + opt.NUMCOD.text());
        // A date typed by the observer or rolled by a composer is never replaced: the
        // clock's date comes only into empty boxes.
        if (TXTYEARmi.text().empty() && TXTMONTHMI.text().empty() && TXTDAYmi.text().empty())
            writeTodayIntoDates();
    } catch (const std::exception& e) {
        shell::ShowMessage(app(), e.what());
    }
}

void FrmKashf::Form_MouseMove() {
    Image12.setVisible(true);
    Image13.setVisible(false);
    for (CommandButton* b : {&Cmdsynop, &Command8, &Command4, &Command5, &cmdsynop1218, &ZAKHIREH})
        b->setBackColor(kLightGrey);
    Shape2.setFillColor(kGrey);
}

void FrmKashf::Command1_Click() {
    // The readings typed again from the dry bulb, the wet bulb read.
    leaveHumidityMode();
    for (TextBox* b : {&Text27, &Text28, &Text13}) b->setLocked(false);
    for (TextBox* b : {&Text27, &Text28, &Text13, &Text14, &Text41}) b->setText("");
    Text27.setFocus();
}

void FrmKashf::Command1_MouseMove() { Shape2.setFillColor(kGreen); }

void FrmKashf::Command5_Click() { app().form<shell::FrmCode>().show(); }

void FrmKashf::Command5_MouseMove() {
    for (CommandButton* b : {&Cmdsynop, &Command8, &ZAKHIREH, &Command4, &cmdsynop1218})
        b->setBackColor(kLightGrey);
    Command5.setBackColor(kHoverGreen);
}

void FrmKashf::Command12_Click() { setWindowState(WindowState::Minimized); }

// ---------------------------------------------------------------- report type

void FrmKashf::Combo5_Change() {
    try {
        if (words::readReportType(Combo5.text()) == ReportType::None) Combo5.setText("");
        Combo5.setFocus();
    } catch (const std::exception&) {
        shell::ShowMessage(app(), msg::kRestartComputer);
    }
}

// Sets the rows of the mode table for one report type; the covers only when asked.
void FrmKashf::applyMode(std::string_view reportType, bool covers) {
    const Mode mode = modeOf(reportType);
    if (mode == Mode::None) return;
    const int column = static_cast<int>(mode);
    auto& code = app().form<shell::FrmCode>();
    for (const ModeRow& row : modeTable()) {
        if (row.covers != covers) continue;
        const char v = row.value[column];
        if (v == '-') continue;
        for (std::string_view name : row.controls) {
            const bool inStore = name.starts_with("FrmCode.");
            Control* c =
                inStore ? code.findControl(std::string(name.substr(8))) : findControl(std::string(name));
            if (!c) throw platform::RuntimeError("Control not found: " + std::string(name));
            switch (row.prop) {
                case ModeProp::Visible:
                    c->setVisible(v == '1');
                    break;
                case ModeProp::Enabled:
                    c->setEnabled(v == '1');
                    break;
                case ModeProp::Locked:
                    dynamic_cast<TextControl&>(*c).setLocked(v == '1');
                    break;
                case ModeProp::TextColour:
                    c->setForeColor(v == 'T' ? kSystemWindowText : kSystemWindow);
                    break;
            }
        }
    }
}

void FrmKashf::Combo5_Click() {
    // A run-time error is reported; the window, its boxes and the pending report stay.
    try {
        const std::string type = Combo5.text();
        const ReportType reportType = words::readReportType(type);
        const Mode mode = modeOf(type);
        // A minute time belongs to the types that carry one; left from an earlier choice it
        // would be stored with a full-hour report.
        if (mode == Mode::Synop || mode == Mode::SynMet || reportType == ReportType::Metar) txt1.setText("");
        applyMode(type, false);
        if (mode == Mode::Synop || mode == Mode::SynMet) app().form<pickers::FrmIRIX>().showModal();
        if (mode == Mode::Metar) Text1.setFocus();
        if (mode == Mode::Speci) txt1.setFocus();
        applyMode(type, true);

        if (reportType == ReportType::Metar30) {
            txt1.setVisible(true);
            txt1.setFocus();
            Text1.setVisible(false);
        }
        const bool metarFamily = words::isMetarFamily(reportType);
        for (Control* c : std::initializer_list<Control*>{&Frame16, &Label42, &txtmin, &TXT_QNT, &Lab_QNT})
            c->setVisible(!metarFamily);
        platform::forms::layout::showGroup({&LabNLC, &Txt_NLC, &Cmb_NLC}, reportType != ReportType::Synop);
        reapplyCovers();
    } catch (const std::exception&) {
        shell::ShowMessage(app(), msg::kRestartComputer);
    }
}

// ---------------------------------------------------------------- UTC hour

void FrmKashf::Text1_Change() {
    std::string h = Text1.text();
    switch (checkHourText(h)) {
        case HourCheck::Empty:
            break;
        case HourCheck::Refuse:
            refuse(Text1, msg::kCheckTime);
            break;
        case HourCheck::Rewrite24:
            Text1.setText("00");
            h = Text1.text();
            if (checkHourText(h) == HourCheck::Accept) dispatchHour(h);
            break;
        case HourCheck::Accept:
            dispatchHour(h);
            break;
    }
    if (Text1.text() != "15") FraTmaxS.setVisible(false);
}

// What an accepted hour shows: covers, record key, 9GGgg, the hour's frames and boxes.
void FrmKashf::dispatchHour(const std::string& h) {
    const HourLayout l = hourLayout(h, stationType(app()));
    auto& code = app().form<shell::FrmCode>();
    // An earlier hour's panels come off first: "03" is typed through the night hour "0",
    // and what this hour shows must not be undone by what the panels remembered of that one.
    applyTwelveHourCovers(false);

    for (Frame* f : {&Frameh1, &Frameh2, &Frameh3, &Frameh4}) f->setVisible(l.reducedPanels);
    cmdsynop1218.setVisible(l.reducedPanels);
    Cmdsynop.setVisible(!l.reducedPanels);

    TXTYYMMDDTT.setText(recordKey(TXTYEARmi.text(), TXTMONTHMI.text(), TXTDAYmi.text(), Text1.text()));
    code.Text87.setText(group9GGgg(h));

    if (l.h850Locked)
        Text24.setLocked(true);
    else
        Text24.setEnabled(true);
    Text51.setVisible(l.total);
    Label97.setVisible(l.total);
    // A click into the frame must find the station's box: the save reads only that one.
    showPrecipitationBox();
    Text53.setVisible(l.rain0606);
    Label45.setVisible(l.rain0606);
    txtpast6.setVisible(l.past6);
    Label13.setVisible(l.past6);
    Frame15.setVisible(l.extremes);
    Frame8.setVisible(l.evaporationGround);
    Frame9.setVisible(l.evaporationGround);
    Frame10.setVisible(l.radiation);
    Frame5.setVisible(l.soil);
    code.Frame12.setVisible(l.soil);
    if (l.soil) {
        Label33.setCaption(h);
        code.Labutc.setCaption(h);
    }

    Frame6.setVisible(l.rainFrame);
    if (l.rainPeriod) Labrain.setCaption(*l.rainPeriod);
    if (l.maxHighlight != Keep::Kept)
        Text60.setBackColor(l.maxHighlight == Keep::On ? kLightOrange : kSystemWindow);
    if (l.minHighlight != Keep::Kept)
        Text59.setBackColor(l.minHighlight == Keep::On ? kLightOrange : kSystemWindow);
    if (l.sunshine != Keep::Kept) {
        Txttimesun.setVisible(l.sunshine == Keep::On);
        Label109.setVisible(l.sunshine == Keep::On);
    }
    for (Control* c : std::initializer_list<Control*>{&Txttond, &Label98, &Txtmaxwind, &Label96})
        c->setVisible(l.gustRow);

    applyTwelveHourCovers(l.reducedPanels);
}

// The 12-hour panels hide the boxes they lie over: here by hiding those boxes while a
// panel is up, and giving each back the visibility it was last meant to have. A caption
// goes with its boxes when all of them are covered; the caption row over the dry bulb stays.
void FrmKashf::applyTwelveHourCovers(bool on) {
    if (!on) {
        for (auto& [c, wasVisible] : covered_) c->setVisible(wasVisible);
        covered_.clear();
        return;
    }
    if (covered_.empty()) {
        for (Control* c : std::initializer_list<Control*>{
                 &Frame1, &Frame2,  &Frame3,  &Frame6,  &Frame15, &TXTGUSTY, &Text4,   &TxtVM,  &CMbMAX,
                 &Text26, &CMbMIN,  &Frame17, &Frame12, &Text28,  &Text13,   &Text14,  &Text41, &Text38,
                 &Text25, &Text2,   &Text40,  &Text39,  &Text3,   &Text5,    &Text12,  &txtt12, &Label2,
                 &Label3, &Label44, &Label47, &Label4,  &Label91, &Label46,  &Label92, &Label7, &Label17})
            covered_.emplace_back(c, c->visible());
    } else {
        // Whatever was shown or hidden meanwhile is what the box gets back.
        for (auto& [c, wasVisible] : covered_)
            if (c->visible()) wasVisible = true;
    }
    for (auto& [c, wasVisible] : covered_) c->setVisible(false);
}

void FrmKashf::reapplyCovers() {
    if (!covered_.empty()) applyTwelveHourCovers(true);
}

void FrmKashf::Text1_GotFocus() {
    Text1.setBackColor(kGreen);
    Text2.setBackColor(colors::White);
    if (Combo5.text().empty()) {
        app().form<shell::FrmERR>().Label1.setCaption(msg::kChooseReportType);
        Combo5.setFocus();
        app().form<shell::FrmERR>().show();
    }
    if (words::carriesSynop(words::readReportType(Combo5.text())) && Text48.text().empty()) {
        app().form<shell::FrmERR>().Label1.setCaption(msg::kEnterIrix);
        Combo5.setFocus();
        app().form<shell::FrmERR>().show();
    }
}

void FrmKashf::Text1_KeyDown(int& keyCode, int) {
    const std::string type = stationType(app());
    if (type.empty() || Text1.text().empty()) return;
    if (keyCode != keys::Return) return;
    if (isReducedHour(Text1.text(), type))
        Text27.setFocus();
    else
        Text2.setFocus();
}

void FrmKashf::Text1_LostFocus() {
    // Only the hours it names: an empty box changes no report type.
    if (words::readReportType(Combo5.text()) == ReportType::SynMet &&
        isReducedHourText(Text1.text(), stationType(app()))) {
        Combo5.setText(std::string(words::reportTypeText(ReportType::Synop)));
        Command4.setEnabled(false);
        Text27.setFocus();
    }
    Text1.setBackColor(colors::White);
}

// ---------------------------------------------------------------- header gate

void FrmKashf::Text48_Click() { app().form<pickers::FrmIRIX>().showModal(); }

void FrmKashf::Text2_GotFocus() {
    try {
        const ReportType type = words::readReportType(Combo5.text());
        const int hour = hourValue(Text1.text());
        if (txt::left(Text48.text(), 1) == "4" && (hour == 0 || hour == 6 || hour == 12 || hour == 18)) {
            app().msgBox(msg::kIrNotAccepted);
            auto& irix = app().form<pickers::FrmIRIX>();
            irix.TXTIR.setText("");
            irix.showModal();
            return gateAfterIndicators();
        }
        Text2.setBackColor(kGreen);

        // An hour or minute time not typed yet is asked for, and the observer goes on: the presses
        // ask for it in its box (headerGiven, and the METAR's and SPECI's minute time). One typed
        // is held here: it goes into every group and record of the report.
        if (words::carriesSynop(type) || type == ReportType::Metar) {
            if (Text1.text().empty()) return shell::ShowMessage(app(), msg::kEnterTime);
            const bool synoptic = hourValue(Text1.text()) % 3 == 0;
            if (synoptic != words::carriesSynop(type)) return refuseKeepingText(Text1, msg::kCheckTimeOrType);
        }
        if ((type == ReportType::Metar30 || type == ReportType::Speci) && txt1.text().empty())
            return shell::ShowMessage(app(), msg::kEnterTime);

        if (!words::isMetarFamily(type)) {
            const ExpectedHour e =
                expectedSynopticHour(shell::lastSynopticHourCopy(app().form<shell::FrmMain>()).text());
            if (hourValue(Text1.text()) != e.value)
                return refuseKeepingText(Text1, msg::kEnterWeatherOfHour, e.shown);
        }
        if (txt::len(Text1.text()) == 1) Text1.setText("0" + Text1.text());

        const int h = hourValue(Text1.text());
        if (!words::isMetarFamily(type) && (h == 3 || h == 9 || h == 15 || h == 21)) {
            // The indicator window closed without a choice leaves no iR to look at.
            const std::string irText = txt::left(Text48.text(), 1);
            if (!txt::isNumeric(irText)) return refuseKeepingText(Text48, msg::kEnterIrix);
            const double ir = txt::cdbl(irText);
            if (ir == 1 || ir == 3) {
                // Told before the window opens, so that the observer knows what he chooses for;
                // the hour he typed stays.
                app().msgBox(msg::kCheckIrWithTime);
                Text48.setText("");
                app().form<pickers::FrmIRIX>().showModal();
                if (auto* irix = app().peek<pickers::FrmIRIX>()) {
                    irix->TXTIR.setText("");
                    irix->TXTIX.setText("");
                }
                return gateAfterIndicators();
            }
        }
    } catch (const std::exception& e) {
        shell::ShowMessage(app(), e.what());
    }
}

// The indicator window has closed and put the focus into the hour box: the gate goes on
// with the hour typed there and the indicators just chosen, as the wind box takes the focus.
void FrmKashf::gateAfterIndicators() { Text2.setFocus(); }

bool FrmKashf::headerGiven() {
    const ReportType type = words::readReportType(Combo5.text());
    if ((!words::carriesSynop(type) && type != ReportType::Metar) || !Text1.text().empty()) return true;
    // In the words the METAR's composer has for an hour it cannot read.
    refuseKeepingText(Text1, msg::kCheckTime);
    return false;
}

}  // namespace observation
