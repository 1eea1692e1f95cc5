#include "data_icons.h"

#include "program_folder.h"

#include <QImageReader>

QPixmap dataPixmap(const QString& name)
{
    QImageReader reader(joinPath(installedDataFolder(), QStringLiteral("icons/") + name),
                        QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon dataIcon(const QString& name)
{
    const QPixmap pixmap = dataPixmap(name);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}
