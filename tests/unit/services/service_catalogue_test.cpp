// The catalogue: which files of the presets folder are services.
#include "services/service_catalogue.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// The listing order is left open by these tests, so both sides are compared in sorted order. The
// list comes in by value, and sorting it leaves the caller's own untouched.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

TEST(ServiceCatalogue, ExtensionRunsFromTheFirstDot)
{
    // The first dot decides, not the last: "old.copy.isf" yields ".copy.isf", which differs from
    // ".isf" and keeps that file out of the listing below. In ".hidden" the first dot is at
    // position 0, so the whole name is the extension.
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha.isf", ".isf"}, {"old.copy.isf", ".copy.isf"}, {"readme", ""}, {"Gamma.ISF", ".ISF"},
        {"trailing.", "."},    {".hidden", ".hidden"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(Get_Extension(QString::fromLatin1(name)), QString::fromLatin1(extension)) << name;
    EXPECT_EQ(Get_Service_Name(QStringLiteral("/home/u/Presets/Beta~x.isf")),
              QStringLiteral("Beta~x"));
    // A backslash ends a folder part just as a slash does, which is why the file literally named
    // "C:\Maps.isf" in the next test is listed as "Maps".
    EXPECT_EQ(Get_Service_Name(QStringLiteral("C:\\Presets\\Maps.isf")), QStringLiteral("Maps"));
}

TEST(ServiceCatalogue, ListsOnlyOrdinaryFilesWithExactlyTheServiceExtension)
{
    TempFolder folder;
    for (const char* name : {"Alpha.isf", "Beta~x.isf", "Gamma.ISF", "readme", "old.copy.isf",
                             ".Hidden.isf", "Sub.isf/Inner.isf", "Café Zürich.isf", "C:\\Maps.isf"})
        folder.write(QString::fromUtf8(name), "[Settings]\r\n");
    QDir().mkpath(folder.file(QStringLiteral("Empty.isf")));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Sub.isf")),
                            folder.file(QStringLiteral("ToFolder.isf"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Alpha.isf")),
                            folder.file(QStringLiteral("ToFile.isf"))));
    // The target "gone" is not created, so the link has the right extension but leads nowhere.
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone")),
                            folder.file(QStringLiteral("Broken.isf"))));
    // Asserted because without the pipe in place the expectation below would pass without testing
    // it.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("Pipe.isf"))).constData(), 0600), 0);

    // A link to a file is a file like any other; links to folders, broken links and
    // pipes are not.
    EXPECT_EQ(sorted(Get_Service_Files(folder.path())),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta~x"),
                           QStringLiteral("Café Zürich"), QStringLiteral("Maps"),
                           QStringLiteral("ToFile")}));
}

TEST(ServiceCatalogue, MissingOrEmptyFolderListsNothing)
{
    TempFolder folder;
    EXPECT_TRUE(Get_Service_Files(folder.path()).isEmpty());
    EXPECT_TRUE(Get_Service_Files(folder.file(QStringLiteral("absent"))).isEmpty());
    // An empty path must not end up as the current directory, which is what QDir makes of an empty
    // string.
    EXPECT_TRUE(Get_Service_Files(QString()).isEmpty());
    // A file given as the folder is no folder of services.
    EXPECT_TRUE(Get_Service_Files(folder.write(QStringLiteral("Alpha.isf"), "")).isEmpty());
}

} // namespace
