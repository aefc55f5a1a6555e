#include "archive/FrmDisplayKashf.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "archive/Commit.h"
#include "archive/FrmFind.h"
#include "archive/FrmPol.h"
#include "archive/TextLog.h"
#include "archive/messages.h"
#include "archive/messages_titles.h"
#include "observation/FrmKashf.h"
#include "pickers/PickerChoices.h"
#include "platform/RuntimeError.h"
#include "platform/db/messages.h"
#include "platform/files/Files.h"
#include "platform/forms/Layout.h"
#include "platform/forms/Notices.h"
#include "platform/text/Text.h"
#include "records/Tables.h"
#include "shell/FrmCode.h"
#include "shell/FrmMain.h"
#include "shell/FrmOption.h"
#include "shell/PastHours.h"
#include "words/ReportType.h"

namespace archive {

namespace text = platform::text;
using platform::db::Criterion;
using namespace platform::forms::layout;

namespace {

constexpr Color kBoxColor = rgb(255, 224, 192);
constexpr Color kLightOrange = rgb(255, 192, 128);
constexpr Color kHoverGreen = rgb(128, 255, 128);
constexpr Color kLightGrey = rgb(224, 224, 224);

// A bound box and the field of table KASHF it binds.
struct BoundBox {
    std::string_view field;
    TextBox FrmDisplayKashf::*box;
};

// The bound boxes, in the order of the record's fields (records::kKashfFields).
constexpr BoundBox kBoundBoxes[] = {
    {"TG5", &FrmDisplayKashf::Text32},
    {"TG10", &FrmDisplayKashf::Text33},
    {"TG20", &FrmDisplayKashf::Text34},
    {"TG30", &FrmDisplayKashf::Text35},
    {"TG50", &FrmDisplayKashf::Text36},
    {"TG100", &FrmDisplayKashf::Text37},
    {"AVEPMIN", &FrmDisplayKashf::Text63},
    {"AVEPMAX", &FrmDisplayKashf::Text64},
    {"ADDWATER", &FrmDisplayKashf::Text65},
    {"EVEPORETION", &FrmDisplayKashf::Text66},
    {"ANOMOMETER", &FrmDisplayKashf::Text67},
    {"New_field01", &FrmDisplayKashf::TXT_QNT},
    {"NLC", &FrmDisplayKashf::Txt_NLC},
    {"VISMIN", &FrmDisplayKashf::TxtVM},
    {"OBSERVERNAME", &FrmDisplayKashf::TXTNAM},
    {"SPW2", &FrmDisplayKashf::TXTWW6},
    {"SPW1", &FrmDisplayKashf::TXTWW5},
    {"SWW", &FrmDisplayKashf::TXTWW4},
    {"TYPEREPORT", &FrmDisplayKashf::TXTSEL},
    {"RAIN", &FrmDisplayKashf::Text50},
    {"6HOURPAST", &FrmDisplayKashf::txtpast6},
    {"TOTALRAIN", &FrmDisplayKashf::Text51},
    {"RAIN70000", &FrmDisplayKashf::Text53},
    {"DD", &FrmDisplayKashf::Text2},
    {"FFF", &FrmDisplayKashf::Text3},
    {"VISAVG", &FrmDisplayKashf::Text4},
    {"TCOLD", &FrmDisplayKashf::Text5},
    {"AML1", &FrmDisplayKashf::Text6},
    {"HGL1", &FrmDisplayKashf::Text7},
    {"AML2", &FrmDisplayKashf::Text8},
    {"HGL2", &FrmDisplayKashf::Text9},
    {"AML3", &FrmDisplayKashf::Text10},
    {"HGL3", &FrmDisplayKashf::Text11},
    {"TAML", &FrmDisplayKashf::Text49},
    {"TTYPL", &FrmDisplayKashf::Text46},
    {"THGL", &FrmDisplayKashf::txtmin},
    {"TYPL3", &FrmDisplayKashf::Text42},
    {"TYPL1", &FrmDisplayKashf::Text45},
    {"TYPL2", &FrmDisplayKashf::Text43},
    {"HGLM", &FrmDisplayKashf::Text16},
    {"AMM", &FrmDisplayKashf::Text17},
    {"TYPM", &FrmDisplayKashf::Text47},
    {"HGH", &FrmDisplayKashf::Text22},
    {"AMH", &FrmDisplayKashf::Text23},
    {"TYPH", &FrmDisplayKashf::Text54},
    {"VIRVIS", &FrmDisplayKashf::Text12},
    {"TDRY", &FrmDisplayKashf::Text27},
    {"DEW", &FrmDisplayKashf::Text29},
    {"EHPA", &FrmDisplayKashf::Text30},
    {"RH", &FrmDisplayKashf::Text31},
    {"APPP", &FrmDisplayKashf::Text25},
    {"H850", &FrmDisplayKashf::Text24},
    {"QFF", &FrmDisplayKashf::Text21},
    {"QNHIN", &FrmDisplayKashf::Text20},
    {"QNHPA", &FrmDisplayKashf::Text19},
    {"QFE", &FrmDisplayKashf::Text18},
    {"IRIX", &FrmDisplayKashf::Text48},
    {"TENA", &FrmDisplayKashf::Text38},
    {"TWET", &FrmDisplayKashf::Text28},
    {"T12", &FrmDisplayKashf::txtt12},
    {"GUSTY", &FrmDisplayKashf::TXTGUSTY},
    {"VISMAX", &FrmDisplayKashf::Text26},
    {"DDMAX", &FrmDisplayKashf::Text39},
    {"DDMIN", &FrmDisplayKashf::Text40},
    {"MPW1", &FrmDisplayKashf::TXTWW3},
    {"MPW2", &FrmDisplayKashf::TXTWW2},
    {"MWW", &FrmDisplayKashf::TXTWW1},
    {"TCORRT", &FrmDisplayKashf::Text15},
    {"READP", &FrmDisplayKashf::Text14},
    {"TTEMP", &FrmDisplayKashf::Text13},
    {"sal", &FrmDisplayKashf::TXTYEARsh},
    {"mah", &FrmDisplayKashf::TXTMONTHSH},
    {"roz", &FrmDisplayKashf::TXTDAYsh},
    {"Year", &FrmDisplayKashf::TXTYEARmi},
    {"MOUNT", &FrmDisplayKashf::TXTMONTHMI},
    {"Day", &FrmDisplayKashf::TXTDAYmi},
    {"TMIN", &FrmDisplayKashf::Text59},
    {"TMAX", &FrmDisplayKashf::Text60},
    {"GUSTYWIND", &FrmDisplayKashf::Txtmaxwind},
    {"SUN", &FrmDisplayKashf::Txttimesun},
    {"MAXWIND", &FrmDisplayKashf::Txttond},
    {"VISMINDD", &FrmDisplayKashf::CMbMAX},
    {"VISMAXDD", &FrmDisplayKashf::CMbMIN},
    {"COODSPE", &FrmDisplayKashf::TXTSPE},
    {"NOTE", &FrmDisplayKashf::Text74},
    {"yymmddttgg", &FrmDisplayKashf::TXTYYMMDDTT},
    {"COODMET", &FrmDisplayKashf::TXTMET},
    {"COODSYN", &FrmDisplayKashf::txtSYN},
    {"SCDATA", &FrmDisplayKashf::TXTSCDATA},
    {"UTC", &FrmDisplayKashf::Text1},
    {"TSR", &FrmDisplayKashf::Text71},
    {"DSR", &FrmDisplayKashf::Text72},
    {"RSR", &FrmDisplayKashf::Text73},
    {"txt1", &FrmDisplayKashf::txt1},
    {"STATEGROUND", &FrmDisplayKashf::Text52},
    {"TGROUND", &FrmDisplayKashf::Text68},
    {"TOTALSNOW", &FrmDisplayKashf::Text69},
    {"FRESHSNOW", &FrmDisplayKashf::Text70},
};

// The bound box of a field: the log line asks for each of its fields by name.
TextBox* boundBox(FrmDisplayKashf& f, std::string_view field) {
    static const auto byField = [] {
        std::unordered_map<std::string_view, TextBox FrmDisplayKashf::*> boxes;
        for (const BoundBox& b : kBoundBoxes) boxes.emplace(b.field, b.box);
        return boxes;
    }();
    const auto it = byField.find(field);
    return it == byField.end() ? nullptr : &(f.*it->second);
}

std::vector<TextBox*> boundBoxes(FrmDisplayKashf& f) {
    std::vector<TextBox*> boxes;
    for (const BoundBox& b : kBoundBoxes) boxes.push_back(&(f.*b.box));
    return boxes;
}

}  // namespace

FrmDisplayKashf::FrmDisplayKashf(App& app) : Form(app, "FrmDisplayKashf") {
    bindAll();
    layout();

    onLoad = [this] { Form_Load(); };
    onActivate = [this] { Form_Activate(); };
    onMouseMove = [this](int, int, float, float) { Form_MouseMove(); };
    nextt.onClick = [this] { nextt_Click(); };
    back.onClick = [this] { back_Click(); };
    last.onClick = [this] { last_Click(); };
    search.onClick = [this] { search_Click(); };
    Command1.onClick = [this] { Command1_Click(); };
    Image11.onClick = [this] { Image11_Click(); };
    Image12.onMouseMove = [this](int, int, float, float) { Image12_MouseMove(); };
    Command12.onClick = [this] { Command12_Click(); };
    newW.onClick = [this] { newW_Click(); };
    save.onClick = [this] { save_Click(); };
    for (CommandButton* b : {&newW, &save, &back, &nextt, &last, &search})
        b->onMouseMove = [this, b](int, int, float, float) { lightButton(b); };
    Text5.onChange = [this] { Text5_Change(); };
    TXTSEL.onChange = [this] { TXTSEL_Change(); };
    Text1.onChange = [this] { Text1_Change(); };
    TXTYYMMDDTT.onChange = [this] { TXTYYMMDDTT_Change(); };
}

void FrmDisplayKashf::bindAll() {
    static_assert(std::size(kBoundBoxes) == std::tuple_size_v<decltype(records::kKashfFields)>);
    for (std::size_t i = 0; i < std::size(kBoundBoxes); ++i) {
        const BoundBox& b = kBoundBoxes[i];
        const auto& f = records::kKashfFields[i];
        // One row per field, in the record's order: a row missed or moved is a fault of the program.
        if (b.field != f.name)
            throw std::logic_error("Box of field '" + std::string(b.field) + "' out of order.");
        (this->*b.box).setMaxLength(f.width);
        KASHF.bind(this->*b.box, std::string(f.name));
    }
    // A pending record is stored by the commit only, never by a move away from it.
    KASHF.recordset().setPendingOnLeave(platform::db::PendingOnLeave::Discard);
}

void FrmDisplayKashf::layout() {
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleArchive);
    move(0, 0, 12000, 9000);

