#include "platform/desktop/dialog_font.h"

QFont dialogFont()
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    // Without the face, fontconfig's nearest sans.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(7.5);
    return font;
}
