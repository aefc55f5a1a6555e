// The station settings window's commands: loading, browsing, search, new, save, edit,
// UpDate, close, and the small reactions of the window.
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "formulas/PressureHumidity.h"
#include "platform/ScopeGuard.h"
#include "platform/files/Files.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "shell/DisplayMode.h"
#include "shell/FrmERR.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/FrmSelectStation.h"
#include "shell/messages.h"

namespace shell {

namespace txt = platform::text;
using platform::db::Criterion;

namespace {
constexpr Color kWindowBackground = colors::White;
constexpr int kLongestStationName = 50 - 2 - 4 - 2 - 5;

// The screen size text "W * H": W before the first blank, H from the third character
// after that blank.
void screenSize(const std::string& resolution, double& width, double& height) {
    const auto blank = resolution.find(' ');
    width = txt::val(resolution.substr(0, blank));
    height = blank == std::string::npos || blank + 3 > resolution.size()
                 ? 0
                 : txt::val(resolution.substr(blank + 3));
}
}  // namespace

void FrmOption::Form_Load() {
    // The formulas read these from the first computation on.
    app().module<formulas::PhysicalConstants>() = formulas::PhysicalConstants{};

    FrmMain& main = app().form<FrmMain>();
    TxtResolution.setText(main.TxtResolution.text());
    double w = 0, h = 0;
    screenSize(TxtResolution.text(), w, h);
    // Where the main window's corner lies when it is centred on the screen.
    const float left = static_cast<float>((w * 12000 / 800 - main.width()) / 2);
    const float top = static_cast<float>((h * 12000 / 800 - main.height()) / 2);
    move(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)));

    station.setDatabaseName(main.storedDatabase(main.txtpathnamebank2.text()));
}