    for (TextBox* b : boundBoxes(*this)) {
        b->setBackColor(kBoxColor);
        b->setHeight(315);
    }
    Text44.setBackColor(rgb(192, 192, 192));

    // ---- top: station line, report type, indicators ----
    placeCaption(Label40, "NAME OF STATION", 120, 110, 1650, 255);
    place(Text44, 1800, 80, 5300, 315);
    placeCaption(Label14, "انتخاب گزارش", 7150, 110, 1250, 255);
    place(TXTSEL, 8450, 80, 1250, 315);
    placeCaption(Label64, "IRIX", 9850, 110, 450, 255);
    place(Text48, 10300, 80, 500, 315);
    place(Command12, 11450, 60, 420, 330);
    place(TXTYYMMDDTT, 0, 0, 1200, 315);
    place(TXTSCDATA, 0, 0, 1200, 315);

    // ---- dates and clock ----
    Frame14.setCaption("شمسي");
    place(Frame14, 120, 480, 3200, 680);
    place(TXTYEARsh, 150, 300, 1100, 315, &Frame14);
    place(TXTMONTHSH, 1350, 300, 800, 315, &Frame14);
    place(TXTDAYsh, 2250, 300, 800, 315, &Frame14);
    Frame13.setCaption("ميلادي");
    place(Frame13, 3450, 480, 3200, 680);
    place(TXTYEARmi, 150, 300, 1100, 315, &Frame13);
    place(TXTMONTHMI, 1350, 300, 800, 315, &Frame13);
    place(TXTDAYmi, 2250, 300, 800, 315, &Frame13);
    ctrlClock1.move(10300, 600, 1550, 360);

