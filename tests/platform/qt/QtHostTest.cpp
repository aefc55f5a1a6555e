// QtHost with real widgets (offscreen): a window with one control of every kind is drawn,
// and widget and model stay in step both ways.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QCursor>
#include <QtGui/QFontDatabase>
#include <QtGui/QGlyphRun>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QRawFont>
#include <QtGui/QTextLayout>
#include <QtGui/QWheelEvent>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabBar>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/RuntimeError.h"
#include "platform/ScopeGuard.h"
#include "platform/db/RecordSource.h"
#include "platform/forms/App.h"
#include "platform/forms/messages.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/Widgets.h"
#include "platform/text/Text.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::forms;
using platform::qt::QtHost;

constexpr int px(int pixels) { return pixels * 15; }

// One QApplication for the whole program.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "test_platform_qt";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        QtHost::addPictureFolder(QStringLiteral(MORVAK_TEST_PICTURES));
    }
    void TearDown() override { delete app_; }

private:
    QApplication* app_ = nullptr;
};
const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

const std::string kStation = "ايستگاه 24 ساعته";
const std::string kConfirm = "تاييد";

// A window with one control of every kind, in pixels of a 640 x 480 inside.
struct EveryControl : Form {
    Label Label1{this, "Label1"};
    TextBox Text1{this, "Text1"};
    TextBox Text2{this, "Text2"};
    ComboBox Combo1{this, "Combo1"};
    ComboBox Combo2{this, "Combo2"};
    ListBox List1{this, "List1"};
    Image Image1{this, "Image1"};
    PictureBox Picture1{this, "Picture1"};
    Frame Frame1{this, "Frame1"};
    OptionButton Option1{this, "Option1"};
    OptionButton Option2{this, "Option2"};
    CheckBox Check1{this, "Check1"};
    CommandButton Command1{this, "Command1"};
    CommandButton Command2{this, "Command2"};
    Shape Shape1{this, "Shape1"};  // behind Command1, though made after it
    Line Line1{this, "Line1"};
    Timer Timer1{this, "Timer1"};
    ProgressBar Progress1{this, "Progress1"};
    DatePicker Date1{this, "Date1"};
    TabStrip Tabs1{this, "Tabs1"};
    TextBox Text3{this, "Text3"};
    Label Label2{this, "Label2"};

    explicit EveryControl(App& app) : Form(app, "EveryControl") {
        setCaption("Every control");
        move(px(20), px(20), px(640) + 120, px(480) + 510);
        Label1.move(px(10), px(10), px(300), px(22));
        Label1.setCaption(kStation);
        Label1.setRightToLeft(true);
        Label1.setBackColor(rgb(255, 255, 192));
        Label1.setBorderStyle(BorderStyle::FixedSingle);
        Label1.setFontSize(10);
        Text1.move(px(10), px(40), px(150), px(24));
        Text2.setMultiLine(true);
        Text2.move(px(170), px(40), px(150), px(60));
        Text2.setText("first\r\nsecond");
        Combo1.move(px(330), px(40), px(140), px(24));
        for (const char* s : {"METAR", "SYNOP", "SPECI"}) Combo1.addItem(s);
        Combo2.setStyle(ComboBox::DropdownList);
        Combo2.move(px(480), px(40), px(140), px(24));
        Combo2.setRightToLeft(true);
        for (const char* s : {"كد متار", "كد سينوپتيك", "كد اسپيسي"}) Combo2.addItem(s);
        Combo2.setListIndex(0);
        List1.move(px(10), px(110), px(150), px(80));
        for (const char* s : {"00", "03", "06", "09", "12"}) List1.addItem(s);
        Image1.move(px(170), px(110), px(48), px(48));
        Image1.setPicture("sun");
        Picture1.move(px(230), px(110), px(90), px(80));
        Picture1.setPicture("sun.svg");
        Picture1.setBackColor(rgb(200, 230, 255));
        Picture1.setBorderStyle(BorderStyle::FixedSingle);
        Frame1.move(px(330), px(110), px(290), px(100));
        Frame1.setCaption("جهت باد");
        Frame1.setRightToLeft(true);
        Option1.setContainer(&Frame1);
        Option1.move(px(150), px(25), px(120), px(22));
        Option1.setCaption("شمال");
        Option1.setRightToLeft(true);
        Option1.setValue(true);
        Option2.setContainer(&Frame1);
        Option2.move(px(150), px(55), px(120), px(22));
        Option2.setCaption("جنوب");
        Option2.setRightToLeft(true);
        Check1.move(px(10), px(200), px(150), px(22));
        Check1.setCaption("Check1");
        Command1.move(px(480), px(230), px(140), px(30));
        Command1.setCaption(kConfirm);
        Command1.setDefault(true);
        Command2.move(px(330), px(230), px(140), px(30));
        Command2.setCaption("Cancel");
        Command2.setCancel(true);
        Command2.setGraphical(true);
        Command2.setBackColor(rgb(120, 220, 120));
        Shape1.move(px(472), px(222), px(156), px(46));
        Shape1.setFilled(true);
        Shape1.setFillColor(rgb(0xE0, 0xE0, 0xE0));
        Line1.setPoints(px(10), px(280), px(620), px(280));
        Line1.setBorderColor(rgb(0, 0, 160));
        Progress1.move(px(10), px(295), px(300), px(16));
        Progress1.setValue(40);
        Date1.move(px(330), px(290), px(140), px(24));
        Date1.setValue({2026, 12, 14});
        Tabs1.move(px(10), px(325), px(610), px(140));
        Tabs1.setTabs(2);
        Tabs1.setTabCaption(0, "كد متار");
        Tabs1.setTabCaption(1, "كد سينوپتيك");
        Text3.setContainer(&Tabs1, 0);
        Text3.move(px(20), px(50), px(120), px(24));
        Label2.setContainer(&Tabs1, 1);
        Label2.move(px(20), px(50), px(120), px(24));
        Label2.setCaption("Back");
    }
};

// A small modal dialog.
struct Dialog : Form {
    TextBox Text1{this, "Text1"};
    CommandButton OK{this, "OK"};
    explicit Dialog(App& app) : Form(app, "Dialog") {
        setBorderStyle(BorderStyle::FixedDialog);
        move(px(100), px(100), px(300) + 120, px(120) + 510);
        Text1.move(px(10), px(10), px(200), px(24));
        OK.move(px(10), px(50), px(100), px(30));
        OK.setCaption("OK");
    }
};

// A notice: while shown it is the window in use.
struct Notice : Form {
    CommandButton OK{this, "OK"};
    explicit Notice(App& app) : Form(app, "Notice") {
        setBorderStyle(BorderStyle::FixedDialog);
        move(px(200), px(150), px(240) + 120, px(80) + 510);
        OK.move(px(10), px(20), px(100), px(30));
        OK.setCaption("OK");
        OK.onClick = [this] { hide(); };
        setInUseWhileShown(true);
    }
};

template <class W>
W* as(QWidget* w) {
    return dynamic_cast<W*>(w);
}

class QtHostTest : public ::testing::Test {
protected:
    // Removed after the App's end, which closes the databases a test left open in it: a file
    // gone under its connection would be kept aside in the nearest folder left, /tmp.
    testsupport::TempFolder scratch;
    QtHost host;
    App app{host, QDir::tempPath().toStdString() + "/morvak-qt-test/"};

    void SetUp() override { host.attach(app); }

    EveryControl& showEvery() {
        EveryControl* f = nullptr;
        app.programEvent([&] {
            f = &app.form<EveryControl>();
            f->show();
        });
        QWidget* w = host.windowOf(*f);
        EXPECT_TRUE(w);
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return *f;
    }
    QWidget* widget(Control& c) { return host.widgetOf(c); }
    QLineEdit* line(Control& c) { return as<QLineEdit>(widget(c)); }
    // The widget Qt sends the keys to now.
    QWidget* keyTarget() { return QApplication::focusWidget(); }
    void typeKeys(const QString& s) {
        for (QChar ch : s)
            QTest::sendKeyEvent(QTest::Click, keyTarget(), Qt::Key(0), QString(ch), Qt::NoModifier);
    }
};

// ---------------------------------------------------------------- drawing

