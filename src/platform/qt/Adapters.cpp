#include "platform/qt/Adapters.h"

#include <QtWidgets/QWidget>

#include "platform/qt/FormWindow.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

using forms::Kind;

const ControlAdapter* adapterOf(Kind k) {
    switch (k) {
        case Kind::TextBox:
            return &textBoxAdapter();
        case Kind::ComboBox:
            return &comboBoxAdapter();
        case Kind::ListBox:
            return &listBoxAdapter();
        case Kind::CommandButton:
            return &commandButtonAdapter();
        case Kind::OptionButton:
            return &optionButtonAdapter();
        case Kind::CheckBox:
            return &checkBoxAdapter();
        case Kind::Label:
            return &labelAdapter();
        case Kind::Image:
            return &imageAdapter();
        case Kind::PictureBox:
            return &pictureBoxAdapter();
        case Kind::Shape:
            return &shapeAdapter();
        case Kind::Line:
            return &lineAdapter();
        case Kind::Frame:
            return &frameAdapter();
        case Kind::TabStrip:
            return &tabStripAdapter();
        case Kind::DatePicker:
            return &datePickerAdapter();
        case Kind::ProgressBar:
            return &progressBarAdapter();
        case Kind::Timer:
        case Kind::Other:
            return nullptr;
    }
    return nullptr;
}

void ControlAdapter::geometry(Item& it) const {
    const forms::Control& c = *it.control;
    it.widget->setGeometry(toPixels(c.left(), c.top(), c.width(), c.height()));
}

QWidget* ControlAdapter::focusTarget(Item& it) const { return it.widget; }

bool ControlAdapter::holdsContextMenu(const Item& it) const { return it.line || it.plain; }

QStringList listItems(const forms::ListModel& m) {
    QStringList items;
    items.reserve(m.listCount());
    for (const std::string& s : m.items()) items << qs(s);
    return items;
}

void setRole(QPalette& p, QPalette::ColorRole role, const QColor& c, bool alsoDisabled) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    if (alsoDisabled) p.setColor(QPalette::Disabled, role, c);
}

void paintRoles(Item& it, std::initializer_list<QPalette::ColorRole> backs,
                std::initializer_list<QPalette::ColorRole> fores) {
    QColor back = toQColor(it.control->backColor()), fore = toQColor(it.control->foreColor());
    QPalette p = it.widget->palette();
    for (auto r : backs) setRole(p, r, back, true);
    for (auto r : fores) setRole(p, r, fore, false);
    it.widget->setPalette(p);
}

Qt::Alignment horizontal(forms::Align a) {
    switch (a) {
        case forms::Align::Right:
            return Qt::AlignRight;
        case forms::Align::Center:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace platform::qt
