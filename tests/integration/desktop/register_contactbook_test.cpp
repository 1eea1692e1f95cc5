// scripts/register-contactbook in a private home: the desktop file names the built
// contactbook, the user's default for *.dbf is contactbook, and the MIME cache of the
// user's own applications folder is rebuilt there.
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RegisterContactbook, MakesItTheUsersProgramForDatabasesInTheUsersOwnFolder)
{
    TempFolder home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.file(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.file(QStringLiteral("config")));
    const QString contactbook = QStringLiteral("/opt/contact book/bin/contactbook");

    QProcess script;
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(TRESSALINE_REGISTER_SCRIPT), {contactbook});
    ASSERT_TRUE(script.waitForFinished(60000)) << script.errorString().toStdString();
    ASSERT_EQ(script.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();

    const QString applications = home.file(QStringLiteral("data/applications"));
    const QByteArray entry = readAll(applications + QStringLiteral("/contactbook.desktop"));
    EXPECT_TRUE(entry.contains("\nExec=" + contactbook.toUtf8() + " %f\n")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-dbf;\n")) << entry.toStdString();
    const QByteArray cache = readAll(applications + QStringLiteral("/mimeinfo.cache"));
    EXPECT_TRUE(cache.contains("\napplication/x-dbf=contactbook.desktop;")) << cache.toStdString();

    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/x-dbf")});
    ASSERT_TRUE(query.waitForFinished(30000)) << query.errorString().toStdString();
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), "contactbook.desktop");
}

} // namespace
