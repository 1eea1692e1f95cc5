// Which names from a server may become files in the presets folder, which entries are
// offered, and which installed files are listed.
#include "download/service_names.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Checks the rules between a server's listing and the presets folder. isPlainFileName judges one
// name, availableServices turns listed entries into pairs of display name and file name, and
// installedServices reads a folder and gives display names only.
TEST(PlainFileName, OnlyNamesThatStayInTheFolderPass)
{
    // The percent sign in "100%.isf" is harmless because no two hex digits follow it.
    const char* good[] = {"Phone~book.isf", "a b.isf", "Caf\xc3\xa9.isf", "x.y~z", "100%.isf"};
    for (const char* name : good)
        EXPECT_TRUE(isPlainFileName(QString::fromUtf8(name))) << name;

    // A name is also refused for what it becomes after percent-decoding: "%2E%2E%2Fx.isf" turns
    // into "../x.isf". Two dots in a row are refused even inside a name.
    const char* bad[] = {
        "",           "../evil.isf",    "/tmp/x.isf",  "a/b.isf",       "a\\b.isf",
        "..%2Fx.isf", "%2E%2E%2Fx.isf", ".hidden.isf", "%2Ehidden.isf", "a%2Fb.isf",
        "a%5Cb.isf",  "a..b.isf",       "tab\t.isf",   "nl\n.isf",      "cr%0D.isf",
        "nul%00.isf", "Caf\xe9.isf"};
    for (const char* name : bad)
        EXPECT_FALSE(isPlainFileName(QString::fromUtf8(name))) << name;

    // 251 letters and ".isf" make 255 bytes, the longest name that passes; one more letter makes
    // 256.
    EXPECT_TRUE(isPlainFileName(QString(251, u'a') + QStringLiteral(".isf")));
    EXPECT_FALSE(isPlainFileName(QString(252, u'a') + QStringLiteral(".isf")));
    // Bytes count, not characters: 128 two-byte letters are 256 bytes.
    EXPECT_FALSE(isPlainFileName(QString(128, QChar(0xe9))));
}

TEST(AvailableServices, PlainServiceFilesInServerOrderWithTheirDisplayNames)
{
    // Folder.isf, link.isf and fifo.isf have good names but are not of type File. UPPER.ISF drops
    // out because the ending is matched by case.
    const QList<FtpEntry> entries = {
        {QStringLiteral("Zeta.isf"), FtpEntryType::File},
        {QStringLiteral("Folder.isf"), FtpEntryType::Directory},
        {QStringLiteral("Phone~book.isf"), FtpEntryType::File},
        {QStringLiteral("UPPER.ISF"), FtpEntryType::File},
        {QStringLiteral("readme"), FtpEntryType::File},
        {QStringLiteral("link.isf"), FtpEntryType::SymbolicLink},
        {QStringLiteral("fifo.isf"), FtpEntryType::Other},
        {QStringLiteral("../evil.isf"), FtpEntryType::File},
        {QStringLiteral("..%2Fx.isf"), FtpEntryType::File},
        {QStringLiteral(".hidden.isf"), FtpEntryType::File},
        {QStringLiteral("C:x.isf"), FtpEntryType::File},
        {QStringLiteral("Notes.old.isf"), FtpEntryType::File},
    };
    // The order is that of the listing, not the alphabet. A tilde in the file name is shown as a
    // dot.
    const QList<AvailableService> expected = {
        {QStringLiteral("Zeta"), QStringLiteral("Zeta.isf")},
        {QStringLiteral("Phone.book"), QStringLiteral("Phone~book.isf")},
        // Listed under its display name; fetched under its own name.
        {QStringLiteral("Notes.old"), QStringLiteral("Notes.old.isf")},
    };
    EXPECT_EQ(availableServices(entries), expected);
}

TEST(InstalledServices, ServiceFilesOfTheFolderInDisplayForm)
{
    TempFolder folder;
    folder.write(QStringLiteral("Phone~book.isf"), "[Settings]\n");
    folder.write(QStringLiteral("Notes.old.isf"), "[Settings]\n");
    folder.write(QStringLiteral("UPPER.ISF"), "[Settings]\n");
    folder.write(QStringLiteral("readme"), "x");
    // Makes Dir.isf a folder: neither it nor the file inside may be listed.
    folder.write(QStringLiteral("Dir.isf/inner.isf"), "x");
    // Has text after ".isf", so it does not count as a service file.
    folder.write(QStringLiteral("Phone~book.isf.Ab12Cd"), "half");
    EXPECT_EQ(installedServices(folder.path()), QStringList{QStringLiteral("Phone.book")});
    // A missing folder gives an empty list.
    EXPECT_TRUE(installedServices(folder.file(QStringLiteral("missing"))).isEmpty());
}

} // namespace
