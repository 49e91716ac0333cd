#include "ui/dialog_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <vector>

namespace {

int TextWidth(const QWidget& control, const QString& text)
{
    return QFontMetrics(control.font()).size(Qt::TextShowMnemonic, text).width();
}

// The part of a push button's width that its frame and margins take.
int PushButtonInset(const QPushButton& button)
{
    // The style may reserve extra room around default buttons, so those features are set before it
    // is asked for the contents rectangle.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    return button.width() - contents.width();
}

// The title bar's icon and its minimise, maximise and close buttons, each about as wide as a line
// of the caption is tall, and margins of one and a half lines on both ends of the caption (a
// window manager centres the caption between the icon and the buttons).
constexpr int CAPTION_BOXES = 4;

// Rows that merely touch do not overlap: with a height of 14, tops 10 and 24 fail the test 24 < 10
// + 14.
bool Overlaps(int top1, int height1, int top2, int height2)
{
    return top1 < top2 + height2 && top2 < top1 + height1;
}

}  // namespace

int WidthForText(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty()) return 0;
        return label->sizeHint().width();
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(&control))
        return radio->sizeHint().width();
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        if (button->text().isEmpty()) return 0;
        return TextWidth(*button, button->text()) + PushButtonInset(*button);
    }
    return 0;
}

void FitControlsToTexts(QDialog& dialog)
{
    std::vector<QWidget*> controls;
    for (QObject* child : dialog.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow() && !w->isHidden())
            controls.push_back(w);
    // Hidden controls (the record panel's unused buttons) are left alone. Left to right, so that
    // a control moved along by its neighbour is widened where it ends up.
    std::sort(controls.begin(), controls.end(),
              [](QWidget* a, QWidget* b) { return a->x() < b->x(); });

    // The smallest left edge counts as the dialog's margin and is kept free on the right as well.
    int margin = dialog.width();
    for (QWidget* w : controls) margin = std::min(margin, w->x());

    for (QWidget* w : controls) {
        const int grow = WidthForText(*w) - w->width();
        if (grow <= 0) continue;
        // Neighbours are judged by the place held before widening. A button at x 10, 50 wide but
        // needing 62, grows by 12; a neighbour in its row at x 64 lies past the old right edge,
        // 59, and moves to 76.
        const QRect old = w->geometry();
        w->resize(old.width() + grow, old.height());
        for (QWidget* other : controls) {
            if (other == w) continue;
            if (qobject_cast<QGroupBox*>(other) && other->geometry().contains(old))
                other->resize(other->width() + grow, other->height());
            else if (other->x() >= old.right() &&
                     Overlaps(old.y(), old.height(), other->y(), other->height()))
                other->move(other->x() + grow, other->y());
        }
    }

    int right = 0;
    for (QWidget* w : controls) right = std::max(right, w->x() + w->width());
    // Grows the dialog but never shrinks it: a rightmost edge of 200 with a margin of 10 makes a
    // width of 205 into 210.
    if (right + margin > dialog.width()) dialog.setFixedSize(right + margin, dialog.height());
}

int WidthForCaption(const QWidget& window)
{
    const QString caption = window.windowTitle().trimmed();
    if (caption.isEmpty()) return 0;
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int box = metrics.height() + 2;
    return metrics.horizontalAdvance(caption) + CAPTION_BOXES * box + 3 * metrics.height();
}

void FitWidthToCaption(QWidget& window)
{
    const int oldWidth = window.width();
    const int width = WidthForCaption(window);
    if (width <= oldWidth || oldWidth <= 0) return;
    const auto scaled = [&](int x) { return (x * width + oldWidth / 2) / oldWidth; };
    for (QObject* child : window.children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow()) {
            const QRect g = w->geometry();
            const int left = scaled(g.x());
            w->setGeometry(left, g.y(), scaled(g.x() + g.width()) - left, g.height());
        }
    if (window.minimumWidth() == window.maximumWidth())
        window.setFixedWidth(width);
    else
        window.resize(width, window.height());
}
