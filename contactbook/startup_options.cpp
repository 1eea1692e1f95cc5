#include "startup_options.h"

#include <QCommandLineParser>

StartupOptions parseStartupOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("contactbook, a small contact manager"));
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("make-demo"),
                                  QStringLiteral("Write a demo database to <file> and exit."),
                                  QStringLiteral("file"));
    const QCommandLineOption contacts(QStringLiteral("contacts"),
                                      QStringLiteral("Number of demo contacts (default 200)."),
                                      QStringLiteral("n"), QStringLiteral("200"));
    parser.addOptions({demo, contacts});
    parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("The database to open (default: the last one)."),
                                 QStringLiteral("[database]"));
    StartupOptions options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        return options;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // No application object exists yet to name the program.
        options.help = parser.helpText().replace(QStringLiteral("<executable_name>"),
                                                 QStringLiteral("contactbook"));
        return options;
    }
    options.demoFile = parser.value(demo);
    bool ok = false;
    options.demoContacts = parser.value(contacts).toInt(&ok);
    if (!ok || options.demoContacts < 1 || options.demoContacts > 10'000'000)
        options.error = QStringLiteral("--contacts takes a number from 1 to 10000000.");
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        options.error = QStringLiteral("contactbook opens one database at a time.");
    else if (!positional.isEmpty())
        options.database = positional.first();
    return options;
}
