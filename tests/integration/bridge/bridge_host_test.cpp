// The page bridge host as the browser runs it: the test plays the extension on the host's
// pipes and Tressaline on a private session bus, and checks what each side is handed.
#include "bridge/native_framing.h"
#include "bridge/page_bridge_bus.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// The cases that expect a no-answer error wait for the host's own timeout, so that timeout has to
// end well inside this one.
constexpr int Patience = 30000; // a no-hang guard, not a measure

const QString ChromiumOrigin = QString::fromLatin1(PageBridgeChromiumOrigin);

// With a test process of pid 4321 the name is the prefix followed by b4321. Hosts started by one
// test process would all claim that same name, so one has to be gone before the next starts.
QString serviceName()
{
    // The host's parent is this test, as a browser is the parent of its host.
    return QLatin1String(PageBridgeServicePrefix) + "b" +
           QString::number(QCoreApplication::applicationPid());
}

// Asks the bus daemon and blocks for its reply; a failed reply reads as false.
bool onBus(const QString& name)
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(name).value();
}

// The host with the test on its pipes where the extension would be.
class ScriptedExtension {
public:
    explicit ScriptedExtension(const QStringList& arguments = {ChromiumOrigin})
    {
        // Standard output carries framed messages, so log text from standard error mixed into it
        // would be read as part of a frame.
        m_host.setProcessChannelMode(QProcess::SeparateChannels);
        m_host.start(QStringLiteral(TRESSALINE_PAGE_BRIDGE), arguments);
        // A constructor cannot use ASSERT_TRUE, so the result is kept for the test to check
        // through started().
        m_started = m_host.waitForStarted(Patience);
    }
    // Ends the host as a closing browser does, by end of input, and kills it if that does not work
    // within Patience. The last wait collects a killed process, so that its bus name is free for
    // the next test; it returns at once if the host has already ended.
    ~ScriptedExtension()
    {
        m_host.closeWriteChannel();
        if (!m_host.waitForFinished(Patience))
            m_host.kill();
        m_host.waitForFinished(Patience);
    }
    ScriptedExtension(const ScriptedExtension&) = delete;
    ScriptedExtension& operator=(const ScriptedExtension&) = delete;

    bool started() const { return m_started; }
    QProcess& process() { return m_host; }
    // Frames the bytes as they are, so a test can also send broken JSON. QProcess buffers the
    // write and passes it on while events are processed, as in the qWaitFor that follows a send in
    // these tests.
    void send(const QByteArray& json) { m_host.write(nativeFrame(json)); }
    void send(const QJsonObject& object)
    {
        send(QJsonDocument(object).toJson(QJsonDocument::Compact));
    }
    // Says hello and waits until the host is on the bus.
    bool hello(const char* browser = "chromium")
    {
        send(QJsonObject{{"hello", 1}, {"browser", browser}});
        return QTest::qWaitFor([] { return onBus(serviceName()); }, Patience);
    }
    // The host's next question; empty when none came.
    QJsonObject question()
    {
        QList<NativeMessage> messages;
        const bool came = QTest::qWaitFor(
            [&] {
                // A read can end in the middle of a frame, which is why the reader is a member and
                // outlives this call.
                messages += m_reader.feed(m_host.readAllStandardOutput());
                return !messages.isEmpty();
            },
            Patience);
        // Further messages from the same read are dropped, so a test takes one question before it
        // asks for the next. The empty object of a timeout has no id, which callers read as -1 and
        // reject.
        return !came ? QJsonObject() : QJsonDocument::fromJson(messages.first().json).object();
    }

private:
    QProcess m_host;
    NativeFrameReader m_reader;
    bool m_started = false;
};

// The host has to own its name before this is called, because QDBusInterface introspects the
// remote object when it is built. The object cannot be copied; the return builds it directly in
// the caller.
QDBusInterface bridge()
{
    return QDBusInterface(serviceName(), QLatin1String(PageBridgePath),
                          QLatin1String(PageBridgeInterface));
}

// Calls `method` on the bridge without waiting for its reply.
QDBusPendingCall ask(const char* method)
{
    // A blocking call would hang here, since the test itself must read the question and answer it
    // before the host can reply. The pending call outlives the temporary interface.
    return bridge().asyncCall(QLatin1String(method));
}

