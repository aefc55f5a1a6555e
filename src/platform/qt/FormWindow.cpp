#include "platform/qt/FormWindow.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QFocusEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QMoveEvent>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtGui/QShowEvent>
#include <QtGui/QTextCursor>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <algorithm>
#include <utility>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/Keys.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/QtHost.h"
#include "platform/qt/Widgets.h"
#include "platform/qt/X11Windows.h"
#include "platform/text/Text.h"

namespace platform::qt {

using forms::BorderStyle;
using forms::Control;
using forms::Kind;
using forms::Prop;
namespace txt = platform::text;

namespace {

// Mouse buttons as the model counts them: 1 left, 2 right, 4 middle.
int modelButtons(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

}  // namespace

// ---------------------------------------------------------------- window

FormWindow::FormWindow(QtHost& host, forms::Form& form) : QWidget(nullptr), host_(host), form_(&form) {
    setMouseTracking(true);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    form.view = this;
    applyWindowLook();
}

FormWindow::~FormWindow() {
    if (form_) detach();
}

forms::App* FormWindow::app() const { return form_ ? host_.app() : nullptr; }

void FormWindow::detach() {
    for (auto& it : items_) {
        if (it->control && it->control->viewData == it.get()) it->control->viewData = nullptr;
        it->control = nullptr;
    }
    if (form_ && form_->view == this) form_->view = nullptr;
    objects_.clear();
    form_ = nullptr;
}

void FormWindow::applyWindowLook() {
    applyWindowColors();
    if (form_) setFont(toQFont(form_->font()));
    applyWindowGeometry();
}

void FormWindow::applyWindowColors() {
    if (!form_) return;
    setWindowTitle(qs(form_->caption()));
    QPalette p = palette();
    setRole(p, QPalette::Window, toQColor(form_->backColor()), true);
    setRole(p, QPalette::WindowText, toQColor(form_->foreColor()), false);
    setPalette(p);
}

void FormWindow::applyWindowGeometry() {
    if (!form_) return;
    const auto applying = applyingScope();
    move(toPixels(form_->left()), toPixels(form_->top()));
    QSize client(toPixels(form_->scaleWidth()), toPixels(form_->scaleHeight()));
    if (form_->borderStyle() == BorderStyle::Sizable) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(client);
    } else if (minimumSize() != client || maximumSize() != client) {
        setFixedSize(client);
    }
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (e->spontaneous()) geometryToModel();
}

void FormWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (e->spontaneous()) geometryToModel();
}

void FormWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Before it is mapped: a window manager that gives every window a minimise box
    // (Openbox) shows none on a dialog so typed.
    if (dialog_ && !e->spontaneous()) typeAsToolbar(*this);
}

bool FormWindow::showsModelGeometry() const {
    const forms::Form* f = form_;
    return toPixels(f->left()) == x() && toPixels(f->top()) == y() && toPixels(f->scaleWidth()) == width() &&
           toPixels(f->scaleHeight()) == height();
}

void FormWindow::geometryToModel() {
    // The user moved or resized the window: Left/Top/Width/Height follow (Resize runs),
    // and the window is not moved back by its own echo.
    forms::App* a = app();
    if (!a || applying_ || syncingGeometry_ || !isVisible() || isMinimized()) return;
    forms::Form* f = form_;
    if (showsModelGeometry()) return;
    int l = x() * 15, t = y() * 15;
    int w = width() * 15 + (f->width() - f->scaleWidth()),
        h = height() * 15 + (f->height() - f->scaleHeight());
    {
        syncingGeometry_ = true;
        const ScopeExit synced([this] { syncingGeometry_ = false; });
        guarded([&] { a->userMoveForm(*f, l, t, w, h); });
    }
    // A move held behind a notice, or undone by a handler, leaves the window where the model has it.
    if (form_ && isVisible() && !showsModelGeometry()) applyWindowGeometry();
}

