#include "services/modDataValidation.h"

#include "platform/beep.h"

int ValidateText(int KeyAscii, const QString& allowed, bool allowBackspace)
{
    if (allowBackspace && KeyAscii == BackspaceKey)
        return KeyAscii;
    if (KeyAscii > 0 && KeyAscii <= 0xFFFF) {
        const QString key = QString(QChar(char16_t(KeyAscii))).toUpper();
        if (allowed.toUpper().contains(key))
            return KeyAscii;
    }
    beeper().beep();
    return 0;
}
