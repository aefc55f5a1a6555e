#include "shell/FrmOption.h"

#include <stdexcept>

#include "platform/forms/Layout.h"
#include "records/Tables.h"
#include "shell/FrmERR.h"
#include "shell/messages_titles.h"
#include "words/StationTypes.h"

namespace shell {

using namespace platform::forms::layout;

namespace {

// The system colour of window backgrounds, behind the command labels.
constexpr Color kWindowBackground = colors::White;
constexpr Color kDisabledGrey = rgb(192, 192, 192);
constexpr Color kFormColour = rgb(220, 228, 236);

// A caption label standing at the right of its box, as Persian captions do.
void captionAt(Label& l, const std::string& text, int left, int top, int width,
               Control* container = nullptr) {
    l.setAlignment(Align::Right);
    l.setRightToLeft(true);
    placeCaption(l, text, px(left), px(top), px(width), px(17), container);
}

void boxAt(TextBox& b, int left, int top, int width, int maxLength = 0, Control* container = nullptr) {
    placePx(b, left, top, width, 21, container);
    if (maxLength > 0) b.setMaxLength(maxLength);
}

}  // namespace

FrmOption::FrmOption(App& app) : Form(app, "FrmOption") {
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleOption);
    setControlBox(false);
    move(0, 0, 12000, 9000);
    setBackColor(kFormColour);

    // ---- the menu row ----
    struct Command {
        Label& label;
        const char* text;
    };
    for (auto [l, t] : {Command{Label45, "File"}, Command{EDITT, "Edit"}, Command{UPDATE, "UpDate"}}) {
        l.setCaption(t);
        l.setAlignment(Align::Center);
        l.setBackColor(kWindowBackground);
    }
    placePx(Label45, 8, 4, 44, 19);
    placePx(EDITT, 56, 4, 44, 19);
    placePx(UPDATE, 104, 4, 56, 19);

    Image1.setPicture("StationSettings");
    Image1.setStretch(true);
    placePx(Image1, 8, 30, 130, 104);

    // ---- the station record ----
    captionAt(Label1, "نام ايستگاه", 676, 36, 116);
    boxAt(Text1, 436, 34, 236);
    captionAt(Label2, "كد بين المللي سينوپ", 676, 62, 116);
    boxAt(NUMCOD, 620, 60, 52, 5);
    captionAt(Label3, "كد بين المللي متار", 490, 62, 124);
    boxAt(TXTCOD, 436, 60, 50, 4);
    captionAt(Label4, "عرض جغرافيايي", 676, 88, 116);
    boxAt(txtq1, 642, 86, 30, 2);
    captionAt(Label5, ",", 634, 90, 6);
    boxAt(txtq2, 600, 86, 30, 2);
    captionAt(Label6, "طول جغرافيايي", 490, 88, 104);
    boxAt(Text3, 456, 86, 30, 2);
    captionAt(Label7, ",", 448, 90, 6);
    boxAt(Text2, 414, 86, 30, 2);
    captionAt(Label8, "ارتفاع", 676, 114, 116);
    boxAt(Txth, 612, 112, 60);
    captionAt(Label9, "بلندترين مانع در شعاع 25 مايلي ايستگاه ", 376, 114, 232);
    boxAt(txthmin, 312, 112, 60);
    captionAt(Label10, "خطاي بارومتر", 676, 140, 116);
    boxAt(txtci, 612, 138, 60);
    captionAt(Label11, "ضريب تابش", 490, 140, 118);
    boxAt(txttabesh, 426, 138, 60);

    captionAt(Label12, "مدت فعاليت ايستگاه", 8, 142, 294);
    placePx(Combo1, 8, 160, 294, 21);
    for (std::string_view t : words::kStationTypes) Combo1.addItem(std::string(t));
    captionAt(Label13, " نوع طشت تبخير", 8, 188, 294);
    placePx(Combo2, 8, 206, 294, 21);
    for (std::string_view t : words::kEvaporationInstruments) Combo2.addItem(std::string(t));
    for (ComboBox* c : {&Combo1, &Combo2}) {
        c->setRightToLeft(true);
        c->setStyle(ComboBox::DropdownCombo);
    }