TEST_F(QtHostTest, EveryKindOfControlIsDrawnAtItsTwipsGeometry) {
    EveryControl& f = showEvery();
    QWidget* win = host.windowOf(f);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->windowTitle().toStdString(), "Every control");
    EXPECT_EQ(win->size(), QSize(640, 480));

    struct Case {
        Control* c;
        std::function<bool(QWidget*)> isKind;
        QRect rect;  // in its container
    };
    const std::vector<Case> cases = {
        {&f.Label1, [](QWidget* w) { return as<QLabel>(w); }, {10, 10, 300, 22}},
        {&f.Text1, [](QWidget* w) { return as<QLineEdit>(w); }, {10, 40, 150, 24}},
        {&f.Text2, [](QWidget* w) { return as<QPlainTextEdit>(w); }, {170, 40, 150, 60}},
        {&f.Combo1,
         [](QWidget* w) { return as<QComboBox>(w) && as<QComboBox>(w)->isEditable(); },
         {330, 40, 140, 24}},
        {&f.Combo2,
         [](QWidget* w) { return as<QComboBox>(w) && !as<QComboBox>(w)->isEditable(); },
         {480, 40, 140, 24}},
        {&f.List1, [](QWidget* w) { return as<QListWidget>(w); }, {10, 110, 150, 80}},
        {&f.Image1, [](QWidget* w) { return as<platform::qt::PictureWidget>(w); }, {170, 110, 48, 48}},
        {&f.Picture1, [](QWidget* w) { return as<platform::qt::PictureWidget>(w); }, {230, 110, 90, 80}},
        {&f.Frame1, [](QWidget* w) { return as<platform::qt::FrameWidget>(w); }, {330, 110, 290, 100}},
        {&f.Option1, [](QWidget* w) { return as<QRadioButton>(w); }, {150, 25, 120, 22}},
        {&f.Check1, [](QWidget* w) { return as<QCheckBox>(w); }, {10, 200, 150, 22}},
        {&f.Command1, [](QWidget* w) { return as<QPushButton>(w); }, {480, 230, 140, 30}},
        {&f.Shape1, [](QWidget* w) { return as<platform::qt::ShapeWidget>(w); }, {472, 222, 156, 46}},
        {&f.Line1, [](QWidget* w) { return as<platform::qt::LineWidget>(w); }, {9, 279, 613, 3}},
        {&f.Progress1, [](QWidget* w) { return as<QProgressBar>(w); }, {10, 295, 300, 16}},
        {&f.Date1,
         [](QWidget* w) { return as<QDateEdit>(w) && as<QDateEdit>(w)->calendarPopup(); },
         {330, 290, 140, 24}},
        {&f.Tabs1, [](QWidget* w) { return as<platform::qt::TabStripWidget>(w); }, {10, 325, 610, 140}},
        {&f.Text3, [](QWidget* w) { return as<QLineEdit>(w); }, {20, 50, 120, 24}},
    };
    for (const Case& c : cases) {
        QWidget* w = widget(*c.c);
        ASSERT_TRUE(w) << c.c->name();
        EXPECT_TRUE(c.isKind(w)) << c.c->name();
        EXPECT_EQ(w->geometry(), c.rect) << c.c->name();
        EXPECT_EQ(w->window(), win) << c.c->name();
    }
    EXPECT_EQ(widget(f.Timer1), nullptr);

    // Controls lie in their containers.
    EXPECT_EQ(widget(f.Option1)->parentWidget(), widget(f.Frame1));
    auto* tabs = as<platform::qt::TabStripWidget>(widget(f.Tabs1));
    EXPECT_EQ(widget(f.Text3)->parentWidget(), tabs->page(0));
    EXPECT_EQ(widget(f.Label2)->parentWidget(), tabs->page(1));
    EXPECT_TRUE(widget(f.Text3)->isVisible());
    EXPECT_FALSE(widget(f.Label2)->isVisible());

    // Captions, lists, values.
    EXPECT_EQ(as<QLabel>(widget(f.Label1))->text().toStdString(), kStation);
    EXPECT_EQ(widget(f.Label1)->layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(as<QPushButton>(widget(f.Command1))->text().toStdString(), kConfirm);
    EXPECT_TRUE(as<QPushButton>(widget(f.Command1))->isDefault());
    EXPECT_EQ(as<platform::qt::FrameWidget>(widget(f.Frame1))->caption.toStdString(), "جهت باد");
    EXPECT_EQ(as<QRadioButton>(widget(f.Option1))->text().toStdString(), "شمال");
    EXPECT_TRUE(as<QRadioButton>(widget(f.Option1))->isChecked());
    EXPECT_EQ(as<QPlainTextEdit>(widget(f.Text2))->toPlainText().toStdString(), "first\nsecond");
    EXPECT_EQ(as<QComboBox>(widget(f.Combo1))->count(), 3);
    EXPECT_EQ(as<QComboBox>(widget(f.Combo2))->currentText().toStdString(), "كد متار");
    EXPECT_EQ(as<QListWidget>(widget(f.List1))->count(), 5);
    EXPECT_EQ(as<QProgressBar>(widget(f.Progress1))->value(), 40);
    EXPECT_EQ(as<QDateEdit>(widget(f.Date1))->date(), QDate(2026, 12, 14));
    EXPECT_EQ(tabs->bar()->count(), 2);
    EXPECT_EQ(tabs->bar()->tabText(1).toStdString(), "كد سينوپتيك");
    EXPECT_TRUE(as<platform::qt::PictureWidget>(widget(f.Image1))->picture);

    // Labels, shapes, images and lines lie under the windowed controls of their container.
    QWidget* button = widget(f.Command1);
    EXPECT_EQ(win->childAt(button->geometry().center()), button);
}

TEST_F(QtHostTest, ScreenshotOfEveryControl) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text1.setRightToLeft(true);
        f.Text1.setText("مشهد");
        f.Text3.setText("1012.8");
        f.Combo1.setText("SYNOP");
        f.List1.setListIndex(1);
    });
    QImage shot = host.grab(f);
    EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(640, 480));
    QString path = host.saveShot(f, QStringLiteral("every_control"));
    ASSERT_FALSE(path.isEmpty());
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The label's back colour and the graphical button's colour are drawn.
    EXPECT_EQ(saved.pixelColor(300, 12), QColor(255, 255, 192));
    EXPECT_EQ(saved.pixelColor(232 + 80, 112 + 70), QColor(200, 230, 255));
    // Check and option buttons are drawn in their back colour, the window in its own.
    EXPECT_EQ(saved.pixelColor(150, 210), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(saved.pixelColor(485, 185), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(saved.pixelColor(5, 470), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(QtHostTest, PersianTextFitsTheLineOfTheOldFont) {
    // The windows were drawn for Tahoma 8.25 pt: a 13 px line. A Persian caption must keep
    // to about that, or labels lose their lower half.
    QLabel label;
    label.setFont(platform::qt::toQFont(Font{}));
    label.setText(QString::fromStdString(kStation + " پژوهش گچ"));
    EXPECT_LE(label.sizeHint().height(), 16);
    // And every Persian letter has a glyph.
    QString family = platform::qt::arabicFamily();
    ASSERT_FALSE(family.isEmpty());
    QRawFont raw = QRawFont::fromFont(QFont(family), QFontDatabase::Arabic);
    for (char32_t c : {U'\u067E', U'\u0686', U'\u0698', U'\u06A9', U'\u06AF', U'\u064A', U'\u06CC'})
        EXPECT_TRUE(raw.supportsCharacter(c)) << family.toStdString() << " U+" << std::hex << uint32_t(c);
}

// Captions in the font names of the old windows: the everyday one, the past-hours editor's,
// the bulletin text's, and a Persian font of the old system.
struct OldFontNames : Form {
    Label Tahoma{this, "Tahoma"};
    Label SansSerif{this, "SansSerif"};
    Label Courier{this, "Courier"};
    Label Nazanin{this, "Nazanin"};
    std::vector<std::pair<Label*, std::string>> labels{{&Tahoma, "Tahoma"},
                                                       {&SansSerif, "MS Sans Serif"},
                                                       {&Courier, "Courier New"},
                                                       {&Nazanin, "B Nazanin"}};
    explicit OldFontNames(App& app) : Form(app, "OldFontNames") {
        move(px(20), px(20), px(400) + 120, px(130) + 510);
        int top = 10;
        for (auto& [label, name] : labels) {
            label->move(px(10), px(top), px(380), px(22));
            label->setFontName(name);
            label->setCaption(kStation + " پژوهش گچ");
            label->setRightToLeft(true);
            top += 30;
        }
    }
};

// The families that draw `text` in `font`, one for each glyph run; "" for a run that lacks a
// glyph.
std::vector<std::string> drawnBy(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<std::string> families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        families.push_back(glyphs.contains(0u) ? std::string() : run.rawFont().familyName().toStdString());
    }
    return families;
}

TEST_F(QtHostTest, PersianCaptionsInAFontTheSystemLacksAreDrawnByTheArabicFamily) {
    // The Arabic family keeps the line of the old font; a name the system lacks must not
    // hand the Persian letters to whatever font the system would pick for it.
    const std::string arabic = platform::qt::arabicFamily().toStdString();
    ASSERT_FALSE(arabic.empty());
    OldFontNames* f = nullptr;
    app.programEvent([&] {
        f = &app.form<OldFontNames>();
        f->show();
    });
    for (auto& [label, name] : f->labels) {
        // A system that has the font draws with it.
        if (QFontDatabase::hasFamily(platform::qt::qs(name))) continue;
        for (const QString& word : platform::qt::qs(label->caption()).split(QLatin1Char(' '))) {
            if (word.front().script() != QChar::Script_Arabic) continue;
            EXPECT_THAT(drawnBy(word, widget(*label)->font()), ::testing::Each(arabic))
                << name << ": " << word.toStdString();
        }
    }
}

TEST_F(QtHostTest, ACaptionInAFontTheSystemHasIsDrawnWithIt) {
    const std::string family = "DejaVu Serif";
    if (!QFontDatabase::hasFamily(QString::fromStdString(family)))
        GTEST_SKIP() << family << " is not installed";
    OldFontNames* f = nullptr;
    app.programEvent([&] {
        f = &app.form<OldFontNames>();
        f->Tahoma.setFontName(family);
        f->show();
    });
    EXPECT_THAT(drawnBy(QStringLiteral("Surface"), widget(f->Tahoma)->font()), ::testing::Each(family));
}

// Captions in both directions, each beginning with a letter of the other direction.
struct Directions : Form {
    Label Ltr{this, "Ltr"};
    Label Rtl{this, "Rtl"};
    explicit Directions(App& app) : Form(app, "Directions") {
        move(px(20), px(20), px(400) + 120, px(100) + 510);
        Ltr.move(px(10), px(10), px(380), px(22));
        Ltr.setCaption("ي سيستم خود  Screen Area لطفا");
        Rtl.move(px(10), px(50), px(380), px(22));
        Rtl.setCaption("Screen Area :تغيير دهيد");
        Rtl.setRightToLeft(true);
        for (Label* l : {&Ltr, &Rtl}) l->setFontSize(10);
    }
};

TEST_F(QtHostTest, LabelsTakeTheirDirectionFromRightToLeftNotFromTheText) {
    Directions* f = nullptr;
    app.programEvent([&] {
        f = &app.form<Directions>();
        f->show();
    });
    // What Qt draws for the caption led by a direction mark, in a label like the host's.
    auto drawnAs = [&](Label& l, QChar mark) {
        auto* shown = as<QLabel>(widget(l));
        QLabel ref;
        ref.setTextFormat(Qt::PlainText);
        ref.setMargin(0);
        ref.setIndent(0);
        ref.setFont(shown->font());
        ref.setPalette(shown->palette());
        ref.setAlignment(shown->alignment());
        ref.setWordWrap(shown->wordWrap());
        ref.resize(shown->size());
        ref.setText(mark + platform::qt::qs(l.caption()));
        return ref.grab().toImage();
    };
    auto drawn = [&](Label& l) { return widget(l)->grab().toImage(); };
    EXPECT_EQ(drawn(f->Ltr), drawnAs(f->Ltr, QChar(0x200E)));
    EXPECT_EQ(drawn(f->Rtl), drawnAs(f->Rtl, QChar(0x200F)));
    // The marks make a difference: each caption alone would take the other direction.
    EXPECT_NE(drawnAs(f->Ltr, QChar(0x200E)), drawnAs(f->Ltr, QChar(0x200F)));
    EXPECT_NE(drawnAs(f->Rtl, QChar(0x200F)), drawnAs(f->Rtl, QChar(0x200E)));
}

// ---------------------------------------------------------------- typing

TEST_F(QtHostTest, TypedCharactersGoThroughTheModel) {
    EveryControl& f = showEvery();
    std::vector<std::string> changes;
    std::vector<int> pressed;
    f.Text1.onChange = [&] { changes.push_back(f.Text1.text()); };
    f.Text1.onKeyPress = [&](int& k) {
        pressed.push_back(k);
        if (k >= '0' && k <= '9') k = 0;              // digits are refused
        if (k >= 'a' && k <= 'z') k = k - 'a' + 'A';  // letters go upper case
    };
    QStringList shown;
    QObject::connect(line(f.Text1), &QLineEdit::textChanged, [&](const QString& t) { shown << t; });

    app.programEvent([&] { f.Text1.setFocus(); });
    ASSERT_EQ(keyTarget(), widget(f.Text1));
    QTest::keyClicks(keyTarget(), "a1b");
    EXPECT_EQ(f.Text1.text(), "AB");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "AB");
    EXPECT_EQ(changes, (std::vector<std::string>{"A", "AB"}));
    EXPECT_EQ(pressed, (std::vector<int>{'a', '1', 'b'}));
    // The cancelled digit and the lower-case letters never reached the widget.
    for (const QString& t : shown) {
        EXPECT_FALSE(t.contains('1')) << t.toStdString();
        EXPECT_FALSE(t.contains('a') || t.contains('b')) << t.toStdString();
    }
    EXPECT_EQ(line(f.Text1)->cursorPosition(), 2);

    // Backspace is a character (8); Left moves the caret in the model.
    pressed.clear();
    QTest::keyClick(keyTarget(), Qt::Key_Left);
    QTest::keyClick(keyTarget(), Qt::Key_Backspace);
    EXPECT_EQ(f.Text1.text(), "B");
    EXPECT_EQ(pressed, std::vector<int>{8});
    EXPECT_EQ(f.Text1.selStart(), 0);
    EXPECT_EQ(line(f.Text1)->cursorPosition(), 0);
}

TEST_F(QtHostTest, PersianLettersAndDigitsArriveInCodePage1256) {
    EveryControl& f = showEvery();
    std::vector<int> pressed;
    f.Text1.onKeyPress = [&](int& k) { pressed.push_back(k); };
    app.programEvent([&] { f.Text1.setFocus(); });
    typeKeys(QString::fromUtf8("ی۲ك"));
    EXPECT_EQ(pressed, (std::vector<int>{237, '2', 223}));
    EXPECT_EQ(f.Text1.text(), "ي2ك");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "ي2ك");
}