    // ---- wind and visibility row ----
    const int wl = 1250, wb = 1510;
    placeCaption(Label1, "U.T.C", 120, wl, 600, 255);
    place(Text1, 120, wb, 600, 315);
    place(txt1, 120, wb, 600, 315);
    placeCaption(Label2, "سمت باد", 760, wl, 750, 255);
    place(Text2, 760, wb, 750, 315);
    placeCaption(Label47, "dndndn V dxdxdx", 1550, wl, 1500, 255);
    place(Text40, 1550, wb, 720, 315);
    place(Text39, 2330, wb, 720, 315);
    placeCaption(Label3, "m/sسرعت", 3090, wl, 800, 255);
    place(Text3, 3090, wb, 800, 315);
    placeCaption(Label44, "GUSTY", 3930, wl, 650, 255);
    place(TXTGUSTY, 3930, wb, 650, 315);
    placeCaption(Label4, "ديد حداقل  متوسط ديد افقي ", 4620, wl, 2240, 255);
    place(Text4, 4620, wb, 1100, 315);
    place(TxtVM, 5760, wb, 1100, 315);
    placeCaption(Label91, "سمت ديد", 6900, wl, 700, 255);
    place(CMbMAX, 6900, wb, 700, 315);
    placeCaption(Label46, "سمت ديد     ديد حداكثر", 7640, wl, 1840, 255);
    place(Text26, 7640, wb, 1100, 315);
    place(CMbMIN, 8780, wb, 700, 315);
    // Wind extremes: the sunshine and the maximum wind share one place, the gust below.
    placeCaption(Label109, " ساعت  آفتابي", 9650, wl, 1100, 255);
    place(Txttimesun, 9650, wb, 1100, 315);
    placeCaption(Label96, "حداكثر باد", 9650, wl, 1100, 255);
    place(Txtmaxwind, 9650, wb, 1100, 315);
    placeCaption(Label94, "تـند باد", 9650, wl + 700, 1100, 255);
    place(Txttond, 9650, wb + 700, 1100, 315);
    // National groups.
    placeCaption(Lab_QNT, "QNT", 10900, wl, 950, 255);
    place(TXT_QNT, 10900, wb, 950, 315);
    placeCaption(LabNLC, "NLC", 10900, wl + 700, 950, 255);
    place(Txt_NLC, 10900, wb + 700, 950, 315);
    for (Label* l : {&Label2, &Label3, &Label4, &Label91, &Label46, &Label109, &Label96, &Label94})
        l->setAlignment(Align::Center);

    // ---- thermometer and barometer row, left to right under its caption ----
    const int tl = 1950, tb = 2210;
    placeCaption(Label7, "ديد عمودي   مقدار كل ابر", 120, tl, 1900, 255);
    placeCaption(
        Label106,
        " T 12          مقدار   تغييرات       نحوه          فشار خوانده        درجه پيوست       دماي تر "
        "       دماي خشك",
        2050, tl, 7350, 255);
    place(Text5, 120, tb, 780, 315);
    place(Text12, 940, tb, 820, 315);
    struct At {
        TextBox* box;
        int left, width;
    };
    for (const At& b :
         {At{&txtt12, 1900, 700}, At{&Text27, 2830, 800}, At{&Text28, 3800, 850}, At{&Text13, 4760, 900},
          At{&Text14, 5910, 1000}, At{&Text38, 7130, 600}, At{&Text25, 8010, 800}})
        place(*b.box, b.left, tb, b.width, 315);

