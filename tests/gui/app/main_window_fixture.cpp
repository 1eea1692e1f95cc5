/*
 * Sets up the surroundings a main window needs and starts it on request. SetUp points the
 * environment at private folders and fills the contact manager double with two contacts. A test
 * then writes its services and button assignments, and calls start() last, because start-up runs
 * inside it. The window lives in a shared member that slotTexts() reads and TearDown destroys.
 */
#include "tests/gui/app/main_window_fixture.h"

#include <QLineEdit>

void MainWindowTest::SetUp()
{
    qputenv("TRESSALINE_HOME", home.path().toUtf8());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    // This file makes the Presets folder exist even in tests that write no service.
    home.write(QStringLiteral("Presets/.keep"), "");
    host.addStandardFields();
    // The keys are the field codes that a service's F lines name. This contact has two addresses,
    // at 27 to 33 and 65 to 70, and phone numbers in three notations; the second contact has no
    // phone, so tests can tell the two apart.
    host.addContact(QStringLiteral("c1"), {{26, QStringLiteral("Ann Smith")},
                                           {25, QStringLiteral("Smith & Co")},
                                           {27, QStringLiteral("12 Main Street")},
                                           {30, QStringLiteral("Springfield")},
                                           {31, QStringLiteral("IL")},
                                           {32, QStringLiteral("62701")},
                                           {33, QStringLiteral("USA")},
                                           {35, QStringLiteral("+1 (217) 555-0101")},
                                           {37, QStringLiteral("[+1] 217 555 0102")},
                                           {38, QStringLiteral("217-555-0103")},
                                           {65, QStringLiteral("7 Elm Road")},
                                           {67, QStringLiteral("Chatham")},
                                           {68, QStringLiteral("NJ")},
                                           {69, QStringLiteral("07928")},
                                           {70, QStringLiteral("USA")},
                                           {78, QStringLiteral("admin")}});
    host.addContact(QStringLiteral("c2"), {{26, QStringLiteral("Bob Jones")},
                                           {27, QStringLiteral("400 Oak Ave")},
                                           {30, QStringLiteral("Toronto")},
                                           {31, QStringLiteral("ON")},
                                           {32, QStringLiteral("M5V 2T6")},
                                           {33, QStringLiteral("Canada")}});
    host.state().userId = QStringLiteral("c1");
}

void MainWindowTest::TearDown()
{
    // The window must go here and not with the members: a derived fixture's doubles are destroyed
    // before this class's members, and the window would outlive them.
    window.reset();
    qunsetenv("TRESSALINE_HOME");
}

QString MainWindowTest::writeService(const QString& name, const QByteArray& settingsLines)
{
    return home.write(QStringLiteral("Presets/") + name + QStringLiteral(".isf"),
                      "[Settings]\r\nName=" + name.toUtf8() + "\r\n" + settingsLines);
}

void MainWindowTest::assignButtons(const QStringList& services)
{
    QByteArray ini = "[Buttons]\r\n";
    // The file counts buttons from 1 while the list and the window's accessors count from 0, so
    // services[0] is written as "1=". An empty entry keeps its number with nothing after the sign.
    for (int i = 0; i < services.size(); ++i)
        ini += QByteArray::number(i + 1) + '=' + services[i].toUtf8() + "\r\n";
    home.write(QStringLiteral("Settings.ini"), ini);
}

frmMain& MainWindowTest::start(std::function<void()> endProgram)
{
    window = std::make_unique<frmMain>(std::move(endProgram));
    // The folder must be set between construction and Form_Load, so that start-up already works
    // with it.
    window->act().phoneFormats.sACTPath = actPath;
    window->Form_Load();
    return *window;
}

QStringList MainWindowTest::slotTexts() const
{
    QStringList texts;
    for (int i = 0; i < SlotCount; ++i)
        texts << txtField(*window, i)->text();
    return texts;
}