TEST_F(QtHostTest, MaxLengthHoldsOnTyping) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text1.setMaxLength(3);
        f.Text1.setFocus();
    });
    QTest::keyClicks(keyTarget(), "abcdef");
    EXPECT_EQ(f.Text1.text(), "abc");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "abc");
}

TEST_F(QtHostTest, LockedBoxKeepsItsTextAndTheFocus) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text1.setText("fixed");
        f.Text1.setLocked(true);
        f.Text1.setFocus();
    });
    EXPECT_TRUE(line(f.Text1)->isReadOnly());
    EXPECT_EQ(keyTarget(), widget(f.Text1));
    QTest::keyClicks(keyTarget(), "xy");
    QTest::keyClick(keyTarget(), Qt::Key_Backspace);
    EXPECT_EQ(f.Text1.text(), "fixed");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "fixed");
}

TEST_F(QtHostTest, EditableComboTypesThroughTheModelAndPicksThroughQt) {
    EveryControl& f = showEvery();
    int changes = 0, clicks = 0;
    f.Combo1.onChange = [&] { ++changes; };
    f.Combo1.onClick = [&] { ++clicks; };
    app.programEvent([&] { f.Combo1.setFocus(); });
    QTest::keyClicks(keyTarget(), "SY");
    EXPECT_EQ(f.Combo1.text(), "SY");
    EXPECT_EQ(as<QComboBox>(widget(f.Combo1))->currentText().toStdString(), "SY");
    EXPECT_EQ(changes, 2);
    // Down picks the next item: the model's ListIndex and Click, its text in the box.
    QTest::keyClick(keyTarget(), Qt::Key_Down);
    EXPECT_EQ(f.Combo1.listIndex(), as<QComboBox>(widget(f.Combo1))->currentIndex());
    EXPECT_GE(f.Combo1.listIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.Combo1.text(), f.Combo1.list(f.Combo1.listIndex()));
    EXPECT_EQ(as<QComboBox>(widget(f.Combo1))->currentText().toStdString(), f.Combo1.text());
}

TEST_F(QtHostTest, PasteGoesThroughTheModelAndKeepsMaxLength) {
    EveryControl& f = showEvery();
    int changes = 0;
    f.Text1.onChange = [&] { ++changes; };
    app.programEvent([&] {
        f.Text1.setMaxLength(6);
        f.Text1.setText("ab");
        f.Text1.setFocus();
        f.Text1.setSelStart(2);
    });
    changes = 0;
    app.clipboardSetText("ی12345\r\nnext line");
    QTest::keyClick(keyTarget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text1.text(), "abي123");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "abي123");
    EXPECT_EQ(changes, 1);
    // Copy takes the model's selection.
    app.programEvent([&] {
        f.Text1.setSelStart(1);
        f.Text1.setSelLength(2);
    });
    QTest::keyClick(keyTarget(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(app.clipboardText(), "bي");
}

// ---------------------------------------------------------------- focus and keys

TEST_F(QtHostTest, TabMovesTheFocusByTheModelAndSelectsNothing) {
    EveryControl& f = showEvery();
    std::vector<std::string> events;
    f.Text1.onLostFocus = [&] { events.push_back("Text1.LostFocus"); };
    f.Text2.onGotFocus = [&] { events.push_back("Text2.GotFocus"); };
    app.programEvent([&] {
        f.Text1.setText("abc");
        f.Text2.setText("some text");
        f.Text1.setFocus();
    });
    events.clear();
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    EXPECT_EQ(app.focused(), &f.Text2);
    EXPECT_EQ(keyTarget(), widget(f.Text2));
    EXPECT_EQ(events, (std::vector<std::string>{"Text1.LostFocus", "Text2.GotFocus"}));
    EXPECT_FALSE(as<QPlainTextEdit>(widget(f.Text2))->textCursor().hasSelection());

    // A GotFocus that selects the text is what the widget shows.
    f.Text3.onGotFocus = [&] {
        f.Text3.setSelStart(0);
        f.Text3.setSelLength(static_cast<int>(f.Text3.text().size()));
    };
    app.programEvent([&] { f.Text3.setText("12345"); });
    app.programEvent([&] { f.Text3.setFocus(); });
    EXPECT_EQ(line(f.Text3)->selectedText().toStdString(), "12345");

    // Backtab goes back.
    app.programEvent([&] { f.Text2.setFocus(); });
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_EQ(keyTarget(), widget(f.Text1));
    EXPECT_FALSE(line(f.Text1)->hasSelectedText());
    EXPECT_EQ(line(f.Text1)->cursorPosition(), f.Text1.selStart());
}

TEST_F(QtHostTest, KeysTheModelLeavesToListsAndPickers) {
    EveryControl& f = showEvery();
    std::vector<std::string> events;
    f.List1.onKeyDown = [&](int& k, int) { events.push_back("KeyDown " + std::to_string(k)); };
    f.List1.onClick = [&] { events.push_back("Click " + std::to_string(f.List1.listIndex())); };
    f.Date1.onChange = [&] { events.push_back("Date Change"); };
    app.programEvent([&] {
        f.List1.setListIndex(1);
        f.List1.setFocus();
    });
    events.clear();
    QTest::keyClick(keyTarget(), Qt::Key_Down);
    EXPECT_EQ(f.List1.listIndex(), 2);
    EXPECT_EQ(as<QListWidget>(widget(f.List1))->currentRow(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"KeyDown 40", "Click 2"}));

    events.clear();
    app.programEvent([&] { f.Date1.setFocus(); });
    QTest::keyClick(keyTarget(), Qt::Key_Up);  // the year goes up
    EXPECT_EQ(f.Date1.value(), (Date{2027, 12, 14}));
    EXPECT_EQ(events, std::vector<std::string>{"Date Change"});
}

// A list with the focus and no row picked gets the focus again with its window (a notice gone,
// the desktop's own activation): Qt makes its first row current by itself, which no pick made.
TEST_F(QtHostTest, AListGivenTheFocusBackWithItsWindowPicksNothing) {
    EveryControl& f = showEvery();
    std::vector<int> picked;
    f.List1.onClick = [&] { picked.push_back(f.List1.listIndex()); };
    app.programEvent([&] {
        f.List1.setListIndex(-1);
        f.List1.setFocus();
    });
    auto* list = as<QListWidget>(widget(f.List1));
    ASSERT_EQ(keyTarget(), list);
    QWidget other;
    other.setGeometry(700, 500, 50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    host.windowOf(f)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.windowOf(f)));
    ASSERT_EQ(keyTarget(), list);
    EXPECT_TRUE(picked.empty());
    EXPECT_EQ(f.List1.listIndex(), -1);
    EXPECT_EQ(list->currentRow(), -1);
}

TEST_F(QtHostTest, EnterAndEscPressTheDefaultAndCancelButtons) {
    EveryControl& f = showEvery();
    int ok = 0, cancel = 0;
    f.Command1.onClick = [&] { ++ok; };
    f.Command2.onClick = [&] { ++cancel; };
    app.programEvent([&] { f.Text1.setFocus(); });
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QTest::keyClick(keyTarget(), Qt::Key_Escape);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(f.Text1.text(), "");
}