    // ---- derived row ----
    const int dl = 2650, db = 2910;
    placeCaption(
        Label24,
        "   مقدار تصحيح      QFE         QNH.hpa          QNH.in               QFF            850 ارتفاع",
        120, dl, 7000, 255);
    for (const At& b : {At{&Text15, 290, 800}, At{&Text18, 1140, 800}, At{&Text19, 2030, 800},
                        At{&Text20, 3100, 800}, At{&Text21, 4180, 800}, At{&Text24, 5210, 800}})
        place(*b.box, b.left, db, b.width, 315);
    placeCaption(Label30, "رطوبت  %   فشار بخار    نقطه اشباع", 7300, dl, 2600, 255);
    place(Text29, 7300, db, 820, 315);
    place(Text30, 8180, db, 820, 315);
    place(Text31, 9060, db, 820, 315);
    placeCaption(Label53, "نام كشيك", 10000, dl, 1850, 255);
    place(TXTNAM, 10000, db, 1850, 315);

    // ---- weather groups ----
    Frame17.setCaption("Synop");
    place(Frame17, 120, 3320, 1950, 900);
    Frame12.setCaption("Metar");
    place(Frame12, 120, 4320, 1950, 900);
    int x = 100;
    for (TextBox* b : {&TXTWW4, &TXTWW5, &TXTWW6}) {
        place(*b, x, 420, 580, 315, &Frame17);
        x += 600;
    }
    x = 100;
    for (TextBox* b : {&TXTWW1, &TXTWW3, &TXTWW2}) {
        place(*b, x, 420, 580, 315, &Frame12);
        x += 600;
    }

    // ---- clouds ----
    Frame1.setCaption("            ابر پائين");
    place(Frame1, 2170, 3320, 4200, 1900);
    TextBox* amounts[] = {&Text6, &Text8, &Text10};
    TextBox* types[] = {&Text45, &Text43, &Text42};
    TextBox* heights[] = {&Text7, &Text9, &Text11};
    for (int i = 0; i < 3; ++i) {
        const int t = 250 + i * 320;
        place(*amounts[i], 120, t, 500, 300, &Frame1);
        place(*types[i], 660, t, 1100, 300, &Frame1);
        place(*heights[i], 1800, t, 700, 300, &Frame1);
    }
    placeCaption(Label42, "    ارتفاع   مينيمم", 2650, 250, 1450, 240, &Frame1);
    place(txtmin, 2900, 540, 800, 315, &Frame1);
    Frame16.setCaption("ابر داخل سينوپ");
    place(Frame16, 120, 1250, 2500, 620, &Frame1);
    place(Text49, 100, 260, 500, 285, &Frame16);
    place(Text46, 640, 260, 1100, 285, &Frame16);
    Frame2.setCaption("ابر متوسط");
    place(Frame2, 6450, 3320, 2750, 900);
    place(Text17, 120, 420, 500, 315, &Frame2);
    place(Text47, 660, 420, 1100, 315, &Frame2);
    place(Text16, 1800, 420, 800, 315, &Frame2);
    Frame3.setCaption("ابر بالا");
    place(Frame3, 6450, 4320, 2750, 900);
    place(Text23, 120, 420, 500, 315, &Frame3);
    place(Text54, 660, 420, 1100, 315, &Frame3);
    place(Text22, 1800, 420, 800, 315, &Frame3);
    place(Image6, 2170, 3320, 7030, 1900);
    Image6.setPicture("ClearSky");
    Image6.setStretch(true);
    Image6.setBorderStyle(BorderStyle::FixedSingle);
    Image6.setBackColor(rgb(170, 215, 255));
    Image6.setVisible(false);

    // ---- extreme temperatures, remarks ----
    Frame15.setCaption("     (c)  درجه حرارت");
    place(Frame15, 9300, 3320, 2550, 900);
    placeCaption(Label51, "TMIN", 150, 180, 1000, 230, &Frame15);
    placeCaption(Label52, "TMAX", 1300, 180, 1000, 230, &Frame15);
    place(Text59, 150, 420, 1000, 315, &Frame15);
    place(Text60, 1300, 420, 1000, 315, &Frame15);
    Text59.setBackColor(kBoxColor);
    Text60.setBackColor(kBoxColor);
    Frame11.setCaption("مـلاحــظات");
    place(Frame11, 9300, 4320, 2550, 900);
    place(Text74, 100, 250, 2350, 560, &Frame11);
    Text74.setMultiLine(true);

    // ---- precipitation, soil, radiation ----
    Frame6.setCaption("(mm) مـقدار بـارنـدگــي");
    place(Frame6, 120, 5320, 3900, 820);
    placeCaption(Labrain, "00-03", 150, 170, 1100, 230, &Frame6);
    place(Text50, 150, 420, 1100, 315, &Frame6);
    placeCaption(Label13, "6 of past", 1350, 170, 1100, 230, &Frame6);
    place(txtpast6, 1350, 420, 1100, 315, &Frame6);
    placeCaption(Label95, "TOTAT", 2550, 170, 1100, 230, &Frame6);
    place(Text51, 2550, 420, 1100, 315, &Frame6);
    placeCaption(Label45, "06 to 06", 2550, 170, 1100, 230, &Frame6);
    place(Text53, 2550, 420, 1100, 315, &Frame6);
    Frame5.setCaption("درجــه حــرارت خــاك");
    place(Frame5, 4120, 5320, 4900, 820);
    placeCaption(Label33, "", 100, 170, 500, 230, &Frame5);
    placeCaption(Label34, "5          10          20          30          50         100", 700, 170, 4100,
                 230, &Frame5);
    // The depths stand closer than a box is wide: narrower boxes, each under its depth.
    x = 410;
    for (TextBox* b : {&Text32, &Text33, &Text34, &Text35, &Text36, &Text37}) {
        place(*b, x, 420, 580, 315, &Frame5);
        x += 615;
    }
    Frame10.setCaption(" 18  تـشـعشـع خورشيـدي");
    place(Frame10, 9120, 5320, 2730, 820);
    placeCaption(Label65, "TSR          DSR          RSR", 400, 170, 2300, 230, &Frame10);
    x = 190;
    for (TextBox* b : {&Text71, &Text72, &Text73}) {
        place(*b, x, 420, 700, 315, &Frame10);
        x += 730;
    }

