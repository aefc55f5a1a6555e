#include "platform/qt/Widgets.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>
#include <QtGui/QFontDatabase>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionTabWidgetFrame>
#include <QtWidgets/QTabBar>
#include <algorithm>
#include <cmath>

namespace platform::qt {

int toPixels(int twips) { return twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15); }

QRect toPixels(int left, int top, int width, int height) {
    int x = toPixels(left), y = toPixels(top);
    return QRect(x, y, std::max(0, toPixels(left + width) - x), std::max(0, toPixels(top + height) - y));
}

QColor toQColor(forms::Color c) { return QColor(forms::redOf(c), forms::greenOf(c), forms::blueOf(c)); }

forms::Color fromQColor(const QColor& c) { return forms::rgb(c.red(), c.green(), c.blue()); }

namespace {
// The installed families, read once: QFontDatabase::hasFamily takes every name through
// fontconfig's alias rules first, which costs more than the whole list.
bool installed(const QString& family) {
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const QString& f : QFontDatabase::families()) s.insert(f.toCaseFolded());
        return s;
    }();
    return names.contains(family.toCaseFolded());
}

bool hasArabic(const QString& family) {
    return installed(family) && QFontDatabase::writingSystems(family).contains(QFontDatabase::Arabic);
}
}  // namespace

QString arabicFamily() {
    // DejaVu Sans first: its line is as tall as Tahoma's (13 px at 8.25 pt), so texts fit the
    // boxes and labels the windows were drawn for; Noto Sans Arabic's is 23 px.
    static const QString family = [] {
        for (const char* f : {"DejaVu Sans", "Noto Sans Arabic", "Noto Naskh Arabic"})
            if (hasArabic(QString::fromLatin1(f))) return QString::fromLatin1(f);
        return QString();
    }();
    return family;
}

QStringList fallbackFamilies() {
    static const QStringList families = [] {
        // Latin letters from Noto Sans (close to Tahoma's widths), Persian from the Arabic family.
        QStringList l;
        if (installed(QStringLiteral("Noto Sans"))) l << QStringLiteral("Noto Sans");
        if (!arabicFamily().isEmpty()) l << arabicFamily();
        for (const char* f : {"Noto Sans Arabic", "Noto Naskh Arabic"})
            if (!l.contains(QString::fromLatin1(f)) && hasArabic(QString::fromLatin1(f)))
                l << QString::fromLatin1(f);
        return l;
    }();
    return families;
}

QFont toQFont(const forms::Font& f) {
    // One cached answer: most controls of a window share the window's font.
    static forms::Font lastModel;
    static QFont last;
    static bool have = false;
    if (have && f == lastModel) return last;
    QFont q;
    // A name the system lacks (the old windows' Tahoma, MS Sans Serif, Courier New ...) is left
    // out and the families after it draw in its place: asked for it, Qt would search every font
    // for one like it at each new size and weight.
    QStringList families;
    const QString name = qs(f.name);
    if (installed(name) || fallbackFamilies().isEmpty()) families << name;
    families << fallbackFamilies();
    q.setFamilies(families);
    q.setPixelSize(std::max(1, static_cast<int>(std::lround(f.size * 96.0 / 72.0))));
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    lastModel = f;
    last = q;
    have = true;
    return q;
}

QString withoutMnemonics(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

// ---------------------------------------------------------------- Label

LabelWidget::LabelWidget(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
}

int LabelWidget::textFlags() const {
    int flags = QStyle::visualAlignment(layoutDirection(), alignment()) | Qt::TextExpandTabs;
    flags |= layoutDirection() == Qt::RightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight;
    if (wordWrap()) flags |= Qt::TextWordWrap;
    return flags;
}

void LabelWidget::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);  // NOLINT(bugprone-parent-virtual-call): the frame only, the text is drawn below
    QPainter p(this);
    style()->drawItemText(&p, contentsRect(), textFlags(), palette(), isEnabled(), text(), foregroundRole());
}