TEST_F(QtHostTest, MouseClicksReachTheModel) {
    EveryControl& f = showEvery();
    int clicks = 0, labelClicks = 0, listClicks = 0;
    std::vector<std::string> focus;
    f.Command1.onClick = [&] { ++clicks; };
    f.Label1.onClick = [&] { ++labelClicks; };
    f.List1.onClick = [&] { ++listClicks; };
    f.Text1.onGotFocus = [&] { focus.push_back("Text1"); };
    app.programEvent([&] { f.Text2.setFocus(); });

    QTest::mouseClick(widget(f.Command1), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(app.focused(), &f.Command1);
    QTest::mouseClick(widget(f.Label1), Qt::LeftButton);
    EXPECT_EQ(labelClicks, 1);
    // A double click: Click, then DblClick, as the old controls raised them.
    int labelDbl = 0;
    f.Label1.onDblClick = [&] {
        EXPECT_EQ(labelClicks, 2);
        ++labelDbl;
    };
    // The window system sends press, release, press, double click, release.
    QTest::mouseClick(widget(f.Label1), Qt::LeftButton);
    QTest::mouseDClick(widget(f.Label1), Qt::LeftButton);
    EXPECT_EQ(labelClicks, 2);
    EXPECT_EQ(labelDbl, 1);

    // A click into a box gives it the focus and puts the caret where it fell; then the box
    // has its Click, the caret already placed, also when it is locked.
    std::vector<std::string> boxClicks;
    f.Text1.onClick = [&] { boxClicks.push_back("Click " + std::to_string(f.Text1.selStart())); };
    f.Text1.onDblClick = [&] { boxClicks.push_back("DblClick"); };
    app.programEvent([&] {
        f.Text1.setText("abcdef");
        f.Text1.setLocked(true);
    });
    QTest::mouseClick(line(f.Text1), Qt::LeftButton, {}, QPoint(line(f.Text1)->width() - 4, 12));
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_EQ(focus, std::vector<std::string>{"Text1"});
    EXPECT_EQ(f.Text1.selStart(), 6);
    EXPECT_EQ(line(f.Text1)->cursorPosition(), 6);
    EXPECT_EQ(boxClicks, std::vector<std::string>{"Click 6"});
    // A double click: one Click, then DblClick; a press with the right button is no Click.
    boxClicks.clear();
    QTest::mouseClick(line(f.Text1), Qt::LeftButton, {}, QPoint(4, 12));
    QTest::mouseDClick(line(f.Text1), Qt::LeftButton, {}, QPoint(4, 12));
    QTest::mouseClick(line(f.Text1), Qt::RightButton, {}, QPoint(4, 12));
    EXPECT_EQ(boxClicks, (std::vector<std::string>{"Click 0", "DblClick"}));
    app.programEvent([&] { f.Text1.setLocked(false); });

    // A list pick sets ListIndex and raises Click.
    auto* list = as<QListWidget>(widget(f.List1));
    QRect second = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f.List1.listIndex(), 2);
    EXPECT_EQ(listClicks, 1);

    // Check and option buttons show what the model holds.
    QTest::mouseClick(widget(f.Check1), Qt::LeftButton);
    EXPECT_EQ(f.Check1.value(), 1);
    EXPECT_TRUE(as<QCheckBox>(widget(f.Check1))->isChecked());
    QTest::mouseClick(widget(f.Option2), Qt::LeftButton);
    EXPECT_TRUE(f.Option2.value());
    EXPECT_FALSE(f.Option1.value());
    EXPECT_FALSE(as<QRadioButton>(widget(f.Option1))->isChecked());
    QTest::mouseClick(widget(f.Option2), Qt::LeftButton);  // a second click leaves it chosen
    EXPECT_TRUE(as<QRadioButton>(widget(f.Option2))->isChecked());

    // A tab click brings its page forward.
    auto* tabs = as<platform::qt::TabStripWidget>(widget(f.Tabs1));
    QTest::mouseClick(tabs->bar(), Qt::LeftButton, {}, tabs->bar()->tabRect(1).center());
    EXPECT_EQ(f.Tabs1.tab(), 1);
    EXPECT_TRUE(widget(f.Label2)->isVisible());
    EXPECT_FALSE(widget(f.Text3)->isVisible());
}

TEST_F(QtHostTest, AClickThatGivesTheFocusKeepsTheSelectionGotFocusMade) {
    EveryControl& f = showEvery();
    f.Text1.onGotFocus = [&] {
        f.Text1.setSelStart(0);
        f.Text1.setSelLength(2);
    };
    app.programEvent([&] {
        f.Text1.setText("07");
        f.Text2.setFocus();
    });
    QTest::mouseClick(line(f.Text1), Qt::LeftButton, {}, QPoint(line(f.Text1)->width() - 4, 12));
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_EQ(f.Text1.selLength(), 2);
    EXPECT_EQ(line(f.Text1)->selectedText().toStdString(), "07");
    typeKeys("06");
    EXPECT_EQ(f.Text1.text(), "06");
    // A click in the box that has the focus puts the caret where it fell.
    QTest::mouseClick(line(f.Text1), Qt::LeftButton, {}, QPoint(line(f.Text1)->width() - 4, 12));
    EXPECT_EQ(f.Text1.selLength(), 0);
    EXPECT_EQ(f.Text1.selStart(), 2);
}

// A box that asks for its text selected on arrival shows it selected in the line edit whether a
// click, Tab or another box's Enter brought the focus, and the keys typed replace it.
TEST_F(QtHostTest, ABoxSelectedOnArrivalShowsItSoAndTheKeysReplaceIt) {
    EveryControl& f = showEvery();
    f.Text1.setSelectAllOnArrival(true);
    f.Text3.onKeyDown = [&](int& k, int) {
        if (k == keys::Return) f.Text1.setFocus();
    };
    auto arrive = [&](const char* way) -> std::string {
        app.programEvent([&] {
            f.Text1.setText("881.8");
            (std::string(way) == "Backtab" ? f.Text2 : f.Text3).setFocus();
        });
        if (std::string(way) == "click")
            QTest::mouseClick(line(f.Text1), Qt::LeftButton, {}, QPoint(line(f.Text1)->width() - 4, 12));
        else if (std::string(way) == "Enter")
            QTest::keyClick(keyTarget(), Qt::Key_Return);
        else
            QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(app.focused(), &f.Text1) << way;
        EXPECT_EQ(keyTarget(), widget(f.Text1)) << way;
        EXPECT_EQ(line(f.Text1)->selectedText().toStdString(), "881.8") << way;
        typeKeys("881.8");
        EXPECT_EQ(line(f.Text1)->text().toStdString(), "881.8") << way;
        return f.Text1.text();
    };
    for (const char* way : {"click", "Enter", "Backtab"}) EXPECT_EQ(arrive(way), "881.8") << way;
    // Left, the box shows no selection; reached again, the text is selected anew.
    app.programEvent([&] { f.Text3.setFocus(); });
    EXPECT_FALSE(line(f.Text1)->hasSelectedText());
    EXPECT_EQ(f.Text1.selLength(), 0);
}