    // ---- evaporation pan, ground ----
    Frame8.setCaption("  06   تــبـخـيــرســنج   ");
    place(Frame8, 120, 6220, 5300, 820);
    // Each value under its caption, in the words of the entry window.
    struct Captioned {
        TextBox* box;
        Label* caption;
        const char* text;
    };
    x = 150;
    for (const Captioned& c : {Captioned{&Text63, &Label55, "Tmin"}, Captioned{&Text64, &Label56, "Tmax"},
                               Captioned{&Text65, &Label57, "cc"}, Captioned{&Text66, &Label59, "mm"},
                               Captioned{&Text67, &Label58, "Anem."}}) {
        placeCaption(*c.caption, c.text, x, 170, 950, 230, &Frame8);
        c.caption->setAlignment(Align::Center);
        place(*c.box, x, 420, 950, 315, &Frame8);
        x += 1000;
    }
    Frame9.setCaption("  06  زمــيــــن");
    place(Frame9, 5520, 6220, 4100, 820);
    x = 150;
    for (const Captioned& c :
         {Captioned{&Text68, &Label60, "دماي حداقل"}, Captioned{&Text52, &Label61, "وضع زمين"},
          Captioned{&Text69, &Label62, " CMكل برف"}, Captioned{&Text70, &Label63, " CM برف تازه"}}) {
        placeCaption(*c.caption, c.text, x - 30, 170, 960, 230, &Frame9);
        c.caption->setAlignment(Align::Center);
        place(*c.box, x, 420, 900, 315, &Frame9);
        x += 980;
    }

    // ---- main page pictures ----
    place(Image12, 10200, 6300, 620, 620);
    place(Image11, 10200, 6300, 620, 620);
    Image12.setPicture("MainPage");
    Image11.setPicture("MainPageLit");
    for (Image* i : {&Image12, &Image11}) {
        i->setToolTipText("MainPage");
        i->setBorderStyle(BorderStyle::FixedSingle);
        i->setStretch(true);
    }
    Image11.setVisible(false);

    // ---- message area ----
    place(txtSYN, 120, 7160, 7000, 660);
    place(TXTMET, 120, 7880, 7000, 660);
    place(TXTSPE, 120, 7840, 7000, 660);
    for (TextBox* b : {&txtSYN, &TXTMET, &TXTSPE}) {
        b->setMultiLine(true);
        b->setHeight(660);
    }

    // ---- buttons ----
    struct B {
        CommandButton* b;
        const char* caption;
        int l, t;
    };
    for (const B& b : {B{&newW, "تهيه گزارش", 10350, 7160}, B{&save, "ذخيره", 8800, 7160},
                       B{&Command1, "حذف رکورد", 8800, 7160}, B{&back, "ساعت قبل", 7250, 7160},
                       B{&nextt, "ساعت بعد", 10350, 7760}, B{&last, "آخرين ساعت", 8800, 7760},
                       B{&search, "جستجو", 7250, 7760}}) {
        b.b->setCaption(b.caption);
        place(*b.b, b.l, b.t, 1500, 500);
        b.b->setGraphical(true);
        b.b->setBackColor(kLightGrey);
        b.b->setFontBold(true);
    }
    newW.setBackColor(colors::Green);
    save.setEnabled(false);
    Command12.setCaption("-");
    Command12.setToolTipText("Minimize");

    // ---- hidden working boxes ----
    for (TextBox* b : {&txtkashf, &TXTmonth, &txtpathnamebank, &TXTFILENAMEKASHFM, &TXTFILENAMEKASHFT}) {
        place(*b, 0, 0, 1200, 315);
        b->setVisible(false);
    }
    for (TextBox* b : {&TXTYYMMDDTT, &TXTSCDATA}) b->setVisible(false);

    // ---- the states of the display rules when the window loads ----
    showGroup({&txt1,    &Frame6,   &Labrain,    &Text50,  &Label13,    &txtpast6, &Label95,
               &Text51,  &Label45,  &Text53,     &Frame15, &Frame5,     &Frame8,   &Frame9,
               &Frame10, &Label109, &Txttimesun, &Label96, &Txtmaxwind, &Label94,  &Txttond},
              false);
}

void FrmDisplayKashf::Form_Load() {
    auto& main = app().form<shell::FrmMain>();
    KASHF.setDatabaseName(main.storedDatabase(main.txtpathnamebank1.text()));
    KASHF.setRecordSource(std::string(records::kKashfTable));
    auto& station = app().form<shell::FrmOption>();
    Text44.setText(station.Text1.text() + "  " + station.TXTCOD.text() + "  " + station.NUMCOD.text());
    for (TextBox* b : boundBoxes(*this)) b->setLocked(true);
    Text44.setLocked(true);
    settleAtStart(app(), toldFailures_);
    // The cursor opens on the first record once the load is complete (DataControl).
}

