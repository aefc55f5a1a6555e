// List boxes: a list the user picks from with the mouse or the keys Qt handles.
#include <QtWidgets/QListWidget>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Widgets.h"

namespace platform::qt {

namespace {

class ListBoxAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow& w, Item& it, QWidget* parent) const override {
        auto* l = new QListWidget(parent);
        l->setUniformItemSizes(true);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->viewport()->setMouseTracking(true);
        w.watch(l->viewport(), &it);
        return l;
    }

    void connect(FormWindow& w, Item& it) const override {
        Item* ip = &it;
        auto* l = static_cast<QListWidget*>(it.widget);
        QObject::connect(l, &QListWidget::currentRowChanged, &w, [&w, ip](int row) {
            forms::App* a = w.app();
            if (w.applying() || !a || !ip->control || row < 0) return;
            guarded([&] { a->userPick(*ip->control, row); });
            w.afterUserPick(*ip);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, &w, [&w, ip] {
            forms::App* a = w.app();
            if (w.applying() || !a || !ip->control) return;
            guarded([&] { a->userDblClick(*ip->control); });
        });
    }

    void colors(Item& it) const override { paintRoles(it, {QPalette::Base}, {QPalette::Text}); }

    void list(FormWindow& w, Item& it) const override {
        auto& lb = static_cast<forms::ListBox&>(*it.control);
        auto* l = static_cast<QListWidget*>(it.widget);
        l->clear();
        l->addItems(listItems(lb));
        w.applyListIndex(it);
    }

    void listIndex(FormWindow&, Item& it) const override {
        auto& lb = static_cast<forms::ListBox&>(*it.control);
        auto* l = static_cast<QListWidget*>(it.widget);
        if (lb.listIndex() < 0) {
            l->setCurrentRow(-1);
            l->clearSelection();
        } else if (l->currentRow() != lb.listIndex()) {
            l->setCurrentRow(lb.listIndex());
            l->scrollToItem(l->currentItem());
        }
    }

    bool focusable() const override { return true; }
    bool keyToQt(const Item&, int) const override { return true; }
    bool holdsKeyRelease(const Item&) const override { return false; }
};

const ListBoxAdapter listBox;

}  // namespace

const ControlAdapter& listBoxAdapter() { return listBox; }

}  // namespace platform::qt
