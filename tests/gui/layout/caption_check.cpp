#include "tests/gui/layout/caption_check.h"

#include <cmath>
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace {

// Rounds up with a small tolerance: 12.2 becomes 13, while 12.004 stays 12.
int whole(qreal length)
{
    // A glyph's fraction of a pixel still shows; a rounding error of the metrics does not.
    return int(std::ceil(length - 0.01));
}

QString sizeText(const QSize& size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// Falls back on the class name, so that a control without an object name can still be told apart
// in a report.
QString name(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// The caption's text: what is drawn, the mnemonic's "&" left out.
QString shownText(QString text)
{
    // Doubled ampersands are parked as a control character while the single ones are removed, then
    // put back as one: "Save && E&xit" becomes "Save & Exit".
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// One measured caption, kept for the neighbour check. Parent coordinates make its rectangle
// directly comparable with the geometry of its siblings.
struct Caption {
    QWidget* widget;
    QString text;
    QRect textRect; // in the widget's parent, where the text is drawn
};

void addFault(QList<ClippedCaption>& faults, const QWidget& widget, const QString& text,
              const QString& fault)
{
    faults.append({name(widget), text, fault});
}

// Text that exactly fills the room fits; exceeding it in either direction is a fault.
void checkFits(QList<ClippedCaption>& faults, const QWidget& widget, const QString& text,
               const QSize& needed, const QSize& room)
{
    if (needed.width() > room.width() || needed.height() > room.height())
        addFault(faults, widget, text,
                 QStringLiteral("needs %1, has %2").arg(sizeText(needed), sizeText(room)));
}

void checkLabel(QList<ClippedCaption>& faults, QList<Caption>& captions, QLabel& label)
{
    if (label.text().isEmpty() || label.textFormat() == Qt::RichText)
        return;
    // A label with a buddy shows its "&" as the mnemonic's underline.
    const QString text = label.buddy() ? shownText(label.text()) : label.text();
    const QFontMetricsF metrics(label.font());
    const QRect room = label.contentsRect().adjusted(label.margin(), label.margin(),
                                                     -label.margin(), -label.margin());
    QSizeF needed;
    if (label.wordWrap())
        needed = metrics
                     .boundingRect(QRectF(0, 0, room.width(), 1e6),
                                   int(label.alignment()) | Qt::TextWordWrap, text)
                     .size();
    else
        needed = metrics.size(0, text); // a line break in the text breaks the line
    const QSize wholeSize(whole(needed.width()), whole(needed.height()));
    checkFits(faults, label, text, wholeSize, room.size());
    const QRect drawn = QStyle::alignedRect(label.layoutDirection(), label.alignment(),
                                            wholeSize.boundedTo(room.size()), room);
    captions.append({&label, text, drawn.translated(label.pos())});
}

void checkPushButton(QList<ClippedCaption>& faults, QList<Caption>& captions, QPushButton& button)
{
    const QString text = shownText(button.text());
    if (text.isEmpty())
        return;
    // The style is given the same kind of description it would draw from, so that the contents
    // rectangle reflects its frame and margins. The auto-default feature matters because a style
    // may reserve extra border for such buttons.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.features =
        button.autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    const QRect contents =
        button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    const QFontMetricsF metrics(button.font());
    // The height of one line is enough here, as the caption is measured as a single line.
    const QSize needed(whole(metrics.horizontalAdvance(text)), whole(metrics.height()));
    checkFits(faults, button, text, needed, contents.size());
    const QRect drawn = QStyle::alignedRect(button.layoutDirection(), Qt::AlignCenter,
                                            needed.boundedTo(contents.size()), contents);
    captions.append({&button, text, drawn.translated(button.pos())});
}

void checkIndicatorButton(QList<ClippedCaption>& faults, QList<Caption>& captions,
                          QAbstractButton& button)
{
    const QString text = shownText(button.text());
    if (text.isEmpty())
        return;
    // The style's width for the indicator, its spacing and the text; the height of the
    // taller of the indicator and the text (the hint adds a focus margin that is not drawn).
    const bool radio = qobject_cast<QRadioButton*>(&button);
    const int indicator = button.style()->pixelMetric(
        radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, &button);
    // The width comes from the size hint and the height is worked out separately: an indicator of
    // 13 pixels beside text of 16 needs 16.
    const QSize needed(button.sizeHint().width(),
                       std::max(indicator, whole(QFontMetricsF(button.font()).height())));
    checkFits(faults, button, text, needed, button.size());
    QRect drawn = button.geometry();
    // Only the part the indicator and text take up counts as occupied, so a control may stand over
    // the unused right end of a wide check box.
    drawn.setWidth(std::min(needed.width(), drawn.width()));
    captions.append({&button, text, drawn});
}

// The title is not added to the captions, because what can cover it are the box's own children and
// not its siblings.
void checkGroupBox(QList<ClippedCaption>& faults, QGroupBox& frame, const QList<QWidget*>& ignored)
{
    const QString text = shownText(frame.title());
    if (text.isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(&frame);
    option.text = frame.title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = frame.alignment();
    const QRect label = frame.style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                      QStyle::SC_GroupBoxLabel, &frame);
    const QFontMetricsF metrics(frame.font());
    const QSize needed(whole(metrics.horizontalAdvance(text)), whole(metrics.height()));
    // The style may place or shorten the title to suit the frame, so both its position and its
    // width are tested.
    if (!frame.rect().contains(label) || label.width() < needed.width())
        addFault(faults, frame, text,
                 QStringLiteral("caption %1 at %2,%3 outside the frame %4")
                     .arg(sizeText(needed))
                     .arg(label.x())
                     .arg(label.y())
                     .arg(sizeText(frame.size())));
    // A child's geometry and the title's rectangle are both in the frame's coordinates and can be
    // compared directly.
    for (QWidget* child : frame.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&frame) && !ignored.contains(child) &&
            child->geometry().intersects(label))
            addFault(faults, frame, text, QStringLiteral("caption under ") + name(*child));
}

// Inside what a scroll area scrolls: a form of the user's data, whose boxes take texts of
// any length and whose edges the area clips.
bool inScrolledArea(const QWidget& widget)
{
    for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up->parentWidget());
            area && area->viewport() == up)
            return true;
    return false;
}

// A text box shows its whole text: a box too narrow shows only the end that the cursor
// stands at ("untrycodes").
void checkLineEdit(QList<ClippedCaption>& faults, QLineEdit& edit)
{
    if (edit.text().isEmpty() || edit.echoMode() != QLineEdit::Normal || inScrolledArea(edit))
        return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    const QMargins margins = edit.textMargins();
    // Qt keeps two pixels of the contents free on either side of the text.
    const int room =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit).width() -
        margins.left() - margins.right() - 4;
    const int needed = whole(QFontMetricsF(edit.font()).horizontalAdvance(edit.text()));
    if (needed > room)
        addFault(faults, edit, edit.text(),
                 QStringLiteral("text needs %1 px, has %2").arg(needed).arg(room));
}

