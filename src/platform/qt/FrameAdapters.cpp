// Frames and tab strips: the controls that hold others.
#include <QtWidgets/QTabBar>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

namespace {

class FrameAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override { return new FrameWidget(parent); }

    void style(FormWindow&, Item& it) const override {
        static_cast<FrameWidget*>(it.widget)->borderStyle =
            static_cast<forms::Frame&>(*it.control).borderStyle() != forms::BorderStyle::None;
        it.widget->update();
    }

    void colors(Item& it) const override { paintRoles(it, {QPalette::Window}, {QPalette::WindowText}); }

    void caption(FormWindow&, Item& it) const override {
        static_cast<FrameWidget*>(it.widget)->caption = qs(static_cast<forms::Frame&>(*it.control).caption());
        it.widget->update();
    }

    QWidget* container(Item& it, const forms::Control&) const override { return it.widget; }

    bool clickedOnRelease() const override { return true; }
};

class TabStripAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow& w, Item& it, QWidget* parent) const override {
        auto* t = new TabStripWidget(parent);
        t->bar()->setFocusPolicy(Qt::ClickFocus);
        t->bar()->setMouseTracking(true);
        w.watch(t->bar(), &it);
        return t;
    }

    void connect(FormWindow& w, Item& it) const override {
        Item* ip = &it;
        QObject::connect(static_cast<TabStripWidget*>(it.widget)->bar(), &QTabBar::currentChanged, &w,
                         [&w, ip](int i) {
                             forms::App* a = w.app();
                             if (w.applying() || !a || !ip->control || i < 0) return;
                             guarded([&] { a->userPickTab(static_cast<forms::TabStrip&>(*ip->control), i); });
                             if (ip->control) {
                                 const auto applying = w.applyingScope();
                                 w.apply(*ip, forms::Prop::TabPage);
                             }
                         });
    }

    void colors(Item& it) const override { paintRoles(it, {QPalette::Window}, {QPalette::WindowText}); }

    void caption(FormWindow&, Item& it) const override {
        auto& ts = static_cast<forms::TabStrip&>(*it.control);
        QStringList captions;
        for (int i = 0; i < ts.tabs(); ++i) captions << qs(ts.tabCaption(i));
        auto* w = static_cast<TabStripWidget*>(it.widget);
        w->setCaptions(captions);
        w->showPage(ts.tab());
    }

    bool showPage(FormWindow& w, Item& it) const override {
        auto& ts = static_cast<forms::TabStrip&>(*it.control);
        auto* strip = static_cast<TabStripWidget*>(it.widget);
        for (int i = 0; i < strip->pageCount(); ++i)
            if (i != ts.tab()) w.keepFocusOff(strip->page(i));
        strip->showPage(ts.tab());
        return true;
    }

    QWidget* focusTarget(Item& it) const override { return static_cast<TabStripWidget*>(it.widget)->bar(); }

    QWidget* container(Item& it, const forms::Control& child) const override {
        auto* ts = static_cast<TabStripWidget*>(it.widget);
        return child.tabPage() >= 0 ? ts->page(child.tabPage()) : ts;
    }

    bool focusable() const override { return true; }
    bool keyToQt(const Item&, int) const override { return true; }
    bool holdsKeyRelease(const Item&) const override { return false; }
};

const FrameAdapter frame;
const TabStripAdapter tabStrip;

}  // namespace

const ControlAdapter& frameAdapter() { return frame; }
const ControlAdapter& tabStripAdapter() { return tabStrip; }

}  // namespace platform::qt