namespace {
// What a click met, told: a page of the archive the disk does not read once in the run (what
// reads is shown all the same), anything else each time.
void tellFailure(App& app, const std::exception& e) {
    if (dynamic_cast<const platform::db::DiskFault*>(&e) && !platform::forms::firstTelling(app, e.what()))
        return;
    app.msgBox(e.what());
}

}  // namespace

void FrmDisplayKashf::Form_Activate() {
    // Loaded unseen by the first click, the archive is browsed only once its check after an end
    // that was not clean has answered: what it found is told as the observer opens it. (After a
    // clean end no check is waited for.)
    auto& rs = KASHF.recordset();
    if (!rs.isOpen()) return;
    rs.awaitCheck();
    // Opened where the disk does not read its first record (told as the open met it): on the
    // first record that reads.
    try {
        if (!rs.hasCurrent() && !rs.bof() && !rs.eof() && platform::db::heldUnreadable(rs.databaseName()))
            rs.movePastUnreadable(true, true);
    } catch (const std::exception& e) {
        tellFailure(app(), e);
    }
}

// ---- browsing ----

namespace {
// An empty archive has no record to move to, find or delete: it says so in the words of the
// ends of the archive. One that stands on a record is not empty, and one whose first record the
// disk does not read is not taken for empty.
bool reportEmpty(App& app, platform::db::RecordSource& rs) {
    try {
        if (rs.hasCurrent() || !rs.tableEmpty()) return false;
    } catch (const platform::db::DiskFault& e) {
        tellFailure(app, e);
        return false;
    }
    app.msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kNoRecordFoundTitle));
    return true;
}

// Next or previous hour: back to where it stood when the move leaves the archive. Right
// after a delete there is no record to return to; the move goes on from the deleted place
// and, past the end, stops on the record at that end. Records on a page the disk does not read
// are gone past, to the nearest one that reads.
template <class Move, class AtEnd, class ToEnd>
void step(App& app, platform::db::RecordSource& rs, bool forward, Move move, AtEnd atEnd, ToEnd toEnd) {
    try {
        if (reportEmpty(app, rs)) return;
        platform::db::Bookmark mark;
        if (rs.hasCurrent()) mark = rs.bookmark();
        try {
            move();
        } catch (const platform::db::DiskFault& e) {
            tellFailure(app, e);
            if (rs.movePastUnreadable(forward)) return;
            app.msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kNoRecordFoundTitle));
            return;
        }
        if (atEnd()) {
            app.msgBox(msg::kNoRecordFound, mb::Exclamation, std::string(msg::kNoRecordFoundTitle));
            if (mark.isSet())
                rs.moveTo(mark);
            else
                toEnd();
        }
    } catch (const std::exception& e) {
        tellFailure(app, e);
    }
}
}  // namespace

void FrmDisplayKashf::nextt_Click() {
    auto& rs = KASHF.recordset();
    step(
        app(), rs, true, [&] { rs.moveNext(); }, [&] { return rs.eof(); }, [&] { rs.moveLast(); });
}

void FrmDisplayKashf::back_Click() {
    auto& rs = KASHF.recordset();
    step(
        app(), rs, false, [&] { rs.movePrevious(); }, [&] { return rs.bof(); }, [&] { rs.moveFirst(); });
}

void FrmDisplayKashf::last_Click() {
    auto& rs = KASHF.recordset();
    try {
        if (reportEmpty(app(), rs)) return;
        try {
            rs.moveLast();
        } catch (const platform::db::DiskFault& e) {
            tellFailure(app(), e);
            rs.movePastUnreadable(false, true);
        }
    } catch (const std::exception& e) {
        tellFailure(app(), e);
    }
}

namespace {
// A half-hourly METAR or a SPECI stored while the key of such a report carried no hour (the
// date and blanks): the first of that day whose minute time lies in the searched hour.
void findByMinuteTime(platform::db::RecordSource& rs, const std::string& key) {
    constexpr std::size_t kDate = 6, kHour = 2;
    if (key.size() != kDate + kHour) return;
    const auto undated = Criterion::startsWith(std::string(records::kKashfKeyField),
                                               key.substr(0, kDate) + std::string(4, ' '));
    for (rs.findFirst(undated); !rs.noMatch(); rs.findNext(undated))
        if (rs.field("txt1").substr(0, kHour) == key.substr(kDate)) return;
}
}  // namespace

void FrmDisplayKashf::search_Click() {
    auto& rs = KASHF.recordset();
    try {
        if (reportEmpty(app(), rs)) return;
    } catch (const std::exception& e) {
        tellFailure(app(), e);
        return;
    }
    const std::string key = FrmFind::getstring(app());
    if (key.empty()) return;
    app().setMousePointer(pointer::Hourglass);
    struct RestorePointer {
        App& app;
        ~RestorePointer() { app.setMousePointer(pointer::Default); }
    } restore{app()};
    try {
        // Right after a delete there is no record to return to: a search without a match
        // then stays on the deleted place, as a move would start from it.
        platform::db::Bookmark mark;
        if (rs.hasCurrent()) mark = rs.bookmark();
        // The first record whose key starts with the searched key.
        rs.findFirst(Criterion::startsWith(std::string(records::kKashfKeyField), key));
        if (rs.noMatch()) findByMinuteTime(rs, key);
        if (rs.noMatch()) {
            app().msgBox(msg::kSearchNotFound, mb::Exclamation, std::string(msg::kSearchNotFoundTitle));
            if (mark.isSet()) rs.moveTo(mark);
        }
    } catch (const platform::db::DiskFault& e) {
        // The observer asked for a date: each search the failing page stops says so, however often
        // the disk's words were told.
        tellFailure(app(), e);
        app().msgBox(msg::searchMetFailingPage(platform::files::resolvePath(KASHF.databaseName())),
                     mb::Exclamation, std::string(msg::kSearchNotFoundTitle));
    } catch (const std::exception& e) {
        tellFailure(app(), e);
    }
}

