/*
 * Reads the selection through Qt's clipboard, and gives an empty string also on platforms that
 * have no such selection.
 */
#include "capture/desktop/primary_selection.h"

#include "capture/modGrabText.h"

#include <QClipboard>
#include <QGuiApplication>

QString primarySelectionText()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection() || clipboard->ownsSelection())
        return QString();
    return withCrLfLineEnds(clipboard->text(QClipboard::Selection));
}
