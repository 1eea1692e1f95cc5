// Finding the contact manager's folder through the desktop's .dbf association, on a
// private XDG configuration.
#include "platform/find_act_path.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {

class FindActPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name :
             {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            saved.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", xdg.file(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg.file(QStringLiteral("config")).toUtf8());
        // Nothing of the machine's own associations may answer.
        qputenv("XDG_DATA_DIRS", xdg.file(QStringLiteral("none")).toUtf8() + ":/usr/share");
        qputenv("XDG_CONFIG_DIRS", xdg.file(QStringLiteral("none")).toUtf8());
        QDir().mkpath(xdg.file(QStringLiteral("config")));
    }
    void TearDown() override
    {
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }
    TempFolder xdg;
    QList<std::pair<const char*, QByteArray>> saved;
};

TEST_F(FindActPath, NoAssociationGivesEmptyText)
{
    EXPECT_EQ(FindACTPath(), QString());
}

TEST_F(FindActPath, TheAssociatedProgramsFolderIsFound)
{
    const QString program = xdg.write(QStringLiteral("bin/contactbook"), "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    xdg.write(QStringLiteral("data/applications/testbook.desktop"),
              "[Desktop Entry]\nType=Application\nName=Test book\nExec=" + program.toUtf8() +
                  " %f\nMimeType=application/x-dbf;\n");
    QProcess xdgMime;
    xdgMime.start(QStringLiteral("xdg-mime"),
                  {QStringLiteral("default"), QStringLiteral("testbook.desktop"),
                   QStringLiteral("application/x-dbf")});
    ASSERT_TRUE(xdgMime.waitForFinished(10000));
    ASSERT_EQ(xdgMime.exitCode(), 0) << xdgMime.readAllStandardError().toStdString();
    EXPECT_EQ(FindACTPath(), xdg.file(QStringLiteral("bin")));
}

} // namespace
