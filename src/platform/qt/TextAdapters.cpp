// Text boxes and combo boxes: the families whose text the model keeps and types into.
#include <QtCore/QRegularExpression>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include "platform/forms/App.h"
#include "platform/qt/Adapters.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/Keys.h"
#include "platform/qt/Widgets.h"
#include "platform/text/Text.h"

namespace platform::qt {

using forms::BorderStyle;

namespace {

class TextBoxAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow& w, Item& it, QWidget* parent) const override {
        if (static_cast<forms::TextBox&>(*it.control).multiLine()) {
            auto* e = new QPlainTextEdit(parent);
            // The old boxes kept their lines close to the border: two lines fit a box
            // two lines high.
            e->document()->setDocumentMargin(kMultiLineMargin);
            // Its lines wrap at the box's width: nothing lies beside them to scroll to.
            e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            e->setUndoRedoEnabled(false);
            e->setContextMenuPolicy(Qt::NoContextMenu);
            e->setAcceptDrops(false);
            e->viewport()->setAcceptDrops(false);
            e->viewport()->setMouseTracking(true);
            e->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
            it.plain = e;
            w.watch(e->viewport(), &it);
            return e;
        }
        auto* e = new QLineEdit(parent);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        e->setAcceptDrops(false);
        e->setDragEnabled(false);
        e->setMaxLength(1 << 24);  // the model keeps MaxLength
        it.line = e;
        return e;
    }

    void style(FormWindow&, Item& it) const override {
        auto& t = static_cast<forms::TextBox&>(*it.control);
        Qt::Alignment h = horizontal(t.alignment());
        if (it.line) {
            it.line->setAlignment(h | Qt::AlignVCenter);
            it.line->setFrame(t.borderStyle() != BorderStyle::None);
            it.line->setEchoMode(t.passwordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        } else {
            QTextOption o = it.plain->document()->defaultTextOption();
            o.setAlignment(h);
            o.setTextDirection(t.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            it.plain->document()->setDefaultTextOption(o);
            it.plain->setFrameShape(t.borderStyle() != BorderStyle::None ? QFrame::StyledPanel
                                                                         : QFrame::NoFrame);
        }
    }

    void colors(Item& it) const override { paintRoles(it, {QPalette::Base}, {QPalette::Text}); }

    bool focusable() const override { return true; }
    bool keyToQt(const Item& it, int key) const override { return it.plain && verticalKey(key); }
};

class ComboBoxAdapter : public ControlAdapter {
public:
    QWidget* make(FormWindow&, Item&, QWidget* parent) const override {
        auto* cb = new QComboBox(parent);
        cb->setInsertPolicy(QComboBox::NoInsert);
        cb->setContextMenuPolicy(Qt::NoContextMenu);
        return cb;  // editable or not: style
    }

    void connect(FormWindow& w, Item& it) const override {
        Item* ip = &it;
        QObject::connect(static_cast<QComboBox*>(it.widget), qOverload<int>(&QComboBox::activated), &w,
                         [&w, ip](int i) {
                             forms::App* a = w.app();
                             if (w.applying() || !a || !ip->control) return;
                             guarded([&] { a->userPick(*ip->control, i); });
                             w.afterUserPick(*ip);
                         });
    }

    void style(FormWindow& w, Item& it) const override {
        auto& cb = static_cast<forms::ComboBox&>(*it.control);
        auto* box = static_cast<QComboBox*>(it.widget);
        bool editable = cb.style() != forms::ComboBox::DropdownList;
        if (box->isEditable() != editable || (editable && !it.line)) {
            if (it.line) w.unwatch(it.line);
            it.line = nullptr;
            box->setEditable(editable);
            if (editable) {
                QLineEdit* e = box->lineEdit();
                box->setCompleter(nullptr);
                e->setContextMenuPolicy(Qt::NoContextMenu);
                e->setAcceptDrops(false);
                e->setDragEnabled(false);
                e->setMaxLength(1 << 24);
                e->setMouseTracking(true);
                e->setReadOnly(cb.locked());
                it.line = e;
                w.watch(e, &it);
            }
            w.applyListIndex(it);
        }
        if (it.line) it.line->setAlignment(horizontal(cb.alignment()) | Qt::AlignVCenter);
    }

    void colors(Item& it) const override {
        paintRoles(it, {QPalette::Base, QPalette::Button}, {QPalette::Text, QPalette::ButtonText});
    }

    void list(FormWindow& w, Item& it) const override {
        auto& cb = static_cast<forms::ComboBox&>(*it.control);
        auto* box = static_cast<QComboBox*>(it.widget);
        box->clear();
        box->addItems(listItems(cb));
        w.applyListIndex(it);
    }

    void hint(Item& it) const override {
        if (it.line) return;
        // A drop-down list with no item chosen shows its design text (a caption in the box).
        auto& cb = static_cast<forms::ComboBox&>(*it.control);
        auto* box = static_cast<QComboBox*>(it.widget);
        const QString shown = cb.listIndex() < 0 ? qs(cb.text()) : QString();
        if (box->placeholderText() != shown) box->setPlaceholderText(shown);
    }

    void listIndex(FormWindow& w, Item& it) const override {
        auto& cb = static_cast<forms::ComboBox&>(*it.control);
        auto* box = static_cast<QComboBox*>(it.widget);
        if (box->currentIndex() != cb.listIndex()) box->setCurrentIndex(cb.listIndex());
        w.applyText(it);  // an editable box shows the model's text, whatever the index
    }

    bool focusable() const override { return true; }
    bool keyToQt(const Item& it, int key) const override {
        return !it.line || verticalKey(key) || key == Qt::Key_F4;
    }
    bool holdsKeyRelease(const Item& it) const override { return it.line != nullptr; }
};

const TextBoxAdapter textBox;
const ComboBoxAdapter comboBox;

}  // namespace

const ControlAdapter& textBoxAdapter() { return textBox; }
const ControlAdapter& comboBoxAdapter() { return comboBox; }

// ---------------------------------------------------------------- texts of the model and the widget

namespace txt = platform::text;

// A multi-line box keeps CR LF in the model; the widget shows LF. Positions are counted
// in characters of either text.
QString widgetText(const std::string& model, bool multi) {
    QString q = qs(model);
    if (multi) q.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return q;
}

int widgetPos(const QString& model, int pos) {
    int w = 0;
    for (int i = 0; i < pos && i < model.size(); ++i) {
        if (model[i] == QLatin1Char('\r') && i + 1 < model.size() && model[i + 1] == QLatin1Char('\n')) {
            if (i + 1 < pos) ++i;  // the pair is one character of the widget
            ++w;
            continue;
        }
        ++w;
    }
    return w;
}

int modelPos(const QString& model, int wpos) {
    int i = 0;
    for (int w = 0; w < wpos && i < model.size(); ++w) {
        if (model[i] == QLatin1Char('\r') && i + 1 < model.size() && model[i + 1] == QLatin1Char('\n'))
            i += 2;
        else
            ++i;
    }
    return i;
}

// Pasted text in the model's characters: Persian letters folded, a single line cut at its
// first line break, characters code page 1256 lacks as "?".
std::string pastable(const QString& clip, bool multi) {
    QString t = clip;
    if (!multi) {
        int br = t.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        if (br >= 0) t.truncate(br);
    } else {
        t.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    }
    std::u32string u;
    for (char32_t c : t.toStdU32String()) u.push_back(foldForCodePage(c));
    return txt::cp1256ToUtf8(txt::utf8ToCp1256(txt::fromU32(u)));
}

}  // namespace platform::qt
