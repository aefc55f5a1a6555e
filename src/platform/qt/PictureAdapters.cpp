// Labels, images, picture boxes, shapes and lines: the controls drawn rather than typed into.
#include <QtWidgets/QLabel>

#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Pictures.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

using forms::BorderStyle;

namespace {

class LabelAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item& it, QWidget* parent) const override {
        it.windowless = true;
        return new LabelWidget(parent);
    }

    void style(FormWindow&, Item& it) const override {
        auto& l = static_cast<forms::Label&>(*it.control);
        auto* w = static_cast<QLabel*>(it.widget);
        w->setAlignment(horizontal(l.alignment()) | Qt::AlignTop);
        // A label wraps its caption at word boundaries unless it grows sideways to fit.
        w->setWordWrap(!(l.autoSize() && !l.wordWrap()));
        w->setFrameStyle(l.borderStyle() != BorderStyle::None ? QFrame::Panel | QFrame::Sunken
                                                              : QFrame::NoFrame);
        w->setLineWidth(1);
        if (l.autoSize()) {
            QSize s = w->sizeHint();
            if (l.wordWrap()) s = QSize(w->width(), w->heightForWidth(w->width()));
            w->resize(s);
        }
    }

    void colors(Item& it) const override {
        bool opaque = !static_cast<forms::Label&>(*it.control).transparent();
        it.widget->setAutoFillBackground(opaque);
        paintRoles(it, {QPalette::Window}, {QPalette::WindowText});
    }

    void refit(FormWindow& w, Item& it) const override {
        if (static_cast<forms::Label&>(*it.control).autoSize()) w.applyStyle(it);  // it fits its text
    }

    bool clickedOnRelease() const override { return true; }

    void caption(FormWindow& w, Item& it) const override {
        auto& l = static_cast<forms::Label&>(*it.control);
        static_cast<QLabel*>(it.widget)->setText(withoutMnemonics(qs(l.caption())));
        if (l.autoSize()) w.applyStyle(it);
    }
};

// An image is drawn on its container; a picture box is a window that holds controls.
class PictureAdapter : public ControlAdapter {
public:
    constexpr explicit PictureAdapter(bool box) : box_(box) {}

    QWidget* make(FormWindow&, Item& it, QWidget* parent) const override {
        if (!box_) it.windowless = true;
        return new PictureWidget(parent, box_);
    }

    void style(FormWindow&, Item& it) const override {
        auto& im = static_cast<forms::Image&>(*it.control);
        auto* w = static_cast<PictureWidget*>(it.widget);
        w->stretch = im.stretch();
        w->keepProportions = im.keepProportions();
        w->borderStyle = im.borderStyle() != BorderStyle::None;
        w->update();
    }

    void colors(Item& it) const override {
        if (box_) paintRoles(it, {QPalette::Window}, {QPalette::WindowText});
    }

    void picture(Item& it) const override {
        static_cast<PictureWidget*>(it.widget)->picture =
            Pictures::instance().renderer(static_cast<forms::Image&>(*it.control).picture());
        it.widget->update();
    }

    QWidget* container(Item& it, const forms::Control&) const override { return box_ ? it.widget : nullptr; }

    bool clickedOnRelease() const override { return true; }

private:
    bool box_;
};

class ShapeAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item& it, QWidget* parent) const override {
        it.windowless = true;
        return new ShapeWidget(parent);
    }

    void style(FormWindow&, Item& it) const override {
        auto& s = static_cast<forms::Shape&>(*it.control);
        auto* w = static_cast<ShapeWidget*>(it.widget);
        w->shape = s.shape();
        w->borderWidth = s.borderWidth();
        w->update();
    }

    void colors(Item& it) const override {
        auto& s = static_cast<forms::Shape&>(*it.control);
        auto* w = static_cast<ShapeWidget*>(it.widget);
        w->fill = toQColor(s.fillColor());
        w->border = toQColor(s.borderColor());
        w->filled = s.filled();
        w->update();
    }
};

class LineAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item& it, QWidget* parent) const override {
        it.windowless = true;
        return new LineWidget(parent);
    }

    void geometry(Item& it) const override {
        auto& l = static_cast<forms::Line&>(*it.control);
        QPoint a(toPixels(l.x1()), toPixels(l.y1())), b(toPixels(l.x2()), toPixels(l.y2()));
        QRect box = QRect(a, b).normalized().adjusted(-1, -1, 1, 1);
        auto* w = static_cast<LineWidget*>(it.widget);
        w->p1 = a - box.topLeft();
        w->p2 = b - box.topLeft();
        w->setGeometry(box);
        w->update();
    }

    void colors(Item& it) const override {
        static_cast<LineWidget*>(it.widget)->color =
            toQColor(static_cast<forms::Line&>(*it.control).borderColor());
        it.widget->update();
    }
};

const LabelAdapter label;
const PictureAdapter image(false);
const PictureAdapter pictureBox(true);
const ShapeAdapter shape;
const LineAdapter line;

}  // namespace

const ControlAdapter& labelAdapter() { return label; }
const ControlAdapter& imageAdapter() { return image; }
const ControlAdapter& pictureBoxAdapter() { return pictureBox; }
const ControlAdapter& shapeAdapter() { return shape; }
const ControlAdapter& lineAdapter() { return line; }

}  // namespace platform::qt
