// scripts/register-contactbook in a private home: the desktop file names the built
// contactbook, the user's default for *.dbf is contactbook, the MIME cache of the
// user's own applications folder is rebuilt there, and Tressaline's finder gets the
// program's path back whole.
#include "platform/file_association.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // A real program at a path with blanks and the entry format's special characters.
    const QString contactbook = home.file(QStringLiteral("contact book $1 \"100%\"/contactbook"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(contactbook).path()));
    {
        QFile program(contactbook);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcess script;
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(QStringLiteral(TRESSALINE_REGISTER_SCRIPT), {contactbook});
    ASSERT_TRUE(script.waitForFinished(60000)) << script.errorString().toStdString();
    ASSERT_EQ(script.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();

    const QString applications = home.file(QStringLiteral("data/applications"));
    const QByteArray entry =
        readAll(applications + QStringLiteral("/org.tressaline.ContactBook.desktop"));
    EXPECT_TRUE(entry.contains("\nExec=\"")) << entry.toStdString();
    EXPECT_TRUE(entry.contains("\nMimeType=application/x-dbf;\n")) << entry.toStdString();
    const QByteArray cache = readAll(applications + QStringLiteral("/mimeinfo.cache"));
    EXPECT_TRUE(cache.contains("\napplication/x-dbf=org.tressaline.ContactBook.desktop;"))
        << cache.toStdString();

    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/x-dbf")});
    ASSERT_TRUE(query.waitForFinished(30000)) << query.errorString().toStdString();
    EXPECT_EQ(query.readAllStandardOutput().trimmed(), "org.tressaline.ContactBook.desktop");

    // What Tressaline asks to find contactbook's folder, in the same private home.
    const auto keep = [](const char* name) { return std::pair(name, qgetenv(name)); };
    const auto saved = {keep("HOME"), keep("XDG_DATA_HOME"), keep("XDG_CONFIG_HOME")};
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"})
        qputenv(name, environment.value(QString::fromLatin1(name)).toLocal8Bit());
    const QString found = defaultApplicationFor(home.file(QStringLiteral("test.dbf")));
    for (const auto& [name, value] : saved)
        qputenv(name, value);
    EXPECT_EQ(found, contactbook);
}

} // namespace