void FrmDisplayKashf::Command1_Click() {
    try {
        if (reportEmpty(app(), KASHF.recordset())) return;
    } catch (const std::exception& e) {
        app().msgBox(e.what());
        return;
    }
    if (app().msgBox(msg::kDeleteQuestion, mb::YesNo + mb::Question, std::string()) != mb::Yes) return;
    try {
        KASHF.recordset().deleteCurrent();
    } catch (const std::exception& e) {
        // Nothing deleted: the table stays as it was and the button stays.
        app().msgBox(e.what());
        return;
    }
    Command1.setVisible(false);
}

void FrmDisplayKashf::Image11_Click() {
    if (preparing_) abandonReport();
    Command1.setVisible(true);
    hide();
    app().form<shell::FrmMain>().show();
}

void FrmDisplayKashf::Command12_Click() { setWindowState(WindowState::Minimized); }

// ---- hover ----

void FrmDisplayKashf::lightButton(CommandButton* lit) {
    for (CommandButton* b : {&newW, &save, &back, &nextt, &last, &search})
        b->setBackColor(b == lit ? kHoverGreen : kLightGrey);
}

void FrmDisplayKashf::Form_MouseMove() {
    lightButton(nullptr);
    Image12.setVisible(true);
    Image11.setVisible(false);
}

void FrmDisplayKashf::Image12_MouseMove() {
    Image11.setVisible(true);
    Image12.setVisible(false);
}

// ---- states ----

void FrmDisplayKashf::setBrowsing() {
    Command1.setVisible(true);
    save.setEnabled(false);
    for (CommandButton* b : {&newW, &nextt, &last, &back, &search}) b->setEnabled(true);
}

void FrmDisplayKashf::abandonReport() {
    if (preparing_) {
        preparing_ = false;
        // Drop the pending record; the cursor returns to the record shown before it.
        if (KASHF.recordset().isOpen()) KASHF.recordset().cancelUpdate();
        KASHF.updateControls();
        // The main window's past-hours boxes hold again what they held when the report was
        // prepared (which may be more than the stored row, after a failed commit).
        if (auto* main = app().peek<shell::FrmMain>()) {
            const auto boxes = shell::pastHoursBoundBoxes(*main);
            for (std::size_t i = 0; i < boxes.size() && i < pastAtPrepare_.size(); ++i)
                boxes[i]->setText(pastAtPrepare_[i]);
        }
    }
    setBrowsing();
}

// ---- prepare report ----

void FrmDisplayKashf::newW_Click() {
    try {
        Command1.setVisible(true);
        auto& main = app().form<shell::FrmMain>();
        // Without its pointer the archive has no path: the file to look at is the pointer's, told as
        // its open failed (the disk's, or damage), or as not open.
        if (!KASHF.isOpen() && text::trim(main.txtpathnamebank1.text()).empty()) {
            const std::string pointer = platform::files::resolvePath(main.PathNameBank.databaseName());
            if (platform::db::heldUnreadable(pointer))
                throw platform::RuntimeError(
                    platform::db::failingPageNotice(pointer, platform::db::msg::ReportFate::NotStored));
            const std::string& why = main.PathNameBank.recordset().openFailure();
            throw platform::RuntimeError(!why.empty() ? why : platform::db::msg::notOpen(pointer));
        }
        // The working copies start from the stored past-hours record.
        shell::CopyPastHoursForNewReport(main);
        pastAtPrepare_.clear();
        for (TextBox* b : shell::pastHoursBoundBoxes(main)) pastAtPrepare_.push_back(b->text());
        // A record that could not be read (its file unreadable) is not what the boxes show.
        pastReadAtPrepare_ = false;
        try {
            pastReadAtPrepare_ = main.PAST.isOpen() && main.PAST.recordset().hasCurrent();
        } catch (const std::exception&) {}

        // An archive whose open failed on the disk takes the report all the same: its commit keeps
        // it beside the file, as the boxes hold it.
        auto& rs = KASHF.recordset();
        if (rs.isOpen() || !platform::db::heldUnreadable(platform::files::resolvePath(KASHF.databaseName())))
            rs.addNew();
        preparing_ = true;
        // No bulletin may carry the message of an earlier report.
        auto& m = observation::members(app());
        m.SY1.clear();
        m.SY2.clear();
        m.ME1.clear();
        m.ME2.clear();
        m.SP1.clear();
        m.SP2.clear();
        // Nor a picker choice made for it.
        pickers::forgetChoices(app());

        for (CommandButton* b : {&newW, &nextt, &last, &back, &search}) b->setEnabled(false);
        app().form<observation::FrmKashf>().show();
        Command1.setVisible(false);
        save.setEnabled(true);
        hide();
    } catch (const std::exception& e) {
        app().msgBox(e.what());
    }
}

// ---- commit ----