// While a notice is up, a window in use while shown or a message box, what the desktop sends to
// a window behind it (its activation, its close box, a double click on it) does nothing there;
// once the notice is read, the window that was in use before it is in use again.
TEST_F(QtHostTest, WhatTheDesktopSendsBehindANoticeDoesNothingThere) {
    EveryControl& f = showEvery();
    std::vector<std::string> behind;
    f.onActivate = [&] { behind.push_back("Activate"); };
    f.onClick = [&] { behind.push_back("Click"); };
    f.onDblClick = [&] { behind.push_back("DblClick"); };
    f.onQueryUnload = [&](int& cancel, int) {
        behind.push_back("QueryUnload");
        cancel = 1;
    };
    Dialog* inUse = nullptr;
    Notice* notice = nullptr;
    app.programEvent([&] {
        inUse = &app.form<Dialog>();
        inUse->show();
        notice = &app.form<Notice>();
        notice->show();
    });
    QWidget* window = host.windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.windowOf(*notice)));
    // A place on the window itself, under no control.
    QPoint bare;
    for (int y = window->height() - 2; y > 0 && bare.isNull(); y -= 4)
        for (int x = 2; x < window->width() && bare.isNull(); x += 4)
            if (!window->childAt(x, y)) bare = QPoint(x, y);
    ASSERT_FALSE(bare.isNull());
    // Past the time in which an activation may still be the program's own.
    QTest::qWait(1100);
    const std::pair<const char*, std::function<void()>> sent[] = {
        {"activation", [&] { window->activateWindow(); }},
        {"close box", [&] { window->close(); }},
        {"double click", [&] { QTest::mouseDClick(window, Qt::LeftButton, {}, bare); }},
    };
    for (const auto& [what, send] : sent) {
        SCOPED_TRACE(what);
        behind.clear();
        send();
        QTest::qWait(50);
        EXPECT_TRUE(behind.empty()) << behind.front();
        EXPECT_TRUE(f.loaded());
        EXPECT_EQ(app.activeForm(), notice);
    }
    QTest::mouseClick(widget(notice->OK), Qt::LeftButton);
    EXPECT_FALSE(notice->visible());
    EXPECT_EQ(app.activeForm(), inUse);
    EXPECT_TRUE(behind.empty()) << behind.front();

    // The same while a message box is up: the desktop delivers them to the window behind it.
    QTest::qWait(1100);
    QTimer::singleShot(50, [&] {
        for (const auto& [what, send] : sent) {
            SCOPED_TRACE(std::string("a message box: ") + what);
            send();
            QTest::qWait(50);
            EXPECT_TRUE(behind.empty()) << behind.front();
            EXPECT_TRUE(f.loaded());
            EXPECT_EQ(app.activeForm(), inUse);
        }
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    app.programEvent([&] { app.msgBox("?"); });
    EXPECT_EQ(app.activeForm(), inUse);
    EXPECT_TRUE(behind.empty()) << behind.front();
}

// The user's edits pass the gate of his events on the desktop too: a window moved, a cut, a paste
// and a date picker's change by its wheel or its keys, aimed at a window behind a notice window
// or a message box (the desktop delivers them there), do nothing there: the model, the widgets
// and the clipboard stay as they were. With no notice up each reaches the window.
TEST_F(QtHostTest, AMoveACutAPasteAndADateBehindANoticeDoNothingThere) {
    EveryControl& f = showEvery();
    std::vector<std::string> behind;
    f.onResize = [&] { behind.push_back("Resize"); };
    f.Text1.onChange = [&] { behind.push_back("Text1.Change"); };
    f.Date1.onChange = [&] { behind.push_back("Date1.Change"); };
    QWidget* window = host.windowOf(f);
    auto* date = as<QDateEdit>(widget(f.Date1));
    ASSERT_TRUE(date);
    QWidget* dateKeys = date->findChild<QLineEdit*>();
    ASSERT_TRUE(dateKeys);
    const QRect placed = window->geometry();
    const int left = f.left(), top = f.top(), width = f.width(), height = f.height();
    const auto geometry = [&] { return std::tuple(f.left(), f.top(), f.width(), f.height()); };
    const auto model = geometry();
    const Date shown{2026, 12, 14}, yearOn{2027, 12, 14};
    const struct {
        const char* what;
        Control* keysIn;
        std::function<void()> send;
        std::function<void()> reached;
    } edits[] = {
        {"window move", &f.Text1,
         [&] { window->windowHandle()->setGeometry(placed.translated(40, 30).adjusted(0, 0, 60, 0)); },
         [&] {
             EXPECT_EQ(f.left(), px(window->x()));
             EXPECT_EQ(f.scaleWidth(), px(placed.width() + 60));
         }},
        {"cut", &f.Text1, [&] { QTest::keyClick(line(f.Text1), Qt::Key_X, Qt::ControlModifier); },
         [&] {
             EXPECT_EQ(f.Text1.text(), "");
             EXPECT_EQ(app.clipboardText(), "ab");
         }},
        {"paste", &f.Text1, [&] { QTest::keyClick(line(f.Text1), Qt::Key_V, Qt::ControlModifier); },
         [&] { EXPECT_EQ(f.Text1.text(), "pasted"); }},
        {"date by its wheel", &f.Text1,
         [&] {
             QWheelEvent e(QPointF(5, 5), date->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                           Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(date, &e);
         },
         [&] { EXPECT_EQ(f.Date1.value(), yearOn); }},
        {"date by its keys", &f.Date1, [&] { QTest::keyClick(dateKeys, Qt::Key_Up); },
         [&] { EXPECT_EQ(f.Date1.value(), yearOn); }},
    };
    auto before = [&](Control* keysIn) {
        app.programEvent([&] {
            f.move(left, top, width, height);
            f.Text1.setText("ab");
            f.Text1.setSelStart(0);
            f.Text1.setSelLength(2);
            f.Date1.setValue(shown);
            keysIn->setFocus();
        });
        app.clipboardSetText("pasted");
        behind.clear();
    };
    auto nothingBehind = [&] {
        EXPECT_TRUE(behind.empty()) << behind.front();
        EXPECT_EQ(geometry(), model);
        EXPECT_EQ(window->geometry(), placed);
        EXPECT_EQ(f.Text1.text(), "ab");
        EXPECT_EQ(line(f.Text1)->text(), QStringLiteral("ab"));
        EXPECT_EQ(app.clipboardText(), "pasted");
        EXPECT_EQ(f.Date1.value(), shown);
        EXPECT_EQ(date->date(), QDate(2026, 12, 14));
    };
    Notice* notice = nullptr;
    app.programEvent([&] { notice = &app.form<Notice>(); });
    for (const bool box : {false, true}) {
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(box ? "a message box: " : "a notice window: ") + e.what);
            before(e.keysIn);
            if (box) {
                QTimer::singleShot(50, [&] {
                    e.send();
                    QTest::qWait(50);
                    nothingBehind();
                    if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) b->accept();
                });
                app.programEvent([&] { app.msgBox("?"); });
            } else {
                app.programEvent([&] { notice->show(); });
                ASSERT_TRUE(QTest::qWaitForWindowActive(host.windowOf(*notice)));
                e.send();
                QTest::qWait(50);
                EXPECT_EQ(app.activeForm(), notice);
                nothingBehind();
                QTest::mouseClick(widget(notice->OK), Qt::LeftButton);
            }
            EXPECT_EQ(app.activeForm(), &f);
            EXPECT_EQ(app.focused(), e.keysIn);
            nothingBehind();
        }
    }
    for (const auto& e : edits) {
        SCOPED_TRACE(std::string("no notice: ") + e.what);
        before(e.keysIn);
        e.send();
        QTest::qWait(50);
        e.reached();
        EXPECT_FALSE(behind.empty());
    }
}

TEST_F(QtHostTest, AClickRefusedByLostFocusLeavesTheFocusWhereItWas) {
    EveryControl& f = showEvery();
    int clicks = 0;
    f.Command1.onClick = [&] { ++clicks; };
    f.Text1.onLostFocus = [&] { f.Text1.setFocus(); };  // "the value is wrong: stay"
    app.programEvent([&] { f.Text1.setFocus(); });
    QTest::mouseClick(widget(f.Command1), Qt::LeftButton);
    EXPECT_EQ(app.focused(), &f.Text1);
    EXPECT_EQ(keyTarget(), widget(f.Text1));
    EXPECT_EQ(clicks, 0);
}

// The desktop's press gives the focus before its release clicks. Where that move raised a notice
// (the box left asked in a message box or showed a notice window, the control pressed asked as it
// got the focus) the press was made before the observer could see it: its release clicks nothing,
// ticks nothing and picks nothing, as where the box left kept the focus. The notice read, the
// next press acts.
TEST_F(QtHostTest, APressWhoseFocusMoveRaisedANoticeActsOnNothing) {
    EveryControl& f = showEvery();
    Notice* notice = nullptr;
    app.programEvent([&] { notice = &app.form<Notice>(); });
    std::vector<std::string> acted;
    f.Command1.onClick = [&] { acted.push_back("Command1"); };
    f.Check1.onClick = [&] { acted.push_back("Check1"); };
    f.List1.onClick = [&] { acted.push_back("List1"); };
    const auto ask = [&] {
        QTimer::singleShot(50, [] {
            if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) b->accept();
        });
        app.msgBox("?");
    };
    enum class Move { Quiet, MessageBox, NoticeWindow, KeptFocus, TargetAsks, MovesOn };
    const struct {
        const char* what;
        Move move;
        bool acts, actsAgain;
    } moves[] = {
        {"the leave says nothing", Move::Quiet, true, true},
        // The program's own step to the next box, without a word, takes no press.
        {"the leave moves the focus on to another box", Move::MovesOn, true, true},
        {"the leave asks in a message box", Move::MessageBox, false, true},
        {"the leave shows a notice window", Move::NoticeWindow, false, true},
        {"the leave keeps the focus", Move::KeptFocus, false, false},
        {"the control pressed asks as it gets the focus", Move::TargetAsks, false, true},
    };
    auto* list = as<QListWidget>(widget(f.List1));
    const struct {
        const char* what;
        Control* target;
        std::function<void()> press;
    } doors[] = {
        {"Command1", &f.Command1, [&] { QTest::mouseClick(widget(f.Command1), Qt::LeftButton); }},
        {"Check1", &f.Check1, [&] { QTest::mouseClick(widget(f.Check1), Qt::LeftButton); }},
        {"List1", &f.List1,
         [&] {
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualItemRect(list->item(2)).center());
         }},
    };
    for (const auto& m : moves) {
        for (const auto& d : doors) {
            SCOPED_TRACE(std::string(m.what) + ", " + d.what);
            f.Text1.onLostFocus = [&] {
                if (m.move == Move::MessageBox) ask();
                if (m.move == Move::NoticeWindow) notice->show();
                if (m.move == Move::KeptFocus) f.Text1.setFocus();
                if (m.move == Move::MovesOn) f.Text3.setFocus();
            };
            d.target->onGotFocus = [&] {
                if (m.move == Move::TargetAsks) ask();
            };
            app.programEvent([&] {
                f.Check1.setValue(0);
                f.List1.setListIndex(-1);
                f.Text1.setFocus();
            });
            acted.clear();
            d.press();
            QTest::qWait(20);
            EXPECT_EQ(acted, m.acts ? std::vector<std::string>{d.what} : std::vector<std::string>{});
            if (m.move == Move::MovesOn) {
                EXPECT_EQ(app.focused(), d.target);
                EXPECT_EQ(QApplication::focusWidget(), widget(*d.target));
            }
            if (m.acts) continue;
            EXPECT_EQ(f.Check1.value(), 0);
            EXPECT_FALSE(as<QCheckBox>(widget(f.Check1))->isChecked());
            EXPECT_EQ(f.List1.listIndex(), -1);
            EXPECT_EQ(list->currentRow(), -1);
            // The notice read, the observer presses again.
            if (notice->visible()) QTest::mouseClick(widget(notice->OK), Qt::LeftButton);
            EXPECT_EQ(app.activeForm(), &f);
            d.press();
            QTest::qWait(20);
            EXPECT_EQ(acted, m.actsAgain ? std::vector<std::string>{d.what} : std::vector<std::string>{});
            d.target->onGotFocus = nullptr;
        }
    }
}

TEST_F(QtHostTest, MouseMovesReachControlAndWindow) {
    EveryControl& f = showEvery();
    std::vector<std::pair<float, float>> onLabel, onForm;
    f.Label1.onMouseMove = [&](int, int, float x, float y) { onLabel.emplace_back(x, y); };
    f.onMouseMove = [&](int, int, float x, float y) { onForm.emplace_back(x, y); };
    QTest::mouseMove(widget(f.Label1), QPoint(5, 6));
    QTest::mouseMove(host.windowOf(f), QPoint(630, 470));
    // On a real display the pointer's motion comes back through the server.
    (void)QTest::qWaitFor([&] { return !onLabel.empty() && !onForm.empty(); }, 1000);
    ASSERT_FALSE(onLabel.empty());
    EXPECT_EQ(onLabel.back(), std::make_pair(75.f, 90.f));  // twips
    ASSERT_FALSE(onForm.empty());
    EXPECT_EQ(onForm.back(), std::make_pair(630.f * 15, 470.f * 15));
}

// ---------------------------------------------------------------- model -> widgets

