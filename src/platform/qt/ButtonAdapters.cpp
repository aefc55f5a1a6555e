// Command buttons, option buttons and check boxes: a click the model answers.
#include <QtGui/QIcon>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QPushButton>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

namespace {

// M: the model's button, which has a caption of its own.
template <class M>
class ButtonAdapter : public ControlAdapter {
public:
    bool focusable() const override { return true; }

    void connect(FormWindow& w, Item& it) const override {
        Item* ip = &it;
        QObject::connect(static_cast<QAbstractButton*>(it.widget), &QAbstractButton::clicked, &w, [&w, ip] {
            forms::App* a = w.app();
            if (w.applying() || !a || !ip->control) return;
            guarded([&] { a->userClick(*ip->control); });
            // Qt ticked the box itself; the model says what it shows.
            if (ip->control) {
                const auto applying = w.applyingScope();
                w.applyValue(*ip);
            }
        });
    }

    void caption(FormWindow&, Item& it) const override {
        static_cast<QAbstractButton*>(it.widget)->setText(qs(static_cast<M&>(*it.control).caption()));
    }
};

class CommandButtonAdapter : public ButtonAdapter<forms::CommandButton> {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override {
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        return b;
    }

    void style(FormWindow&, Item& it) const override {
        static_cast<QPushButton*>(it.widget)->setDefault(
            static_cast<forms::CommandButton&>(*it.control).isDefault());
    }

    void restyled(FormWindow&, Item& it) const override {
        colors(it);
        picture(it);
    }

    void colors(Item& it) const override {
        if (static_cast<forms::CommandButton&>(*it.control).graphical())
            paintRoles(it, {QPalette::Button}, {QPalette::ButtonText});
        else
            it.widget->setPalette(QPalette());
    }

    void picture(Item& it) const override {
        auto& b = static_cast<forms::CommandButton&>(*it.control);
        auto* w = static_cast<QPushButton*>(it.widget);
        QSvgRenderer* r = b.graphical() ? Pictures::instance().renderer(b.picture()) : nullptr;
        if (!r) {
            w->setIcon(QIcon());
            return;
        }
        QSize s = r->defaultSize().boundedTo(it.widget->size() - QSize(6, 6));
        if (s.isEmpty()) s = r->defaultSize();
        QPixmap pm(r->defaultSize().scaled(s, Qt::KeepAspectRatio));
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        r->render(&p);
        p.end();
        w->setIcon(QIcon(pm));
        w->setIconSize(pm.size());
    }
};

// Option buttons and check boxes: a caption beside a mark that shows the model's value.
template <class M>
class MarkAdapter : public ButtonAdapter<M> {
public:
    void colors(Item& it) const override {
        // Buttons fill their background with the Button role.
        paintRoles(it, {QPalette::Window, QPalette::Button}, {QPalette::WindowText, QPalette::ButtonText});
    }
};

class OptionButtonAdapter : public MarkAdapter<forms::OptionButton> {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override {
        auto* b = new OptionWidget(parent);
        b->setAutoExclusive(false);  // the model clears the others
        b->setAutoFillBackground(true);
        return b;
    }

    void value(Item& it) const override {
        static_cast<QRadioButton*>(it.widget)->setChecked(
            static_cast<forms::OptionButton&>(*it.control).value());
    }
};

class CheckBoxAdapter : public MarkAdapter<forms::CheckBox> {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override {
        auto* b = new CheckWidget(parent);
        b->setAutoFillBackground(true);
        return b;
    }

    void value(Item& it) const override {
        int v = static_cast<forms::CheckBox&>(*it.control).value();
        auto* w = static_cast<QCheckBox*>(it.widget);
        w->setTristate(v == 2);
        w->setCheckState(v == 2 ? Qt::PartiallyChecked : v == 1 ? Qt::Checked : Qt::Unchecked);
    }
};

const CommandButtonAdapter commandButton;
const OptionButtonAdapter optionButton;
const CheckBoxAdapter checkBox;

}  // namespace

const ControlAdapter& commandButtonAdapter() { return commandButton; }
const ControlAdapter& optionButtonAdapter() { return optionButton; }
const ControlAdapter& checkBoxAdapter() { return checkBox; }

}  // namespace platform::qt
