// Tressaline: the main window is the program.
#include "app/application_setup.h"
#include "app/command_line.h"
#include "app/frmMain.h"
#include "app/integration_command.h"
#include "contactmgr/desktop/desktop_adapters.h"
#include "platform/desktop_session.h"
#include "platform/program_folder.h"
#include "services/lookup_request.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QFile>
#include <vector>

namespace {

// `tressaline --integrate`: no window, no display needed.
int integrate(int argc, char** argv)
{
    QCoreApplication core(argc, argv);
    prepareProgramFolder();
    QString problem;
    switch (integrateIntoContactManager(problem)) {
    case IntegrationOutcome::AlreadyInPlace:
        std::printf("in place\n");
        return 0;
    case IntegrationOutcome::Placed:
        std::printf("placed\n");
        return 0;
    case IntegrationOutcome::Refused:
        break;
    }
    std::fprintf(stderr, "tressaline: the command cannot be integrated: %s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    installDesktopAdapters();
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (const QString answer = commandLineAnswer(given); !answer.isEmpty()) {
        std::printf("%s", qPrintable(answer));
        return 0;
    }
    if (argc == 2 && qstrcmp(argv[1], "--integrate") == 0)
        return integrate(argc, argv);
    // The platform is asked for on the command line, not in the environment, so that the
    // browser and the other programs we start make their own choice.
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformOption = QByteArrayLiteral("-platform");
    QByteArray platform = chosenQtPlatform(sessionEnvironment());
    const bool platformGiven = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return qstrcmp(a, "-platform") == 0 || qstrcmp(a, "--platform") == 0;
    });
    if (!platform.isEmpty() && !platformGiven)
        arguments.insert(arguments.begin() + 1, {platformOption.data(), platform.data()});
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    prepareApplication();
    prepareProgramFolder();
    // A form-post page the browser had no time to read before the last exit.
    QFile::remove(joinPath(programFolder(), PostPageName));
    frmMain window;
    window.Form_Load();
    if (window.startAborted())
        return 0;
    return app.exec();
}