void FormWindow::prepareShow(bool modal, bool standsOver) {
    if (!form_) return;
    standsOver_ = standsOver;
    const BorderStyle bs = form_->borderStyle();
    // Qt tells the X server the transient parent of a dialog or a tool window only.
    Qt::WindowFlags flags = bs == BorderStyle::FixedToolWindow ? Qt::Tool
                            : standsOver                       ? Qt::Dialog
                                                               : Qt::Window;
    if (bs == BorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (form_->controlBox()) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (bs == BorderStyle::FixedSingle || bs == BorderStyle::Sizable) {
                if (form_->minButton()) flags |= Qt::WindowMinimizeButtonHint;
                if (form_->maxButton() && bs == BorderStyle::Sizable) flags |= Qt::WindowMaximizeButtonHint;
            }
        }
    }
    dialog_ =
        bs != BorderStyle::None && !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    if (windowFlags() != flags) setWindowFlags(flags);
    Qt::WindowModality m = modal ? Qt::ApplicationModal : Qt::NonModal;
    if (windowModality() != m) setWindowModality(m);
    applyWindowColors();
    applyWindowGeometry();
}

void FormWindow::formChanged(Prop p) {
    if (!form_) return;
    switch (p) {
        case Prop::Caption:
            setWindowTitle(qs(form_->caption()));
            break;
        case Prop::Colors:
            applyWindowColors();
            update();
            break;
        case Prop::Font:
            setFont(toQFont(form_->font()));
            update();
            break;
        case Prop::Geometry:
            if (!syncingGeometry_) applyWindowGeometry();
            break;
        case Prop::Picture:
        case Prop::Printed:
            update();
            break;
        case Prop::Style:
            if (isVisible()) {
                // New window flags hide a window: show it again as it was.
                bool modal = windowModality() != Qt::NonModal;
                prepareShow(modal, standsOver_);
                show();
            }
            break;
        case Prop::State:
            if (isVisible()) {
                const forms::WindowState s = form_->windowState();
                setWindowState(s == forms::WindowState::Minimized   ? Qt::WindowMinimized
                               : s == forms::WindowState::Maximized ? Qt::WindowMaximized
                                                                    : Qt::WindowNoState);
            }
            break;
        default:
            break;
    }
}

void FormWindow::paintEvent(QPaintEvent*) {
    if (!form_) return;
    QPainter p(this);
    if (QSvgRenderer* r = Pictures::instance().renderer(form_->picture()))
        r->render(&p, QRectF(QPointF(0, 0), QSizeF(r->defaultSize())));
    if (form_->printed().empty()) return;
    p.setPen(toQColor(form_->foreColor()));
    QFontMetrics fm(font());
    int y = fm.ascent();
    for (const std::string& line : form_->printed()) {
        p.drawText(0, y, qs(line));
        y += fm.height();
    }
}

bool FormWindow::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && form_) {
        forms::App* a = app();
        if (a && a->activeForm() != form_) {
            if (!host_.activationExpected(form_))
                guarded([&] { a->userActivate(*form_); });
            else
                // The window manager's own choice, made before the program's (a notice gone,
                // it gives the keys to a window of its choosing): the program's is asked again.
                host_.inUseAgain();
        }
        // The windows it owns stay in front of it while it is the window in use: an older
        // activation the program overtook (a notice shown since) raises nothing over that.
        if (form_ && a && a->activeForm() == form_) host_.raiseOwned(*form_);
    }
    if (e->type() == QEvent::Leave && form_)
        if (forms::App* a = app()) guarded([&] { a->userMouseLeave(*form_); });
    return QWidget::event(e);
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: QueryUnload may cancel, Unload hides and destroys the window.
    e->ignore();
    if (forms::App* a = app()) guarded([&] { a->userClose(*form_); });
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
    // Only keys of the window itself: a control's keys that its widget left come up here too.
    QWidget* fw = QApplication::focusWidget();
    if (keyForwarding_ || (fw && fw != this)) {
        e->accept();
        return;
    }
    keyPress(nullptr, this, e);
}

void FormWindow::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void FormWindow::mouseMoveEvent(QMouseEvent* e) {
    QPoint pos = e->position().toPoint();
    if (childAt(pos)) return;  // passed up by a control
    if (forms::App* a = app())
        guarded([&] {
            a->userMouseMove(*form_, float(pos.x() * 15), float(pos.y() * 15), modelButtons(e->buttons()),
                             shiftState(e->modifiers()));
        });
}

void FormWindow::mouseReleaseEvent(QMouseEvent* e) {
    bool dbl = std::exchange(afterDoubleClick_, false);
    if (e->button() != Qt::LeftButton || dbl || childAt(e->position().toPoint()) ||
        !rect().contains(e->position().toPoint()))
        return;
    if (forms::App* a = app()) guarded([&] { a->userClickForm(*form_); });
}

