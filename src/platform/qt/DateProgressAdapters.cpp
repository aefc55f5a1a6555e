// Date pickers and progress bars: a value shown by a widget of Qt's own.
#include <QtCore/QDate>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

namespace {

class DatePickerAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow& w, Item& it, QWidget* parent) const override {
        auto* d = new QDateEdit(parent);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        d->setContextMenuPolicy(Qt::NoContextMenu);
        // Typing goes to the line edit inside the picker, so its events are tied to the same item
        // as the picker's own.
        if (auto* inner = d->findChild<QLineEdit*>()) {
            inner->setContextMenuPolicy(Qt::NoContextMenu);
            w.watch(inner, &it);
        }
        return d;
    }

    void connect(FormWindow& w, Item& it) const override {
        Item* ip = &it;
        QObject::connect(static_cast<QDateEdit*>(it.widget), &QDateEdit::dateChanged, &w, [&w, ip](QDate d) {
            forms::App* a = w.app();
            // Setting the date from the model emits dateChanged too; the applying scope tells that
            // echo from a pick. The control is null once the window is detached.
            if (w.applying() || !a || !ip->control) return;
            auto* picker = static_cast<forms::DatePicker*>(ip->control);
            guarded([&] { a->userPickDate(*picker, {d.year(), d.month(), d.day()}); });
            // A change held behind a notice, or refused, shows the model's date again.
            if (ip->control) {
                const auto applying = w.applyingScope();
                w.applyValue(*ip);
            }
        });
    }

    void colors(Item& it) const override { paintRoles(it, {QPalette::Base}, {QPalette::Text}); }

    void value(Item& it) const override {
        const forms::Date& d = static_cast<forms::DatePicker&>(*it.control).value();
        QDate q(d.year, d.month, d.day);
        auto* w = static_cast<QDateEdit*>(it.widget);
        // An impossible date such as 2023/2/30 is not valid to QDate and leaves the picker as it
        // was.
        if (q.isValid() && w->date() != q) w->setDate(q);
    }

    bool focusable() const override { return true; }
    // FormWindow::keyPress gives the key to the model first and forwards it only if this control
    // still has the focus; Tab, Enter and Escape are not forwarded.
    bool keyToQt(const Item&, int) const override { return true; }
    bool holdsKeyRelease(const Item&) const override { return false; }
    bool holdsContextMenu(const Item&) const override { return true; }
};

class ProgressBarAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override {
        auto* p = new QProgressBar(parent);
        p->setTextVisible(false);
        return p;
    }

    void value(Item& it) const override {
        auto& p = static_cast<forms::ProgressBar&>(*it.control);
        auto* w = static_cast<QProgressBar*>(it.widget);
        // Range first, because QProgressBar ignores a value outside its range: going from 0-100 to
        // 0-200 with value 150, the reverse order would lose the 150.
        w->setRange(p.min(), p.max());
        w->setValue(p.value());
    }

    // FormWindow::mouse then reports a left release inside the bar as a click, except the one
    // ending a double click.
    bool clickedOnRelease() const override { return true; }
};

// Shared by all controls of the kind, so per-control state belongs in the Item.
const DatePickerAdapter datePicker;
const ProgressBarAdapter progressBar;

}  // namespace

const ControlAdapter& datePickerAdapter() { return datePicker; }
const ControlAdapter& progressBarAdapter() { return progressBar; }

}  // namespace platform::qt