TEST_F(QtHostTest, ModelChangesShowInTheWidgets) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text1.setText("hello");
        f.Text1.setSelStart(1);
        f.Text1.setSelLength(3);
        f.Text1.setBackColor(rgb(255, 0, 0));
        f.Text1.setForeColor(rgb(0, 0, 255));
        f.Label1.setCaption("&Wind");
        f.Command1.setEnabled(false);
        f.Check1.setVisible(false);
        f.Frame1.setVisible(false);
        f.List1.setListIndex(3);
        f.Combo2.setListIndex(2);
        f.Check1.setValue(1);
        f.Progress1.setValue(75);
        f.Date1.setValue({2025, 3, 21});
        f.Tabs1.setTab(1);
        f.Text1.setToolTipText("tip");
        f.Text1.move(px(12), px(42), px(160), px(26));
        f.setCaption("New caption");
    });
    // Printed lines are drawn on the window's surface, from its top left corner.
    QImage before = host.grab(f).copy(0, 0, 10, 10);
    app.programEvent([&] { f.print("Wind"); });
    EXPECT_NE(host.grab(f).copy(0, 0, 10, 10), before);
    app.programEvent([&] { f.cls(); });
    EXPECT_EQ(host.grab(f).copy(0, 0, 10, 10), before);
    QLineEdit* t = line(f.Text1);
    EXPECT_EQ(t->text().toStdString(), "hello");
    EXPECT_EQ(t->selectedText().toStdString(), "ell");
    EXPECT_EQ(t->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(t->palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_EQ(t->toolTip().toStdString(), "tip");
    EXPECT_EQ(t->geometry(), QRect(12, 42, 160, 26));
    EXPECT_EQ(as<QLabel>(widget(f.Label1))->text().toStdString(), "Wind");
    EXPECT_FALSE(widget(f.Command1)->isEnabled());
    EXPECT_FALSE(widget(f.Check1)->isVisible());
    EXPECT_FALSE(widget(f.Frame1)->isVisible());
    EXPECT_FALSE(widget(f.Option1)->isVisible());  // inside the hidden frame
    EXPECT_TRUE(f.Option1.visible());
    EXPECT_EQ(as<QListWidget>(widget(f.List1))->currentRow(), 3);
    EXPECT_EQ(as<QComboBox>(widget(f.Combo2))->currentText().toStdString(), "كد اسپيسي");
    EXPECT_TRUE(as<QCheckBox>(widget(f.Check1))->isChecked());
    EXPECT_EQ(as<QProgressBar>(widget(f.Progress1))->value(), 75);
    EXPECT_EQ(as<QDateEdit>(widget(f.Date1))->date(), QDate(2025, 3, 21));
    EXPECT_TRUE(widget(f.Label2)->isVisible());
    EXPECT_EQ(host.windowOf(f)->windowTitle().toStdString(), "New caption");

    app.programEvent([&] {
        f.Frame1.setVisible(true);
        f.Command1.setEnabled(true);
        f.List1.clear();
        f.List1.addItem("only");
    });
    EXPECT_TRUE(widget(f.Option1)->isVisible());
    EXPECT_TRUE(widget(f.Command1)->isEnabled());
    EXPECT_EQ(as<QListWidget>(widget(f.List1))->count(), 1);
    EXPECT_EQ(as<QListWidget>(widget(f.List1))->currentRow(), -1);
}

TEST_F(QtHostTest, HidingTheFocusedBoxLeavesQtNoChoiceOfItsOwn) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text2.setText("keep me unselected");
        f.Text1.setFocus();
        f.Text1.setVisible(false);
    });
    // Qt would have moved the focus to a control of its choice and selected its text.
    EXPECT_NE(keyTarget(), widget(f.Text2));
    EXPECT_EQ(keyTarget(), host.windowOf(f));
    EXPECT_FALSE(as<QPlainTextEdit>(widget(f.Text2))->textCursor().hasSelection());
}

TEST_F(QtHostTest, MultiLineBoxKeepsCrLfInTheModel) {
    EveryControl& f = showEvery();
    app.programEvent([&] {
        f.Text2.setText("ab\r\ncd");
        f.Text2.setFocus();
        f.Text2.setSelStart(6);
    });
    auto* e = as<QPlainTextEdit>(widget(f.Text2));
    EXPECT_EQ(e->textCursor().position(), 5);
    QTest::keyClick(keyTarget(), Qt::Key_Return);
    QTest::keyClicks(keyTarget(), "x");
    EXPECT_EQ(f.Text2.text(), "ab\r\ncd\r\nx");
    EXPECT_EQ(e->toPlainText().toStdString(), "ab\ncd\nx");
    EXPECT_EQ(e->textCursor().position(), 7);
    // Up moves the caret in the widget; the model follows.
    QTest::keyClick(keyTarget(), Qt::Key_Up);
    EXPECT_EQ(f.Text2.selStart(), 5);  // after "ab\r\nc"
}

TEST_F(QtHostTest, ControlAddedAtRunTimeIsDrawn) {
    struct WithArray : Form {
        ControlArray<Label> Lbl{this, "Lbl"};
        explicit WithArray(App& app) : Form(app, "WithArray") { Lbl.add(0).setCaption("zero"); }
    };
    WithArray* f = nullptr;
    app.programEvent([&] {
        f = &app.form<WithArray>();
        f->show();
    });
    ASSERT_TRUE(widget(f->Lbl[0]));
    app.programEvent([&] {
        Label& l = f->Lbl.add(1);
        l.move(px(10), px(40), px(100), px(20));
        l.setCaption("one");
    });
    QWidget* w = widget(f->Lbl[1]);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(as<QLabel>(w)->text().toStdString(), "one");
    EXPECT_EQ(w->geometry(), QRect(10, 40, 100, 20));
}

// ---------------------------------------------------------------- windows

TEST_F(QtHostTest, ModalShowReturnsWhenTheWindowIsHidden) {
    EveryControl& f = showEvery();
    bool returned = false;
    QTimer::singleShot(50, [&] {
        Dialog* d = app.peek<Dialog>();
        ASSERT_TRUE(d);
        EXPECT_TRUE(host.windowOf(*d)->isVisible());
        EXPECT_EQ(host.windowOf(*d)->windowModality(), Qt::ApplicationModal);
        EXPECT_FALSE(returned);
        // The observer types into the dialog while it waits.
        app.programEvent([&] { d->Text1.setFocus(); });
        QTest::keyClicks(QApplication::focusWidget(), "42");
        app.programEvent([&] { d->hide(); });
    });
    app.programEvent([&] {
        app.form<Dialog>().showModal();
        returned = true;
        EXPECT_EQ(app.form<Dialog>().Text1.text(), "42");
    });
    EXPECT_TRUE(returned);
    EXPECT_FALSE(host.windowOf(app.form<Dialog>())->isVisible());
    EXPECT_TRUE(f.visible());
}

TEST_F(QtHostTest, ModalShowReturnsWhenTheCloseBoxUnloadsIt) {
    std::vector<std::string> events;
    QTimer::singleShot(50, [&] {
        Dialog* d = app.peek<Dialog>();
        ASSERT_TRUE(d);
        d->onQueryUnload = [&](int&, int mode) { events.push_back("QueryUnload " + std::to_string(mode)); };
        host.windowOf(*d)->close();
    });
    app.programEvent([&] {
        app.form<Dialog>().showModal();
        events.push_back("returned");
    });
    EXPECT_EQ(events, (std::vector<std::string>{"QueryUnload 0", "returned"}));
    EXPECT_FALSE(app.isLoaded<Dialog>());
}

TEST_F(QtHostTest, CloseBoxCancelledByQueryUnloadKeepsTheWindow) {
    EveryControl& f = showEvery();
    f.onQueryUnload = [](int& cancel, int) { cancel = 1; };
    host.windowOf(f)->close();
    EXPECT_TRUE(app.isLoaded<EveryControl>());
    EXPECT_TRUE(host.windowOf(f)->isVisible());
}

TEST_F(QtHostTest, MessageBoxIsAnswered) {
    struct Seen {
        QString text, title;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton def = QMessageBox::NoButton;
        Qt::LayoutDirection dir = Qt::LeftToRight;
    } seen;
    auto answer = [&](QMessageBox::StandardButton which) {
        QTimer::singleShot(30, [&, which] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    seen = {box->text(),
                            box->windowTitle(),
                            box->icon(),
                            box->standardButtons(),
                            box->standardButton(box->defaultButton()),
                            box->layoutDirection()};
                    QTest::mouseClick(box->button(which), Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no message box shown";
        });
    };
    answer(QMessageBox::No);
    int a = app.msgBox("ايستگاه را حذف كنم؟", mb::YesNo | mb::Question | mb::DefaultButton2, "Station");
    EXPECT_EQ(a, mb::No);
    EXPECT_EQ(seen.title.toStdString(), "Station");
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(seen.def, QMessageBox::No);
    EXPECT_EQ(seen.dir, Qt::RightToLeft);

    answer(QMessageBox::Ok);
    EXPECT_EQ(app.msgBox("Saved", mb::OKOnly | mb::Information), mb::OK);
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.title.toStdString(), app.title);
    EXPECT_EQ(seen.dir, Qt::LeftToRight);

    answer(QMessageBox::Cancel);
    EXPECT_EQ(app.msgBox("Go on?", mb::OKCancel | mb::Exclamation, "T"), mb::Cancel);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.def, QMessageBox::Ok);
}

// The program's font is made the application's late (it waits for the installed fonts read
// aside at the start), but always before a window or a box appears: the start may tell a
// problem in a box before its first window.
TEST_F(QtHostTest, TheFirstBoxOrWindowAppearsInTheProgramsFont) {
    const QFont program = platform::qt::toQFont(platform::forms::Font{});
    const QFont other(QStringLiteral("Courier"), 20);
    ASSERT_NE(other, program);
    for (const bool boxFirst : {true, false}) {
        SCOPED_TRACE(boxFirst ? "a box first" : "a window first");
        QApplication::setFont(other);
        QtHost fresh;
        App freshApp{fresh, QDir::tempPath().toStdString() + "/morvak-qt-test/"};
        fresh.attach(freshApp);
        if (boxFirst) {
            QFont shown = other;
            QTimer::singleShot(30, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                        shown = box->font();
                        box->accept();
                    }
            });
            freshApp.msgBox("Saved", mb::OKOnly);
            EXPECT_EQ(shown, program);
        } else {
            // The windows' own popups (a text box's menu, a list's drop-down) take the
            // application's font.
            freshApp.programEvent([&] { freshApp.form<Dialog>().show(); });
            ASSERT_TRUE(fresh.windowOf(freshApp.form<Dialog>()));
            EXPECT_EQ(QApplication::font(), program);
        }
    }
}

