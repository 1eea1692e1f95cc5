// Every window on a desktop with a window manager (openbox on a private Xvfb): its title
// as the window manager reads it (_NET_WM_NAME), and its captions whole at the desktop's
// font DPI 96 and 144 (Xft.dpi, which Qt follows) and at QT_SCALE_FACTOR=2.
#include "tests/integration/capture/x11_peers.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QProcess>
#include <QProcessEnvironment>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

struct ProbedWindow {
    const char* name;
    const char* title;
    bool twipsLayout = true; // false: a message box, which Qt lays out for its text
};

const ProbedWindow Windows[] = {
    {"main", "Tressaline"},
    {"preferences", "Preferences"},
    {"new", "New Service"},
    {"edit", "Edit a service"},
    {"country", "Countries file"},
    {"download", "Download New Services"},
    {"integrate", "Integrate with ACT!"},
    {"about", "About Tressaline"},
    {"collector", "Smart Data Collector"},
    {"error", "Tressaline error", false},
    {"restart", "Larkspire!", false},
    {"progress", "Tressaline"},
};

// The title a window manager shows: the window's _NET_WM_NAME (UTF-8).
QString netWmName(const QByteArray& display, unsigned long window)
{
    Display* x = XOpenDisplay(display.constData());
    if (!x)
        return QStringLiteral("<no display>");
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QString name = QStringLiteral("<no _NET_WM_NAME>");
    if (XGetWindowProperty(x, Window(window), XInternAtom(x, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(x, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        name = QString::fromUtf8(reinterpret_cast<const char*>(data), int(count));
    if (data)
        XFree(data);
    XCloseDisplay(x);
    return name;
}

// A running probe, ended with its input when the test is done with it.
struct Probe {
    QProcess process;
    ~Probe() { stopPeer(process, true); }
};

class DesktopWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.started()) << desktop.error().toStdString();
        home.write(QStringLiteral("Presets/Long.isf"),
                   "[Settings]\r\nName=Long\r\nBase=0\r\nF7=26\r\nF8=25\r\nF9=30\r\n"
                   "L7=Website Address\r\nL8=Department\r\nF9=888\r\nPhFormat9=3,3,4\r\n"
                   "V0=name\r\nV5=zip\r\n");
        home.write(QStringLiteral("Settings.ini"), "[Buttons]\r\n1=Long\r\n");
    }

    // Starts the probe on `window` and waits until it shows it; empty on failure.
    // `scaleFactor` is the QT_SCALE_FACTOR it runs with, none when empty.
    std::unique_ptr<Probe> probe(const char* window, const QStringList& options = {},
                                 const QString& scaleFactor = {})
    {
        auto running = std::make_unique<Probe>();
        QProcess* process = &running->process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(desktop.display()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("TRESSALINE_HOME"), home.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("QT_FONT_DPI"));
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        if (!scaleFactor.isEmpty())
            environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scaleFactor);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(QStringLiteral(TRESSALINE_WINDOW_PROBE),
                       QStringList{QString::fromLatin1(window)} + options);
        process->waitForStarted(5000);
        return running;
    }

    // The probe's "WINDOW <id>" line; 0 when none came.
    static unsigned long shownWindow(QProcess& process)
    {
        const QByteArray line = readLine(process, 20000);
        if (!line.startsWith("WINDOW "))
            return 0;
        return line.mid(7).toULong();
    }

    // Sets the desktop's font DPI as a desktop's settings do (the resource database).
    void setFontDpi(int dpi)
    {
        QProcess xrdb;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(desktop.display()));
        xrdb.setProcessEnvironment(environment);
        xrdb.start(QStringLiteral(TRESSALINE_XRDB),
                   {QStringLiteral("-nocpp"), QStringLiteral("-merge")});
        ASSERT_TRUE(xrdb.waitForStarted(5000)) << "cannot start xrdb";
        xrdb.write(QByteArray("Xft.dpi: ") + QByteArray::number(dpi) + '\n');
        xrdb.closeWriteChannel();
        ASSERT_TRUE(xrdb.waitForFinished(5000));
        ASSERT_EQ(xrdb.exitCode(), 0) << xrdb.readAllStandardError().toStdString();
    }

    void expectCaptionsWhole(int dpi, double ratio, const QString& scaleFactor = {})
    {
        setFontDpi(dpi);
        for (const ProbedWindow& window : Windows) {
            if (!window.twipsLayout)
                continue;
            SCOPED_TRACE(std::string(window.name) + " at " + std::to_string(dpi));
            std::unique_ptr<Probe> running =
                probe(window.name, {QStringLiteral("--captions")}, scaleFactor);
            QProcess& process = running->process;
            ASSERT_NE(shownWindow(process), 0UL) << "the probe showed no window";
            const QByteArray ratioLine = readLine(process, 10000);
            EXPECT_EQ(ratioLine, "RATIO " + QByteArray::number(ratio));
            QStringList clipped;
            for (QByteArray line = readLine(process, 10000); line != "DONE";
                 line = readLine(process, 10000)) {
                ASSERT_FALSE(line.isEmpty()) << "the probe ended before DONE";
                clipped << QString::fromUtf8(line);
            }
            EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
        }
    }

    XvfbPeer desktop;
    TempFolder home;
    TempFolder runtime;
};

TEST_F(DesktopWindows, TitlesAreTheProgramsOwnTexts)
{
    for (const ProbedWindow& window : Windows) {
        SCOPED_TRACE(window.name);
        std::unique_ptr<Probe> running = probe(window.name);
        const unsigned long id = shownWindow(running->process);
        ASSERT_NE(id, 0UL) << "the probe showed no window";
        EXPECT_EQ(netWmName(desktop.display(), id), QString::fromUtf8(window.title));
    }
}

TEST_F(DesktopWindows, CaptionsShowWholeAtFontDpi96)
{
    expectCaptionsWhole(96, 1);
}

TEST_F(DesktopWindows, CaptionsShowWholeAtFontDpi144)
{
    expectCaptionsWhole(144, 1.5);
}

TEST_F(DesktopWindows, CaptionsShowWholeAtScaleFactor2)
{
    expectCaptionsWhole(96, 2, QStringLiteral("2"));
}

} // namespace
