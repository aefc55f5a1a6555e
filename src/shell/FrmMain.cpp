#include "shell/FrmMain.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "archive/FrmDisplayKashf.h"
#include "observation/FrmKashf.h"
#include "pasthours/FrmWP.h"
#include "platform/RuntimeError.h"
#include "platform/db/RecordSource.h"
#include "platform/files/Files.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Notices.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "shell/Colors.h"
#include "shell/DisplayMode.h"
#include "shell/FrmERR.h"
#include "shell/FrmEntezar.h"
#include "shell/FrmHelp.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "shell/frmAbout.h"
#include "shell/messages.h"
#include "shell/messages_titles.h"

namespace shell {

namespace txt = platform::text;
using namespace platform::forms::layout;

namespace {
constexpr Color kHoverGreen = rgb(0, 255, 0);       // &H0000FF00
constexpr Color kRestingGrey = rgb(192, 192, 192);  // &H00C0C0C0
constexpr Color kPathHover = 0x0080C0FF;            // &H0080C0FF
constexpr Color kPathResting = rgb(255, 255, 255);  // &H00FFFFFF
constexpr Color kBlinkRed = 255;                    // &H000000FF
constexpr Color kDarkBlue = 0x00400000;             // &H00400000
// Top of the first row of controls: one printed line of the window's font lies above it.
constexpr int kTopRow = 330;

constexpr const char* kProvinces[] = {"ARDABIL",
                                      "AZAR BAYJAN_GHARBI",
                                      "AZAR BAYJAN_SHARGHI",
                                      "BUSHEHR",
                                      "CHAHAR MAHAL O BAKHTIARI",
                                      "DURMEL",
                                      "FARS",
                                      "GOLESTAN",
                                      "HAMADAN",
                                      "HORMOZGAN",
                                      "ILAM",
                                      "ISFAHAN",
                                      "KERMAN",
                                      "KERMANSHAH",
                                      "KHORASAN JONUBI",
                                      "KHORASAN RAZAVI",
                                      "KHORASAN SHOMALI",
                                      "KHOZESTAN",
                                      "KOHKILUYEH V BOYER AHMAD",
                                      "KORDESTAN",
                                      "LORESTAN",
                                      "MARKAZI",
                                      "MAZANDARAN",
                                      "QAZVIN",
                                      "QOM",
                                      "SEMNAN",
                                      "SISTAN O BALUCHESTAN",
                                      "TEHRAN",
                                      "YAZD",
                                      "ZANJAN"};
}  // namespace

FrmMain::FrmMain(App& app) : Form(app, "FrmMain") {
    // No title bar; 11970 x 8430 twips.
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleMain);
    move(0, 0, 11970, 8430);
    setCentered(true);
    setBackColor(kRestingGrey);
    setPicture("MainDecoration");

    Font commandFont;
    commandFont.size = 10;
    commandFont.bold = true;
    auto command = [&](CommandButton& b, Shape& s, const char* caption, int x, int y) {
        b.setCaption(caption);
        place(b, x, y, 3300, 615);
        b.setFont(commandFont);
        place(s, x - 90, y - 90, 3300 + 180, 615 + 180);
        s.setFilled(true);
        s.setFillColor(kRestingGrey);
        s.setBorderColor(rgb(64, 64, 64));
    };

    // The top line of the surface stays free for the display-mode outcome that the load
    // prints there; the top row of controls begins below it.
    placeCaption(LabColor, "Change BackColor", 150, kTopRow + 60, 1800, 300);
    LabColor.setAlignment(Align::Center);
    Shape8.move(60, kTopRow, 1980, 420);
    Shape8.setFilled(true);
    Shape8.setFillColor(kRestingGrey);
    Shape8.setBorderColor(rgb(64, 64, 64));

    Command12.setCaption("-");
    Command12.setToolTipText("Minimize");
    Command12.move(11400, 60, 450, 375);