// ---------------------------------------------------------------- Shape

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, shape >= 2);
    int bw = std::max(0, borderWidth);
    p.setPen(bw > 0 ? QPen(border, bw) : QPen(Qt::NoPen));
    p.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    // The border lies inside the control's rectangle.
    double inset = bw / 2.0;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset - (bw % 2 ? 1 : 0), -inset - (bw % 2 ? 1 : 0));
    if (shape == 1 || shape == 3 || shape == 5) {  // square, circle, rounded square: centred
        double side = std::min(r.width(), r.height());
        r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    }
    double radius = std::min(r.width(), r.height()) / 6;
    switch (shape) {
        case 2:
        case 3:
            p.drawEllipse(r);
            break;
        case 4:
        case 5:
            p.drawRoundedRect(r, radius, radius);
            break;
        default:
            p.drawRect(r);
            break;
    }
}

// ---------------------------------------------------------------- Line

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void LineWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(color, 1));
    p.drawLine(p1, p2);
}

// ---------------------------------------------------------------- Image, PictureBox

PictureWidget::PictureWidget(QWidget* parent, bool opaque) : QWidget(parent) {
    setAutoFillBackground(opaque);
}

void PictureWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (picture) {
        const QSize own = picture->defaultSize();
        QRectF to = stretch ? QRectF(rect()) : QRectF(QPointF(0, 0), QSizeF(own));
        if (stretch && keepProportions && !own.isEmpty()) {
            const QSizeF fit = QSizeF(own).scaled(to.size(), Qt::KeepAspectRatio);
            to = QRectF(to.center() - QPointF(fit.width() / 2, fit.height() / 2), fit);
        }
        picture->render(&p, to);
    }
    if (borderStyle) {
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
}

// ---------------------------------------------------------------- Frame

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void FrameWidget::paintEvent(QPaintEvent*) {
    if (!borderStyle && caption.isEmpty()) return;
    QPainter p(this);
    QFontMetrics fm(font());
    QString text = withoutMnemonics(caption);
    int textW = text.isEmpty() ? 0 : fm.horizontalAdvance(text) + 4;
    int top = fm.height() / 2;
    bool rtl = layoutDirection() == Qt::RightToLeft;
    int textX = rtl ? width() - 8 - textW : 8;
    if (borderStyle) {
        // An etched border with a gap where the caption sits.
        QRect box(0, top, width() - 1, height() - top - 2);
        for (int pass = 0; pass < 2; ++pass) {
            p.setPen(palette().color(pass ? QPalette::Light : QPalette::Dark));
            QRect r = box.translated(pass, pass);
            p.drawLine(r.left(), r.bottom(), r.left(), r.top());
            if (textW) {
                p.drawLine(r.left(), r.top(), textX - 1, r.top());
                p.drawLine(textX + textW, r.top(), r.right(), r.top());
            } else {
                p.drawLine(r.left(), r.top(), r.right(), r.top());
            }
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.right(), r.bottom(), r.left(), r.bottom());
        }
    }
    if (textW) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(textX + 2, 0, textW - 4, fm.height()), Qt::AlignCenter | Qt::TextSingleLine, text);
    }
}

// ---------------------------------------------------------------- TabStrip

TabStripWidget::TabStripWidget(QWidget* parent) : QWidget(parent), bar_(new QTabBar(this)) {
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(true);
    setAutoFillBackground(true);
}

QWidget* TabStripWidget::page(int i) {
    while (static_cast<int>(pages_.size()) <= i) {
        auto* w = new QWidget(this);
        w->setGeometry(rect());
        w->setVisible(static_cast<int>(pages_.size()) == bar_->currentIndex());
        pages_.push_back(w);
        bar_->raise();
    }
    return pages_[static_cast<size_t>(i)];
}

void TabStripWidget::setCaptions(const QStringList& captions) {
    QSignalBlocker block(bar_);
    while (bar_->count() > captions.size()) bar_->removeTab(bar_->count() - 1);
    for (int i = 0; i < captions.size(); ++i) {
        if (i < bar_->count())
            bar_->setTabText(i, captions[i]);
        else
            bar_->addTab(captions[i]);
    }
    layoutParts();
}

