#include "platform/qt/QtHost.h"

#include <atomic>
#include <system_error>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <algorithm>

#include "platform/ScopeGuard.h"
#include "platform/forms/messages.h"
#include "platform/qt/DisplayModes.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/Widgets.h"
#include "platform/qt/X11Windows.h"

namespace platform::qt {

namespace mb = forms::mb;

namespace {

// Platforms without a window stack (offscreen) complain at every raise.
bool stackedWindows() {
    static const bool stacked = QGuiApplication::platformName() != QLatin1String("offscreen") &&
                                QGuiApplication::platformName() != QLatin1String("minimal");
    return stacked;
}

// The keys typed in a message box, as on the message dialog (keys::NoticeKeys): Enter, Esc and
// Space answer only once the box could be read, other keys are taken by nothing and the box
// then says so; clicks pass.
class AnswerGrace : public QObject {
public:
    explicit AnswerGrace(QMessageBox& box) : box_(box) {
        clock_.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~AnswerGrace() override { QCoreApplication::instance()->removeEventFilter(this); }
    AnswerGrace(const AnswerGrace&) = delete;
    AnswerGrace& operator=(const AnswerGrace&) = delete;
    const forms::keys::NoticeKeys& keys() const { return keys_; }

    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &box_ && e->type() == QEvent::Show) keys_ = forms::keys::NoticeKeys(clock_.elapsed());
        if (e->type() != QEvent::KeyPress) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != &box_) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // A key a widget left goes up to its parents: it was judged where it arrived first.
        if (k == judged_ && k->timestamp() == judgedStamp_ && judgedAt_ && w != judgedAt_ &&
            w->isAncestorOf(judgedAt_))
            return false;
        judged_ = k;
        judgedStamp_ = k->timestamp();
        judgedAt_ = w;
        int key = 0;
        switch (k->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                key = forms::keys::Return;
                break;
            case Qt::Key_Escape:
                key = forms::keys::Escape;
                break;
            case Qt::Key_Space:
                key = forms::keys::Space;
                break;
            default:
                // Keys without a character (Tab, the arrows, Shift) move about the box.
                if (k->text().isEmpty() || !k->text().at(0).isPrint()) return false;
                key = k->text().at(0).unicode();
                break;
        }
        if (keys_.key(key, clock_.elapsed()) == forms::keys::NoticeKeys::Verdict::Answers) return false;
        if (keys_.typedAhead() && !said_) sayNotTaken();
        return true;
    }

private:
    QMessageBox& box_;
    QElapsedTimer clock_;
    forms::keys::NoticeKeys keys_;
    const QKeyEvent* judged_ = nullptr;
    quint64 judgedStamp_ = 0;
    QPointer<QWidget> judgedAt_;

    bool said_ = false;

    // On a line of its own under the question, in the label already shown.
    void sayNotTaken() {
        said_ = true;
        box_.setText(box_.text() + QLatin1String("\n\n") + QString::fromUtf8(forms::msg::kKeysNotTaken));
        // The box was fixed at its first size: it grows to hold the note.
        box_.setMinimumSize(0, 0);
        box_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        box_.adjustSize();
        box_.setFixedSize(box_.sizeHint().expandedTo(box_.size()));
    }
};

qint64 clockMs() {
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.elapsed();
}

// A message box as the window manager sees it: a title and a close box, never a minimise or
// maximise box. The Motif hints say so; Openbox keeps both on any dialog whatever they say,
// and drops maximise only from a window of fixed size and minimise only from a window typed a
// toolbar (a torn-off one, which such a box that waits for its answer is more like than a
// window to put away); the dialog type follows it for the window managers that know no such.
class AnswerBox : public QMessageBox {
public:
    explicit AnswerBox(QWidget* parent) : QMessageBox(parent) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
    }

protected:
    // After the box has its size and before the window system maps it.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        setFixedSize(size());
        typeAsToolbar(*this);
    }
};

