// The user's manual built as a PDF, the build tree's data folders, and `cmake --install`
// laying out both programs with their data, desktop files, metainfo, manual pages and
// icons under a prefix, no data beside the programs.
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

const QString BuildDir = QStringLiteral(TRESSALINE_BUILD_DIR);

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The PDF's page objects ("/Type /Page", not the "/Type /Pages" tree).
int pdfPages(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral(R"(/Type\s*/Page(?![s\w]))"));
    int n = 0;
    auto it = page.globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

void expectDataFolder(const QString& folder)
{
    for (const char* name : {"Settings.ini", "Countries.txt", "Tressaline_manual.pdf",
                             "icons/tressaline.png", "icons/grab.png", "Presets/DuckDuckGo.isf"}) {
        EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QString::fromLatin1(name))).isFile())
            << folder.toStdString() << "/" << name;
    }
    EXPECT_EQ(QDir(QDir(folder).filePath(QStringLiteral("Presets")))
                  .entryList({QStringLiteral("*.isf")}, QDir::Files),
              QDir(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR "/Presets"))
                  .entryList({QStringLiteral("*.isf")}, QDir::Files));
}

TEST(Manual, IsAPdfOfSeveralPages)
{
    const QByteArray pdf =
        readAll(BuildDir + QStringLiteral("/share/tressaline/Tressaline_manual.pdf"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
    EXPECT_GE(pdfPages(pdf), 5);
}

TEST(BuildTree, HoldsTheDataFolderTheProgramIsSeededFrom)
{
    // The program in <build>/app looks for ../share/tressaline first.
    expectDataFolder(BuildDir + QStringLiteral("/app/../share/tressaline"));
}

TEST(Install, PutsEveryFileInPlace)
{
    TempFolder prefix;
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(
        QStringLiteral(TRESSALINE_CMAKE_COMMAND),
        {QStringLiteral("--install"), BuildDir, QStringLiteral("--prefix"), prefix.path()});
    ASSERT_TRUE(install.waitForFinished(120000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();

    const QDir root(prefix.path());
    const QString bin = root.filePath(QStringLiteral("bin"));
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/tressaline")).isExecutable());
    expectDataFolder(root.filePath(QStringLiteral("share/tressaline")));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString icon = root.filePath(
            QStringLiteral("share/icons/hicolor/%1x%1/apps/tressaline.png").arg(size));
        EXPECT_EQ(QImageReader(icon, "png").size(), QSize(size, size)) << icon.toStdString();
    }
    EXPECT_TRUE(
        QFileInfo(root.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/tressaline.svg")))
            .isFile());

    const QByteArray tressalineEntry = readAll(
        root.filePath(QStringLiteral("share/applications/org.tressaline.Tressaline.desktop")));
    EXPECT_TRUE(tressalineEntry.contains("\nExec=" + bin.toUtf8() + "/tressaline\n"))
        << tressalineEntry.toStdString();
    EXPECT_TRUE(tressalineEntry.contains("\nIcon=tressaline\n"));

#ifdef TRESSALINE_HAVE_CONTACTBOOK
    EXPECT_TRUE(QFileInfo(bin + QStringLiteral("/contactbook")).isExecutable());
    // Tressaline reads the phone formats in the contact manager's data folder.
    EXPECT_EQ(readAll(bin + QStringLiteral("/../share/contactbook/Phone.fmt")),
              readAll(QStringLiteral(TRESSALINE_SOURCE_DATA_DIR "/Phone.fmt")));
    const QByteArray contactbookEntry = readAll(
        root.filePath(QStringLiteral("share/applications/org.tressaline.ContactBook.desktop")));
    EXPECT_TRUE(contactbookEntry.contains("\nExec=" + bin.toUtf8() + "/contactbook %f\n"))
        << contactbookEntry.toStdString();
    EXPECT_TRUE(contactbookEntry.contains("\nMimeType=application/x-dbf;\n"));
#endif
    // The desktop files only: a MIME cache installed into a prefix such as /usr/local
    // would replace the one the system built there.
    QStringList ids = {QStringLiteral("org.tressaline.Tressaline")};
    QStringList programs = {QStringLiteral("tressaline")};
#ifdef TRESSALINE_HAVE_CONTACTBOOK
    ids.prepend(QStringLiteral("org.tressaline.ContactBook"));
    programs.prepend(QStringLiteral("contactbook"));
#endif
    const auto named = [](const QStringList& names, const char* suffix) {
        QStringList files;
        for (const QString& name : names)
            files.append(name + QLatin1String(suffix));
        return files;
    };
    const auto entries = [&](const char* folder) {
        return QDir(root.filePath(QLatin1String(folder)))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    EXPECT_EQ(entries("share/applications"), named(ids, ".desktop"));
    EXPECT_EQ(entries("share/metainfo"), named(ids, ".metainfo.xml"));
    EXPECT_EQ(entries("share/man/man1"), named(programs, ".1"));
    // The programs alone: Linux packaging keeps data out of bin/.
    EXPECT_EQ(entries("bin"), programs);

    // The page bridge's host, started by the browsers only, and its manifests naming it by
    // its installed path: in the browsers' system folders, and in the data folder for a
    // user's registration. The extension beside them, unpacked and packed.
    const QString host = root.filePath(QStringLiteral("libexec/tressaline/tressaline-page-bridge"));
    EXPECT_TRUE(QFileInfo(host).isExecutable());
    const QString manifestName = QStringLiteral("/org.tressaline.page_bridge.json");
    for (const auto& [folder, allowed] :
         {std::pair{"etc/chromium/native-messaging-hosts", "allowed_origins"},
          std::pair{"lib/mozilla/native-messaging-hosts", "allowed_extensions"},
          std::pair{"share/tressaline/native-messaging-hosts/chromium", "allowed_origins"},
          std::pair{"share/tressaline/native-messaging-hosts/firefox", "allowed_extensions"}}) {
        const QJsonObject manifest =
            QJsonDocument::fromJson(readAll(root.filePath(QLatin1String(folder)) + manifestName))
                .object();
        EXPECT_EQ(manifest.value("name").toString(), QString("org.tressaline.page_bridge"))
            << folder;
        EXPECT_EQ(manifest.value("path").toString(), host) << folder;
        EXPECT_EQ(manifest.value(QLatin1String(allowed)).toArray().size(), 1) << folder;
    }
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("share/tressaline/browser-extension/"
                                                       "manifest.json")))
                    .isFile());
    EXPECT_TRUE(
        readAll(root.filePath(QStringLiteral("share/tressaline/page-bridge@tressaline.org.xpi")))
            .startsWith("PK"));
}

} // namespace