void FormWindow::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || childAt(e->position().toPoint())) return;
    afterDoubleClick_ = true;
    forms::App* a = app();
    if (!a) return;
    forms::Form* f = form_;
    guarded([&] { a->userDblClickForm(*f); });
}

// ---------------------------------------------------------------- building

void FormWindow::buildAll() {
    if (built_ || !form_) return;
    built_ = true;
    setUpdatesEnabled(false);
    for (Control* c : std::vector<Control*>(form_->controls())) build(*c);
    // Labels, images, shapes and lines are drawn on their container, under its windows.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if ((*it)->windowless) (*it)->widget->lower();
    setUpdatesEnabled(true);
}

Item* FormWindow::build(Control& c, int depth) {
    if (Item* it = itemOf(c)) return it;
    if (!form_ || depth > 64) return nullptr;
    Kind k = c.kind();
    if (!adapterOf(k)) return nullptr;
    QWidget* parent = containerOf(c, depth);
    auto owned = std::make_unique<Item>();
    Item& it = *owned;
    it.control = &c;
    it.kind = k;
    it.adapter = adapterOf(k);
    items_.push_back(std::move(owned));
    {
        const auto applying = applyingScope();
        makeWidget(it, parent);
        c.viewData = &it;
        applyAll(it);
        connectSignals(it);
    }
    // A control made after the window was built (a new element of a control array).
    if (built_ && it.windowless && items_.size() > 1) it.widget->lower();
    return &it;
}

QWidget* FormWindow::containerOf(Control& c, int depth) {
    Control* k = c.container();
    if (!k || k == &c) return this;
    Item* ki = build(*k, depth + 1);
    if (!ki) return this;
    QWidget* holder = ki->adapter->container(*ki, c);
    return holder ? holder : this;
}

void FormWindow::watch(QObject* o, Item* it) {
    objects_.insert(o, it);
    o->installEventFilter(this);
}

QWidget* FormWindow::makeWidget(Item& it, QWidget* parent) {
    QWidget* w = it.adapter->make(*this, it, parent);
    w->setMouseTracking(true);
    w->setFocusPolicy(it.adapter->focusable() ? Qt::ClickFocus : Qt::NoFocus);
    it.widget = w;
    watch(w, &it);
    return w;
}

void FormWindow::connectSignals(Item& it) { it.adapter->connect(*this, it); }

void FormWindow::afterUserPick(Item& it) {
    if (!it.control) return;
    const auto applying = applyingScope();
    applyListIndex(it);
}

// ---------------------------------------------------------------- model -> widgets

void FormWindow::controlChanged(Control& c, Prop p) {
    if (!form_ || !built_) return;
    Item* it = itemOf(c);
    if (!it) {
        // A control the window has not seen yet: a new element of a control array.
        if (!adapterOf(c.kind())) return;
        build(c);
        return;
    }
    const auto applying = applyingScope();
    apply(*it, p);
}

void FormWindow::applyAll(Item& it) {
    applyStyle(it);
    applyGeometry(it);
    const forms::Font& f = it.control->font();
    if (!(f == form_->font())) it.widget->setFont(toQFont(f));
    applyColors(it);
    applyCaption(it);
    applyList(it);
    applyValue(it);
    applyPicture(it);
    if (!it.control->toolTipText().empty()) it.widget->setToolTip(qs(it.control->toolTipText()));
    if (!it.control->enabled()) applyEnabled(it);
    if (isText(it)) {
        auto& t = static_cast<forms::TextControl&>(*it.control);
        if (t.locked()) apply(it, Prop::Locked);
        applyText(it);
    }
    applyVisible(it);
}