TEST_F(QtHostTest, AKeyTooSoonAfterAQuestionAppearedAnswersNothing) {
    // (A click answers at once: MessageBoxIsAnswered clicks 30 ms after the box appeared.)
    auto openBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    auto press = [&](Qt::Key key) {
        if (QMessageBox* box = openBox()) QTest::keyClick(box->defaultButton(), key);
    };
    for (int style : {mb::YesNo | mb::Question, mb::YesNo | mb::Question | mb::DefaultButton2}) {
        bool openAfterEarlyKeys = false;
        QObject round;  // its timers end with the round
        // Each step timed from the one before, so that a slow start of the box shifts them all.
        QTimer::singleShot(30, &round, [&] {
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Space}) press(key);
            openAfterEarlyKeys = openBox() != nullptr;
            QTimer::singleShot(keys::kAnswerGraceMs + 100, &round, [&] {
                press(Qt::Key_Return);
                // A failed hold-back leaves no box open; this closes a box the keys did not.
                QTimer::singleShot(300, &round, [&] {
                    if (QMessageBox* box = openBox()) box->button(QMessageBox::No)->click();
                });
            });
        });
        QElapsedTimer took;
        took.start();
        const int answer = app.msgBox("دماي فشارسنج مشكوك است. قبول؟", style);
        EXPECT_TRUE(openAfterEarlyKeys) << style;
        EXPECT_EQ(answer, (style & mb::DefaultButton2) ? mb::No : mb::Yes) << style;
        EXPECT_GE(took.elapsed(), keys::kAnswerGraceMs) << style;
        // The Enter on the heels of what raised the question was the first key held back: the
        // program moves on as it was to, once the question is answered.
        EXPECT_TRUE(host.lastBoxHeldBackEnterFirst()) << style;
    }
}

// Figures typed on a question by an observer typing on: taken by nothing, the Enter on their
// heels answers nothing, the box says so; an Enter once the typing has stopped answers.
TEST_F(QtHostTest, KeysTypedOnAQuestionAreNotTakenAndItWaitsForTheTypingToStop) {
    QMessageBox* seen = nullptr;
    QString note;
    bool openAfterTyping = false;
    auto openBox = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
        return static_cast<QMessageBox*>(nullptr);
    };
    QObject round;
    // Each step timed from the one before, so that a slow start of the box shifts them all.
    QTimer::singleShot(keys::kAnswerGraceMs + 100, &round, [&] {
        seen = openBox();
        if (!seen) return;
        QTest::keyClicks(seen->defaultButton(), "5.8");
        QTest::keyClick(seen->defaultButton(), Qt::Key_Return);
        openAfterTyping = openBox() != nullptr;
        note = seen->text();
        QTimer::singleShot(keys::kTypingStoppedMs + 100, &round, [&] {
            if (QMessageBox* box = openBox()) QTest::keyClick(box->defaultButton(), Qt::Key_Return);
            QTimer::singleShot(500, &round, [&] {
                if (QMessageBox* box = openBox()) box->button(QMessageBox::No)->click();
            });
        });
    });
    QElapsedTimer took;
    took.start();
    const int answer = app.msgBox("دماي فشارسنج مشكوك است. قبول؟", mb::YesNo | mb::Question);
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(openAfterTyping);
    EXPECT_TRUE(note.endsWith(QLatin1String("\n\n") + QString::fromUtf8(platform::forms::msg::kKeysNotTaken)))
        << note.toStdString();
    EXPECT_EQ(answer, mb::Yes);
    EXPECT_GE(took.elapsed(), keys::kAnswerGraceMs + 100 + keys::kTypingStoppedMs);
    EXPECT_FALSE(host.lastBoxHeldBackEnterFirst());  // figures came first
}

TEST_F(QtHostTest, ARunTimeErrorInAQtEventIsShownNotThrown) {
    EveryControl& f = showEvery();
    f.Command1.onClick = [] { throw platform::RuntimeError("Division by zero"); };
    QString shown;
    QTimer::singleShot(30, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                shown = box->text();
                box->button(QMessageBox::Ok)->click();
            }
    });
    QTest::mouseClick(widget(f.Command1), Qt::LeftButton);
    EXPECT_EQ(shown.toStdString(), "Division by zero");
}

TEST_F(QtHostTest, TimersFireWhileTheirWindowIsLoaded) {
    EveryControl& f = showEvery();
    int ticks = 0;
    f.Timer1.onTimer = [&] { ++ticks; };
    app.programEvent([&] { f.Timer1.setInterval(10); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 2000));
    app.programEvent([&] { f.Timer1.setEnabled(false); });
    int stopped = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, stopped);
    app.programEvent([&] { f.Timer1.setEnabled(true); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > stopped; }, 2000));
    app.programEvent([&] { f.unload(); });
    int unloaded = ticks;
    QTest::qWait(60);
    EXPECT_EQ(ticks, unloaded);
}

TEST_F(QtHostTest, UnloadFromAButtonsOwnClickIsSafe) {
    EveryControl& f = showEvery();
    f.Command1.onClick = [&] { f.unload(); };
    QPointer<QWidget> win = host.windowOf(f);
    QTest::mouseClick(widget(f.Command1), Qt::LeftButton);
    EXPECT_FALSE(app.isLoaded<EveryControl>());
    QTest::qWait(10);  // the window goes with the next turn of the loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(win.isNull());
    // Shown again: a fresh window in its design state.
    EveryControl& again = showEvery();
    EXPECT_EQ(as<QLabel>(widget(again.Label1))->text().toStdString(), kStation);
}

TEST_F(QtHostTest, UserMovingAndResizingTheWindowReachesTheModel) {
    EveryControl& f = showEvery();
    int resized = 0;
    f.onResize = [&] { ++resized; };
    QWindow* w = host.windowOf(f)->windowHandle();
    ASSERT_TRUE(w);
    w->setGeometry(QRect(50, 60, 700, 500));
    QTest::qWait(20);
    // Left and Top are those of the outer frame.
    QWidget* win = host.windowOf(f);
    EXPECT_EQ(win->geometry().topLeft(), QPoint(50, 60));
    EXPECT_EQ(f.left(), px(win->x()));
    EXPECT_EQ(f.top(), px(win->y()));
    EXPECT_EQ(f.scaleWidth(), px(700));
    EXPECT_EQ(f.scaleHeight(), px(500));
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(host.windowOf(f)->size(), QSize(700, 500));
    // A colour change leaves the window where the user put it.
    app.programEvent([&] { f.setBackColor(rgb(10, 20, 30)); });
    EXPECT_EQ(win->geometry().topLeft(), QPoint(50, 60));
    EXPECT_EQ(host.windowOf(f)->palette().color(QPalette::Window), QColor(10, 20, 30));
}

TEST_F(QtHostTest, ExecEndsWithTheProgram) {
    showEvery();
    bool modalReturned = false;
    QTimer::singleShot(20, [&] {
        app.programEvent([&] {
            app.form<Dialog>().showModal();
            modalReturned = true;  // never: End leaves every handler
        });
    });
    QTimer::singleShot(60, [&] { app.programEvent([&] { app.end(); }); });
    EXPECT_EQ(host.exec(), 0);
    EXPECT_TRUE(app.ended());
    EXPECT_FALSE(modalReturned);
    // Nothing runs after the end: a new run of the loop returns at once.
    EXPECT_EQ(host.exec(), 0);
}

TEST_F(QtHostTest, AnEndOutsideTheLoopLeavesTheLoopsOfALaterHostRunning) {
    // A message box open at the end is closed with it.
    QTimer::singleShot(20, [&] { app.programEvent([&] { app.end(); }); });
    app.programEvent([&] { app.msgBox("Go on?", mb::YesNo); });
    EXPECT_TRUE(app.ended());

    QtHost later;
    App next{later, QDir::tempPath().toStdString() + "/morvak-qt-test/"};
    later.attach(next);
    bool inItsLoop = false;
    QTimer::singleShot(20, [&] {
        inItsLoop = next.isLoaded<Dialog>() && next.form<Dialog>().visible();
        next.programEvent([&] { next.form<Dialog>().hide(); });
    });
    next.programEvent([&] { next.form<Dialog>().showModal(); });
    EXPECT_TRUE(inItsLoop);
    QTest::qWait(40);
}

TEST_F(QtHostTest, ExecEndsWhenTheLastWindowIsUnloaded) {
    EveryControl& f = showEvery();
    QTimer::singleShot(20, [&] { host.windowOf(f)->close(); });
    EXPECT_EQ(host.exec(), 0);
    EXPECT_FALSE(app.isLoaded<EveryControl>());
    EXPECT_FALSE(app.ended());
}

// ---------------------------------------------------------------- services

