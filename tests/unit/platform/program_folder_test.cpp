// The program folder: seeded from the installed data without overwriting the user's
// files, private, and cleared of what interrupted atomic writes left behind.
#include "platform/program_folder.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFileInfo>

namespace {

TEST(ProgramFolder, SeedsMissingFilesKeepsTheUsersAndRemovesLeftovers)
{
    TempFolder installed, home;
    installed.write(QStringLiteral("Presets/Maps.isf"), "[Settings]\r\nURL=maps?\r\n");
    installed.write(QStringLiteral("Settings.ini"), "[Buttons]\r\n1=Maps\r\n");
    installed.write(QStringLiteral("Countries.txt"), "[Countries]\r\nCanada=CA\r\n");
    home.write(QStringLiteral("Tressaline/Settings.ini"), "[Buttons]\r\n1=Mine\r\n");
    home.write(QStringLiteral("Tressaline/Settings.ini.aB3dE9"), "half");
    home.write(QStringLiteral("Tressaline/Presets/Old.isf.Zz09Yy"), "half");
    home.write(QStringLiteral("Tressaline/notes.txt"), "keep");
    const QString folder = home.file(QStringLiteral("Tressaline"));
    qputenv("TRESSALINE_HOME", folder.toUtf8());
    qputenv("TRESSALINE_DATA_DIR", installed.path().toUtf8());

    EXPECT_EQ(programFolder(), folder);
    ASSERT_TRUE(prepareProgramFolder());

    EXPECT_EQ(home.read(QStringLiteral("Tressaline/Settings.ini")), "[Buttons]\r\n1=Mine\r\n");
    EXPECT_EQ(home.read(QStringLiteral("Tressaline/Presets/Maps.isf")),
              "[Settings]\r\nURL=maps?\r\n");
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("Tressaline/Countries.txt"))));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Tressaline/Settings.ini.aB3dE9"))));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("Tressaline/Presets/Old.isf.Zz09Yy"))));
    EXPECT_EQ(home.read(QStringLiteral("Tressaline/notes.txt")), "keep");
    EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    qunsetenv("TRESSALINE_HOME");
    qunsetenv("TRESSALINE_DATA_DIR");
}

} // namespace
