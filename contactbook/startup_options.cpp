#include "contactbook/startup_options.h"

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
    const QCommandLineOption import(
        QStringLiteral("import"),
        QStringLiteral(
            "Add the cards of the vCard <file> to DATABASE (made when missing) and exit."),
        QStringLiteral("file"));
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QStringLiteral("Write every contact of <database> to the vCard file FILE and exit."),
        QStringLiteral("database"));
    const QCommandLineOption version(QStringLiteral("vcard-version"),
                                     QStringLiteral("The vCard version --export writes: 3.0 "
                                                    "(default) or 4.0."),
                                     QStringLiteral("version"), QStringLiteral("3.0"));
    const QCommandLineOption sync(
        QStringLiteral("sync"),
        QStringLiteral("Sync <database> with its CardDAV address book and exit."),
        QStringLiteral("database"));
    const QCommandLineOption link(
        QStringLiteral("link-carddav"),
        QStringLiteral("Link the database to the CardDAV server <url> (password on standard "
                       "input) and exit."),
        QStringLiteral("url"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("The user name on the CardDAV server."),
                                  QStringLiteral("name"));
    const QCommandLineOption plainHttp(
        QStringLiteral("allow-http"),
        QStringLiteral("Allow plain http to a server other than 127.0.0.1."));
    const QCommandLineOption passwordFile(
        QStringLiteral("allow-password-file"),
        QStringLiteral("Where no secret store runs, keep the password in a file only you can "
                       "read."));
    const QCommandLineOption every(QStringLiteral("sync-every"),
                                   QStringLiteral("Sync every <minutes> while the window is "
                                                  "open (0: only on demand)."),
                                   QStringLiteral("minutes"), QStringLiteral("0"));
    parser.addOptions({demo, contacts, import, exportTo, version, sync, link, user, plainHttp,
                       passwordFile, every});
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
    options.syncDatabase = parser.value(sync);
    options.linkServer = parser.value(link);
    options.linkUser = parser.value(user);
    options.linkPlainHttp = parser.isSet(plainHttp);
    options.linkPasswordFile = parser.isSet(passwordFile);
    options.linkInterval = parser.value(every).toInt(&ok);
    if (!ok || options.linkInterval < 0 || options.linkInterval > 10080)
        options.error = QStringLiteral("--sync-every takes a number of minutes from 0 to 10080.");
    if (!options.linkServer.isEmpty() && options.linkUser.isEmpty())
        options.error = QStringLiteral("--link-carddav needs --user.");
    const QStringList positional = parser.positionalArguments();
    options.vcard4 = parser.value(version) == QStringLiteral("4.0");
    if (!options.vcard4 && parser.value(version) != QStringLiteral("3.0"))
        options.error = QStringLiteral("--vcard-version takes 3.0 or 4.0.");
    if (parser.isSet(import) || parser.isSet(exportTo)) {
        if (parser.isSet(import) && parser.isSet(exportTo))
            options.error = QStringLiteral("--import and --export go one at a time.");
        else if (positional.size() != 1)
            options.error = parser.isSet(import)
                                ? QStringLiteral("Usage: contactbook --import FILE.vcf DATABASE")
                                : QStringLiteral("Usage: contactbook --export DATABASE FILE.vcf");
        else if (parser.isSet(import)) {
            options.importFile = parser.value(import);
            options.database = positional.first();
        } else {
            options.exportDatabase = parser.value(exportTo);
            options.transferFile = positional.first();
        }
        if (!options.importFile.isEmpty())
            options.transferFile = options.importFile;
        return options;
    }
    if (positional.size() > 1)
        options.error = QStringLiteral("contactbook opens one database at a time.");
    else if (!positional.isEmpty())
        options.database = positional.first();
    if (!options.linkServer.isEmpty() && options.database.isEmpty())
        options.error = QStringLiteral("--link-carddav needs the database to link.");
    return options;
}