void FormWindow::apply(Item& it, Prop p) {
    Control& c = *it.control;
    switch (p) {
        case Prop::Text:
            applyText(it);
            break;
        case Prop::Caption:
            applyCaption(it);
            break;
        case Prop::Visible:
            applyVisible(it);
            break;
        case Prop::Enabled:
            applyEnabled(it);
            break;
        case Prop::Locked: {
            bool locked = static_cast<forms::TextControl&>(c).locked();
            if (it.line) it.line->setReadOnly(locked);
            if (it.plain) it.plain->setReadOnly(locked);
            break;
        }
        case Prop::Colors:
            applyColors(it);
            break;
        case Prop::Geometry:
            applyGeometry(it);
            break;
        case Prop::Font: {
            it.widget->setFont(toQFont(c.font()));
            it.adapter->refit(*this, it);
            break;
        }
        case Prop::Selection:
            applySelection(it);
            break;
        case Prop::List:
            applyList(it);
            break;
        case Prop::ListIndex:
            applyListIndex(it);
            break;
        case Prop::Value:
            applyValue(it);
            break;
        case Prop::Picture:
            applyPicture(it);
            break;
        case Prop::ToolTip:
            it.widget->setToolTip(qs(c.toolTipText()));
            break;
        case Prop::Style:
            applyStyle(it);
            it.adapter->restyled(*this, it);
            break;
        case Prop::TabPage: {
            if (it.adapter->showPage(*this, it)) break;
            // Moved to another container.
            QWidget* parent = containerOf(c, 0);
            if (it.widget->parentWidget() != parent) {
                keepFocusOff(it.widget);
                it.widget->setParent(parent);
                applyGeometry(it);
                if (it.windowless) it.widget->lower();
                applyVisible(it);
            }
            break;
        }
        default:
            break;
    }
}

void FormWindow::applyGeometry(Item& it) {
    it.adapter->geometry(it);
    it.adapter->refit(*this, it);
}

void FormWindow::applyColors(Item& it) { it.adapter->colors(it); }

void FormWindow::applyStyle(Item& it) {
    Control& c = *it.control;
    Qt::LayoutDirection dir = c.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    if (it.widget->layoutDirection() != dir ||
        (c.rightToLeft() && !it.widget->testAttribute(Qt::WA_SetLayoutDirection)))
        it.widget->setLayoutDirection(dir);
    it.adapter->style(*this, it);
}

void FormWindow::applyCaption(Item& it) { it.adapter->caption(*this, it); }

bool FormWindow::textShown(const Item& it) const {
    auto& t = static_cast<const forms::TextControl&>(*it.control);
    QString q = widgetText(t.text(), it.plain != nullptr);
    return it.line ? it.line->text() == q : it.plain->toPlainText() == q;
}

void FormWindow::applyText(Item& it) {
    it.adapter->hint(it);
    if (!isText(it)) return;
    auto& t = static_cast<forms::TextControl&>(*it.control);
    QString q = widgetText(t.text(), it.plain != nullptr);
    if (it.line && it.line->text() != q) it.line->setText(q);
    if (it.plain && it.plain->toPlainText() != q) it.plain->setPlainText(q);
    applySelection(it);
}

void FormWindow::applySelection(Item& it) {
    if (!isText(it)) return;
    auto& t = static_cast<forms::TextControl&>(*it.control);
    int s = t.selStart(), n = t.selLength();
    if (it.line) {
        int ws = it.line->hasSelectedText() ? it.line->selectionStart() : it.line->cursorPosition();
        int wn = it.line->hasSelectedText() ? static_cast<int>(it.line->selectedText().size()) : 0;
        if (ws == s && wn == n) return;  // as shown (a drag keeps its anchor)
        const auto applying = applyingScope();
        if (n > 0)
            it.line->setSelection(s, n);
        else
            it.line->setCursorPosition(s);
    } else {
        QString model = qs(t.text());
        int a = widgetPos(model, s), b = widgetPos(model, s + n);
        QTextCursor cur = it.plain->textCursor();
        if (cur.selectionStart() == a && cur.selectionEnd() == b && (n > 0 || cur.position() == a)) return;
        const auto applying = applyingScope();
        cur.setPosition(a);
        cur.setPosition(b, QTextCursor::KeepAnchor);
        it.plain->setTextCursor(cur);
    }
}

void FormWindow::readSelection(Item& it) {
    if (!it.control || !isText(it)) return;
    auto& t = static_cast<forms::TextControl&>(*it.control);
    // The widget never keeps a text of its own.
    if (!textShown(it)) {
        const auto applying = applyingScope();
        applyText(it);
        return;
    }
    int s = 0, n = 0;
    if (it.line) {
        if (it.line->hasSelectedText()) {
            s = it.line->selectionStart();
            n = static_cast<int>(it.line->selectedText().size());
        } else {
            s = it.line->cursorPosition();
        }
    } else {
        QString model = qs(t.text());
        QTextCursor cur = it.plain->textCursor();
        s = modelPos(model, cur.selectionStart());
        n = modelPos(model, cur.selectionEnd()) - s;
    }
    if (s == t.selStart() && n == t.selLength()) return;
    forms::App* a = app();
    if (a) guarded([&] { a->userSelect(t, s, n); });
}

