#include "platform/desktop/data_icons.h"

#include "platform/program_folder.h"

#include <QGuiApplication>
#include <QImageReader>

namespace {

QString iconPath(const QString& name)
{
    return joinPath(installedDataFolder(), QStringLiteral("icons/") + name);
}

QString svgTwin(const QString& pngName)
{
    QString name = pngName;
    if (name.endsWith(QStringLiteral(".png")))
        name.chop(4);
    return iconPath(name + QStringLiteral(".svg"));
}

QImage readPng(const QString& name)
{
    QImageReader reader(iconPath(name), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The size the layouts are drawn for: the PNG's.
QSize designSize(const QString& name)
{
    QImageReader reader(iconPath(name), QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(16, 16);
}

// The icon of `name`, whose PNG is `size`.
QIcon iconOf(const QString& name, const QSize& size)
{
    // Qt's SVG icon engine draws it anew for each size and ratio; without that plugin
    // the icon is empty, and the PNG stands in.
    const QIcon svg(svgTwin(name));
    if (!svg.pixmap(size).isNull())
        return svg;
    const QPixmap png = QPixmap::fromImage(readPng(name));
    return png.isNull() ? QIcon() : QIcon(png);
}

} // namespace

QIcon dataIcon(const QString& name)
{
    return iconOf(name, designSize(name));
}

QPixmap dataPixmap(const QString& name)
{
    const QSize size = designSize(name);
    const QIcon icon = iconOf(name, size);
    if (icon.isNull())
        return {};
    return icon.pixmap(size, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}
