#pragma once
// The way the Tab key takes through a window, pressed as a keyboard user presses it, and
// the steps of it that go against the layout (rows top to bottom, each left to right).

#include <algorithm>
#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace tab_order {

inline QRect placeIn(const QWidget* window, const QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint()), widget->size());
}

// Two controls stand on one row when their heights overlap.
inline bool sameRow(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

// The round from where a reader starts: the leftmost control of the top row.
inline QList<QWidget*> fromTopLeft(QList<QWidget*> round)
{
    if (round.isEmpty())
        return round;
    const QWidget* window = round.first()->window();
    const QRect top =
        placeIn(window, *std::min_element(round.begin(), round.end(), [&](auto* a, auto* b) {
                    return placeIn(window, a).top() < placeIn(window, b).top();
                }));
    const auto key = [&](const QWidget* w) {
        const QRect r = placeIn(window, w);
        return std::pair(!sameRow(r, top), r.left());
    };
    std::rotate(round.begin(),
                std::min_element(round.begin(), round.end(),
                                 [&](auto* a, auto* b) { return key(a) < key(b); }),
                round.end());
    return round;
}

// The controls Tab visits from `first` until it comes round again (at most `limit`
// presses), from where a reader starts.
inline QList<QWidget*> visit(QWidget* first, int limit = 120)
{
    first->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int n = 0; n < limit; ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (now == visited.first() || !now)
            break;
        visited << now;
    }
    return fromTopLeft(visited);
}

inline QString describe(const QWidget* widget)
{
    const QRect at = placeIn(widget->window(), widget);
    return QStringLiteral("%1 \"%2\" at %3,%4")
        .arg(QString::fromLatin1(widget->metaObject()->className()),
             widget->objectName().isEmpty() ? widget->accessibleName() : widget->objectName())
        .arg(at.left())
        .arg(at.top());
}

// Each step must go right on the same row or down to a lower one. Returns the steps
// that do not.
inline QStringList againstLayout(const QList<QWidget*>& visited, const QWidget& window)
{
    QStringList faults;
    for (qsizetype n = 1; n < visited.size(); ++n) {
        const QRect last = placeIn(&window, visited[n - 1]);
        const QRect next = placeIn(&window, visited[n]);
        if (!(sameRow(last, next) ? next.left() > last.left() : next.top() > last.top()))
            faults << describe(visited[n - 1]) + QStringLiteral(" then ") + describe(visited[n]);
    }
    return faults;
}

} // namespace tab_order