void FormWindow::applyList(Item& it) { it.adapter->list(*this, it); }

void FormWindow::applyListIndex(Item& it) { it.adapter->listIndex(*this, it); }

void FormWindow::applyValue(Item& it) { it.adapter->value(it); }

void FormWindow::applyPicture(Item& it) { it.adapter->picture(it); }

void FormWindow::keepFocusOff(QWidget* w) {
    // Qt would hand the focus to a control of its own choice (and select its text); the
    // model decides where the focus goes, so the window holds it meanwhile.
    QWidget* fw = focusWidget();
    if (fw && (fw == w || w->isAncestorOf(fw))) {
        const auto applying = applyingScope();
        setFocus(Qt::OtherFocusReason);
    }
}

void FormWindow::applyVisible(Item& it) {
    bool v = it.control->visible();
    if (!v) keepFocusOff(it.widget);
    if (it.widget->isHidden() == v) it.widget->setVisible(v);
}

void FormWindow::applyEnabled(Item& it) {
    bool e = it.control->enabled();
    if (!e) keepFocusOff(it.widget);
    it.widget->setEnabled(e);
}

void FormWindow::focusControl(Control* c) {
    if (!form_) return;
    if (!c) {
        keepFocusOff(this);
        return;
    }
    Item* it = itemOf(*c);
    if (!it) it = build(*c);
    if (!it) return;
    QWidget* w = it->adapter->focusTarget(*it);
    QWidget* target = w->focusProxy() ? w->focusProxy() : w;
    if (focusWidget() != target && focusWidget() != w) {
        const auto applying = applyingScope();
        w->setFocus(Qt::OtherFocusReason);
    }
    if (isText(*it)) applySelection(*it);
}

// ---------------------------------------------------------------- widgets -> model

void FormWindow::letQtHandle(QObject* target, QEvent* e) {
    {
        QObject* pt = std::exchange(resendTarget_, target);
        QEvent* pe = std::exchange(resendEvent_, e);
        const ScopeExit restore([&] {
            resendTarget_ = pt;
            resendEvent_ = pe;
        });
        QCoreApplication::sendEvent(target, e);
    }
    e->accept();  // handled here: not passed up to the container again
}

