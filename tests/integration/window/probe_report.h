#pragma once
// What the window probes print about the window they show, for the caption walk: its X11
// id once it is shown and exposed, then (with captions) its device pixel ratio, every
// caption that does not show whole and "DONE"; they end when their input closes.

#include "tests/gui/layout/caption_check.h"

#include <functional>

class QWidget;

// Runs the event loop until the input closes. `shown` gives the window to report, or
// nullptr while it is not there yet; `check` finds its faults.
int reportShownWindow(const std::function<QWidget*()>& shown, bool captions,
                      const std::function<QList<ClippedCaption>(QWidget&)>& check);
