#pragma once
// Fitting a caption whose text is not known in advance (a custom slot's caption from a
// service file) into the fixed room the layout gives it.

#include <QFont>
#include <QSize>
#include <QString>

struct CaptionFit {
    QFont font;
    bool wrap = false;   // on more than one line, broken between words
    bool elided = false; // too long for the smallest size too: `text` ends in "…"
    QString text;
};

// `font` when the text shows whole in `room` (pixels) on one line; otherwise the largest
// size down to `smallestPointSize`, in half points, at which it shows whole on one line
// or, broken between words, on several; otherwise the smallest size with the text cut.
CaptionFit fitCaption(const QString& text, const QFont& font, const QSize& room,
                      qreal smallestPointSize = 6.0);