bool FormWindow::eventFilter(QObject* o, QEvent* e) {
    if (o == resendTarget_ && e == resendEvent_) return false;
    auto found = objects_.constFind(o);
    if (found == objects_.constEnd() || !form_) return false;
    Item& it = *found.value();
    if (!it.control) return false;
    switch (e->type()) {
        case QEvent::KeyPress:
            // A key the widget itself left, passed up to its containers: already delivered.
            if (keyForwarding_) return false;
            return keyPress(&it, o, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            if (keyForwarding_) return false;
            return it.adapter->holdsKeyRelease(it);
        case QEvent::InputMethod: {
            if (!isText(it)) return false;
            // Text composed by an input method is typed like keys, through the model.
            QString commit = static_cast<QInputMethodEvent*>(e)->commitString();
            forms::App* a = app();
            // Like keys, it goes where the user sees the caret.
            if (a && !commit.isEmpty() && it.control != a->focused() && it.control->canFocus()) {
                Control* c = it.control;
                guarded([&] { a->userFocus(*c); });
            }
            if (a && form_ && it.control)
                for (char32_t ch : commit.toStdU32String()) {
                    if (!form_) break;
                    guarded(
                        [&] { a->userKey(forms::keyCodeForChar(foldForCodePage(ch)), 0, keyAsciiOf(ch)); });
                }
            e->accept();
            return true;
        }
        case QEvent::FocusIn:
            return focusIn(it, o, static_cast<QFocusEvent*>(e));
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // Behind a notice: the click brings it to the front, and no list opens here.
            if (forms::App* a = app(); a && a->userHeldFrom(*form_)) return true;
            return mouse(it, o, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            return mouse(it, o, static_cast<QMouseEvent*>(e));
        case QEvent::ContextMenu:
            return it.adapter->holdsContextMenu(it);
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return isText(it);
        default:
            return false;
    }
}

bool FormWindow::focusIn(Item& it, QObject* target, QFocusEvent* e) {
    Qt::FocusReason reason = e->reason();
    {
        // What Qt does by itself as a control gets the focus is not the user's: a list view
        // given the focus back with its window makes its first row current, which no pick made.
        const auto applying = applyingScope();
        letQtHandle(target, e);
    }
    if (!form_ || !it.control) return true;
    applyListIndex(it);
    // Qt selects a box's whole text on some focus moves; the model owns the selection.
    if (isText(it)) applySelection(it);
    forms::App* a = app();
    if (reason != Qt::MouseFocusReason || !a || applying_) return true;
    Control* c = it.control;
    if (a->focused() == c) return true;
    auto selection = [&] {
        const auto& t = static_cast<const forms::TextControl&>(*it.control);
        return std::pair{t.selStart(), t.selLength()};
    };
    const bool text = isText(it);
    const std::pair<int, int> before = text ? selection() : std::pair{0, 0};
    bool goesOn = false;
    guarded([&] { goesOn = a->userFocus(*c); });
    if (!form_ || !it.control) return true;
    Control* now = a->focused();
    if (now == c && text && selection().second > 0 && selection() != before) selectedByFocus_ = it.widget;
    // The model kept the focus elsewhere (a LostFocus handler moved it back), or the move raised
    // a notice the observer had not seen when he pressed: the rest of this press (its release,
    // the click, a list opened or picked) is not the control's.
    if (!goesOn) refusedMouse_ = it.widget;
    if (now != c && now && &now->form() == form_) focusControl(now);
    return true;
}

bool FormWindow::mouse(Item& it, QObject* target, QMouseEvent* e) {
    forms::App* a = app();
    if (!a) return false;
    auto* tw = static_cast<QWidget*>(target);
    QPoint pos = e->position().toPoint();
    QEvent::Type type = e->type();
    // Only the release that ends a double click is no click; a new press starts afresh.
    if (type == QEvent::MouseButtonPress) afterDoubleClick_ = false;

    // A container's own surface only: what a control inside passes up is that control's.
    if (QWidget* child = tw->childAt(pos)) {
        for (QWidget* w = child; w && w != tw; w = w->parentWidget())
            if (objects_.contains(w)) {
                e->accept();
                return true;
            }
    }
    if (refusedMouse_ && refusedMouse_ != it.widget && type == QEvent::MouseButtonPress)
        refusedMouse_ = nullptr;
    if (refusedMouse_ && refusedMouse_ == it.widget) {
        if (type == QEvent::MouseButtonRelease) refusedMouse_ = nullptr;
        if (type != QEvent::MouseMove || e->buttons() != Qt::NoButton) return true;
    }

    Control* c = it.control;
    QPoint local = tw == it.widget ? pos : tw->mapTo(it.widget, pos);
    if (type == QEvent::MouseMove) {
        guarded([&] {
            a->userMouseMove(*c, float(local.x() * 15), float(local.y() * 15), modelButtons(e->buttons()),
                             shiftState(e->modifiers()));
        });
        if (!form_ || !it.control) return true;
    }

    bool onText = (it.line && target == it.line) || (it.plain && target == it.plain->viewport());
    if (onText) {
        if (e->button() == Qt::MiddleButton || (e->buttons() & Qt::MiddleButton))
            return true;  // no X11 selection paste
        letQtHandle(target, e);
        if (!form_ || !it.control) return true;
        if (selectedByFocus_ == it.widget) {
            applySelection(it);
            if (type == QEvent::MouseButtonRelease) selectedByFocus_ = nullptr;
        } else {
            readSelection(it);
        }
        // A text box has its Click as the old controls had (a combo box's is its pick): the
        // caret placed first, and once for a double click, before its DblClick.
        const bool textBox = c->kind() == Kind::TextBox;
        if (type == QEvent::MouseButtonRelease && e->button() == Qt::LeftButton && textBox) {
            const bool dbl = std::exchange(afterDoubleClick_, false);
            if (!dbl && tw->rect().contains(pos)) guarded([&] { a->userClick(*c); });
        } else if (type == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton) {
            if (textBox) afterDoubleClick_ = true;
            guarded([&] { a->userDblClick(*c); });
        }
        return true;
    }

    if (!it.adapter->clickedOnRelease()) return false;  // Qt's own handling; its signals reach the model
    if (type == QEvent::MouseButtonRelease) {
        bool dbl = std::exchange(afterDoubleClick_, false);
        if (e->button() == Qt::LeftButton && !dbl && tw->rect().contains(pos))
            guarded([&] { a->userClick(*c); });
    } else if (type == QEvent::MouseButtonDblClick && e->button() == Qt::LeftButton) {
        afterDoubleClick_ = true;
        guarded([&] { a->userDblClick(*c); });
    }
    e->accept();
    return true;
}

bool FormWindow::keyPress(Item* it, QObject* target, QKeyEvent* e) {
    forms::App* a = app();
    e->accept();
    if (!a) return true;
    Control* c = it ? it->control : nullptr;
    // Keys go where the user sees the caret.
    if (c && c != a->focused() && c->canFocus()) guarded([&] { a->userFocus(*c); });
    if (!form_ || (it && !it->control)) return true;

    int key = e->key();
    Qt::KeyboardModifiers mods = e->modifiers();
    int shift = shiftState(mods);
    bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier;

    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        int s = shift | (key == Qt::Key_Backtab ? forms::keys::ShiftMask : 0);
        guarded([&] { a->userKey(forms::keys::Tab, s, -1); });
        return true;
    }

    int vk = virtualKey(key, mods, e->nativeScanCode());
    std::vector<char32_t> chars;
    switch (key) {
        case Qt::Key_Backspace:
            chars.push_back(8);
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chars.push_back(13);
            break;
        case Qt::Key_Escape:
            chars.push_back(27);
            break;
        default:
            if (ctrl && !alt) {
                if (key >= Qt::Key_A && key <= Qt::Key_Z)
                    chars.push_back(static_cast<char32_t>(key - Qt::Key_A + 1));
            } else if (!alt) {
                for (char32_t ch : e->text().toStdU32String())
                    if (ch >= 32 && ch != 127) chars.push_back(ch);
            }
            break;
    }

    // Keys the model leaves to the widget: moving in lists, pickers, tabs and a
    // multi-line box, opening a combo's list.
    bool enterEsc = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    bool qtToo = it && !enterEsc && it->adapter->keyToQt(*it, key);

    // The clipboard keys act only when KeyPress let their control character through (a
    // box that takes digits only refuses Ctrl+V as the old boxes did).
    bool charPassed = true;
    if (chars.empty()) {
        guarded([&] { a->userKey(vk, shift, -1); });
    } else {
        for (size_t i = 0; i < chars.size() && form_; ++i) {
            char32_t ch = chars[i];
            int ascii = ch < 32 ? static_cast<int>(ch) : keyAsciiOf(ch);
            int code = i == 0 ? vk : forms::keyCodeForChar(foldForCodePage(ch));
            guarded([&] { a->userKey(code, i == 0 ? shift : 0, ascii); });
            if (i == 0) charPassed = a->lastKeyAscii() != 0;
        }
    }
    if (!form_ || !it || !it->control || a->focused() != it->control) return true;

    if (isText(*it) && ctrl && !alt && (charPassed || key == Qt::Key_Insert) &&
        (key == Qt::Key_C || key == Qt::Key_Insert || key == Qt::Key_X || key == Qt::Key_V ||
         key == Qt::Key_A)) {
        // The clipboard keys, done on the model's text.
        auto& t = static_cast<forms::TextControl&>(*it->control);
        bool secret = it->kind == Kind::TextBox && !static_cast<forms::TextBox&>(t).passwordChar().empty();
        // A cut is the user's edit of the box, copy and all: it passes the gate of his events.
        const bool cut = key == Qt::Key_X && t.acceptsTyping();
        guarded([&] {
            if ((key == Qt::Key_C || key == Qt::Key_Insert || (key == Qt::Key_X && !cut)) &&
                t.selLength() > 0 && !secret)
                a->clipboardSetText(t.selText());
            if (cut && t.selLength() > 0 && !secret) a->userCut(t);
            if (key == Qt::Key_V && t.acceptsTyping())
                a->userPaste(t, pastable(qs(a->clipboardText()), it->plain != nullptr));
            if (key == Qt::Key_A) a->userSelect(t, 0, txt::len(t.text()));
        });
        return true;
    }

    if (qtToo) {
        {
            keyForwarding_ = true;
            const ScopeExit forwarded([this] { keyForwarding_ = false; });
            letQtHandle(target, e);
        }
        if (form_ && it->control) readSelection(*it);
    }
    return true;
}

}  // namespace platform::qt
