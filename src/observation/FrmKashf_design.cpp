// The entry window as it is designed: captions, geometry, colours, lists and tab order.
#include "observation/FrmKashf.h"

#include <initializer_list>

#include "observation/messages_titles.h"
#include "platform/forms/Layout.h"
#include "words/ReportType.h"

namespace observation {

using namespace platform::forms::layout;

namespace {
constexpr Color kLightGrey = rgb(224, 224, 224);
constexpr Color kGrey = rgb(192, 192, 192);
constexpr Color kLightOrange = rgb(255, 192, 128);
}  // namespace

void FrmKashf::designState() {
    // No title bar and no border; a client area of 800 x 600 pixels.
    setBorderStyle(BorderStyle::None);
    setCaption(msg::kTitleEntry);
    move(0, 0, 12000, 9000);

    // ---- header ----
    place(Text44, 2400, 60, 6000, 315);
    Text44.setBackColor(kGrey);
    place(TXTYYMMDDTT, 8500, 60, 1200, 315);
    TXTYYMMDDTT.setVisible(false);
    ctrlClock1.move(10200, 60, 1200, 315);

    placeCaption(Label14, "انتخاب گزارش", 10300, 420, 1500, 255);
    place(Combo5, 10300, 680, 1500, 315);
    for (std::string_view t : words::kReportTypeTexts) Combo5.addItem(std::string(t));
    Combo5.setText(std::string(words::reportTypeText(words::ReportType::Metar)));
    placeCaption(Label1, "U.T.C", 9500, 420, 600, 255);
    place(Text1, 9500, 680, 600, 315);
    Text1.setMaxLength(2);
    place(txt1, 9500, 680, 600, 315);
    txt1.setMaxLength(4);
    txt1.setVisible(false);
    placeCaption(Label64, "IRIX", 8700, 420, 600, 255);
    place(Text48, 8700, 680, 600, 315);
    Text48.setLocked(true);

    // Each date box lies under its word of the caption: year, month, day from the left in
    // both frames (the solar caption reads from the right, so its day comes last).
    placeFrame(Frame13, "          ميلادي", 6550, 380, 1850, 760);
    placeCaption(Label43, "Year       Mount  Day", 150, 160, 1550, 240, &Frame13);
    place(TXTYEARmi, 150, 420, 600, 285, &Frame13);
    place(TXTMONTHMI, 815, 420, 420, 285, &Frame13);
    place(TXTDAYmi, 1307, 420, 420, 285, &Frame13);
    placeFrame(Frame14, "           شمسي", 4300, 380, 2100, 760);
    placeCaption(Label101, "روز       ماه         سال   ", 420, 160, 1650, 240, &Frame14);
    place(TXTYEARsh, 285, 420, 620, 285, &Frame14);
    place(TXTMONTHSH, 1023, 420, 420, 285, &Frame14);
    place(TXTDAYsh, 1548, 420, 420, 285, &Frame14);
    for (TextBox* b : {&TXTYEARmi, &TXTMONTHMI, &TXTDAYmi, &TXTYEARsh, &TXTMONTHSH, &TXTDAYsh})
        b->setBackColor(kLightGrey);

    // ---- wind and visibility ----
    const int wl = 1180, wb = 1440;
    placeCaption(Label2, "سمت باد", 10800, wl, 1000, 255);
    placeCaption(Label3, " m/sسرعت", 9800, wl, 900, 255);
    placeCaption(Label44, "GUSTY", 9000, wl, 700, 255);
    placeCaption(Label47, "dndndn V dxdxdx", 7500, wl, 1400, 255);
    // The caption of the prevailing and minimum visibility reads "minimum" on its right, so
    // the minimum box lies right of the prevailing one, and the boxes the SYNOP cover hides
    // (minimum, maximum and their directions) lie side by side.
    placeCaption(Label4, "   ديد حداقل  متوسط ديد افقي ", 2700, wl, 2240, 255);
    placeCaption(Label91, "سمت ديد", 4950, wl, 700, 255);
    placeCaption(Label46, "ديد حداكثر", 5720, wl, 830, 255);
    placeCaption(Label92, "سمت ديد", 6620, wl, 730, 255);
    for (Label* l : {&Label91, &Label46, &Label92}) l->setAlignment(Align::Center);
    place(Text2, 10800, wb, 900, 315);
    place(Text3, 9800, wb, 800, 315);
    place(TXTGUSTY, 9000, wb, 700, 315);
    place(Text40, 7500, wb, 650, 315);  // dndndn, left in "dndndn V dxdxdx"
    place(Text39, 8250, wb, 650, 315);
    place(Text4, 2950, wb, 1000, 315);
    place(TxtVM, 4180, wb, 700, 315);
    place(CMbMAX, 4950, wb, 700, 315);
    place(Text26, 5720, wb, 830, 315);
    place(CMbMIN, 6620, wb, 730, 315);
    for (const char* d : {"N", "NE", "E", "SE", "S", "W", "SW", "NW"}) {
        CMbMAX.addItem(d);
        CMbMIN.addItem(d);
    }
    for (Control* c :
         std::initializer_list<Control*>{&TXTGUSTY, &TxtVM, &Text40, &Text39, &Text26, &CMbMAX, &CMbMIN})
        c->setBackColor(kLightOrange);
    // Maximum wind and gust (21 UTC) share their place with the sunshine (18 UTC), right
    // of the SYNOP weather frame that shows at the same hours.
    placeCaption(Label96, "حداكثر باد", 2000, 1800, 1000, 255);
    place(Txtmaxwind, 2000, 2060, 1000, 315);
    Txtmaxwind.setText("     ");
    placeCaption(Label98, "تند باد", 2000, 2400, 1000, 255);
    place(Txttond, 2000, 2660, 1000, 315);
    Txttond.setText("     ");
    for (Control* c : std::initializer_list<Control*>{&Label96, &Txtmaxwind, &Label98, &Txttond})
        c->setVisible(false);

    // ---- clouds ----
    placeCaption(Label7, "ديد عمودي      مقدار كل ابر          ", 9640, 1900, 2200, 255);
    place(Text5, 9650, 2160, 800, 315);
    place(Text12, 10700, 2160, 900, 315);
    placeFrame(Frame1, "          ابر پائين", 7300, 2600, 4500, 1960);
    placeCaption(Label9, "مقدار", 3600, 170, 700, 220, &Frame1);
    placeCaption(Label10, "نوع", 2200, 170, 1300, 220, &Frame1);
    placeCaption(Label11, "ارتفاع", 1200, 170, 900, 220, &Frame1);
    // Centred over their columns, clear of the minimum height's caption on their left.
    for (Label* l : {&Label9, &Label10, &Label11}) l->setAlignment(Align::Center);
    const std::initializer_list<const char*> lowTypes = {"CU     1", "CU     2", "CB     3",
                                                         "SC     4", "SC     5", "ST,FS  6",
                                                         "FS,FCU 7", "CU,SC  8", "CB     9"};
    TextBox* amounts[] = {&Text6, &Text8, &Text10};
    TextBox* heights[] = {&Text7, &Text9, &Text11};
    ComboBox* types[] = {&Combo1, &Combo2, &Combo3};
    for (int i = 0; i < 3; ++i) {
        const int t = 400 + i * 320;  // the SYNOP cloud frame below the third row
        place(*amounts[i], 3600, t, 700, 315, &Frame1);
        place(*types[i], 2200, t, 1300, 315, &Frame1);
        place(*heights[i], 1200, t, 900, 315, &Frame1);
        amounts[i]->setText("0");
        heights[i]->setText("0");
        for (const char* it : lowTypes) types[i]->addItem(it);
        // The "no type" item of the third layer has seven characters.
        types[i]->addItem(i == 2 ? "      0" : "       0");
        types[i]->addItem("       X");
        types[i]->setText("       0");
    }
    placeCaption(Label42, "    ارتفاع   مينيمم", 45, 170, 1170, 220, &Frame1);
    place(txtmin, 250, 420, 900, 315, &Frame1);
    txtmin.setText("0");
    txtmin.setLocked(true);
    for (Control* c : std::initializer_list<Control*>{&Label42, &txtmin}) c->setVisible(false);
    // Within the low-cloud frame's border, its boxes within its own.
    placeFrame(Frame16, "ابر داخل سينوپ", 100, 1365, 4300, 560);
    Frame16.setContainer(&Frame1);
    place(Text49, 3500, 190, 700, 285, &Frame16);
    place(Combo4, 2100, 190, 1300, 285, &Frame16);
    Text49.setText("0");
    for (const char* it : lowTypes) Combo4.addItem(it);
    Combo4.addItem("      0");
    Combo4.addItem("      X");
    Combo4.setText("       0");
    Frame16.setVisible(false);

    placeFrame(Frame2, "       ابر متوسط", 3700, 2600, 3500, 900);
    placeCaption(Label8, "ارتفاع                    نوع                مقـدار  ", 630, 200, 2800, 220,
                 &Frame2);
    // "ارتفاع" (height) stands on the right of this caption, the amount on the left.
    place(Text17, 400, 480, 800, 315, &Frame2);
    place(Combo6, 1250, 480, 1350, 315, &Frame2);
    place(Text16, 2650, 480, 750, 315, &Frame2);
    Text17.setText("0");
    Text16.setText("0");
    for (const char* it :
         {"       0", "AS     1", "AS     2", "NS     2", "AC     3", "AC     4", "AC     5", "AC     6",
          "AC,AS  7", "AS,AC  7", "AC     7", "AC,NS  7", "AC     8", "AC     9", "       X"})
        Combo6.addItem(it);
    Combo6.setText("       0");
    placeFrame(Frame3, "         ابر بالا", 3700, 3600, 3500, 900);
    placeCaption(Label12, "ارتفاع                    نوع                مقـدار  ", 630, 200, 2800, 220,
                 &Frame3);
    place(Text23, 400, 480, 800, 315, &Frame3);
    place(Combo9, 1250, 480, 1350, 315, &Frame3);
    place(Text22, 2650, 480, 750, 315, &Frame3);
    Text23.setText("0");
    Text22.setText("0");
    for (const char* it : {"       0", "CI     1", "CI     2", "CI     3", "CI     4", "CS     5", "CS     6",
                           "CS     7", "CS     8", "CC,CS  9", "       X"})
        Combo9.addItem(it);
    Combo9.setText("       0");
    // The layer count and its chooser, captioned as the archive captions the count.
    placeCaption(LabNLC, "NLC", 2000, 3090, 450, 600);
    place(Txt_NLC, 2500, 3050, 900, 315);
    Txt_NLC.setLocked(true);
    place(Cmb_NLC, 2500, 3410, 900, 315);
    for (const char* it : {"2LC", "3LC", "4LC", "5LC", "6LC", "7LC", "8LC", "None"}) Cmb_NLC.addItem(it);
    place(TEXTMIN, 2500, 3770, 900, 315);
    TEXTMIN.setVisible(false);
    place(Image6, 3700, 2600, 8100, 1900);
    Image6.setPicture("ClearSky");
    Image6.setStretch(true);
    Image6.setVisible(false);

    // ---- temperatures and pressure ----
    // Each box lies under its words as the captions are drawn, left to right (the labels are
    // not right-to-left): T12, dry, wet, attached, reading; correction, QFE ... 850.
    placeCaption(Label106, "T12          فشار خوانده      درجه پيوست          دماي تر        دماي خشك   ",
                 6700, 4580, 5200, 255);
    const int tr = 4840;
    place(txtt12, 6600, tr, 650, 315);
    txtt12.setText("0");
    // What the window starts with is no reading of the observer's: the past hours fill it in.
    txtt12Filled_ = txtt12.text();
    txtt12.setForeColor(colors::White);
    place(Text27, 7300, tr, 780, 315);
    place(Text28, 8250, tr, 850, 315);
    place(Text13, 9380, tr, 850, 315);
    place(Text14, 10480, tr, 900, 315);
    place(Text41, 10480, tr, 900, 315);
    Text41.setVisible(false);
    placeCaption(Label17, "مقدار تغييرات  نحوه  تغييرات", 4540, 4580, 2000, 255);
    place(Text38, 4650, tr, 700, 315);  // the characteristic, under "نحوه تغييرات"
    place(Text25, 5650, tr, 750, 315);  // the amount, under "مقدار تغييرات"
    Text38.setVisible(false);
    Text25.setVisible(false);
    placeCaption(
        Label24,
        "   مقدار تصحيح      QFE         QNH.hpa          QNH.in           QFF              850 ارتفاع", 6000,
        5240, 5900, 255);
    const int dr = 5500;
    place(Text15, 6170, dr, 800, 315);   // correction
    place(Text18, 7020, dr, 800, 315);   // QFE
    place(Text19, 7920, dr, 800, 315);   // QNH.hpa
    place(Text20, 8990, dr, 800, 315);   // QNH.in
    place(Text21, 9890, dr, 800, 315);   // QFF
    place(Text24, 11010, dr, 800, 315);  // 850
    placeCaption(Label30, "     رطوبت %     فشار بخار    نقطه اشباع              ", 8840, 5900, 3100, 255);
    place(Text29, 9075, 6160, 750, 315);   // dew point
    place(Text30, 9968, 6160, 750, 315);   // vapour pressure
    place(Text31, 10868, 6160, 750, 315);  // humidity
    for (TextBox* b : {&Text15, &Text19, &Text20, &Text21, &Text24, &Text31, &Text30, &Text29})
        b->setLocked(true);
    Text19.setBackColor(kLightOrange);
    Text20.setBackColor(kLightOrange);

    // ---- hour frames ----
    placeFrame(Frame15, "     (c)  درجه حرارت", 2000, 4500, 2200, 900);
    placeCaption(Label51, "حداقل", 1150, 200, 900, 220, &Frame15);
    placeCaption(Label52, " حداكثر", 100, 200, 900, 220, &Frame15);
    place(Text59, 1150, 460, 900, 315, &Frame15);
    place(Text60, 100, 460, 900, 315, &Frame15);
    placeFrame(FraTmaxS, "  دماي حداكثر زمين  ", 2000, 5450, 2200, 700);
    place(Text43, 600, 300, 900, 315, &FraTmaxS);
    placeFrame(Frame5, "درجــه حــرارت اعماق خــاك", 6200, 6600, 5600, 900);
    placeCaption(Label33, "", 100, 180, 500, 220, &Frame5);
    TextBox* soil[] = {&Text32, &Text33, &Text34, &Text35, &Text36, &Text37};
    const char* depth[] = {"5 CM", "10 CM", "20 CM", "30 CM", "50 CM", "100 CM"};
    for (int i = 0; i < 6; ++i) {
        const int l = 4750 - i * 780;
        placeCaption(LabDepth.add(i), depth[i], l, 200, 720, 220, &Frame5);
        place(*soil[i], l, 460, 720, 315, &Frame5);
    }
    placeFrame(Frame6, "(mm) مـقدار بـارنـدگــي", 2000, 6600, 4100, 900);
    placeCaption(Labrain, "00-03", 3100, 200, 900, 220, &Frame6);
    placeCaption(Label13, "6 of past", 2100, 200, 900, 220, &Frame6);
    placeCaption(Label97, "TOTAL", 1100, 200, 900, 220, &Frame6);
    placeCaption(Label45, "06 to 06", 100, 200, 900, 220, &Frame6);
    place(Text50, 3100, 460, 900, 315, &Frame6);
    place(Text42, 3100, 460, 900, 315, &Frame6);
    Text42.setVisible(false);
    place(txtpast6, 2100, 460, 900, 315, &Frame6);
    place(Text51, 1100, 460, 900, 315, &Frame6);
    place(Text53, 100, 460, 900, 315, &Frame6);
    for (TextBox* b : {&txtpast6, &Text51, &Text53}) b->setLocked(true);
    placeFrame(Frame8, "  06   تــبـخـيــرســنج   ", 6200, 7550, 5600, 870);
    // Each word over its box: the boxes run from the right (minimum pan temperature first).
    placeCaption(Label55, "Tmax                Tmin", 3740, 200, 1800, 220, &Frame8);
    placeCaption(Label57, "mm                   cc", 1593, 200, 1800, 220, &Frame8);
    placeCaption(Label58, "Anem.", 402, 200, 700, 220, &Frame8);
    TextBox* pan[] = {&Text63, &Text64, &Text65, &Text66, &Text67};
    for (int i = 0; i < 5; ++i) place(*pan[i], 4550 - i * 1100, 460, 1000, 315, &Frame8);
    placeFrame(Frame9, "  06  زمــيــــن", 2000, 7550, 4100, 870);
    placeCaption(Label60, "دماي حداقل ", 3100, 200, 900, 220, &Frame9);
    placeCaption(Label61, "وضع زمين", 2100, 200, 900, 220, &Frame9);
    placeCaption(Label62, " CMكل برف", 1100, 200, 900, 220, &Frame9);
    placeCaption(Label63, " CM برف تازه", 30, 200, 1050, 220, &Frame9);
    place(Text68, 3100, 460, 900, 315, &Frame9);
    place(Image3, 2300, 440, 500, 360, &Frame9);
    place(Text69, 1100, 460, 900, 315, &Frame9);
    place(Text70, 100, 460, 900, 315, &Frame9);
    placeFrame(Frame10, " 18  تـشـعشـع خورشيـدي", 2000, 5450, 3300, 1100);
    placeCaption(Label65, "تابش زمين         تابش آسمان            تابش كلي  ", 50, 200, 3200, 220, &Frame10);
    place(Text71, 100, 500, 600, 315, &Frame10);
    place(Text72, 1350, 500, 600, 315, &Frame10);
    place(Text73, 2530, 500, 600, 315, &Frame10);
    placeCaption(Label109, " ساعت  آفتابي", 2000, 1800, 1000, 255);
    place(Txttimesun, 2000, 2060, 1000, 315);
    for (Control* c : std::initializer_list<Control*>{&Frame15, &FraTmaxS, &Frame5, &Frame6, &Frame8, &Frame9,
                                                      &Frame10, &Label109, &Txttimesun})
        c->setVisible(false);

    // ---- weather pictures, messages, remarks, observer ----
    placeFrame(Frame17, "Synop", 100, 1900, 1800, 1500);
    placeCaption(Label5, "هواي فعلي", 900, 200, 850, 220, &Frame17);
    // The two past-weather captions at the frame's two sides, a clear gap between them: the
    // frame is too narrow for two of them in the window's font.
    placeCaption(Label6, "هواي گذشته", 900, 800, 850, 220, &Frame17);
    placeCaption(Label89, "هواي گذشته", 50, 800, 850, 220, &Frame17);
    Label6.setAlignment(Align::Right);
    Label89.setAlignment(Align::Left);
    for (Label* l : {&Label6, &Label89}) l->setFont({"Tahoma", 7.5, false});
    place(Image1, 1100, 420, 400, 360, &Frame17);
    place(Image2, 1100, 1050, 400, 360, &Frame17);
    place(Image9, 250, 1050, 400, 360, &Frame17);
    place(TWW, 250, 420, 400, 315, &Frame17);
    TWW.setVisible(false);
    Frame17.setVisible(false);
    placeFrame(Frame12, "Metar", 100, 3450, 1800, 1040);
    placeCaption(Label88, "", 100, 200, 1600, 220, &Frame12);
    place(Image10, 1250, 450, 400, 360, &Frame12);
    place(Image8, 700, 450, 400, 360, &Frame12);
    place(Image7, 150, 450, 400, 360, &Frame12);
    place(Image4, 700, 450, 400, 360, &Frame12);
    Image4.setVisible(false);
    // A picked WMO symbol (or the figure of a code without one) is drawn whole, undistorted,
    // in its small box.
    for (Image* i : {&Image1, &Image2, &Image9, &Image10, &Image8, &Image7, &Image4, &Image3}) {
        i->setStretch(true);
        i->setKeepProportions(true);
    }
    // The weather pictures are buttons: a border shows each one, empty or not, as the box
    // a click opens its picker in.
    for (Image* i : {&Image1, &Image2, &Image9, &Image10, &Image8, &Image7, &Image4})
        i->setBorderStyle(BorderStyle::FixedSingle);
    placeCaption(LabVC, "", 100, 810, 1600, 210, &Frame12);
    LabVC.setVisible(false);
    place(ImageEMPTY, 100, 4500, 400, 360);
    ImageEMPTY.setVisible(false);
    // The composed messages in view whole: the SYNOP in two lines along the bottom, the METAR
    // or SPECI in the left column under the remarks.
    place(txtSYN, 100, 8430, 6300, 570);
    place(TXTSPE, 100, 5850, 1850, 1690);
    place(TXTMET, 100, 5850, 1850, 1690);
    for (TextBox* b : {&txtSYN, &TXTSPE, &TXTMET}) b->setMultiLine(true);
    placeCaption(Lab_QNT, "QNT", 2000, 4170, 450, 255);
    place(TXT_QNT, 2500, 4130, 900, 315);
    Lab_QNT.setVisible(false);
    TXT_QNT.setVisible(false);
    placeFrame(Frame11, "مـلاحــظات", 100, 4500, 1800, 1300);
    place(Text74, 100, 250, 1600, 980, &Frame11);
    Text74.setMultiLine(true);
    place(Combo7, 6450, 8500, 1650, 315);
    Combo7.setText("نام ديدبان کشيک");
    Combo7.setEnabled(false);

    // ---- buttons ----
    const int br = 8480;
    place(Cmdsynop, 11000, br, 900, 400);
    place(cmdsynop1218, 11000, br, 900, 400);
    place(Command4, 10050, br, 900, 400);
    place(Command8, 9100, br, 900, 400);
    // The code page and edit buttons stand in the left column, clear of the hour frames.
    place(Command5, 100, 7590, 800, 400);
    place(ZAKHIREH, 8150, br, 900, 400);
    Cmdsynop.setCaption("كد  سينوپ");
    cmdsynop1218.setCaption("كد  سينوپ");
    Command4.setCaption(" كد  متار");
    Command8.setCaption(" كد اسپيسي");
    Command5.setCaption("صفحه كد");
    ZAKHIREH.setCaption("تاييد");
    for (CommandButton* b : {&Cmdsynop, &cmdsynop1218, &Command4, &Command8, &Command5, &ZAKHIREH}) {
        b->setGraphical(true);
        b->setBackColor(kLightGrey);
    }
    Cmdsynop.setEnabled(false);
    cmdsynop1218.setVisible(false);
    Command8.setEnabled(false);
    ZAKHIREH.setEnabled(false);
    place(Shape2, 950, 7560, 1000, 460);
    Shape2.setShape(Shape::RoundedRectangle);
    Shape2.setFilled(true);
    Shape2.setFillColor(kGrey);
    place(Command1, 1000, 7590, 900, 400);
    Command1.setCaption("ويرايش ");
    place(Command12, 11450, 40, 400, 300);
    Command12.setCaption("-");
    Command12.setToolTipText("Minimize");
    place(Image13, 150, 60, 480, 480);
    place(Image12, 150, 60, 480, 480);
    Image13.setToolTipText("MainPage");
    Image12.setToolTipText("MainPage");
    // Image12 at rest in front; the mouse over it uncovers the lit Image13.
    Image13.setPicture("MainPageLit");
    Image13.setStretch(true);
    Image12.setPicture("MainPage");
    Image12.setStretch(true);

    // ---- covers ----
    // The 12-hour panels cover boxes scattered over the window; shown, they hide those boxes
    // (FrmKashf_header.cpp) instead of lying over them, so they take no room of their own.
    for (Frame* f : {&Frameh1, &Frameh2, &Frameh3, &Frameh4}) place(*f, 0, 0, 0, 0);
    place(Frameh5, 9330, tr - 40, 950, 400);
    place(Framesyn1, 7450, wl - 40, 1500, 700);
    place(Framesyn2, 8950, wl - 40, 800, 700);
    place(Framesyn3, 3990, wl - 40, 3410, 700);  // from the gap between the two words of Label4
    for (Frame* f : {&Frameh1, &Frameh2, &Frameh3, &Frameh4, &Frameh5, &Framesyn1, &Framesyn2, &Framesyn3}) {
        f->setCaption("");
        f->setBorderStyle(BorderStyle::None);
        f->setVisible(false);
    }

    // ---- hidden working boxes ----
    for (TextBox* b : {&TxtResolution, &txtFileNameDAY, &txtFileNamemonth, &txtfilenametotal,
                       &txtFileNamemonthG, &TXTFILENAMETOTALG}) {
        b->move(0, 0, 1200, 315);
        b->setVisible(false);
    }
}

}  // namespace observation
