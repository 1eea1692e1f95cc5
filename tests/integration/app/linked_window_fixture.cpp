#include "tests/integration/app/linked_window_fixture.h"

#include "writeback/phone_format.h"

#include <QFileInfo>

void LinkedWindowTest::SetUp()
{
    qputenv("TRESSALINE_HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    database = peer.makeDemo(QStringLiteral("demo.dbf"), 30);
    ASSERT_TRUE(peer.start({database})) << qPrintable(peer.error());
    store = ContactStore::open(database);
    // Phone.fmt lies in contactbook's data folder, found from its executable's folder.
    actPath = QFileInfo(QStringLiteral(CONTACTBOOK_EXECUTABLE)).absolutePath();
}

void LinkedWindowTest::TearDown()
{
    // The window goes first, while the program folder variable is still set and the contactbook
    // peer still exists.
    window.reset();
    qunsetenv("TRESSALINE_HOME");
}

void LinkedWindowTest::useService(const QString& name, const QByteArray& settingsLines)
{
    home.write(QStringLiteral("Presets/") + name + QStringLiteral(".isf"),
               "[Settings]\r\nName=" + name.toUtf8() + "\r\n" + settingsLines);
    home.write(QStringLiteral("Settings.ini"), "[Buttons]\r\n1=" + name.toUtf8() + "\r\n");
}

frmMain& LinkedWindowTest::start(std::function<void()> endProgram)
{
    window = std::make_unique<frmMain>(std::move(endProgram));
    window->act().phoneFormats.sACTPath = actPath;
    window->Form_Load();
    return *window;
}

qint64 LinkedWindowTest::currentContact()
{
    return window->act().oActViews->Create(1, QStringLiteral("CV"))->GetCurrentID().toLongLong();
}
