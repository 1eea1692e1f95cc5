#pragma once
// One run of Debian's Chromium, headless, over a page: it loads the page, follows where
// the page's script leads and prints the DOM of the page it ends on.

#include <QByteArray>
#include <QString>

struct ChromiumRun {
    bool finished = false; // ended by itself before the timeout
    int exitCode = -1;
    QByteArray dom; // the final page's DOM as Chromium printed it
    QString error;  // why it did not start or did not finish
    QString output; // what Chromium wrote on its error output
};

// `profileFolder` holds the browser's profile and home, nothing of the user's is used.
ChromiumRun dumpDomAfterLoad(const QString& pagePath, const QString& profileFolder, int timeoutMs);
