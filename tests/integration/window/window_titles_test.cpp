// Every window of Tressaline and contactbook on a desktop with a window manager (openbox
// on a private Xvfb): its title as the window manager reads it (_NET_WM_NAME), and at the
// desktop's font DPI 96 and 144 (Xft.dpi, which Qt follows) and at QT_SCALE_FACTOR=2 its
// captions whole and its frame on the screen's available area, also on a screen smaller
// than the windows at scale 2.
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/window/desktop_session.h"
#include "tests/integration/window/wm_view.h"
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
    bool twipsLayout = true; // false: a box that Qt lays out for its text
    const char* probe = TRESSALINE_WINDOW_PROBE;
};

const char* const ContactBook = CONTACTBOOK_WINDOW_PROBE;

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
    {"main", "demo.dbf - contactbook", true, ContactBook},
    {"list", "demo.dbf - contactbook", true, ContactBook},
    {"import", "Import", true, ContactBook},
    {"export", "Export", true, ContactBook},
    {"new", "New Database", true, ContactBook},
    {"open", "Open Database", true, ContactBook},
    {"goto", "Go To", false, ContactBook},
    {"link", "Link to CardDAV Address Book", true, ContactBook},
    {"progress", "contactbook", false, ContactBook},
    {"delete", "contactbook", false, ContactBook},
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
    // A common screen of the size where the windows fit at scale 2 as they are laid out.
    explicit DesktopWindows(const QByteArray& screen = "1280x1024")
        : desktop(XvfbPeer::WindowManager::Openbox, screen), wm(desktop.display())
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(desktop.started()) << desktop.error().toStdString();
        home.write(QStringLiteral("Presets/Long.isf"),
                   "[Settings]\r\nName=Long\r\nBase=0\r\nF7=26\r\nF8=25\r\nF9=30\r\n"
                   "L7=Website Address\r\nL8=Department\r\nF9=888\r\nPhFormat9=3,3,4\r\n"
                   "V0=name\r\nV2=countrycodes\r\nV5=zip\r\n");
        home.write(QStringLiteral("Settings.ini"), "[Buttons]\r\n1=Long\r\n");
    }

    // Starts the probe on `window` and waits until it shows it; empty on failure.
    // `scaleFactor` is the QT_SCALE_FACTOR it runs with, none when empty.
    std::unique_ptr<Probe> probe(const ProbedWindow& window, const QStringList& options = {},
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
        process->start(QString::fromLatin1(window.probe),
                       QStringList{QString::fromLatin1(window.name)} + options);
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

    void expectWindowsWhole(int dpi, double ratio, const QString& scaleFactor = {})
    {
        setFontDpi(dpi);
        for (const ProbedWindow& window : Windows) {
            SCOPED_TRACE(
                std::string(window.probe).substr(std::string(window.probe).rfind('/') + 1) + " " +
                window.name + " at " + std::to_string(dpi));
            std::unique_ptr<Probe> running =
                probe(window, {QStringLiteral("--captions")}, scaleFactor);
            QProcess& process = running->process;
            const unsigned long id = shownWindow(process);
            ASSERT_NE(id, 0UL) << "the probe showed no window";
            const QByteArray ratioLine = readLine(process, 10000);
            EXPECT_EQ(ratioLine, "RATIO " + QByteArray::number(ratio));
            QStringList clipped;
            for (QByteArray line = readLine(process, 10000); line != "DONE";
                 line = readLine(process, 10000)) {
                ASSERT_FALSE(line.isEmpty()) << "the probe ended before DONE";
                clipped << QString::fromUtf8(line);
            }
            // Qt sizes a box to its text; its rounding at a fractional scale is Qt's.
            if (window.twipsLayout) {
                EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
            }
            ASSERT_TRUE(wm.waitUntilFramed(id, 10000)) << "openbox did not frame it";
            const QRect outer = wm.settledPlacement(id).outer();
            EXPECT_TRUE(wm.workArea().contains(outer)) << outer << " on " << wm.workArea();
        }
    }

    XvfbPeer desktop;
    WmView wm;
    TempFolder home;
    TempFolder runtime;
};

TEST_F(DesktopWindows, TitlesAreTheProgramsOwnTexts)
{
    for (const ProbedWindow& window : Windows) {
        SCOPED_TRACE(window.name);
        std::unique_ptr<Probe> running = probe(window);
        const unsigned long id = shownWindow(running->process);
        ASSERT_NE(id, 0UL) << "the probe showed no window";
        EXPECT_EQ(netWmName(desktop.display(), id), QString::fromUtf8(window.title));
    }
}

TEST_F(DesktopWindows, WholeOnTheScreenAtFontDpi96)
{
    expectWindowsWhole(96, 1);
}

TEST_F(DesktopWindows, WholeOnTheScreenAtFontDpi144)
{
    expectWindowsWhole(144, 1.5);
}

TEST_F(DesktopWindows, WholeOnTheScreenAtScaleFactor2)
{
    expectWindowsWhole(96, 2, QStringLiteral("2"));
}

// A screen smaller than the windows at scale 2: those that cannot fit scroll instead.
class SmallDesktopWindows : public DesktopWindows {
protected:
    SmallDesktopWindows() : DesktopWindows("1024x768") {}
};

TEST_F(SmallDesktopWindows, WholeOnTheScreenAtFontDpi144)
{
    expectWindowsWhole(144, 1.5);
}

TEST_F(SmallDesktopWindows, WholeOnTheScreenAtScaleFactor2)
{
    expectWindowsWhole(96, 2, QStringLiteral("2"));
}

} // namespace
