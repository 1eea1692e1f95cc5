#include "app/control_names.h"

QString spokenCaption(const QString& caption)
{
    QString spoken = caption.simplified();
    while (spoken.endsWith(u':'))
        spoken.chop(1);
    return spoken.trimmed();
}

QString slotBoxName(const QString& caption)
{
    return spokenCaption(caption);
}

QString slotClearName(const QString& caption)
{
    return QStringLiteral("Clear ") + spokenCaption(caption);
}

QString slotGrabName(const QString& caption)
{
    return QStringLiteral("Grab into ") + spokenCaption(caption);
}

QString slotPointerName(const QString& caption)
{
    return spokenCaption(caption) + QStringLiteral(" is sent to the service");
}

QString presetName(int index, const QString& caption)
{
    const QString spoken = spokenCaption(caption);
    return spoken.isEmpty() ? QStringLiteral("Preset %1").arg(index + 1) : spoken;
}

namespace {

QString presetTold(int index, const QString& caption)
{
    const QString spoken = spokenCaption(caption);
    return spoken.isEmpty() ? QStringLiteral("preset %1").arg(index + 1) : spoken;
}

} // namespace

QString presetServicesName(int index, const QString& caption)
{
    return QStringLiteral("Services for ") + presetTold(index, caption);
}

QString presetListName(int index, const QString& caption)
{
    return QStringLiteral("Service list for ") + presetTold(index, caption);
}