// An error reply counts as finished too, so callers check isError() or isValid() afterwards.
bool waitFor(QDBusPendingCall& call)
{
    return QTest::qWaitFor([&] { return call.isFinished(); }, Patience);
}

// The id ties the answer to its question on the pipe; the caller on the bus gets the other fields
// without it.
QJsonObject selectionAnswer(qint64 id, const QString& selection)
{
    return {{"id", id},
            {"url", "http://127.0.0.1/"},
            {"title", "Lookup"},
            {"windowFocused", true},
            {"selection", selection}};
}

TEST(BridgeHost, RefusesToRunForAnyoneButOurExtension)
{
    // No argument at all, a foreign origin as Chromium passes it, and a manifest path with a
    // foreign extension id as Firefox passes them.
    for (const QStringList& arguments :
         {QStringList{}, QStringList{"chrome-extension://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa/"},
          QStringList{"/tmp/manifest.json", "other@example.org"}}) {
        ScriptedExtension host(arguments);
        ASSERT_TRUE(host.started());
        // The input pipe is still open and no hello was sent, so it is the arguments that make the
        // host end.
        ASSERT_TRUE(host.process().waitForFinished(Patience));
        EXPECT_EQ(host.process().exitCode(), 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(host.process().readAllStandardOutput().isEmpty());
        EXPECT_FALSE(onBus(serviceName()));
    }
}

TEST(BridgeHost, OwnsItsNameAfterHelloAndLeavesWhenTheBrowserCloses)
{
    // Firefox starts a host with the manifest's path and the extension's id, where Chromium passes
    // the origin.
    ScriptedExtension host(
        {"/home/u/.mozilla/native-messaging-hosts/org.tressaline.page_bridge.json",
         "page-bridge@tressaline.org"});
    ASSERT_TRUE(host.started());
    EXPECT_FALSE(onBus(serviceName()));
    ASSERT_TRUE(host.hello("firefox"));
    QDBusInterface properties = bridge();
    EXPECT_EQ(properties.property("Browser").toString(), QString("firefox"));
    EXPECT_EQ(properties.property("BrowserPid").toUInt(), uint(QCoreApplication::applicationPid()));

    // End of input is how the host learns that the browser has gone; it has to leave by itself,
    // with code 0 and without a signal.
    host.process().closeWriteChannel();
    ASSERT_TRUE(host.process().waitForFinished(Patience));
    EXPECT_EQ(host.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.process().exitCode(), 0);
    EXPECT_FALSE(onBus(serviceName()));
}

TEST(BridgeHost, CarriesQuestionsAndAnswers)
{
    ScriptedExtension host;
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.hello());

    QDBusPendingCall selection = ask("Selection");
    const QJsonObject question = host.question();
    EXPECT_EQ(question.value("ask").toString(), QString("selection"));
    // Zero is a valid id, so a missing one is read as -1 to tell the two apart.
    const qint64 id = question.value("id").toInteger(-1);
    ASSERT_GE(id, 0);
    host.send(selectionAnswer(id, "Acme Widgets Ltd\n12 Harbour Road"));
    ASSERT_TRUE(waitFor(selection));
    QDBusPendingReply<QString> selected = selection;
    ASSERT_TRUE(selected.isValid()) << selected.error().message().toStdString();
    // Compared as parsed objects, so key order does not matter, while an extra field such as the
    // id would fail.
    EXPECT_EQ(QJsonDocument::fromJson(selected.value().toUtf8()).object(),
              (QJsonObject{{"url", "http://127.0.0.1/"},
                           {"title", "Lookup"},
                           {"windowFocused", true},
                           {"selection", "Acme Widgets Ltd\n12 Harbour Road"}}));

    // Two questions open at once, answered out of order.
    QDBusPendingCall first = ask("Page");
    const QJsonObject firstQuestion = host.question();
    // The first call is still unanswered here, so the host has to hold both.
    QDBusPendingCall second = ask("Selection");
    const QJsonObject secondQuestion = host.question();
    EXPECT_EQ(firstQuestion.value("ask").toString(), QString("page"));
    EXPECT_NE(firstQuestion.value("id"), secondQuestion.value("id"));
    // The later question is answered first: a host that matched answers by arrival would hand
    // "second" to the Page call.
    host.send(selectionAnswer(secondQuestion.value("id").toInteger(), "second"));
    host.send(QJsonObject{{"id", firstQuestion.value("id")},
                          {"url", "http://127.0.0.1/none"},
                          {"title", "None"},
                          {"windowFocused", false},
                          {"entities", QJsonArray{}}});
    ASSERT_TRUE(waitFor(first) && waitFor(second));
    EXPECT_EQ(QJsonDocument::fromJson(QDBusPendingReply<QString>(first).value().toUtf8())
                  .object()
                  .value("entities"),
              QJsonArray{});
    EXPECT_EQ(QJsonDocument::fromJson(QDBusPendingReply<QString>(second).value().toUtf8())
                  .object()
                  .value("selection"),
              QString("second"));
}