    // ---- the pressure instrument ----
    Frame3.setCaption(" وسيله محاسبات فشار ");
    Frame3.setRightToLeft(true);
    placePx(Frame3, 146, 30, 156, 104);
    for (Frame* f : {&Frame1, &Frame2, &Frame3}) f->setBackColor(kFormColour);
    OptPsang.setContainer(&Frame3);
    OptPsang.setCaption("فشار سنج");
    OptPnegar.setContainer(&Frame3);
    OptPnegar.setCaption("فشار نگار");
    for (OptionButton* o : {&OptPsang, &OptPnegar}) {
        o->setRightToLeft(true);
        o->setBackColor(kFormColour);
    }
    placePx(OptPsang, 8, 20, 140, 20);
    placePx(OptPnegar, 8, 44, 140, 20);
    boxAt(txtPsang, 80, 72, 30, 0, &Frame3);
    boxAt(txtPnegar, 40, 72, 30, 0, &Frame3);

    // ---- the observers, two columns ----
    Frame2.setCaption("اسامي ديده بانان");
    Frame2.setRightToLeft(true);
    placePx(Frame2, 312, 166, 480, 118);
    {
        TextBox* right[] = {&Text5, &Text6, &Text7, &Text8};
        TextBox* left[] = {&Text9, &Text10, &Text11, &Text12};
        for (int i = 0; i < 4; ++i) {
            boxAt(*right[i], 248, 20 + i * 24, 224, 0, &Frame2);
            boxAt(*left[i], 8, 20 + i * 24, 224, 0, &Frame2);
            right[i]->setRightToLeft(true);
            left[i]->setRightToLeft(true);
        }
    }

    // ---- the limits grid ----
    placePx(Frame1, 8, 292, 784, 300);
    Label14.setContainer(&Frame1);
    Label14.setCaption("ماكزيمم مطلق   ماكزيمم      مينيمم     مينيمم مطلق");
    Label14.setRightToLeft(true);
    Label14.setAlignment(Align::Center);
    Label14.setTransparent(true);
    Label14.setFont(Font{"Tahoma", 12, true});
    placePx(Label14, 200, 8, 580, 24);
    {
        Label* rows[] = {&Label15, &Label16, &Label17, &Label18, &Label19,
                         &Label20, &Label21, &Label22, &Label23};
        const char* rowCaptions[] = {"T Dry",   "T Wet",   "Rain", "Pressure", "T Earth",
                                     "T Earth", "T Earth", "wind", "Avepora"};
        for (int k = 1; k <= 9; ++k) {
            const int y = 34 + (k - 1) * 29;
            Label& r = *rows[k - 1];
            r.setContainer(&Frame1);
            r.setCaption(rowCaptions[k - 1]);
            r.setTransparent(true);
            placePx(r, 116, y + 2, 80, 17);
            // Each column under its word of the heading.
            const auto e = static_cast<words::Element>(k);
            boxAt(absoluteMinimumBox(e), 325, y, 66, 0, &Frame1);
            boxAt(minimumBox(e), 417, y, 66, 0, &Frame1);
            boxAt(maximumBox(e), 494, y, 66, 0, &Frame1);
            boxAt(absoluteMaximumBox(e), 584, y, 66, 0, &Frame1);
        }
        Label* depths[] = {&Label24, &Label25, &Label26};
        const char* depthCaptions[] = {"5        cm", "10-30 cm", "30-100cm"};
        for (int i = 0; i < 3; ++i) {
            depths[i]->setContainer(&Frame1);
            depths[i]->setCaption(depthCaptions[i]);
            depths[i]->setTransparent(true);
            placePx(*depths[i], 196, 34 + (4 + i) * 29 + 2, 72, 17);
        }
        // Rain and wind keep no minima, evaporation no minimum: those boxes stay empty.
        for (TextBox* b : {&txtmin3, &txtminm3, &txtmin8, &txtminm8, &txtmin9}) {
            b->setEnabled(false);
            b->setBackColor(kDisabledGrey);
        }
    }

    // ---- the record id ----
    Label30.setCaption("ID");
    Label30.setTransparent(true);
    placePx(Label30, 316, 140, 20, 17);
    boxAt(Text21, 338, 138, 60);
    Text21.setEnabled(false);
    Text21.setVisible(false);
    Label30.setVisible(false);

