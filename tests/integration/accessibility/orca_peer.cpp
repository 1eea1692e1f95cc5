/*
 * Starts Orca with a debug log in the private desktop's folder and learns from that log alone what
 * it is doing and saying. The waits, spoken() and error() each read the whole file afresh through
 * log(). Key presses come from a separate program that is given the same log path.
 */
#include "tests/integration/accessibility/orca_peer.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

// The log path and settings file are declared before m_orca, so both are ready when Orca starts
// with them.
OrcaPeer::OrcaPeer(const PrivateDesktop& desktop)
    : m_log(desktop.folder().file(QStringLiteral("orca.log"))),
      // Orca's own place for a user's additions: its log is written line by line, so
      // that what it has done shows at once.
      m_settings(desktop.folder().write(QStringLiteral("orca-settings/orca-customizations.py"),
                                        "import orca.debug\n"
                                        "orca.debug.debugFile.reconfigure(line_buffering=True)\n")),
      m_orca(desktop, QStringLiteral("orca"),
             {QStringLiteral("--disable"), QStringLiteral("speech"), QStringLiteral("-u"),
              QFileInfo(m_settings).path(), QStringLiteral("--debug-file"), m_log})
{
}

bool OrcaPeer::waitUntilListening()
{
    const auto listening = [&] {
        return log().contains(QStringLiteral("registering keystroke listener"));
    };
    // A dead Orca also ends the wait, so its state is checked again afterwards.
    return QTest::qWaitFor([&] { return !m_orca.started() || !m_orca.running() || listening(); },
                           90000) &&
           m_orca.running() && listening();
}

bool OrcaPeer::waitUntilReading(const QString& title)
{
    // Each of the two waits has its own 90 seconds.
    return waitUntilListening() &&
           QTest::qWaitFor(
               [&] { return !m_orca.running() || spoken().join(u'\n').contains(title); }, 90000) &&
           m_orca.running();
}

QString OrcaPeer::error()
{
    return m_orca.error() + m_orca.output() + log().right(3000);
}

QStringList OrcaPeer::spoken()
{
    // The match must reach the end of the line, so an apostrophe inside does not cut it short:
    // 'Don't save' gives Don't save.
    static const QRegularExpression line(
        QStringLiteral("SPEECH OUTPUT: '(.*?)'\\s*(?:\\{[^{}]*\\})?\\s*$"));
    QStringList said;
    for (const QString& entry : log().split(u'\n'))
        if (const QRegularExpressionMatch match = line.match(entry); match.hasMatch())
            said << match.captured(1).trimmed();
    return said;
}

QString OrcaPeer::press(const PrivateDesktop& desktop, const QStringList& keys)
{
    DesktopProgram presser(desktop, QStringLiteral(TRESSALINE_TEST_PYTHON),
                           QStringList{QStringLiteral(TRESSALINE_TEST_ORCA_KEYS), m_log} + keys);
    if (!presser.started())
        return QStringLiteral("ERROR ") + presser.error();
    // The limit grows with the keys: five keys allow 110000 ms.
    if (!presser.waitForExit(int(keys.size()) * 20000 + 10000))
        return QStringLiteral("ERROR the key presser hangs: ") + presser.output();
    return presser.output();
}

QString OrcaPeer::log() const
{
    QFile file(m_log);
    // A log that cannot be opened yet reads as empty, so the waits simply try again.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
