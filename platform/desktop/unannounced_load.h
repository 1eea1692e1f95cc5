#pragma once
// A window's filling, done before it is first shown, is no news to a screen reader: it
// meets the window as it stands once shown. Told, a dialog that fills its drop-downs and
// boxes floods the reader's queue, and the reader, past a hundred events, drops some and
// falls seconds behind the dialog's opening.

#include <functional>

class QWidget;

// Runs `load` on `window`, not shown yet, without telling a screen reader the changes it
// makes there. News from another window (a message box `load` raises) ends the quiet.
void loadUnannounced(QWidget& window, const std::function<void()>& load);