// Each answer that must not reach Tressaline, and the error Tressaline gets instead.
TEST(BridgeHost, ReplacesBadOrMissingAnswersWithErrors)
{
    // One host serves all the cases in turn, so a case that broke it would show in the next one.
    ScriptedExtension host;
    ASSERT_TRUE(host.started());
    ASSERT_TRUE(host.hello());

    using Answer = std::function<void(ScriptedExtension&, qint64 id)>;
    const struct {
        const char* what;
        Answer answer;
        const char* error;
        // Null where the wording is left open and the error's name alone is checked.
        const char* message;
    } cases[] = {
        {"the extension's failure",
         [](ScriptedExtension& h, qint64 id) {
             h.send(QJsonObject{{"id", id}, {"error", "no browser tab"}});
         },
         PageBridgeErrorFailed, "no browser tab"},
        {"a control character",
         [](ScriptedExtension& h, qint64 id) { h.send(selectionAnswer(id, "a\x1b[2Jb")); },
         PageBridgeErrorRefused, nullptr},
        {"a message over 1 MiB",
         [](ScriptedExtension& h, qint64 id) {
             QJsonObject answer = selectionAnswer(id, "x");
             // The padding alone has as many characters as the limit has bytes, so the other
             // fields push the message over it.
             answer["padding"] = QString(int(MaxMessageBytes), QLatin1Char('p'));
             h.send(answer);
         },
         PageBridgeErrorRefused, nullptr},
        {"malformed JSON",
         [](ScriptedExtension& h, qint64 id) {
             // The object stops after a key: for id 7 the host gets {"id":7,"selection": and
             // nothing more. The frame itself is whole, so the stream stays in step for the next
             // case.
             h.send(QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"selection":)");
         },
         PageBridgeErrorRefused, nullptr},
        {"no answer", [](ScriptedExtension&, qint64) {}, PageBridgeErrorNoAnswer, nullptr},
        {"an answer to another question",
         [](ScriptedExtension& h, qint64 id) { h.send(selectionAnswer(id + 1000, "other")); },
         PageBridgeErrorNoAnswer, nullptr},
    };
    for (const auto& c : cases) {
        QDBusPendingCall call = ask("Selection");
        const qint64 id = host.question().value("id").toInteger(-1);
        ASSERT_GE(id, 0) << c.what;
        c.answer(host, id);
        ASSERT_TRUE(waitFor(call)) << c.what;
        ASSERT_TRUE(call.isError()) << c.what;
        EXPECT_EQ(call.error().name(), QLatin1String(c.error)) << c.what;
        if (c.message) {
            EXPECT_EQ(call.error().message(), QLatin1String(c.message)) << c.what;
        }
    }

    // The host still answers after all of them, and a late answer to a question that
    // timed out is dropped.
    QDBusPendingCall late = ask("Selection");
    const qint64 lateId = host.question().value("id").toInteger(-1);
    // Nothing is sent before this wait, so the call ends through the host's timeout and its id is
    // no longer open.
    ASSERT_TRUE(waitFor(late));
    ASSERT_TRUE(late.isError());
    host.send(selectionAnswer(lateId, "too late"));
    // Asked after the late answer went out: if the host took that answer for the open question,
    // this call would return "too late".
    QDBusPendingCall next = ask("Selection");
    const qint64 nextId = host.question().value("id").toInteger(-1);
    host.send(selectionAnswer(nextId, "on time"));
    ASSERT_TRUE(waitFor(next));
    EXPECT_EQ(QJsonDocument::fromJson(QDBusPendingReply<QString>(next).value().toUtf8())
                  .object()
                  .value("selection"),
              QString("on time"));
}

} // namespace