    // The moving Persian title inside its frame, which is wide enough for the title to move in
    // and never be cut.
    Frame3.move(2280, kTopRow, 7400, 735);
    Frame3.setCaption("");
    Label7.setContainer(&Frame3);
    placeCaption(Label7, "دفتر ثبت ديدباني سطح زمين", kTitleInset, 180, 5100, 450);
    Label7.setAlignment(Align::Center);
    Label7.setFont({"Tahoma", 14, true});
    Label7.setForeColor(kDarkBlue);

    // English title: the initials (blinking) stacked, the rest of each word beside them.
    // One line of the title font is 270 twips (18 pixels) high, so the initials follow its lines.
    const Font titleFont{"Tahoma", 10, true};
    constexpr int kTitleTop = kTopRow + 840, kTitleLine = 270;
    const char* initials[] = {"S", "W", "O", "L"};
    Label* initialLabels[] = {&Label30, &Label31, &Label32, &Label33};
    for (int i = 0; i < 4; ++i) {
        placeCaption(*initialLabels[i], initials[i], 4200, kTitleTop + kTitleLine * i, 300, kTitleLine);
        initialLabels[i]->setFont(titleFont);
        initialLabels[i]->setForeColor(kBlinkRed);
        initialLabels[i]->setAlignment(Align::Right);
    }
    placeCaption(Label8, "urface\neather\nbservation\nogbook", 4500, kTitleTop, 2400, 4 * kTitleLine);
    Label8.setFont(titleFont);
    Label8.setForeColor(kDarkBlue);
    placeCaption(LabName, "MORVAK", 7000, kTitleTop + 2 * kTitleLine - 300, 2400, 600);
    LabName.setFont({"Tahoma", 18, true});
    LabName.setForeColor(kBlinkRed);

    // The commands and their hover frames.
    command(Command10, Shape1, "Charactris Praimery Station", 1200, 2900);
    command(Command4, Shape3, "Seting Of Past Weather", 1200, 3850);
    command(Command1, Shape4, "Change Ostan", 1200, 4800);
    command(Command2, Shape2, "Run", 7470, 2900);
    command(Command9, Shape5, "Help", 7470, 3850);
    command(CmdEnd, Shape6, "Exit", 7470, 4800);
    Shape2.setFillColor(kHoverGreen);
    Command2.setTabIndex(0);
    Command10.setTabIndex(1);
    Command4.setTabIndex(2);
    Command1.setTabIndex(3);
    Command9.setTabIndex(4);
    CmdEnd.setTabIndex(5);

    // Province.
    placeCaption(LabOstan, "", 1200, 5700, 3300, 315);
    LabOstan.setAlignment(Align::Center);
    LabOstan.setFont({"Tahoma", 10, true});
    ComboOstan.move(1200, 6060, 3300, 315);
    for (const char* p : kProvinces) ComboOstan.addItem(p);
    ComboOstan.setText("DURMEL");
    ComboOstan.setVisible(false);
    ComboOstan.setTabIndex(6);

    placeCaption(Label43, msg::kAboutUs, 7470, 5700, 3300, 315);
    Label43.setAlignment(Align::Center);
    Label43.setFont({"Tahoma", 10, true});
    Label43.setForeColor(kDarkBlue);
    Label43.setRightToLeft(true);

    // The database-path panel.
    Frame1.move(1110, 6480, 9750, 1200);
    Frame1.setCaption("");
    Frame1.setVisible(false);
    Label9.setContainer(&Frame1);
    placeCaption(Label9, "data basename", 120, 180, 1500, 255);
    Frame2.setContainer(&Frame1);
    Frame2.move(120, 420, 1500, 660);
    Frame2.setCaption("");
    Option1.setContainer(&Frame2);
    Option1.move(120, 250, 300, 255);
    Option1.setValue(true);
    Label35.setContainer(&Frame2);
    placeCaption(Label35, "Kashf", 480, 250, 900, 255);
    txtpathnamebank1.setContainer(&Frame1);
    txtpathnamebank1.move(1800, 240, 6000, 315);
    Label1.setContainer(&Frame1);
    placeCaption(Label1, "MORVAK\\BANK\\CCCC\\ACCESS\\Kashf.mdb", 1800, 660, 6000, 255);
    cmdOpen.setContainer(&Frame1);
    cmdOpen.setCaption("OpenBank");
    cmdOpen.move(8040, 240, 1500, 495);