// The desktop's own words (the buttons of a message box, of the file and colour choosers, the
// menu of a text box) in the observers' language, from Qt's Persian translation where it is
// installed. The windows keep the left-to-right layout they are drawn in: a right-to-left
// translation would otherwise mirror every one of them.
void speakPersian() {
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QCoreApplication* app = QCoreApplication::instance();
    const QString name = QStringLiteral("morvak-persian");
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;  // an earlier host's
    auto* persian = new QTranslator(app);
    persian->setObjectName(name);
    if (!persian->load(QLocale(QLocale::Persian, QLocale::Iran), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(persian))
        delete persian;
}

int argcStore = 1;
char argv0[] = "morvak";
char* argvStore[] = {argv0, nullptr};

}  // namespace

QString fileFilterToQt(const std::string& filter) {
    QStringList parts = qs(filter).split(QLatin1Char('|'));
    QStringList out;
    static const QRegularExpression patternsInName(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' ')).simplified();
        if (patterns.isEmpty()) continue;
        name.remove(patternsInName);
        out << (name.isEmpty() ? patterns : name) + QLatin1String(" (") + patterns + QLatin1Char(')');
    }
    if (parts.size() == 1 && !parts[0].trimmed().isEmpty()) out << parts[0].trimmed();
    return out.join(QLatin1String(";;"));
}

QtHost::QtHost(int& argc, char** argv) {
    if (!QApplication::instance()) ownedApp_ = std::make_unique<QApplication>(argc, argv);
    init();
}

QtHost::QtHost() {
    if (!QApplication::instance()) ownedApp_ = std::make_unique<QApplication>(argcStore, argvStore);
    init();
}

void QtHost::init() {
    // The installed fonts (fontconfig's whole list, the longest step before the first drawing)
    // are read aside while this thread waits for the desktop below and the program's start
    // reads its files; a use of a font waits for them. Once a run: what they tell is kept.
    if (static std::atomic<bool> asked = false; !asked.exchange(true)) {
        try {
            fontsRead_ = std::thread([] { fallbackFamilies(); });
        } catch (const std::system_error&) {
            // Read here at their first use instead.
        }
    }
    // The desktop's accessibility bridge asks for the session bus when the first widget is
    // made and waits for the answer: where there is no bus, for an attempt to start one in a
    // child process. Asked here, before the program's own threads start, that child is forked
    // from a smaller process and the wait is shorter.
    QAccessible::isActive();
    // The model ends the program (App::end, or its last window unloaded), not Qt.
    QApplication::setQuitOnLastWindowClosed(false);
    speakPersian();
    context_ = std::make_unique<QObject>();
}

// The program's font made the application's before its first window or dialog, not before:
// it waits for the installed fonts.
void QtHost::useProgramFont() {
    if (fontSet_) return;
    QApplication::setFont(toQFont(forms::Font{}));
    fontSet_ = true;
}

QtHost::~QtHost() {
    // The font database goes with the application.
    if (fontsRead_.joinable()) fontsRead_.join();
    for (auto& [f, w] : windows_) {
        w->detach();
        delete w;
    }
    windows_.clear();
    for (QPointer<QWidget>& w : dying_) delete w.data();
    dying_.clear();
    if (cursorOverridden_) QApplication::restoreOverrideCursor();
    tip_.reset();
    context_.reset();  // timers
    ownedApp_.reset();
}

void QtHost::attach(forms::App& app) { app_ = &app; }

int QtHost::exec() {
    if (quitting_ || (app_ && app_->loadedForms().empty())) return 0;
    inExec_ = true;
    int r = QApplication::exec();
    inExec_ = false;
    return r;
}

void QtHost::addPictureFolder(const QString& folder) { Pictures::instance().addFolder(folder); }

// ---------------------------------------------------------------- windows

FormWindow* QtHost::windowFor(const forms::Form& f) const {
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second;
}

FormWindow* QtHost::ensureWindow(forms::Form& f) {
    FormWindow* w = windowFor(f);
    if (!w) {
        useProgramFont();
        w = new FormWindow(*this, f);
        windows_[&f] = w;
    }
    w->buildAll();
    return w;
}

QWidget* QtHost::windowOf(const forms::Form& f) const { return windowFor(f); }

QWidget* QtHost::widgetOf(const forms::Control& c) const {
    FormWindow* w = windowFor(c.form());
    Item* it = w ? w->itemOf(c) : nullptr;
    return it ? it->widget : nullptr;
}

void QtHost::build(forms::Form& f) {
    if (f.loaded()) ensureWindow(f);
}

QImage QtHost::grab(forms::Form& f) {
    if (!f.loaded()) return {};
    FormWindow* w = ensureWindow(f);
    return w->grab().toImage();
}

