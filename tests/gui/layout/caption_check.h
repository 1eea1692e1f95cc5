#pragma once
// Finds the captions of a window that do not show whole: text wider or taller than the
// room its control gives it, a frame caption under a control, a caption that runs into a
// control beside it, a text box too narrow for its text, or a control that runs out of
// its container; and in a layout placed in twips, a frame whose lines fall between
// device pixels.

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

struct ClippedCaption {
    QString control; // object name or class, and its caption
    QString text;
    QString fault; // what does not fit, with the sizes in pixels
};

// Every visible label, button, check box, option button, frame caption, text box and
// control of `window`.
// Widgets in `ignored` are left out of the checks for captions running into others (a
// control that lies over a caption by design).
QList<ClippedCaption> clippedCaptions(QWidget& window, const QList<QWidget*>& ignored = {});

// Every visible list, text area and line of `window` whose frame line starts inside a
// device pixel, where Qt does not draw it: the twips layouts keep their frames to whole
// device pixels (setTwipsGeometry); a layout that Qt makes rounds as Qt does.
QList<ClippedCaption> framesOffDevicePixels(QWidget& window);

// Both checks, for a window laid out in twips.
QList<ClippedCaption> clippedCaptionsAndFrames(QWidget& window,
                                               const QList<QWidget*>& ignored = {});

// One line per fault, for a test's failure message.
QString describe(const QList<ClippedCaption>& faults);