void FrmOption::Form_Unload(int&) {
    // The main window stores the pointer the mouse-over wrote and reads it back.
    try {
        app().form<FrmMain>().ID.refresh();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::Form_MouseMove() {
    for (Label* l : commandLabels())
        if (l != &Closee) l->setBackColor(kWindowBackground);
    Closee.setBackColor(colors::Green);
    // The station shown becomes the current station.
    app().form<FrmMain>().Text1.setText(Text21.text());
    {
        showingStoredPair_ = true;
        platform::ScopeExit shown([this] { showingStoredPair_ = false; });
        if (txtPsang.text() == "1") OptPsang.setValue(true);
        if (txtPnegar.text() == "1") OptPnegar.setValue(true);
    }
    Frame4.setVisible(false);
}

void FrmOption::commandLabel_MouseMove(Label& lit) {
    for (Label* l : commandLabels()) l->setBackColor(l == &lit ? colors::Green : kWindowBackground);
}

void FrmOption::Image1_MouseMove() {
    for (Label* l : commandLabels())
        if (l != &Closee) l->setBackColor(kWindowBackground);
}

void FrmOption::Label45_Click() { Frame4.setVisible(!Frame4.visible()); }

void FrmOption::firstt_Click() {
    if (!acceptableStation(true)) return;
    try {
        station.recordset().moveFirst();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::LASTt_Click() {
    if (!acceptableStation(true)) return;
    try {
        station.recordset().moveLast();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::nextt_Click() {
    if (!acceptableStation(true)) return;
    try {
        auto& rs = station.recordset();
        const auto mark = rs.bookmark();
        rs.moveNext();
        if (rs.eof()) {
            app().msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kMessageTitle));
            rs.moveTo(mark);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::back_Click() {
    if (!acceptableStation(true)) return;
    try {
        auto& rs = station.recordset();
        const auto mark = rs.bookmark();
        rs.movePrevious();
        if (rs.bof()) {
            app().msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kMessageTitle));
            rs.moveTo(mark);
        }
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::search_Click() {
    Frame4.setVisible(false);
    if (!acceptableStation(true)) return;
    const std::string name = app().form<FrmSelectStation>().getstring();
    if (name.empty()) return;
    // The pointer comes back whatever happens in between.
    struct PointerBack {
        App& app;
        ~PointerBack() { app.setMousePointer(pointer::Default); }
    } pointerBack{app()};
    app().setMousePointer(pointer::Hourglass);
    auto& rs = station.recordset();
    const auto mark = rs.bookmark();
    // The name is a parameter of the query: an apostrophe in it is just a letter.
    rs.findFirst(Criterion::contains("Sname", name));
    if (rs.noMatch()) {
        app().msgBox(msg::kSearchNoRecord, mb::Exclamation, std::string(msg::kSearchNotFoundTitle));
        rs.moveTo(mark);
    }
}

void FrmOption::nnew_Click() {
    if (!acceptableStation(true)) return;
    try {
        EDITT.setEnabled(false);
        UPDATE.setEnabled(false);
        Frame4.setVisible(false);
        station.recordset().addNew();
        holdingUnstored_ = true;
        Text1.setFocus();
        for (Label* l : {&Closee, &search, &back, &nextt, &firstt, &LASTt, &nnew}) l->setEnabled(false);
        savee.setEnabled(true);
        Frame1.setEnabled(true);
        Frame3.setEnabled(true);
        for (Control* c : recordBoxes()) setLocked(*c, false);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::savee_Click() {
    if (!acceptableStation()) return;
    try {
        EDITT.setEnabled(true);
        UPDATE.setEnabled(true);
        Frame4.setVisible(false);
        // Moving away from the new row stores it; it is the last row.
        station.recordset().moveLast();
        holdingUnstored_ = false;
        for (Label* l : {&Closee, &search, &back, &nextt, &firstt, &LASTt, &nnew}) l->setEnabled(true);
        savee.setEnabled(false);
        Frame1.setEnabled(false);
        Frame3.setEnabled(false);
        for (Control* c : recordBoxes()) setLocked(*c, true);
    } catch (const std::exception& e) {
        showError(e);
    }
}

void FrmOption::EDITT_Click() {
    holdingUnstored_ = true;
    Label45.setEnabled(false);
    EDITT.setEnabled(false);
    Frame4.setVisible(false);
    Frame1.setEnabled(true);
    Frame3.setEnabled(true);
    for (TextControl* t : std::initializer_list<TextControl*>{
             &txttabesh, &txtci, &Text2, &Text3, &txtq1, &txtq2, &Txth, &NUMCOD, &TXTCOD, &Combo1, &Combo2})
        t->setLocked(false);
}

void FrmOption::UPDATE_Click() {
    if (!acceptableStation()) return;
    for (TextBox* o : {&Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12})
        if (txt::trim(o->text()).empty()) o->setText(msg::kOnDutyObserver);
    // The record is written before anybody is told it was.
    try {
        station.updateRecord();
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    ShowMessage(app(), msg::kChangesRecorded, true);
    unload();
    EndProgram(app());
}

std::vector<std::pair<TextBox*, std::string>> FrmOption::numberBoxes() {
    std::vector<std::pair<TextBox*, std::string>> boxes = {
        {&txtq1, msg::kLatitudeDegrees},  {&txtq2, msg::kLatitudeMinutes},
        {&Text3, msg::kLongitudeDegrees}, {&Text2, msg::kLongitudeMinutes},
        {&Txth, msg::kStationHeight},     {&txthmin, msg::kHighestObstacle},
        {&txtci, msg::kBarometerError},   {&txttabesh, msg::kRadiationCoefficient}};
    // The limits the station keeps (the disabled boxes of rain, wind and evaporation are never stored).
    for (int k = 1; k <= 9; ++k) {
        const auto e = static_cast<words::Element>(k);
        const std::string element = msg::kLimitElements[k - 1];
        const std::pair<TextBox*, const char*> row[] = {{&absoluteMinimumBox(e), msg::kAbsoluteMinimum},
                                                        {&minimumBox(e), msg::kMinimum},
                                                        {&maximumBox(e), msg::kMaximum},
                                                        {&absoluteMaximumBox(e), msg::kAbsoluteMaximum}};
        for (auto [box, column] : row)
            if (box->enabled()) boxes.emplace_back(box, std::string(column) + " " + element);
    }
    return boxes;
}

namespace {
// Most characters the report keeps of an observer's name.
int observerNameWidth() {
    for (const records::KashfField& f : records::kKashfFields)
        if (f.name == "OBSERVERNAME") return f.width;
    throw std::logic_error("no observer field in the report");
}
}  // namespace

std::string FrmOption::stationRefusal() {
    // Damaged, not open or without the station's record: none of its settings can be trusted.
    auto& rs = station.recordset();
    // Its settings were read at the open: the file is checked again when it changed since.
    if (station.isOpen() && !rs.damaged() && rs.hasCurrent() &&
        platform::db::soundNow(station.databaseName()))
        return "";
    const std::string file = stationFile();
    // A part the disk does not read: the disk's, told as every door tells it.
    if (platform::db::heldUnreadable(file))
        return platform::db::failingPageNotice(file, platform::db::msg::ReportFate::NotStored);
    return msg::stationUnreadable(file);
}

std::string FrmOption::stationFile() {
    // Without the pointer to it, the file to restore is the pointer's.
    FrmMain& main = app().form<FrmMain>();
    return platform::files::resolvePath(
        txt::trim(main.txtpathnamebank2.text()).empty() ? main.ID.databaseName() : station.databaseName());
}

bool FrmOption::stationUnreadByDisk() {
    try {
        return platform::db::heldUnreadable(stationFile());
    } catch (const std::exception&) {
        return false;
    }
}

bool FrmOption::acceptableStation(bool editedOnly) {
    auto all = [](const std::string& s, int n, auto isOk) {
        if (s.size() != static_cast<std::size_t>(n)) return false;
        for (char c : s)
            if (!isOk(static_cast<unsigned char>(c))) return false;
        return true;
    };
    auto checked = [editedOnly](const TextBox& b) { return !editedOnly || b.dataChanged(); };
    std::string refusal;
    TextControl* box = nullptr;
    // The station line is 50 characters: the name, two blanks, 4 letters, two blanks, 5 digits.
    if (checked(Text1) && txt::len(Text1.text()) > kLongestStationName) {
        refusal = msg::kStationNameTooLong;
        box = &Text1;
    } else if (checked(TXTCOD) &&
               !all(TXTCOD.text(), 4, [](unsigned char c) { return std::isalpha(c) != 0; })) {
        refusal = msg::kBadLocationIndicator;
        box = &TXTCOD;
    } else if (checked(NUMCOD) &&
               !all(NUMCOD.text(), 5, [](unsigned char c) { return std::isdigit(c) != 0; })) {
        refusal = msg::kBadWmoIndex;
        box = &NUMCOD;
    }
    // Letters in a limit or the height would be read as another number (or none) by every
    // check after. An empty box stays allowed, as it always was.
    for (auto& [b, name] : numberBoxes()) {
        if (box) break;
        if (checked(*b) && !txt::trim(b->text()).empty() && !txt::toNumber(b->text())) {
            refusal = msg::kValueOf + name + msg::kMustBeNumber;
            box = b;
        }
    }
    // A longer name would be refused only when a report is saved, under the field's name.
    const int widest = observerNameWidth();
    for (TextBox* o : {&Text5, &Text9, &Text6, &Text10, &Text7, &Text11, &Text8, &Text12}) {
        if (box) break;
        if (checked(*o) && txt::len(o->text()) > widest) {
            refusal = msg::kObserverNameTooLong;
            refusal.replace(refusal.find("<n>"), 3, std::to_string(widest));
            box = o;
        }
    }
    if (!box) return true;
    ShowMessage(app(), refusal, true);
    if (box->canFocus()) box->setFocus();
    return false;
}

void FrmOption::Closee_Click() {
    Frame4.setVisible(false);
    if (!acceptableStation(true)) return;
    unload();
}

void FrmOption::OptPsang_Click() {
    if (showingStoredPair_) return;
    txtPsang.setText("1");
    txtPnegar.setText("0");
}

void FrmOption::OptPnegar_Click() {
    if (showingStoredPair_) return;
    txtPnegar.setText("1");
    txtPsang.setText("0");
}

void FrmOption::txttabesh_DblClick() {
    Text21.setVisible(true);
    Label30.setVisible(true);
}

void FrmOption::Timer1_Timer() {
    Text21.setVisible(false);
    Label30.setVisible(false);
}

void FrmOption::chain_KeyDown(TextBox& box, int& keyCode) {
    if (keyCode != keys::Return) return;
    const auto chain = enterChain();
    std::size_t at = 0;
    while (at < chain.size() && chain[at] != &box) ++at;
    if (at == chain.size()) return;
    // A box that cannot take the focus now (its frame disabled) is passed over.
    for (std::size_t step = 1; step < chain.size(); ++step) {
        TextBox* next = chain[(at + step) % chain.size()];
        if (next->canFocus()) {
            next->setFocus();
            return;
        }
    }
}

}  // namespace shell