// A control lies inside its container: one that runs out of it loses its edge or border
// there. What a scroll area shows of its contents is the area's to clip; a label draws
// only its text, which checkLabel places.
void checkInsideParent(QList<ClippedCaption>& faults, QWidget& widget)
{
    QWidget* parent = widget.parentWidget();
    if (!parent || widget.isWindow() || qobject_cast<QLabel*>(&widget) || inScrolledArea(widget))
        return;
    if (!parent->rect().contains(widget.geometry()))
        addFault(faults, widget, QString(),
                 QStringLiteral("at %1,%2 %3 runs out of %4 %5")
                     .arg(widget.x())
                     .arg(widget.y())
                     .arg(sizeText(widget.size()), name(*parent), sizeText(parent->size())));
}

// A control that draws its border as a frame of single pixel lines (a list, a text area)
// has the lines on whole device pixels. Qt draws each line at the start of the control's
// first or last pixel; at a fractional device pixel ratio one that starts inside a device
// pixel is drawn into the device pixel before it, which the control's clip or its
// viewport takes: that side has no border.
void checkFrameOnDevicePixels(QList<ClippedCaption>& faults, QWidget& window, QWidget& widget)
{
    auto* frame = qobject_cast<QFrame*>(&widget);
    if (!frame || frame->frameWidth() == 0 || frame->isWindow() || inScrolledArea(widget))
        return;
    const qreal ratio = window.devicePixelRatioF();
    const QRect inWindow(widget.mapTo(&window, QPoint()), widget.size());
    QStringList cut;
    const auto check = [&](const char* side, int line) {
        const qreal device = line * ratio;
        if (std::abs(device - std::round(device)) > 0.001)
            cut << QStringLiteral("%1 at %2").arg(QLatin1String(side)).arg(device);
    };
    // A line is drawn across the middle of its control; a box on its four sides.
    if (frame->frameShape() == QFrame::HLine) {
        check("line", inWindow.top() + inWindow.height() / 2);
    } else if (frame->frameShape() == QFrame::VLine) {
        check("line", inWindow.left() + inWindow.width() / 2);
    } else {
        check("left", inWindow.left());
        check("top", inWindow.top());
        check("right", inWindow.right());
        check("bottom", inWindow.bottom());
    }
    if (!cut.isEmpty())
        addFault(faults, widget, QString(),
                 QStringLiteral("border line between device pixels, not drawn: ") +
                     cut.join(QStringLiteral(", ")));
}