TEST_F(QtHostTest, ServicesOfTheDesktop) {
    app.clipboardSetText("ZCZC 001");
    EXPECT_EQ(app.clipboardText(), "ZCZC 001");
    app.clipboardClear();
    EXPECT_EQ(app.clipboardText(), "");

    QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(app.screenWidth(), screen.width());
    EXPECT_EQ(app.screenHeight(), screen.height());
    DisplayMode m = app.currentDisplayMode();
    EXPECT_EQ(m.width, screen.width());
    EXPECT_EQ(m.height, screen.height());

    DateTime now = app.now();
    QDate today = QDate::currentDate();
    EXPECT_EQ(Date({now.year, now.month, now.day}), Date({today.year(), today.month(), today.day()}));

    app.setMousePointer(pointer::Hourglass);
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    app.setMousePointer(pointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(QtHostTest, ChoosersGiveNothingWhenCancelled) {
    QTimer::singleShot(50, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    EXPECT_EQ(app.chooseColor(rgb(1, 2, 3)), std::nullopt);
}

}  // namespace

namespace {

// A window unloaded from inside a modal window that its own click opened: the click's
// code is still on the stack when the modal loop runs, so its widgets must outlive it.
TEST_F(QtHostTest, WindowUnloadedInsideANestedLoopOutlivesItsOwnEvent) {
    EveryControl& f = showEvery();
    QPointer<QWidget> win = host.windowOf(f);
    bool returned = false;
    f.Command1.onClick = [&] {
        app.form<Dialog>().showModal();
        returned = true;
    };
    QTimer::singleShot(30, [&] {
        app.programEvent([&] { app.unload<EveryControl>(); });
        QTest::qWait(30);  // turns of the modal loop: deferred deletions run here
        EXPECT_FALSE(win.isNull()) << "the window was deleted under its own click";
        app.programEvent([&] { app.form<Dialog>().hide(); });
    });
    QTest::mouseClick(widget(f.Command1), Qt::LeftButton);
    EXPECT_TRUE(returned);
    EXPECT_FALSE(app.isLoaded<EveryControl>());
    // Once nothing of it runs any more, it goes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return win.isNull(); }, 1000));
}

}  // namespace

namespace {

// Text an input method commits is typed through the model, character by character.
TEST_F(QtHostTest, InputMethodTextGoesThroughTheModel) {
    EveryControl& f = showEvery();
    std::vector<int> pressed;
    int changes = 0;
    f.Text1.onKeyPress = [&](int& k) { pressed.push_back(k); };
    f.Text1.onChange = [&] { ++changes; };
    app.programEvent([&] {
        f.Text1.setMaxLength(3);
        f.Text1.setFocus();
    });
    auto commit = [&](QWidget* target, const QString& text) {
        QInputMethodEvent e;
        e.setCommitString(text);
        QCoreApplication::sendEvent(target, &e);
    };
    commit(keyTarget(), QString::fromUtf8("یa۲b"));
    EXPECT_EQ(f.Text1.text(), "يa2");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "يa2");
    EXPECT_EQ(pressed, (std::vector<int>{237, 'a', '2', 'b'}));
    EXPECT_EQ(changes, 3);

    // A locked box takes none of it.
    app.programEvent([&] {
        f.Text3.setText("fixed");
        f.Text3.setLocked(true);
        f.Text3.setFocus();
    });
    commit(keyTarget(), QStringLiteral("xy"));
    EXPECT_EQ(f.Text3.text(), "fixed");
    EXPECT_EQ(line(f.Text3)->text().toStdString(), "fixed");

    // Text committed into a box goes into that box, even when the model's focus is elsewhere.
    app.programEvent([&] { f.Text1.setText(""); });
    ASSERT_EQ(app.focused(), &f.Text3);
    commit(widget(f.Text1), QStringLiteral("7"));
    EXPECT_EQ(f.Text1.text(), "7");
    EXPECT_EQ(f.Text3.text(), "fixed");
}

}  // namespace

namespace {

// Ctrl+V arrives in KeyPress as 22; a box that takes only digits cancels it, and then
// nothing is pasted (its typing check cannot be passed by the clipboard).
TEST_F(QtHostTest, PasteCancelledInKeyPressLeavesTheBox) {
    EveryControl& f = showEvery();
    std::vector<int> pressed;
    int changes = 0;
    f.Text1.onKeyPress = [&](int& k) {
        pressed.push_back(k);
        if ((k < '0' || k > '9') && k != 8) k = 0;
    };
    f.Text1.onChange = [&] { ++changes; };
    app.programEvent([&] {
        f.Text1.setText("12");
        f.Text1.setFocus();
        f.Text1.setSelStart(2);
    });
    changes = 0;
    app.clipboardSetText("TR");
    QTest::keyClick(keyTarget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(pressed, std::vector<int>{22});
    EXPECT_EQ(f.Text1.text(), "12");
    EXPECT_EQ(line(f.Text1)->text().toStdString(), "12");
    EXPECT_EQ(changes, 0);
    // Cut is refused the same way (24); copy (3) too, as the old boxes did.
    app.programEvent([&] {
        f.Text1.setSelStart(0);
        f.Text1.setSelLength(2);
    });
    QTest::keyClick(keyTarget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.Text1.text(), "12");
    EXPECT_EQ(app.clipboardText(), "TR");
    // A box whose KeyPress lets it through pastes.
    f.Text1.onKeyPress = nullptr;
    app.programEvent([&] { f.Text1.setSelStart(2); });
    QTest::keyClick(keyTarget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.Text1.text(), "12TR");
    EXPECT_EQ(changes, 1);
}

}  // namespace

namespace {

// Handlers that unload their own window from inside the user's key, focus and timer
// events: the events end safely and the window goes afterwards.
TEST_F(QtHostTest, HandlersUnloadTheirWindowFromInsideQtEvents) {
    {
        EveryControl& f = showEvery();
        f.Text1.onKeyDown = [&](int& k, int) {
            if (k == keys::Return) f.unload();
        };
        app.programEvent([&] { f.Text1.setFocus(); });
        QTest::keyClick(keyTarget(), Qt::Key_Return);
        EXPECT_FALSE(app.isLoaded<EveryControl>());
        QTest::qWait(10);
    }
    {
        EveryControl& f = showEvery();
        f.Text1.onLostFocus = [&] { f.unload(); };
        app.programEvent([&] { f.Text1.setFocus(); });
        QTest::mouseClick(widget(f.Text3), Qt::LeftButton);
        EXPECT_FALSE(app.isLoaded<EveryControl>());
        QTest::qWait(10);
    }
    {
        // The tick asks first; the window goes while the question is open.
        EveryControl& f = showEvery();
        QPointer<QWidget> win = host.windowOf(f);
        bool asked = false;
        f.Timer1.onTimer = [&] {
            f.Timer1.setEnabled(false);
            asked = true;
            app.msgBox("unload?", mb::OKOnly);
        };
        QTimer::singleShot(60, [&] {
            app.programEvent([&] { f.unload(); });
            QTest::qWait(20);
            EXPECT_FALSE(win.isNull());  // the box it parents is still open
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        app.programEvent([&] { f.Timer1.setInterval(10); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked && win.isNull(); }, 2000));
        EXPECT_FALSE(app.isLoaded<EveryControl>());
    }
}

// ---------------------------------------------------------------- a wait for a database

struct Waiting : Form {
    Label Clock{this, "Clock"};
    Timer ClockTimer{this, "ClockTimer"};
    Timer Work{this, "Work"};
    int clockTicks = 0, workTicks = 0;

    explicit Waiting(App& app) : Form(app, "Waiting") {
        move(0, 0, px(200), px(80));
        Clock.move(px(10), px(10), px(120), px(22));
        ClockTimer.setInterval(40);
        ClockTimer.setRunsWhileWaiting(true);
        ClockTimer.onTimer = [this] { Clock.setCaption(std::to_string(++clockTicks)); };
        Work.setInterval(40);
        Work.onTimer = [this] { ++workTicks; };
    }
};

// Counts the paints of a widget.
class Paints : public QObject {
public:
    explicit Paints(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

TEST_F(QtHostTest, WhileADatabaseIsWaitedForTheWindowIsDrawnAndTheClockRuns) {
    const std::string file = (scratch.path / "Archive.mdb").string();
    platform::db::createDatabase(file, {{"OBS", {{"KEY"}}, {"KEY"}, {}}});
    Waiting* w = nullptr;
    app.programEvent([&] {
        w = &app.form<Waiting>();
        w->show();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->clockTicks > 0 && w->workTicks > 0; }, 2000));
    platform::db::RecordSource rs(file, "OBS");

    // Another program holds the file for 600 ms.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Paints paints(widget(w->Clock));
    const int clockBefore = w->clockTicks, workBefore = w->workTicks;
    int workDuring = -1;
    bool busy = false;
    QTimer::singleShot(600, [&] {
        workDuring = w->workTicks;
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    QElapsedTimer took;
    took.start();
    app.programEvent([&] {
        rs.addNew();
        rs.setField("KEY", "10091206");
        rs.update();
    });
    sqlite3_close(other);

    EXPECT_GE(took.elapsed(), 550);
    EXPECT_GE(w->clockTicks - clockBefore, 5);
    EXPECT_GT(paints.count, 0);
    EXPECT_EQ(as<QLabel>(widget(w->Clock))->text().toStdString(), std::to_string(w->clockTicks));
    EXPECT_EQ(workDuring, workBefore);
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    rs.moveFirst();
    EXPECT_EQ(rs.field("KEY"), "10091206");
    rs.close();
    app.programEvent([&] { w->unload(); });
}

// ---------------------------------------------------------------- the desktop's words

TEST_F(QtHostTest, TheStandardButtonsReadInPersian) {
    // The windows keep their own layout all the same.
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    auto persianOnly = [](const QString& s) {
        bool arabic = false;
        for (QChar c : s) {
            if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) arabic = true;
            if (c.isLetter() && c.unicode() < 0x0250) return false;
        }
        return arabic;
    };
    auto buttonsOf = [&](int style) {
        std::map<QMessageBox::StandardButton, QString> texts;
        bool pictured = false;
        QTimer::singleShot(30, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            for (QAbstractButton* b : box->buttons()) {
                texts[box->standardButton(b)] = b->text();
                pictured = pictured || !b->icon().isNull();
            }
            box->buttons().first()->click();
        });
        app.msgBox("ايستگاه", style);
        EXPECT_FALSE(pictured) << style;
        return texts;
    };
    for (int style : {mb::OKOnly, mb::OKCancel, mb::YesNo, mb::YesNoCancel}) {
        const auto texts = buttonsOf(style);
        ASSERT_FALSE(texts.empty()) << style;
        for (const auto& [button, t] : texts) EXPECT_TRUE(persianOnly(t)) << style << ": " << t.toStdString();
    }
    // The program's own spelling where it gives one: its OK is the one of its windows.
    app.buttonWords = {kConfirm, "انصراف", "بله", "خير"};
    EXPECT_EQ(buttonsOf(mb::OKCancel), (std::map<QMessageBox::StandardButton, QString>{
                                           {QMessageBox::Ok, QString::fromStdString(kConfirm)},
                                           {QMessageBox::Cancel, QStringLiteral("انصراف")}}));
    EXPECT_EQ(buttonsOf(mb::YesNo),
              (std::map<QMessageBox::StandardButton, QString>{{QMessageBox::Yes, QStringLiteral("بله")},
                                                              {QMessageBox::No, QStringLiteral("خير")}}));
}

}  // namespace
