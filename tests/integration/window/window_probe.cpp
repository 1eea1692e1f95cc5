// Shows one of Tressaline's windows on the display it is given, set up as the program
// sets itself up, over the contact manager double and the program folder in
// TRESSALINE_HOME (which the test prepares: a service "Long" on preset button 1).
//
//     window_probe WINDOW [--captions]
//
// WINDOW: main, preferences, new, edit, country, download, integrate, about, collector,
// error (the common error message), restart (the integration dialog's restart question),
// progress (the download's progress window). Prints "WINDOW <X11 id>" once the window is
// shown and exposed; with --captions then "RATIO <device pixel ratio>", a "CLIPPED <fault>"
// line for every caption that does not show whole, and "DONE". Ends when its input closes.
#include "app/application_setup.h"
#include "app/dlgAbout.h"
#include "app/frmIntegrate.h"
#include "app/frmMain.h"
#include "capture/desktop/frmSmartParser.h"
#include "config/desktop/frmCountry.h"
#include "config/desktop/frmPreferences.h"
#include "config/program_paths.h"
#include "contactmgr/desktop/desktop_adapters.h"
#include "download/desktop/frmDownload.h"
#include "download/desktop/progress_dialog.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"
#include "services/desktop/frmEdit.h"
#include "services/desktop/frmNew.h"
#include "tests/gui/layout/new_service_origin.h"
#include "tests/integration/window/probe_report.h"
#include "tests/support/fake_contact_manager.h"
#include "tests/support/memory_settings_store.h"

#include <cstdio>
#include <functional>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// The window to report: the one given, or the message box the road opened.
QWidget* shownWindow(QWidget* given)
{
    if (given)
        return given;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible())
            return top;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDesktopAdapters();
    prepareApplication();
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: window_probe WINDOW [--captions]\n");
        return 2;
    }
    const QString which = arguments[1];
    const bool captions = arguments.contains(QStringLiteral("--captions"));

    MemorySettingsStore settings;
    FakeContactManager host;
    host.addStandardFields();
    host.addContact(QStringLiteral("c1"), {{26, QStringLiteral("Ann Smith")},
                                           {25, QStringLiteral("Smith & Co")},
                                           {27, QStringLiteral("12 Main Street")},
                                           {30, QStringLiteral("Springfield")}});
    host.state().userId = QStringLiteral("c1");
    std::unique_ptr<ActDatabase> database = host.createDatabase();
    ActFields& fields = database->Contact().Fields();
    const ProgramPaths paths{joinPath(programFolder(), QStringLiteral("Settings.ini")),
                             joinPath(programFolder(), QStringLiteral("Presets"))};

    NewServiceOrigin origin;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<ProgressDialog> progress;
    QWidget* given = nullptr;
    if (which == QLatin1String("main")) {
        auto* main = new frmMain;
        window.reset(main);
        main->Form_Load();
        given = main;
    } else if (which == QLatin1String("preferences")) {
        window = std::make_unique<frmPreferences>([] {});
    } else if (which == QLatin1String("new")) {
        window = std::make_unique<frmNew>(fields, paths);
    } else if (which == QLatin1String("edit")) {
        window = std::make_unique<frmEdit>(fields, paths, QStringLiteral("Long"));
    } else if (which == QLatin1String("country")) {
        window = std::make_unique<frmCountry>(origin);
    } else if (which == QLatin1String("download")) {
        window = std::make_unique<frmDownload>(paths.presetsDir);
    } else if (which == QLatin1String("integrate")) {
        window = std::make_unique<frmIntegrate>([] {});
    } else if (which == QLatin1String("about")) {
        window = std::make_unique<dlgAbout>();
    } else if (which == QLatin1String("collector")) {
        auto* collector = new frmSmartParser;
        collector->setAttribute(Qt::WA_DeleteOnClose, false);
        window.reset(collector);
        collector->Form_Load(QStringLiteral("Acme Widgets Ltd\r\n12 Harbour Road\r\nPortsmouth"),
                             QRect(700, 200, 354, 400));
        given = collector;
    } else if (which == QLatin1String("error")) {
        // The common message, as any trapped procedure shows it.
        QTimer::singleShot(0, [] {
            reportError(
                {QStringLiteral("frmMain"), ProcedureKind::Sub, QStringLiteral("cmdGO_Click")}, 5,
                QStringLiteral("Invalid procedure call or argument"), 12);
        });
    } else if (which == QLatin1String("restart")) {
        // A box ticked, then Close: the restart question.
        auto* integrate = new frmIntegrate([] {});
        window.reset(integrate);
        integrate->show();
        QTimer::singleShot(0, [integrate] {
            integrate->chkScreen[0]->setChecked(!integrate->chkScreen[0]->isChecked());
            integrate->cmdOK->click();
        });
    } else if (which == QLatin1String("progress")) {
        auto* download = new frmDownload(paths.presetsDir);
        window.reset(download);
        download->show();
        progress = std::make_unique<ProgressDialog>(download);
        progress->begin(QStringLiteral("Connecting to the server..."));
        progress->window()->show();
        given = progress->window();
    } else {
        std::fprintf(stderr, "window_probe: unknown window %s\n", qPrintable(which));
        return 2;
    }
    if (window && !given) {
        given = window.get();
        given->show();
    }
    if (which == QLatin1String("error") || which == QLatin1String("restart"))
        given = nullptr;

    // Tressaline's windows are laid out in twips, their frames kept to whole device pixels.
    return reportShownWindow([&] { return shownWindow(given); }, captions,
                             [](QWidget& shown) { return clippedCaptionsAndFrames(shown); });
}