    Timer1.setInterval(1000);
    Timer1.setRunsWhileWaiting(true);  // hides two controls only
    placePx(TxtResolution, 0, 0, 80, 21);
    TxtResolution.setVisible(false);

    // ---- the File panel, over the picture ----
    Frame4.setVisible(false);
    Frame4.setBackColor(kWindowBackground);
    // Right under "File", so that the mouse never crosses the window's background (which
    // hides the panel) on its way in.
    placePx(Frame4, 8, 23, 104, 199);
    {
        struct Item {
            Label* label;
            const char* text;
            Line* lineBelow;
        };
        const Item items[] = {{&search, "Search", &Line1}, {&back, "Back", nullptr},
                              {&nextt, "Next", &Line2},    {&firstt, "First", nullptr},
                              {&LASTt, "Last", &Line3},    {&nnew, "New", nullptr},
                              {&savee, "Save", &Line4},    {&Closee, "Close", nullptr}};
        int y = 9;
        for (const Item& it : items) {
            it.label->setContainer(&Frame4);
            it.label->setCaption(it.text);
            it.label->setBackColor(kWindowBackground);
            placePx(*it.label, 6, y, 90, 19);
            y += 21;
            if (it.lineBelow) {
                it.lineBelow->setContainer(&Frame4);
                it.lineBelow->setPoints(4 * kTwipsPerPixel, (y + 1) * kTwipsPerPixel, 98 * kTwipsPerPixel,
                                        (y + 1) * kTwipsPerPixel);
                y += 4;
            }
        }
    }

    // ---- the store ----
    station.setRecordSource(std::string(records::kStationTable));
    station.bind(Text21, "id");
    station.bind(Text1, "Sname");
    station.bind(NUMCOD, "NumCod");
    station.bind(TXTCOD, "Txtcod");
    station.bind(txtq1, "txtq1");
    station.bind(txtq2, "txtq2");
    station.bind(Text3, "tol1");
    station.bind(Text2, "tol2");
    station.bind(Txth, "txth");
    station.bind(txthmin, "txthmin");
    station.bind(txtci, "txtci");
    station.bind(txttabesh, "indextabesh");
    station.bind(Combo1, "Stype");
    station.bind(Combo2, "Stasht");
    station.bind(txtPsang, "type Psang");
    station.bind(txtPnegar, "type Pnegar");
    {
        TextBox* observers[] = {&Text5, &Text6, &Text7, &Text8, &Text9, &Text10, &Text11, &Text12};
        const char* fields[] = {"OBSERVER1", "OBSERVER2", "OBSERVER3", "OBSERVER4",
                                "OBSERVER5", "OBSERVER6", "Observer7", "Observer8"};
        for (int i = 0; i < 8; ++i) station.bind(*observers[i], fields[i]);
    }
    for (int k = 1; k <= 9; ++k)
        for (const std::string& f : records::stationLimitFields(k)) {
            Control* c = findControl(f);
            station.bind(static_cast<TextBox&>(*c), f);
        }

    // ---- the state in which the window opens ----
    savee.setEnabled(false);
    Frame3.setEnabled(false);
    for (Control* c : recordBoxes()) setLocked(*c, true);
    for (Control* c :
         {static_cast<Control*>(&txtci), static_cast<Control*>(&txttabesh), static_cast<Control*>(&txthmin)})
        setLocked(*c, false);

    // ---- handlers ----
    onLoad = [this] { Form_Load(); };
    onUnload = [this](int& cancel) { Form_Unload(cancel); };
    onMouseMove = [this](int, int, float, float) { Form_MouseMove(); };
    Label45.onClick = [this] { Label45_Click(); };
    firstt.onClick = [this] { firstt_Click(); };
    LASTt.onClick = [this] { LASTt_Click(); };
    nextt.onClick = [this] { nextt_Click(); };
    back.onClick = [this] { back_Click(); };
    search.onClick = [this] { search_Click(); };
    nnew.onClick = [this] { nnew_Click(); };
    savee.onClick = [this] { savee_Click(); };
    EDITT.onClick = [this] { EDITT_Click(); };
    UPDATE.onClick = [this] { UPDATE_Click(); };
    Closee.onClick = [this] { Closee_Click(); };
    OptPsang.onClick = [this] { OptPsang_Click(); };
    OptPnegar.onClick = [this] { OptPnegar_Click(); };
    txttabesh.onDblClick = [this] { txttabesh_DblClick(); };
    Timer1.onTimer = [this] { Timer1_Timer(); };
    Image1.onMouseMove = [this](int, int, float, float) { Image1_MouseMove(); };
    for (Label* l : commandLabels())
        l->onMouseMove = [this, l](int, int, float, float) { commandLabel_MouseMove(*l); };
    for (TextBox* b : enterChain())
        b->onKeyDown = [this, b](int& keyCode, int) { chain_KeyDown(*b, keyCode); };
}