    // The notice was typed for a left-to-right line, as the old label showed it.
    placeCaption(Label39, msg::kScreenAreaNotice, 1110, 7740, 9750, 255);
    Label39.setAlignment(Align::Center);
    Label39.setRightToLeft(false);

    Label34.setCaption("");
    Label34.setToolTipText("Pleas  DoubleClick");
    Label34.move(4485, 8070, 3000, 285);
    Label34.setBackColor(kPathResting);
    Label34.setAlignment(Align::Center);

    // Hidden store boxes.
    TxtBackColor.setText("&H00C0C0C0&");
    txtutcpastb.setText("utcpastb");
    txtutcpast.setText("utcpast");
    for (Control* c : controls()) {
        if (c->kind() == Kind::TextBox && c != &txtpathnamebank1) c->setVisible(false);
    }

    Timer1.setInterval(kTitleTickMs);
    Timer1.setOnlyWhileVisible(true);
    Timer2.setInterval(1000);
    Timer2.setRunsWhileWaiting(true);  // colours only

    // Bound data sources: record sources of the design; database names come at load.
    DataSelectOstan.setRecordSource(std::string(records::kNameOstanTable));
    DataSelectOstan.bind(LabOstan, std::string(records::kNameOstanField));
    DataColor.setRecordSource(std::string(records::kBackColorTable));
    DataColor.bind(TxtBackColor, std::string(records::kBackColorField));
    DataColor.setWriteOnChange(true);
    PathNameBank.setRecordSource(std::string(records::kIdTable));
    PathNameBank.bind(txtpathnamebank1, std::string(records::kIdKashfPathField));
    PathNameBank.bind(txtpathnamebank2, std::string(records::kIdStationPathField));
    PathNameBank.setWriteOnChange(true);
    PAST.setRecordSource(std::string(records::kPastTable));
    {
        const auto& fields = records::pastFields();
        const auto bound = pastHoursBoundBoxes(*this);
        for (std::size_t i = 0; i < bound.size() && i < fields.size(); ++i) PAST.bind(*bound[i], fields[i]);
    }
    ID.setRecordSource(std::string(records::kIdTable));
    ID.bind(Text1, std::string(records::kIdPointerField));
    ID.setWriteOnChange(true);

