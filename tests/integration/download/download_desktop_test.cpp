// The download dialog's messages on a desktop: the dialog runs with the real message boxes
// on a private Xvfb with openbox (xcb), against pyftpdlib or a port nothing listens on.
// Each message box is the front-most window as the window manager stacks it, also once
// the progress window's delay has passed, and a real click on a button answers it.
#include "platform/desktop/x11_window_system.h"
#include "tests/integration/capture/x11_peers.h"
#include "tests/integration/download/ftp_peer.h"
#include "tests/integration/e2e/x11_user.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// Longer than the progress window waits before it shows.
constexpr int PastProgressDelayMs = 1200;

class DownloadOnADesktop : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(xvfb.started()) << qPrintable(xvfb.error()); }
    void TearDown() override { stopPeer(dialog, false); }

    // Starts the dialog on the display; `action` is "list" or "install".
    void start(const QString& address, const char* action)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(xvfb.display()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        dialog.setProcessEnvironment(environment);
        dialog.start(QStringLiteral(TRESSALINE_TEST_DIALOG_WINDOW),
                     {address, presets.path(), QString::fromLatin1(action)});
        ASSERT_TRUE(dialog.waitForStarted(10000)) << qPrintable(dialog.errorString());
    }

    // The dialog's next report; empty when none came in time.
    QJsonObject nextEvent(int timeoutMs = 20000)
    {
        const QByteArray line = readLine(dialog, timeoutMs);
        if (line.isEmpty())
            ADD_FAILURE() << "no report from the dialog; its errors: "
                          << dialog.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(line).object();
    }

    // The front-most windows' titles, for a failure message.
    std::string stacking(X11WindowSystem& windows)
    {
        QStringList titles;
        for (WindowHandle window : windows.topLevelWindows())
            titles.append(QStringLiteral("%1 \"%2\"").arg(window).arg(windows.windowTitle(window)));
        return titles.join(QStringLiteral(", ")).toStdString();
    }

    // Waits past the progress window's delay, checks that `box` is still the front-most
    // window and clicks its button `label`; the box must return `answer`.
    void answerByClick(const QJsonObject& box, const QString& label, const QString& answer)
    {
        const WindowHandle boxWindow = box.value(QStringLiteral("box")).toString().toULongLong();
        ASSERT_NE(boxWindow, 0u);
        QPoint centre;
        for (const QJsonValue& button : box.value(QStringLiteral("buttons")).toArray())
            if (button[QStringLiteral("text")].toString().remove(u'&') == label)
                centre = QPoint(button[QStringLiteral("x")].toInt(),
                                button[QStringLiteral("y")].toInt());
        ASSERT_FALSE(centre.isNull()) << "no button " << label.toStdString();

        QThread::msleep(PastProgressDelayMs);
        X11WindowSystem windows(xvfb.display());
        const QList<WindowHandle> frontToBack = windows.topLevelWindows();
        ASSERT_FALSE(frontToBack.isEmpty());
        EXPECT_EQ(frontToBack.first(), boxWindow) << stacking(windows);

        X11User user(xvfb.display());
        ASSERT_TRUE(user.connected());
        user.click(user.geometry(boxWindow).topLeft() + centre);
        EXPECT_EQ(nextEvent().value(QStringLiteral("answer")).toString(), answer)
            << "the click did not answer the box";
    }

    static QString defaultButton(const QJsonObject& box)
    {
        for (const QJsonValue& button : box.value(QStringLiteral("buttons")).toArray())
            if (button[QStringLiteral("default")].toBool())
                return button[QStringLiteral("text")].toString().remove(u'&');
        return {};
    }

    XvfbPeer xvfb;
    TempFolder presets;
    TempFolder server;
    QProcess dialog;
};

TEST_F(DownloadOnADesktop, TheSuccessMessageIsOnTopAndItsOkAnswersIt)
{
    server.write(QStringLiteral("Zillow.isf"), "[Settings]\nName=Zillow\n");
    FtpPeer peer(fixtureServerScript(), {server.path()});
    ASSERT_TRUE(peer.started()) << qPrintable(peer.error());
    start(peer.address(), "install");

    const QJsonObject box = nextEvent();
    ASSERT_EQ(box.value(QStringLiteral("text")).toString(),
              QStringLiteral("Zillow was installed succesfully."));
    answerByClick(box, QStringLiteral("OK"), QStringLiteral("Ok"));
    EXPECT_TRUE(nextEvent().value(QStringLiteral("done")).toBool());
    EXPECT_TRUE(QFileInfo::exists(presets.file(QStringLiteral("Zillow.isf"))));
}

TEST_F(DownloadOnADesktop, TheConnectionQuestionIsOnTopDefaultsToNoAndAClickAnswersIt)
{
    const quint16 port = closedLocalPort();
    ASSERT_NE(port, 0);
    start(QStringLiteral("127.0.0.1:%1").arg(port), "list");

    const QJsonObject box = nextEvent();
    ASSERT_EQ(box.value(QStringLiteral("text")).toString(),
              QStringLiteral("InternetConnect Err: 12029\r\nClose Connection and Session?"));
    EXPECT_EQ(defaultButton(box), QStringLiteral("No"));
    answerByClick(box, QStringLiteral("Yes"), QStringLiteral("Yes"));
    EXPECT_TRUE(nextEvent().value(QStringLiteral("done")).toBool());
}

} // namespace
