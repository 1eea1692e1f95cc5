#pragma once
// Orca, the real screen reader, on a private desktop: speech off, what it would say read
// from its debug log, keys pressed as a keyboard user presses them while it listens.

#include "tests/integration/accessibility/bus_display.h"
#include "tests/integration/e2e/e2e_peers.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Qt programs serve the accessibility bus whether or not the desktop asks for it.
struct AccessibilityOn {
    AccessibilityOn() { qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"); }
    ~AccessibilityOn() { qunsetenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"); }
};

class OrcaPeer {
public:
    explicit OrcaPeer(const PrivateDesktop& desktop);

    // True once it listens to the keyboard.
    bool waitUntilListening();
    // True once it listens to the keyboard and has spoken the active window `title`.
    bool waitUntilReading(const QString& title);
    QString error();

    // Everything it said so far, one utterance a line.
    QStringList spoken();
    // What it said from utterance `from` on.
    QStringList spokenSince(qsizetype from) { return spoken().mid(from); }

    // Its debug log from character `from` on, and how long it is now.
    QString logSince(qsizetype from) const { return log().mid(from); }
    qsizetype logSize() const { return log().size(); }

    // Presses `keys` as a user does, each once Orca is done with the one before; the
    // key presser's report ("KEY ...", "SILENT ...", "ERROR ...").
    QString press(const PrivateDesktop& desktop, const QStringList& keys);

private:
    QString log() const;

    QString m_log;
    QString m_settings;
    DesktopProgram m_orca;
};