QString QtHost::saveShot(forms::Form& f, const QString& name) {
    // Never into the folder a test happens to run in.
    QString dir = qEnvironmentVariable("MORVAK_SHOTS", QDir::tempPath() + QLatin1String("/morvak-shots"));
    if (!QDir().mkpath(dir)) return {};
    QImage img = grab(f);
    QString path = QDir(dir).filePath(name + QLatin1String(".png"));
    return !img.isNull() && img.save(path, "PNG") ? path : QString();
}

void QtHost::formShown(forms::Form& f, bool modal) {
    FormWindow* w = ensureWindow(f);
    // A window that stands in front of another is that one's transient window, told so before
    // it is mapped: a window manager keeps it over that window (and over whatever it keeps
    // that one over) and gives it the keys; raiseOwned does it where there is none.
    FormWindow* over = f.shownOver() ? windowFor(*f.shownOver()) : nullptr;
    if (over && (!over->isVisible() || !over->windowHandle())) over = nullptr;
    w->prepareShow(modal, over != nullptr);
    w->winId();
    if (QWindow* h = w->windowHandle()) h->setTransientParent(over ? over->windowHandle() : nullptr);
    switch (f.windowState()) {
        case forms::WindowState::Minimized:
            w->showMinimized();
            break;
        case forms::WindowState::Maximized:
            w->showMaximized();
            break;
        default:
            w->show();
            break;
    }
}

void QtHost::raiseOwned(const forms::Form& owner) {
    if (!app_ || !stackedWindows()) return;
    for (forms::Form* f : app_->loadedForms())
        if (f->owner() == &owner && f->visible())
            if (FormWindow* w = windowFor(*f); w && w->isVisible()) {
                w->raise();
                raiseOwned(*f);  // and the windows it owns in turn
            }
}

void QtHost::formHidden(forms::Form& f) {
    if (FormWindow* w = windowFor(f)) w->hide();
    leaveModalLoops(&f);
}