    // Handlers.
    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onMouseMove = [this](int, int, float, float) { Form_MouseMove(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    Command2.onClick = [this] { Command2_Click(); };
    Command10.onClick = [this] { Command10_Click(); };
    Label34.onDblClick = [this] { Label34_DblClick(); };
    Label34.onMouseMove = [this](int, int, float, float) { Label34_MouseMove(); };
    cmdOpen.onClick = [this] { cmdOpen_Click(); };
    Command4.onClick = [this] { Command4_Click(); };
    Command9.onClick = [this] { Command9_Click(); };
    Label43.onClick = [this] { Label43_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    ComboOstan.onClick = [this] { ComboOstan_Click(); };
    LabColor.onClick = [this] { LabColor_Click(); };
    Command12.onClick = [this] { Command12_Click(); };
    CmdEnd.onClick = [this] { CmdEnd_Click(); };
    Text1.onChange = [this] { Text1_Change(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Timer2.onTimer = [this] { Timer2_Timer(); };
    Command10.onMouseMove = [this](int, int, float, float) { lightShape(&Shape1); };
    Command4.onMouseMove = [this](int, int, float, float) { lightShape(&Shape3); };
    Command1.onMouseMove = [this](int, int, float, float) { lightShape(&Shape4); };
    Command9.onMouseMove = [this](int, int, float, float) { lightShape(&Shape5); };
    CmdEnd.onMouseMove = [this](int, int, float, float) { lightShape(&Shape6); };
    LabColor.onMouseMove = [this](int, int, float, float) { lightShape(&Shape8); };
}

// ---------------------------------------------------------------- load and activation

const std::string& FrmMain::drive() {
    Drive = app().driveRoot();
    return Drive;
}

std::string FrmMain::programFolder() { return drive() + txt::trim(LabName.caption()); }

std::string FrmMain::storedDatabase(const std::string& pathBelowDrive) {
    return txt::trim(pathBelowDrive).empty() ? std::string() : drive() + pathBelowDrive;
}

void FrmMain::setDatabaseNames() {
    const std::string folder = programFolder();
    DataSelectOstan.setDatabaseName(folder + std::string(records::kSelectOstanFile));
    DataColor.setDatabaseName(folder + std::string(records::kBackColorFile));
    PathNameBank.setDatabaseName(folder + std::string(records::kIdFile));
    PAST.setDatabaseName(folder + std::string(records::kPastFile));
    ID.setDatabaseName(folder + "\\bank\\access\\ID.mdb");
    for (const std::string& settings :
         {DataSelectOstan.databaseName(), DataColor.databaseName(), ID.databaseName()})
        platform::db::holdsSettings(settings);
}

void FrmMain::Form_Load() {
    setDatabaseNames();
    DisplayModeStartup(app());
    // The box still holds its design text here: the sources fill it after the load.
    const Color c = backColorFromText(app(), TxtBackColor.text());
    setBackColor(c);
    Frame3.setBackColor(c);
}

bool FrmMain::moveStationToPointer(bool showMessages) {
    FrmOption& settings = app().form<FrmOption>();
    // A station being added or edited stays where it is until it is stored.
    if (settings.holdsUnstoredStation()) return false;
    // A station database that could not be opened was told when it was opened.
    if (!settings.station.isOpen()) return false;
    auto& rs = settings.station.recordset();
    rs.moveFirst();
    if (Text1.text().empty()) return false;
    const double pointer = txt::val(Text1.text());
    if (pointer == 0) return false;
    const long steps = static_cast<long>(pointer) - 1;
    for (long i = 0; i < steps; ++i) {
        const auto mark = rs.bookmark();
        rs.moveNext();
        if (rs.eof()) {
            rs.moveTo(mark);
            if (!showMessages) break;  // every further step ends here again
            app().msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kMessageTitle));
        }
    }
    return true;
}

void FrmMain::Form_Activate() {
    try {
        setDatabaseNames();
        app().form<FrmOption>().station.setDatabaseName(storedDatabase(txtpathnamebank2.text()));
        platform::db::holdsSettings(app().form<FrmOption>().station.databaseName());
        ApplyBackColor(app());
        if (!moveStationToPointer(true)) return;
        FrmOption& opt = app().form<FrmOption>();
        const std::string line = opt.Text1.text() + "  " + opt.TXTCOD.text() + "  " + opt.NUMCOD.text();
        app().form<observation::FrmKashf>().Text44.setText(line);
        app().form<archive::FrmDisplayKashf>().Text44.setText(line);
    } catch (const std::exception& e) {
        // At every activation the same fault: told once.
        if (platform::forms::firstTelling(app(), e.what())) ShowMessage(app(), e.what(), false);
    }
}

void FrmMain::Form_MouseMove() {
    lightShape(nullptr);
    Label34.setCaption("");
    Label34.setBackColor(kPathResting);
    // Back on the pointer's row; no message boxes here, the activation reports.
    try {
        moveStationToPointer(false);
    } catch (const std::exception&) {}
}

void FrmMain::Form_Unload(int&) { EndProgram(app()); }

// ---------------------------------------------------------------- commands

void FrmMain::Command2_Click() {
    ApplyBackColor(app());
    Frame1.setVisible(false);
    Text1.setVisible(false);
    txtutcpast.setText(txtutcpastb.text());
    frm = WaitTarget::Archive;
    app().form<FrmEntezar>().show();
}

void FrmMain::Command10_Click() {
    Frame1.setVisible(false);
    Text1.setVisible(false);
    frm = WaitTarget::StationSettings;
    app().form<FrmEntezar>().show();
}

void FrmMain::Label34_DblClick() {
    Text1.setVisible(false);
    frm = WaitTarget::PathPanel;
    app().form<FrmEntezar>().show();
}

void FrmMain::Label34_MouseMove() {
    Label34.setCaption("Path Bank");
    Label34.setBackColor(kPathHover);
}

void FrmMain::cmdOpen_Click() {
    try {
        drive();
        FileChooserRequest request;
        request.title = "OpenBank";
        request.filter = "*.mdb";
        // The chooser works on real paths: the preset as it lies on disk.
        request.fileName = platform::files::resolvePath(programFolder() + "\\BANK\\Kashf.mdb");
        const auto chosen = app().chooseFile(request);
        if (!chosen) return;  // closed without a choice: the stored path stays
        // The stored path is the file's path below the drive root, in the table's "\" form.
        std::string path = *chosen;
        std::replace(path.begin(), path.end(), '/', '\\');
        std::string root = Drive;
        std::replace(root.begin(), root.end(), '/', '\\');
        if (path.size() <= root.size() || path.compare(0, root.size(), root) != 0)
            throw platform::RuntimeError(msg::databaseOutsideDrive(Drive));
        txtpathnamebank1.setText(path.substr(root.size()));
        Frame1.setVisible(false);
    } catch (const std::exception& e) {
        ShowMessage(app(), e.what(), true);
    }
}

void FrmMain::Command4_Click() {
    app().form<pasthours::FrmWP>().show();
    setWindowState(WindowState::Minimized);
}

void FrmMain::Command9_Click() {
    Frame1.setVisible(false);
    Text1.setVisible(false);
    app().form<FrmHelp>().show();
}

void FrmMain::Label43_Click() { app().form<frmAbout>().show(true); }

void FrmMain::Command1_Click() { ComboOstan.setVisible(!ComboOstan.visible()); }

void FrmMain::ComboOstan_Click() {
    LabOstan.setCaption(ComboOstan.text());
    // The label is bound to the province record: store the choice now.
    DataSelectOstan.updateRecord();
}

void FrmMain::LabColor_Click() {
    const auto chosen = app().chooseColor(backColor());
    if (!chosen) return;  // closed without a choice: the colour stays
    setBackColor(*chosen);
    Frame3.setBackColor(*chosen);
    TxtBackColor.setText(std::to_string(*chosen));
}

void FrmMain::Command12_Click() { setWindowState(WindowState::Minimized); }

void FrmMain::CmdEnd_Click() { unload(); }

void FrmMain::Text1_Change() {
    const std::string& t = Text1.text();
    if (t.empty()) return;
    bool ok = txt::len(t) < 4;
    for (char ch : t)
        if (!std::isdigit(static_cast<unsigned char>(ch))) ok = false;
    if (ok) return;
    Text1.setText("");
    ShowMessage(app(), msg::kCheckValue, true);
    Text1.setFocus();
}

void FrmMain::Timer1_Timer() {
    const int farthest = Frame3.width() - Label7.width() - kTitleInset;
    const int next = std::clamp(Label7.left() + titleStep_, kTitleInset, farthest);
    // At either side it turns back.
    if (next == kTitleInset || next == farthest) titleStep_ = next == farthest ? -kTitleStep : kTitleStep;
    Label7.setLeft(next);
}

void FrmMain::Timer2_Timer() {
    const Color next = LabName.foreColor() == kBlinkRed ? kDarkBlue : kBlinkRed;
    for (Label* l : {&LabName, &Label30, &Label31, &Label32, &Label33}) l->setForeColor(next);
}

void FrmMain::lightShape(Shape* lit) {
    for (Shape* s : {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5, &Shape6, &Shape8})
        s->setFillColor(s == lit ? kHoverGreen : kRestingGrey);
}

}  // namespace shell