void FrmDisplayKashf::save_Click() {
    // The pending record as the save left it, read from the boxes.
    PendingReport report;
    report.key = TXTYYMMDDTT.text();
    report.reportType = TXTSEL.text();
    report.utc = Text1.text();
    report.day = TXTDAYmi.text();
    report.obsTime = txt1.text();
    report.stationLine = Text44.text();
    report.field = [this](std::string_view name) -> std::string_view {
        if (const TextBox* b = boundBox(*this, name)) return b->text();
        throw platform::RuntimeError("Field '" + std::string(name) + "' not found in table 'KASHF'.");
    };
    report.pastAtPrepare = pastAtPrepare_;
    report.pastReadAtPrepare = pastReadAtPrepare_;
    const CommitOutcome outcome = commitPending(app(), KASHF, report, toldFailures_, pastHours_, [this] {
        preparing_ = false;
        committedBulletins_.clear();
        composedBulletins_.clear();
        setBrowsing();
    });
    if (!outcome.bulletinPath.empty()) txtpathnamebank.setText(outcome.bulletinPath);
    if (!outcome.notStored.empty()) {
        app().msgBox(outcome.notStoredWhole ? outcome.notStored : msg::notStored(outcome.notStored));
        return;
    }
    // The copy window, whenever the report is stored with a bulletin to send: from its file, or as
    // composed where the disk did not take the file. A report with nothing to send and a file not
    // written leaves the archive shown.
    committedBulletins_ = outcome.committedBulletins;
    composedBulletins_ = outcome.bulletins;
    if (!outcome.complete && composedBulletins_.empty()) return;
    hide();
    auto& pol = app().form<FrmPol>();
    pol.show();
    pol.setWindowState(WindowState::Normal);
}

bool FrmDisplayKashf::committedBulletin(std::string_view fileName) const {
    return std::find(committedBulletins_.begin(), committedBulletins_.end(), fileName) !=
           committedBulletins_.end();
}

const Bulletin* FrmDisplayKashf::composedBulletin(std::string_view fileName) const {
    for (const Bulletin& b : composedBulletins_)
        if (b.fileName == fileName) return &b;
    return nullptr;
}

// ---- display rules ----

void FrmDisplayKashf::Text5_Change() {
    const std::string& n = Text5.text();
    if (n.empty()) return;
    const bool clear = n == "9" || n == "0";
    Image6.setVisible(clear);
    showGroup({&Frame1, &Frame2, &Frame3}, !clear);
}

void FrmDisplayKashf::TXTSEL_Change() {
    using words::ReportType;
    const ReportType t = words::readReportType(TXTSEL.text());
    const bool metarFamily = words::isMetarFamily(t);
    const bool speci = t == ReportType::Speci;
    if (metarFamily) {
        Frame12.setVisible(true);
        Frame17.setVisible(false);
    }
    if (t == ReportType::Synop) {
        Frame12.setVisible(false);
        Frame17.setVisible(true);
    }
    if (t == ReportType::SynMet) {
        Frame12.setVisible(true);
        Frame17.setVisible(true);
    }
    Frame12.setCaption(speci ? "SPECI" : "METAR");
    txt1.setVisible(speci);
    Text1.setVisible(!speci);
    TXTSPE.setVisible(speci);
    TXTMET.setVisible(!speci);
    showGroup({&Frame16, &Label42, &txtmin}, !metarFamily);
    if (t == ReportType::Metar30) {
        txt1.setVisible(true);
        Text1.setVisible(false);
    }
}

void FrmDisplayKashf::Text1_Change() {
    const std::string& h = Text1.text();
    if (h.empty()) return;
    const double v = text::val(h);
    const bool intermediate = v >= 1 && v <= 23 && v == static_cast<int>(v) && static_cast<int>(v) % 3 != 0;
    if (intermediate) {
        showGroup({&Frame5, &Frame6, &Frame8, &Frame9, &Frame10, &Frame15, &Frame17, &Label94, &Label96,
                   &Label109, &Txttond, &Txtmaxwind, &Txttimesun},
                  false);
        return;
    }
    static const char* kMain[] = {"00", "03", "06", "09", "12", "15", "18", "21"};
    static const char* kPeriod[] = {"21-00", "00-03", "03-06", "06-09", "09-12", "12-15", "15-18", "18-21"};
    int i = 0;
    while (i < 8 && h != kMain[i]) ++i;
    if (i == 8) return;
    showGroup({&Frame6, &Labrain, &Text50}, true);
    Labrain.setCaption(kPeriod[i]);
    showGroup({&Label13, &txtpast6}, i % 2 == 0);
    showGroup({&Label95, &Text51}, i == 0);
    showGroup({&Label45, &Text53}, i == 2);
    Frame15.setVisible(i == 1 || i == 5);
    Frame5.setVisible(i == 1 || i == 3 || i == 5);
    showGroup({&Frame8, &Frame9}, i == 2);
    showGroup({&Frame10, &Label109, &Txttimesun}, i == 6);
    showGroup({&Label96, &Txtmaxwind, &Label94, &Txttond}, i == 7);
    Text59.setBackColor(kLightOrange);
    Text60.setBackColor(kLightOrange);
    Label33.setCaption(h);
    app().form<shell::FrmCode>().Labutc.setCaption(h);
}

// ---- log file names ----

void FrmDisplayKashf::TXTYYMMDDTT_Change() {
    const std::string programFolder = app().form<shell::FrmMain>().programFolder();
    auto& station = app().form<shell::FrmOption>();
    const LogFileNames names =
        kashfLogFileNames(programFolder, station.TXTCOD.text(), station.NUMCOD.text(), TXTYYMMDDTT.text());
    TXTFILENAMEKASHFM.setText(names.month);
    TXTFILENAMEKASHFT.setText(names.total);
}

}  // namespace archive
