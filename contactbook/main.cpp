// contactbook: opens the database named on the command line (or the last one), shows
// its window and serves the automation interface on the session bus.
#include "contactbook/carddav/carddav_link.h"
#include "contactbook/demo/demo_generator.h"
#include "contactbook/last_database.h"
#include "contactbook/linked/sync_command_line.h"
#include "contactbook/service/automation_service.h"
#include "contactbook/startup_options.h"
#include "contactbook/store/book_error.h"
#include "contactbook/vcard_command.h"
#include "contactbook/windows/field_box_style.h"
#include "contactbook/windows/main_window.h"
#include "contactbook/windows/problem_message.h"
#include "contactbook/windows/screen_reader_keys.h"

#include <cstdio>
#include <QApplication>
#include <QDBusConnection>

namespace {

int makeDemo(const StartupOptions& options)
{
    try {
        makeDemoDatabase(options.demoFile, options.demoContacts);
        std::printf("Wrote %d demo contacts to %s\n", options.demoContacts,
                    qPrintable(options.demoFile));
        return 0;
    } catch (const BookError& error) {
        std::fprintf(stderr, "contactbook: %s\n", qPrintable(error.message()));
        return 1;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const StartupOptions options = parseStartupOptions(arguments);
    if (!options.help.isEmpty()) {
        std::printf("%s", qPrintable(options.help));
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(options.error));
        return 2;
    }
    if (!options.demoFile.isEmpty()) {
        // The demo needs no display.
        QCoreApplication core(argc, argv);
        return makeDemo(options);
    }
    if (!options.transferFile.isEmpty()) {
        QCoreApplication core(argc, argv);
        return runVCardCommand(options);
    }

    if (!options.syncDatabase.isEmpty() || !options.linkServer.isEmpty()) {
        // For scripts: no display needed.
        QCoreApplication core(argc, argv);
        if (!options.linkServer.isEmpty())
            return runLinkCommand(options.database,
                                  {cardDavServerUrl(options.linkServer),
                                   options.linkUser,
                                   options.linkPlainHttp,
                                   options.linkInterval,
                                   {},
                                   {}},
                                  options.linkPasswordFile);
        return runSyncCommand(options.syncDatabase);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("contactbook"));
    QApplication::setApplicationVersion(QStringLiteral(TRESSALINE_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("org.tressaline.ContactBook"));
    QApplication::setStyle(new FieldBoxStyle);
    dropAltTapCopies(app);
    selectAfterTheFocusIsTold(app);

    std::unique_ptr<AuxCommandStore> commands;
    try {
        commands = std::make_unique<AuxCommandStore>(AuxCommandStore::defaultPath());
    } catch (const BookError& error) {
        std::fprintf(stderr, "contactbook: the registered commands cannot be read: %s\n",
                     qPrintable(error.message()));
        return 1;
    }

    ContactBook book;
    MainWindow window(book, commands->all());
    ServiceHost host{[&window](bool frozen) { window.freeze(frozen); },
                     [] { QApplication::quit(); }};
    AutomationService service(book, *commands, host);
    const QString busProblem = service.start(QDBusConnection::sessionBus());
    if (!busProblem.isEmpty())
        std::fprintf(stderr, "contactbook: %s\n", qPrintable(busProblem));

    window.show();
    const QString database = options.database.isEmpty() ? lastDatabase() : options.database;
    if (!database.isEmpty())
        window.openDatabase(database);

    const int result = QApplication::exec();
    book.close();
    return result;
}