TextBox& FrmOption::absoluteMaximumBox(words::Element element) {
    const int k = static_cast<int>(element);
    TextBox* boxes[] = {&txtmaxm1, &txtmaxm2, &txtmaxm3, &txtmaxm4, &txtmaxm5,
                        &txtmaxm6, &txtmaxm7, &txtmaxm8, &txtmaxm9};
    if (k < 1 || k > 9) throw std::out_of_range("element " + std::to_string(k));
    return *boxes[k - 1];
}
TextBox& FrmOption::maximumBox(words::Element element) {
    const int k = static_cast<int>(element);
    TextBox* boxes[] = {&txtmax1, &txtmax2, &txtmax3, &txtmax4, &txtmax5,
                        &txtmax6, &txtmax7, &txtmax8, &txtmax9};
    if (k < 1 || k > 9) throw std::out_of_range("element " + std::to_string(k));
    return *boxes[k - 1];
}
TextBox& FrmOption::minimumBox(words::Element element) {
    const int k = static_cast<int>(element);
    TextBox* boxes[] = {&txtmin1, &txtmin2, &txtmin3, &txtmin4, &txtmin5,
                        &txtmin6, &txtmin7, &txtmin8, &txtmin9};
    if (k < 1 || k > 9) throw std::out_of_range("element " + std::to_string(k));
    return *boxes[k - 1];
}
TextBox& FrmOption::absoluteMinimumBox(words::Element element) {
    const int k = static_cast<int>(element);
    TextBox* boxes[] = {&txtminm1, &txtminm2, &txtminm3, &txtminm4, &txtminm5,
                        &txtminm6, &txtminm7, &txtminm8, &txtminm9};
    if (k < 1 || k > 9) throw std::out_of_range("element " + std::to_string(k));
    return *boxes[k - 1];
}

std::vector<TextBox*> FrmOption::enterChain() {
    return {&Text1,    &NUMCOD,    &TXTCOD,   &txtq1,    &txtq2,   &Text3,    &Text2,    &Txth,     &txthmin,
            &txtci,    &txttabesh, &txtminm1, &txtmin1,  &txtmax1, &txtmaxm1, &txtminm2, &txtmin2,  &txtmax2,
            &txtmaxm2, &txtmax3,   &txtmaxm3, &txtminm4, &txtmin4, &txtmax4,  &txtmaxm4, &txtminm5, &txtmin5,
            &txtmax5,  &txtmaxm5,  &txtminm6, &txtmin6,  &txtmax6, &txtmaxm6, &txtminm7, &txtmin7,  &txtmax7,
            &txtmaxm7, &txtmax8,   &txtmaxm8, &txtminm9, &txtmax9, &txtmaxm9, &Text5,    &Text9,    &Text6,
            &Text10,   &Text7,     &Text11,   &Text8,    &Text12};
}

std::vector<Label*> FrmOption::commandLabels() {
    return {&Label45, &search, &back, &nextt, &firstt, &LASTt, &nnew, &savee, &Closee, &UPDATE, &EDITT};
}

std::vector<Control*> FrmOption::recordBoxes() {
    return {&txttabesh, &Text1, &Text2, &Text3, &Text21,  &NUMCOD, &TXTCOD,
            &txtq1,     &txtq2, &Txth,  &txtci, &txthmin, &Combo1, &Combo2};
}

void FrmOption::setLocked(Control& c, bool locked) {
    if (auto* t = dynamic_cast<TextControl*>(&c)) t->setLocked(locked);
}

void FrmOption::showError(const std::exception& e) { ShowMessage(app(), e.what(), true); }

}  // namespace shell
