#pragma once
// The Qt window of one Form: its widgets, the view that keeps them in step with the model,
// and the filter that turns the user's keys, clicks and focus changes into model events.
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>
#include <memory>
#include <vector>

#include "platform/ScopeGuard.h"
#include "platform/forms/Form.h"

class QLineEdit;
class QPlainTextEdit;
class QKeyEvent;
class QMouseEvent;
class QFocusEvent;

namespace platform::forms {
class App;
}

namespace platform::qt {

class QtHost;
class ControlAdapter;

// A control's widgets. Hung on Control::viewData while the window lives.
struct Item {
    forms::Control* control = nullptr;
    forms::Kind kind = forms::Kind::Other;
    // Its family's, chosen by kind.
    const ControlAdapter* adapter = nullptr;
    QWidget* widget = nullptr;        // placed in its container
    QLineEdit* line = nullptr;        // single-line text of a box or an editable combo
    QPlainTextEdit* plain = nullptr;  // multi-line box
    bool windowless = false;          // drawn on its container's surface, under the others
};

class FormWindow : public QWidget, public forms::FormView {
public:
    FormWindow(QtHost& host, forms::Form& form);
    ~FormWindow() override;

    forms::Form* form() const { return form_; }
    // The form is unloaded: forget it; the widgets are deleted later.
    void detach();
    // Every control's widget (done once, when the window is first shown).
    void buildAll();
    Item* itemOf(const forms::Control& c) const { return static_cast<Item*>(c.viewData); }
    // Puts Qt's focus where the model's is (null: on the window itself).
    void focusControl(forms::Control* c);
    // Window flags, modality, geometry and state before a show; a window that stands in front
    // of another (Form::shownOver) is a dialog, the type a window system keeps over its parent.
    void prepareShow(bool modal, bool standsOver);

    // FormView
    void controlChanged(forms::Control& c, forms::Prop p) override;
    void formChanged(forms::Prop p) override;

    // For the control adapters.
    forms::App* app() const;
    bool applying() const { return applying_ != 0; }
    // Model -> widget while the returned guard lives: Qt's signals meanwhile are not the user's.
    [[nodiscard]] auto applyingScope() {
        ++applying_;
        return ScopeExit([this] { --applying_; });
    }
    void watch(QObject* o, Item* it);
    void unwatch(QObject* o) { objects_.remove(o); }
    void apply(Item& it, forms::Prop p);
    void applyText(Item& it);
    void applyListIndex(Item& it);
    void applyValue(Item& it);
    void applyStyle(Item& it);
    void afterUserPick(Item& it);
    void keepFocusOff(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    Item* build(forms::Control& c, int depth = 0);
    QWidget* containerOf(forms::Control& c, int depth);
    QWidget* makeWidget(Item& it, QWidget* parent);
    void connectSignals(Item& it);
    void applyAll(Item& it);
    void applyGeometry(Item& it);
    void applyColors(Item& it);
    void applySelection(Item& it);
    void applyList(Item& it);
    void applyCaption(Item& it);
    void applyPicture(Item& it);
    void applyVisible(Item& it);
    void applyEnabled(Item& it);
    void applyWindowLook();
    void applyWindowColors();
    void applyWindowGeometry();
    void geometryToModel();
    // The window is where the model has it, and of its size.
    bool showsModelGeometry() const;

    // Input
    bool keyPress(Item* it, QObject* target, QKeyEvent* e);
    bool mouse(Item& it, QObject* target, QMouseEvent* e);
    bool focusIn(Item& it, QObject* target, QFocusEvent* e);
    // Lets Qt handle an event the filter holds, then returns (the filter swallows it).
    void letQtHandle(QObject* target, QEvent* e);
    void readSelection(Item& it);
    bool isText(const Item& it) const { return it.line || it.plain; }
    bool textShown(const Item& it) const;

    QtHost& host_;
    bool dialog_ = false;      // framed, with neither a minimise nor a maximise box
    bool standsOver_ = false;  // shown in front of another window, its transient one
    forms::Form* form_;
    std::vector<std::unique_ptr<Item>> items_;
    QHash<QObject*, Item*> objects_;
    int applying_ = 0;  // model -> widget in progress: Qt's signals are not the user's
    QObject* resendTarget_ = nullptr;
    QEvent* resendEvent_ = nullptr;
    QPointer<QWidget> refusedMouse_;  // the model refused it the focus: its click is dropped
    bool afterDoubleClick_ = false;
    // The box a click just gave the focus, whose GotFocus selected its text: that click
    // (press, drag, release) leaves the selection as the handler made it.
    QPointer<QWidget> selectedByFocus_;
    bool keyForwarding_ = false;  // a key the model saw goes on to the widget
    bool built_ = false;
    bool syncingGeometry_ = false;
};

}  // namespace platform::qt