// A caption's text must not run into a visible control beside it in the same container.
void checkNeighbours(QList<ClippedCaption>& faults, const QList<Caption>& captions,
                     const QList<QWidget*>& ignored)
{
    // Two captions that overlap are reported twice, once from each side.
    for (const Caption& caption : captions) {
        QWidget* parent = caption.widget->parentWidget();
        if (!parent)
            continue;
        for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // An ignored widget is left out both as the caption and as the neighbour.
            if (other == caption.widget || !other->isVisibleTo(parent) || ignored.contains(other) ||
                ignored.contains(caption.widget))
                continue;
            // Another caption takes only the room its text is drawn in.
            QRect taken = other->geometry();
            for (const Caption& drawn : captions)
                if (drawn.widget == other)
                    taken = drawn.textRect;
            // Rectangles that merely touch do not intersect: one covering columns 0 to 49 is clear
            // of one starting at 50.
            if (taken.intersects(caption.textRect))
                addFault(faults, *caption.widget, caption.text,
                         QStringLiteral("runs into ") + name(*other));
        }
    }
}

} // namespace

QList<ClippedCaption> clippedCaptions(QWidget& window, const QList<QWidget*>& ignored)
{
    QList<ClippedCaption> faults;
    QList<Caption> captions;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(faults, captions, *label);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            checkPushButton(faults, captions, *button);
        else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            checkIndicatorButton(faults, captions, *static_cast<QAbstractButton*>(widget));
        else if (auto* frame = qobject_cast<QGroupBox*>(widget))
            checkGroupBox(faults, *frame, ignored);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget))
            checkLineEdit(faults, *edit);
        checkInsideParent(faults, *widget);
    }
    checkNeighbours(faults, captions, ignored);
    return faults;
}

QList<ClippedCaption> framesOffDevicePixels(QWidget& window)
{
    QList<ClippedCaption> faults;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisibleTo(&window))
            checkFrameOnDevicePixels(faults, window, *widget);
    return faults;
}

QList<ClippedCaption> clippedCaptionsAndFrames(QWidget& window, const QList<QWidget*>& ignored)
{
    return clippedCaptions(window, ignored) + framesOffDevicePixels(window);
}

QString describe(const QList<ClippedCaption>& faults)
{
    QString lines;
    // All three values are filled in by a single call, so a percent sign and digit inside a
    // caption are not taken for a placeholder. An empty list gives an empty string.
    for (const ClippedCaption& fault : faults)
        lines += QStringLiteral("  %1 \"%2\": %3\n").arg(fault.control, fault.text, fault.fault);
    return lines;
}
