#include "app/command_line.h"

#include "platform/app_info.h"

#include <QCommandLineParser>

QString commandLineAnswer(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options take one dash ("-platform xcb"); read so they are not split into
    // letters that could spell "-h".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Tressaline looks up the current contactbook contact on web services and "
                       "writes the answers back into it. It takes Qt's options too."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("platform"),
                      QStringLiteral("The Qt platform to run on (xcb, wayland, offscreen); chosen "
                                     "from the desktop session when not given."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("integrate"),
                      QStringLiteral("Place the command that starts Tressaline on contactbook's "
                                     "Contacts toolbar and Tools menu, as the integration dialog "
                                     "does, print \"placed\" or \"in place\" and exit.")});
    // Qt's other options are unknown here and stay Qt's: only the answers are looked for.
    parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help")))
        return parser.helpText().replace(QStringLiteral("<executable_name>"),
                                         QStringLiteral("tressaline"));
    if (parser.isSet(QStringLiteral("version")))
        return QStringLiteral("tressaline ") + applicationVersion() + u'\n';
    return QString();
}
