#include "platform/app_info.h"

QString applicationTitle()
{
    return QStringLiteral("Tressaline");
}

QString supportAddress()
{
    return QStringLiteral(TRESSALINE_SUPPORT_EMAIL);
}

QString applicationVersion()
{
    return QStringLiteral(TRESSALINE_VERSION);
}
