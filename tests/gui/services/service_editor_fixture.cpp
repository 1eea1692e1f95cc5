/*
 * Gives each service dialog test a temporary program folder, named in an environment variable, and
 * a database with the standard fields. The file helpers work in the same Presets folder that
 * paths() hands to the dialogs. SetUp() must run before fields(), which dereferences the database.
 */
#include "tests/gui/services/service_editor_fixture.h"

#include "config/desktop/frmCountry.h"
#include "config/IniLib.h"
#include "tests/support/when_shown.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTimer>
#include <QWidget>

void ServiceEditorTest::SetUp()
{
    qputenv("TRESSALINE_HOME", home.path().toUtf8());
    // Puts a file in Presets so that the folder exists; its dot name keeps it out of
    // presetFiles().
    home.write(QStringLiteral("Presets/.keep"), "");
    host.addStandardFields();
    database = host.createDatabase();
}

void ServiceEditorTest::TearDown()
{
    // The variable belongs to the whole process and would otherwise outlive this test's folder.
    qunsetenv("TRESSALINE_HOME");
}

QString ServiceEditorTest::writeService(const QString& fileName, const QByteArray& text)
{
    return home.write(QStringLiteral("Presets/") + fileName, text);
}

QByteArray ServiceEditorTest::readService(const QString& fileName) const
{
    return home.read(QStringLiteral("Presets/") + fileName);
}

QString ServiceEditorTest::key(const QString& fileName, const QString& name) const
{
    // The default tells an absent key from an empty one.
    return GetKeyValue(QStringLiteral("Settings"), name, QStringLiteral("<missing>"),
                       home.file(QStringLiteral("Presets/") + fileName));
}

QStringList ServiceEditorTest::presetFiles() const
{
    QStringList names = QDir(home.file(QStringLiteral("Presets"))).entryList(QDir::Files);
    names.sort();
    return names;
}

void ServiceEditorTest::saveScreenshot(QWidget& dialog, const QString& name)
{
    const QString shots = qEnvironmentVariable("TRESSALINE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        dialog.grab().save(shots + u'/' + name + QStringLiteral(".png"));
}

void ServiceEditorTest::onCountryDialog(std::function<void(frmCountry&)> act)
{
    // Captured by copy, because the lambda can run after this function has returned.
    whenShown<frmCountry>([act](frmCountry* dialog) { act(*dialog); });
}

QStringList entryCaptions(const QComboBox& list)
{
    QStringList captions;
    for (int i = 0; i < list.count(); ++i)
        captions << list.itemText(i);
    return captions;
}
