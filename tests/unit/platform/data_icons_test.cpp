// The program's icons at 1x, 1.5x and 2x: drawn for the device's pixels from their SVG,
// never a 16-pixel image blown up; the PNG where the SVG cannot be read.
#include "platform/desktop/data_icons.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

namespace {

const char* const shipped[] = {"clear.png", "dropdown.png", "grab.png", "pointer.png",
                               "tressaline.png"};

TEST(DataIcons, EveryShippedIconIsDrawnForTheDevicePixelsAtEachScale)
{
    qputenv("TRESSALINE_DATA_DIR", TRESSALINE_SOURCE_DATA_DIR);
    for (const char* name : shipped) {
        const QIcon icon = dataIcon(QString::fromLatin1(name));
        ASSERT_FALSE(icon.isNull()) << name;
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(16, 16), ratio);
            EXPECT_EQ(pixmap.size(), QSize(16, 16) * ratio) << name << " at " << ratio;
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio) << name;
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(16, 16)) << name;
        }
        // Drawn anew, not the small image scaled: at 2x it holds detail the PNG lacks.
        const QImage sharp = icon.pixmap(QSize(16, 16), 2.0).toImage();
        const QImage blown =
            QImage(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR "/icons/") + QString::fromLatin1(name))
                .scaled(32, 32)
                .convertToFormat(sharp.format());
        EXPECT_NE(sharp, blown) << name;
    }
    qunsetenv("TRESSALINE_DATA_DIR");
}

TEST(DataIcons, APixmapFollowsTheApplicationsRatioAndThePngStandsInForAMissingSvg)
{
    qputenv("TRESSALINE_DATA_DIR", TRESSALINE_SOURCE_DATA_DIR);
    const QPixmap drawn = dataPixmap(QStringLiteral("grab.png"));
    EXPECT_EQ(drawn.size(), QSize(16, 16) * qApp->devicePixelRatio());
    EXPECT_EQ(drawn.devicePixelRatio(), qApp->devicePixelRatio());
    // Without the SVG, or with one that does not read, the PNG.
    TempFolder data;
    data.write(QStringLiteral("icons/broken.svg"), "<svg");
    QFile::copy(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR "/icons/grab.png"),
                data.file(QStringLiteral("icons/grab.png")));
    QFile::copy(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR "/icons/grab.png"),
                data.file(QStringLiteral("icons/broken.png")));
    qputenv("TRESSALINE_DATA_DIR", data.path().toUtf8());
    for (const char* name : {"grab.png", "broken.png"}) {
        const QPixmap pixmap = dataPixmap(QString::fromLatin1(name));
        EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(16, 16)) << name;
        EXPECT_FALSE(dataIcon(QString::fromLatin1(name)).isNull()) << name;
    }
    EXPECT_TRUE(dataIcon(QStringLiteral("missing.png")).isNull());
    EXPECT_TRUE(dataPixmap(QStringLiteral("missing.png")).isNull());
    qunsetenv("TRESSALINE_DATA_DIR");
}

} // namespace
