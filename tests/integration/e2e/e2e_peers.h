#pragma once
// The peers of the end-to-end test besides Xvfb and contactbook: a private desktop
// (home, XDG folders, program folder) whose opener hands web addresses to a real
// browser (Chromium or Firefox ESR), the test's lookup site on 127.0.0.1, and the
// tressaline executable.

#include "tests/integration/capture/browser_peers.h"
#include "tests/support/script_server.h"
#include "tests/support/temp_folder.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// The folders of one private desktop session and the environment its programs get.
class PrivateDesktop {
public:
    explicit PrivateDesktop(const QByteArray& display);

    // The environment of a program of this desktop: the display, the private folders,
    // no desktop of the user's (the opener takes its generic road).
    QProcessEnvironment environment() const;
    QString programFolder() const { return m_folder.file(QStringLiteral("program")); }
    QString configFolder() const { return m_folder.file(QStringLiteral("config")); }
    const TempFolder& folder() const { return m_folder; }

private:
    TempFolder m_folder;
    TempFolder m_runtime; // a folder of its own: it must be private to the user
    QByteArray m_display;
};

// A real browser as the desktop's default web browser: a desktop entry made the default
// for http and https addresses. The opener starts it; the test ends it with its helpers.
class DesktopBrowser {
public:
    DesktopBrowser(const PrivateDesktop& desktop, Browser browser);
    ~DesktopBrowser();
    DesktopBrowser(const DesktopBrowser&) = delete;
    DesktopBrowser& operator=(const DesktopBrowser&) = delete;

    bool registered() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    // True once the opener has started it.
    bool started() const;
    // Where the page is laid out on the screen: the browser keeps clear of the main window.
    static constexpr int left = 400, top = 0, width = 860, height = 700;

private:
    QString m_pidFile;
    QString m_error;
};

// The lookup site: answers GET /lookup?city=..&state=.. and reports every request.
class LookupSite final : public ScriptServer {
public:
    LookupSite();
    // The path and query of the next request for `path`, empty when none came in time.
    QString nextRequest(const QString& path, int timeoutMs);
};

// A program of the private desktop, ended (terminated, then killed) with the test.
class DesktopProgram {
public:
    DesktopProgram(const PrivateDesktop& desktop, const QString& program,
                   const QStringList& arguments = {});
    ~DesktopProgram();
    DesktopProgram(const DesktopProgram&) = delete;
    DesktopProgram& operator=(const DesktopProgram&) = delete;

    bool started() const { return m_started; }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString error() const { return m_error; }
    // What it wrote so far, for a failure message.
    QString output();
    // Waits until it has ended by itself; false when it still runs after `timeoutMs`.
    bool waitForExit(int timeoutMs);

private:
    QProcess m_process;
    bool m_started = false;
    QString m_error;
    QString m_output;
};

QString tressalineExecutable();
QString layoutProbeExecutable();
