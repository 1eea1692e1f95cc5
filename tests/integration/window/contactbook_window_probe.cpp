// Shows one of contactbook's windows on the display it is given, on a demo database in a
// temporary folder, for the caption walk.
//
//     contactbook_window_probe WINDOW [--captions]
//
// WINDOW: main (the form), list (the main window on the contact list), import, export (the file
// dialogs of File > Import... and Export...), new, open (those of File > New Database... and Open
// Database...), goto (Go To's number), link (Sync > Link to Address Book...), progress (the sync's
// progress window), delete (Contact > Delete Contact's question). Prints as window_probe does.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/windows/main_window.h"
#include "contactbook/windows/sync_commands.h"
#include "tests/integration/window/probe_report.h"

#include <cstdio>
#include <QApplication>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString which = arguments.value(1);
    const bool captions = arguments.contains(QStringLiteral("--captions"));
    QTemporaryDir folder;
    const QString database = folder.filePath(QStringLiteral("demo.dbf"));
    makeDemoDatabase(database, 20);
    ContactBook book;
    book.open(database);
    MainWindow window(book, {});
    window.show();

    std::unique_ptr<QProgressDialog> progress;
    if (which == QLatin1String("import")) {
        QTimer::singleShot(0, &window, [&] { window.importVCards(); });
    } else if (which == QLatin1String("export")) {
        QTimer::singleShot(0, &window, [&] { window.exportVCards(); });
    } else if (which == QLatin1String("new")) {
        QTimer::singleShot(0, &window, [&] { window.newDatabase(); });
    } else if (which == QLatin1String("open")) {
        QTimer::singleShot(0, &window, [&] { window.openDatabase(); });
    } else if (which == QLatin1String("goto")) {
        QTimer::singleShot(0, &window, [&] { window.goToContact(); });
    } else if (which == QLatin1String("link")) {
        QTimer::singleShot(0, &window, [&] { window.syncCommands()->linkAddressBook(); });
    } else if (which == QLatin1String("delete")) {
        QTimer::singleShot(0, &window, [&] { window.deleteContact(); });
    } else if (which == QLatin1String("progress")) {
        // As Sync Now shows it while the server answers (a sync that never starts here).
        progress =
            std::make_unique<QProgressDialog>(QStringLiteral("Syncing with the address book..."),
                                              QStringLiteral("Cancel"), 0, 0, &window);
        progress->setWindowTitle(QStringLiteral("contactbook"));
        progress->setWindowModality(Qt::WindowModal);
        progress->show();
    } else if (which == QLatin1String("list")) {
        book.setActiveView(2);
    } else if (which != QLatin1String("main")) {
        std::fprintf(stderr, "contactbook_window_probe: unknown window %s\n", qPrintable(which));
        return 2;
    }
    return reportShownWindow(
        [&]() -> QWidget* {
            if (which == QLatin1String("main") || which == QLatin1String("list"))
                return &window;
            if (progress)
                return progress.get();
            return QApplication::activeModalWidget();
        },
        captions,
        [&](QWidget& shown) {
            // The main window's own frames are kept to whole device pixels; the dialogs Qt
            // lays out place theirs as its rounding does.
            return &shown == &window ? clippedCaptionsAndFrames(shown) : clippedCaptions(shown);
        });
}
