#include "platform/desktop/desktop_opener.h"

#include "platform/file_association.h"

#include <QDesktopServices>
#include <QProcess>

bool DesktopOpener::open(const QUrl& url)
{
    // A local document goes to the default application of its file type, found the
    // way the contact manager's folder is found; the generic opener would judge a
    // database by its content instead of its name. The program gets the path as
    // its one argument, never a command line.
    if (url.isLocalFile()) {
        const QString program = defaultApplicationFor(url.toLocalFile());
        if (!program.isEmpty())
            return QProcess::startDetached(program, {url.toLocalFile()});
    }
    return QDesktopServices::openUrl(url);
}