void TabStripWidget::showPage(int i) {
    {
        QSignalBlocker block(bar_);
        if (i >= 0 && i < bar_->count()) bar_->setCurrentIndex(i);
    }
    for (size_t k = 0; k < pages_.size(); ++k)
        pages_[k]->setVisible(static_cast<int>(k) == i && i < bar_->count());
}

void TabStripWidget::resizeEvent(QResizeEvent*) { layoutParts(); }

void TabStripWidget::layoutParts() {
    int h = bar_->count() ? bar_->sizeHint().height() : 0;
    bar_->setGeometry(0, 0, width(), h);
    for (QWidget* w : pages_) w->setGeometry(rect());
}

void TabStripWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    opt.shape = QTabBar::RoundedNorth;
    int h = bar_->count() ? bar_->height() : 0;
    opt.rect = QRect(0, std::max(0, h - 1), width(), height() - std::max(0, h - 1));
    opt.tabBarSize = bar_->sizeHint();
    opt.tabBarRect = bar_->geometry();
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

// ---------------------------------------------------------------- ToolTipWidget

namespace {

constexpr int kTipPadding = 4;
constexpr int kTipHeadingFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextForceLeftToRight;
constexpr int kTipTextFlags =
    Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextWordWrap | Qt::TextForceRightToLeft;

QFont tipHeadingFont(const forms::ToolTip& t) {
    QFont f = toQFont(t.font);
    f.setBold(true);
    return f;
}

// Where the heading and the text are drawn, inside a tip of that width.
struct TipLayout {
    QRect heading, text;
};

TipLayout tipLayout(const forms::ToolTip& t, int width) {
    const int inner = width - 2 * kTipPadding;
    const QFontMetrics hm(tipHeadingFont(t)), tm(toQFont(t.font));
    TipLayout l;
    l.heading = QRect(kTipPadding, kTipPadding, inner, hm.height());
    const QRect wrapped = tm.boundingRect(QRect(0, 0, inner, 1 << 20), kTipTextFlags, qs(t.text));
    l.text = QRect(kTipPadding, l.heading.bottom() + 1 + kTipPadding, inner, wrapped.height());
    return l;
}

}  // namespace

ToolTipWidget::ToolTipWidget()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                           Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void ToolTipWidget::passOn(QMouseEvent* e) {
    e->accept();
    if (!below) return;
    const QPointF global = e->globalPosition();
    QWidget* under = below->childAt(below->mapFromGlobal(global.toPoint()));
    if (!under) under = below;
    QMouseEvent passed(e->type(), under->mapFromGlobal(global), e->scenePosition(), global, e->button(),
                       e->buttons(), e->modifiers());
    QCoreApplication::sendEvent(under, &passed);
}

void ToolTipWidget::setTip(const forms::ToolTip& tip) {
    tip_ = tip;
    setGeometry(toPixels(tip.left, tip.top, tip.width, tip.height));
    update();
}

QSize ToolTipWidget::neededSize(const forms::ToolTip& tip) {
    const int width = toPixels(tip.width);
    const int heading = QFontMetrics(tipHeadingFont(tip)).horizontalAdvance(qs(tip.heading));
    return {std::max(width, heading + 2 * kTipPadding),
            tipLayout(tip, width).text.bottom() + 1 + kTipPadding};
}

void ToolTipWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(255, 255, 225));
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const TipLayout l = tipLayout(tip_, width());
    p.setFont(tipHeadingFont(tip_));
    p.drawText(l.heading, kTipHeadingFlags, qs(tip_.heading));
    p.setPen(QColor(160, 160, 128));
    p.drawLine(kTipPadding, l.heading.bottom() + 1 + kTipPadding / 2, width() - kTipPadding - 1,
               l.heading.bottom() + 1 + kTipPadding / 2);
    p.setPen(Qt::black);
    p.setFont(toQFont(tip_.font));
    p.drawText(l.text, kTipTextFlags, qs(tip_.text));
}

}  // namespace platform::qt
