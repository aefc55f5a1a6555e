#pragma once
// What each family of controls does with its widgets (make, style, colours, caption, list,
// value, picture, Qt's signals). The window picks a control's adapter by kind (adapterOf)
// and keeps the window-level work (geometry, visibility, focus, keys) itself.
#include <QtCore/QStringList>
#include <QtGui/QPalette>
#include <exception>
#include <initializer_list>
#include <string>

#include "platform/forms/Control.h"
#include "platform/forms/Types.h"

class QWidget;

namespace platform::qt {

class FormWindow;
struct Item;

// Runs a call into the model from a Qt event: nothing may leave it.
template <class F>
void guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("morvak: %s", e.what());
    } catch (...) {
        qWarning("morvak: unexpected failure in an event");
    }
}

void setRole(QPalette& p, QPalette::ColorRole role, const QColor& c, bool alsoDisabled);
// The control's BackColor in the widget's background roles, its ForeColor in the others.
void paintRoles(Item& it, std::initializer_list<QPalette::ColorRole> backs,
                std::initializer_list<QPalette::ColorRole> fores);
Qt::Alignment horizontal(forms::Align a);
QStringList listItems(const forms::ListModel& m);
// Text boxes (TextAdapters.cpp). A multi-line box keeps CR LF in the model and shows LF; its
// positions are counted in characters of either text.
QString widgetText(const std::string& model, bool multi);
int widgetPos(const QString& model, int pos);
int modelPos(const QString& model, int wpos);
// Pasted text in the model's characters: Persian letters folded, a single line cut at its first
// line break, characters code page 1256 lacks as "?".
std::string pastable(const QString& clip, bool multi);
// Up, Down, Page Up, Page Down.
inline bool verticalKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

class ControlAdapter {
public:
    virtual ~ControlAdapter() = default;
    // The widget, with the item's parts (line, plain, windowless) set and inner parts watched.
    virtual QWidget* make(FormWindow& w, Item& it, QWidget* parent) const = 0;
    // Qt's signals of the user's acts, passed on to the model.
    virtual void connect(FormWindow&, Item&) const {}
    virtual void style(FormWindow&, Item&) const {}
    // After a new Style: what the style decides for other properties.
    virtual void restyled(FormWindow&, Item&) const {}
    // At the control's place (a line spans its end points).
    virtual void geometry(Item& it) const;
    // After a new place or font: a control that fits its text measures it again.
    virtual void refit(FormWindow&, Item&) const {}
    virtual void colors(Item&) const {}
    virtual void caption(FormWindow&, Item&) const {}
    // What it shows while it has no text of its own (a drop-down list's design text).
    virtual void hint(Item&) const {}
    virtual void list(FormWindow&, Item&) const {}
    virtual void listIndex(FormWindow&, Item&) const {}
    virtual void value(Item&) const {}
    virtual void picture(Item&) const {}
    // A new current page; false: the control has no pages of its own.
    virtual bool showPage(FormWindow&, Item&) const { return false; }
    // Where a control placed in this one lives (null: on the window).
    virtual QWidget* container(Item&, const forms::Control&) const { return nullptr; }

    // Input. Qt gives it the focus on a click (the model moves it otherwise).
    virtual bool focusable() const { return false; }
    // The widget that takes Qt's focus for it.
    virtual QWidget* focusTarget(Item& it) const;
    // A key the model has seen goes on to the widget (moving in a list, opening a combo's
    // list); Enter and Escape never do.
    virtual bool keyToQt(const Item&, int /*key*/) const { return false; }
    // The window keeps its key releases from Qt.
    virtual bool holdsKeyRelease(const Item&) const { return true; }
    // The window keeps its context menu from Qt.
    virtual bool holdsContextMenu(const Item& it) const;
    // Clicked on the release inside, as the old controls were, and not after a double click;
    // Qt never sees its clicks.
    virtual bool clickedOnRelease() const { return false; }
};

// Null for the kinds that have no widget.
const ControlAdapter* adapterOf(forms::Kind k);

// One of each, in the family files.
const ControlAdapter& textBoxAdapter();
const ControlAdapter& comboBoxAdapter();
const ControlAdapter& listBoxAdapter();
const ControlAdapter& commandButtonAdapter();
const ControlAdapter& optionButtonAdapter();
const ControlAdapter& checkBoxAdapter();
const ControlAdapter& labelAdapter();
const ControlAdapter& imageAdapter();
const ControlAdapter& pictureBoxAdapter();
const ControlAdapter& shapeAdapter();
const ControlAdapter& lineAdapter();
const ControlAdapter& frameAdapter();
const ControlAdapter& tabStripAdapter();
const ControlAdapter& datePickerAdapter();
const ControlAdapter& progressBarAdapter();

}  // namespace platform::qt