void QtHost::formDestroyed(forms::Form& f) {
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (&it->first->form() == &f) {
            it->second->stop();
            it->second->deleteLater();  // it may be the timer whose event is running
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    leaveModalLoops(&f);
    if (expectedActive_ == &f) expectedActive_ = nullptr;
    if (FormWindow* w = windowFor(f)) {
        windows_.erase(&f);
        w->detach();
        w->hide();
        // Its widgets may be in the middle of their own event.
        dying_.erase(std::remove_if(dying_.begin(), dying_.end(),
                                    [](const QPointer<QWidget>& p) { return p.isNull(); }),
                     dying_.end());
        dying_.push_back(w);
        reapLater();
    }
    QMetaObject::invokeMethod(
        context_.get(), [this] { maybeFinish(); }, Qt::QueuedConnection);
}

struct QtHost::Nested {
    explicit Nested(QtHost& h) : host(h) { ++host.nested_; }
    ~Nested() {
        if (--host.nested_ == 0 && !host.dying_.empty()) host.reapLater();
    }
    QtHost& host;
};

void QtHost::reapLater() {
    QMetaObject::invokeMethod(
        context_.get(), [this] { reap(); }, Qt::QueuedConnection);
}

void QtHost::reap() {
    // Called again when the last nested loop ends.
    if (nested_ > 0 || (app_ && app_->dispatchDepth() > 0)) return;
    std::vector<QPointer<QWidget>> gone;
    gone.swap(dying_);
    for (QPointer<QWidget>& w : gone) delete w.data();
}

void QtHost::maybeFinish() {
    if (inExec_ && app_ && app_->loadedForms().empty() && loops_.empty()) QCoreApplication::exit(0);
}

void QtHost::runModal(forms::Form& f) {
    if (quitting_ || !f.visible() || !windowFor(f)) return;
    Nested nested(*this);
    QEventLoop loop;
    loops_.push_back({&f, &loop});
    loop.exec(QEventLoop::DialogExec);
    loops_.erase(
        std::remove_if(loops_.begin(), loops_.end(), [&](const ModalLoop& m) { return m.loop == &loop; }),
        loops_.end());
}

void QtHost::leaveModalLoops(const forms::Form* f) {
    for (ModalLoop& m : loops_)
        if (!f || m.form == f) m.loop->exit(0);
}

void QtHost::formActivated(forms::Form& f) {
    FormWindow* w = windowFor(f);
    if (!w || !w->isVisible()) return;
    if (stackedWindows()) {
        w->raise();
        raiseOwned(f);
        if (tip_ && tip_->isVisible()) tip_->raise();
    }
    if (w->isActiveWindow()) return;
    expectedActive_ = &f;
    expectedSince_ = clockMs();
    w->activateWindow();
}

void QtHost::inUseAgain() {
    if (quitting_ || !app_) return;
    if (forms::Form* f = app_->activeForm(); f && f->visible()) formActivated(*f);
}

bool QtHost::activationExpected(const forms::Form* f) {
    if (!expectedActive_) return false;
    if (clockMs() - expectedSince_ > 1000) {
        expectedActive_ = nullptr;  // the window system never did it; the user acts now
        return false;
    }
    if (expectedActive_ == f) expectedActive_ = nullptr;
    // An older activation, overtaken by the one the model asked for, is ignored as well.
    return true;
}

void QtHost::focusChanged(forms::Control* c) {
    if (!c) {
        forms::Form* af = app_ ? app_->activeForm() : nullptr;
        if (FormWindow* w = af ? windowFor(*af) : nullptr) w->focusControl(nullptr);
        return;
    }
    if (FormWindow* w = windowFor(c->form())) w->focusControl(c);
}

void QtHost::toolTipChanged(const forms::ToolTip* tip) {
    if (!tip) {
        if (tip_) tip_->hide();
        return;
    }
    if (!tip_) {
        useProgramFont();
        tip_ = std::make_unique<ToolTipWidget>();
    }
    forms::Form* over = app_ ? app_->activeForm() : nullptr;
    tip_->below = over ? windowFor(*over) : nullptr;
    tip_->setTip(*tip);
    tip_->show();
    tip_->raise();
}

QWidget* QtHost::toolTipWindow() const { return tip_ && tip_->isVisible() ? tip_.get() : nullptr; }

QWidget* QtHost::dialogParent() const {
    // The box is the transient window of the window in use, as a notice is (formShown).
    if (!app_) return QApplication::activeWindow();
    forms::Form* f = app_->windowInUse();
    FormWindow* w = f ? windowFor(*f) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

// ---------------------------------------------------------------- message boxes

int QtHost::msgBox(const std::string& prompt, int buttons, const std::string& title) {
    int set = buttons & 7;
    enterFirst_ = false;
    if (quitting_) return set == mb::OKOnly ? mb::OK : set == mb::YesNo ? mb::No : mb::Cancel;
    useProgramFont();
    QWidget* parent = dialogParent();
    AnswerBox box(parent);
    // A box without a title of its own carries the program's name.
    box.setWindowTitle(qs(!title.empty() ? title : app_ ? app_->title : std::string()));
    box.setText(qs(prompt));
    box.setTextFormat(Qt::PlainText);
    switch (buttons & 0x70) {
        case mb::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case mb::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case mb::Exclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case mb::Information:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    using SB = QMessageBox::StandardButton;
    std::vector<SB> order;
    switch (set) {
        case mb::OKCancel:
            order = {SB::Ok, SB::Cancel};
            break;
        case 2:
            order = {SB::Abort, SB::Retry, SB::Ignore};
            break;
        case mb::YesNoCancel:
            order = {SB::Yes, SB::No, SB::Cancel};
            break;
        case mb::YesNo:
            order = {SB::Yes, SB::No};
            break;
        case 5:
            order = {SB::Retry, SB::Cancel};
            break;
        default:
            order = {SB::Ok};
            break;
    }
    QMessageBox::StandardButtons all;
    for (SB b : order) all |= b;
    box.setStandardButtons(all);
    // The program's words, as its own windows write them, and no pictures beside them.
    for (QAbstractButton* b : box.buttons()) {
        b->setIcon(QIcon());
        if (!app_) continue;
        const forms::App::ButtonWords& words = app_->buttonWords;
        const std::string* word = nullptr;
        switch (box.standardButton(b)) {
            case SB::Ok:
                word = &words.ok;
                break;
            case SB::Cancel:
                word = &words.cancel;
                break;
            case SB::Yes:
                word = &words.yes;
                break;
            case SB::No:
                word = &words.no;
                break;
            default:
                break;
        }
        if (word && !word->empty()) b->setText(qs(*word));
    }
    size_t def = static_cast<size_t>((buttons >> 8) & 3);
    box.setDefaultButton(order[std::min(def, order.size() - 1)]);
    if (qs(prompt).isRightToLeft()) box.setLayoutDirection(Qt::RightToLeft);
    // A wait pointer left by the program must not hide the arrow over a question.
    bool waited = cursorOverridden_;
    if (waited) QApplication::setOverrideCursor(Qt::ArrowCursor);
    Nested nested(*this);
    AnswerGrace grace(box);
    box.exec();
    inUseAgain();
    enterFirst_ = grace.keys().enterFirstHeldBack();
    if (waited) QApplication::restoreOverrideCursor();
    switch (box.standardButton(box.clickedButton())) {
        case SB::Ok:
            return mb::OK;
        case SB::Cancel:
            return mb::Cancel;
        case SB::Abort:
            return 3;
        case SB::Retry:
            return 4;
        case SB::Ignore:
            return 5;
        case SB::Yes:
            return mb::Yes;
        case SB::No:
            return mb::No;
        default:
            // Closed without a button (the program ended meanwhile).
            return set == mb::OKOnly ? mb::OK : set == mb::YesNo ? mb::No : mb::Cancel;
    }
}

void QtHost::beep() { QApplication::beep(); }

// ---------------------------------------------------------------- clipboard, clock, timers

void QtHost::clipboardClear() { QGuiApplication::clipboard()->clear(); }

void QtHost::clipboardSetText(const std::string& text) { QGuiApplication::clipboard()->setText(qs(text)); }

std::string QtHost::clipboardText() { return us(QGuiApplication::clipboard()->text()); }

void QtHost::timerChanged(forms::Timer& t) {
    auto it = timers_.find(&t);
    if (!t.running()) {
        if (it != timers_.end()) it->second->stop();
        return;
    }
    QTimer* q = it != timers_.end() ? it->second : nullptr;
    if (!q) {
        q = new QTimer(context_.get());
        forms::Timer* tp = &t;
        QObject::connect(q, &QTimer::timeout, context_.get(), [this, tp] {
            if (!app_ || !timers_.count(tp)) return;
            // A handler still running (inside a message box) is not entered again.
            if (std::find(firing_.begin(), firing_.end(), tp) != firing_.end()) return;
            firing_.push_back(tp);
            platform::ScopeExit fired([&] { firing_.erase(std::find(firing_.begin(), firing_.end(), tp)); });
            try {
                app_->timerFired(*tp);
            } catch (const std::exception& e) {
                qWarning("morvak: %s", e.what());
            } catch (...) {}
        });
        timers_[&t] = q;
    }
    q->start(t.interval());
}

forms::DateTime QtHost::now() {
    QDateTime n = QDateTime::currentDateTime();
    QDate d = n.date();
    QTime t = n.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

// ---------------------------------------------------------------- screen

int QtHost::screenWidth() {
    if (!screenSize_.isEmpty()) return screenSize_.width();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().width() : 0;
}

int QtHost::screenHeight() {
    if (!screenSize_.isEmpty()) return screenSize_.height();
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size().height() : 0;
}

forms::DisplayMode QtHost::currentDisplayMode() {
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return {};
    return {screenWidth(), screenHeight(), s->depth(), qRound(s->refreshRate())};
}

int QtHost::testDisplayMode(const forms::DisplayMode& m) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return forms::displaychange::BadMode;
    return randr::test(m);
}

int QtHost::applyDisplayMode(const forms::DisplayMode& m) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return forms::displaychange::BadMode;
    return randr::apply(m);
}

// ---------------------------------------------------------------- choosers, pointer, end

std::optional<std::string> QtHost::chooseFile(const forms::FileChooserRequest& r) {
    if (quitting_) return std::nullopt;
    QString start = qs(r.initDir);
    if (!r.fileName.empty()) start = start.isEmpty() ? qs(r.fileName) : QDir(start).filePath(qs(r.fileName));
    Nested nested(*this);
    useProgramFont();
    QString path = QFileDialog::getOpenFileName(dialogParent(), qs(r.title), start, fileFilterToQt(r.filter));
    inUseAgain();
    if (path.isEmpty()) return std::nullopt;
    return us(QDir::toNativeSeparators(path));
}

std::optional<forms::Color> QtHost::chooseColor(forms::Color initial) {
    if (quitting_) return std::nullopt;
    Nested nested(*this);
    useProgramFont();
    QColor c = QColorDialog::getColor(toQColor(initial), dialogParent());
    inUseAgain();
    if (!c.isValid()) return std::nullopt;
    return fromQColor(c);
}

std::optional<forms::Color> QtHost::systemColor(int index) {
    // The roles of the desktop's palette that the old system colours name.
    struct Role {
        int index;
        QPalette::ColorGroup group;
        QPalette::ColorRole role;
    };
    static constexpr Role kRoles[] = {
        {4, QPalette::Active, QPalette::Window},       {5, QPalette::Active, QPalette::Base},
        {7, QPalette::Active, QPalette::Text},         {8, QPalette::Active, QPalette::WindowText},
        {13, QPalette::Active, QPalette::Highlight},   {14, QPalette::Active, QPalette::HighlightedText},
        {15, QPalette::Active, QPalette::Button},      {16, QPalette::Active, QPalette::Dark},
        {17, QPalette::Disabled, QPalette::Text},      {18, QPalette::Active, QPalette::ButtonText},
        {20, QPalette::Active, QPalette::Light},       {21, QPalette::Active, QPalette::Shadow},
        {22, QPalette::Active, QPalette::Midlight},    {23, QPalette::Active, QPalette::ToolTipText},
        {24, QPalette::Active, QPalette::ToolTipBase}, {26, QPalette::Active, QPalette::Link},
    };
    const QPalette palette = QApplication::palette();
    for (const Role& r : kRoles) {
        if (r.index != index) continue;
        const QColor c = palette.color(r.group, r.role);
        return forms::rgb(c.red(), c.green(), c.blue());
    }
    return Host::systemColor(index);
}

void QtHost::setMousePointer(int pointer) {
    if (pointer == forms::pointer::Default) {
        if (cursorOverridden_) QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
        return;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (pointer) {
        case 2:
            shape = Qt::CrossCursor;
            break;
        case 3:
            shape = Qt::IBeamCursor;
            break;
        case 5:
        case 15:
            shape = Qt::SizeAllCursor;
            break;
        case 6:
            shape = Qt::SizeBDiagCursor;
            break;
        case 7:
            shape = Qt::SizeVerCursor;
            break;
        case 8:
            shape = Qt::SizeFDiagCursor;
            break;
        case 9:
            shape = Qt::SizeHorCursor;
            break;
        case 10:
            shape = Qt::UpArrowCursor;
            break;
        case forms::pointer::Hourglass:
            shape = Qt::WaitCursor;
            break;
        case 12:
            shape = Qt::ForbiddenCursor;
            break;
        case 13:
            shape = Qt::BusyCursor;
            break;
        case 14:
            shape = Qt::WhatsThisCursor;
            break;
        default:
            break;
    }
    if (cursorOverridden_)
        QApplication::changeOverrideCursor(shape);
    else
        QApplication::setOverrideCursor(shape);
    cursorOverridden_ = true;
}

namespace {

// Keys, clicks and the close box while an event waits for a database: taken off the queue
// and dropped, as the model drops them, so that none of them runs a handler after the wait.
class InputDropped : public QObject {
public:
    InputDropped() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputDropped() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputDropped(const InputDropped&) = delete;
    InputDropped& operator=(const InputDropped&) = delete;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::InputMethod:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
                return true;
            case QEvent::Close:
                if (!e->spontaneous()) return false;
                e->ignore();
                return true;
            default:
                return false;
        }
    }
};

}  // namespace

void QtHost::waitOutside(int ms) {
    // The windows are drawn and the timers fire; what the user does meanwhile is dropped.
    Nested nested(*this);
    InputDropped dropped;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtHost::quit() {
    quitting_ = true;
    leaveModalLoops(nullptr);
    // Message boxes and choosers run loops of their own, which end with their dialog.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
    // Qt's quit outside its main loop would stay pending and end at once every loop run
    // later in this thread, a later host's modal windows among them.
    if (inExec_) QCoreApplication::exit(0);
}

}  // namespace platform::qt
