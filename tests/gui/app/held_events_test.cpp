// A contact event that the contact manager sends while a handler's message box or a
// dialog is up (their event loops deliver it) is read only once the handler has returned: the
// handler finishes on the contact objects and slots it started with, and the window
// then shows the contact that is current.
#include "tests/gui/app/main_window_fixture.h"

#include "services/phone_format.h"
#include "tests/support/fake_window_system.h"
#include "tests/support/phone_formats.h"
#include "tests/support/when_shown.h"

#include "download/desktop/frmDownload.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Answers like ScriptedPrompter. While a message (not a question) is up, the user moves
// to the second contact and the contact manager reports it, as it happens inside a
// real box's event loop.
class MovingPrompter final : public Prompter {
public:
    MovingPrompter(FakeContactManager& host, std::function<QString()> shownContact)
        : m_host(host), m_shownContact(std::move(shownContact))
    {
        setPrompter(this);
    }
    ~MovingPrompter() override { setPrompter(nullptr); }

    PromptAnswer ask(const Prompt& prompt) override
    {
        prompts.append(prompt);
        if (prompt.buttons == PromptButtons::Ok && m_host.state().current != 1) {
            m_host.state().current = 1;
            Q_EMIT m_host.events()->OnContactChange(QStringLiteral("c2"));
            Q_EMIT m_host.events()->OnContactPosChange(QStringLiteral("c2"));
        }
        shownDuringBoxes.append(m_shownContact());
        return answers.isEmpty() ? prompt.defaultButton : answers.takeFirst();
    }

    QList<Prompt> prompts;
    QList<PromptAnswer> answers;
    QStringList shownDuringBoxes;

private:
    FakeContactManager& m_host;
    std::function<QString()> m_shownContact;
};

class HeldEvents : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        writeService(QStringLiteral("Addr"), "URL=127.0.0.1/s\r\nF0=26\r\nF3=30\r\nF7=35\r\n");
        writeService(QStringLiteral("NoUrl"), "F0=26\r\nF3=30\r\n");
        assignButtons({QStringLiteral("Addr"), QStringLiteral("NoUrl")});
        windows.add(
            {QStringLiteral("Tressaline"), true, 0, 0, false, std::nullopt}); // the top, skipped
        windows.add({QStringLiteral("Lookup - Mozilla Firefox"), true, 0, 0, false,
                     QStringLiteral("217 555 0142")});
        actPath = writePhoneFormats(phoneFolder, "1\t(###) ###-####\r\n");
        // No blank after the country code: the phone mask cannot be found (error 5).
        host.state().contacts[0].values[35] = QStringLiteral("+12175550101");
    }
    // Runs `handler` after start-up; each box shown meanwhile moves to the second contact.
    void runWithMovingBoxes(const std::function<void(frmMain&)>& handler,
                            QList<PromptAnswer> answers = {})
    {
        frmMain& w = start();
        ASSERT_EQ(txtField(w, 0)->text(), QStringLiteral("Ann Smith"));
        MovingPrompter boxes(host, [&] { return txtField(w, 0)->text(); });
        boxes.answers = std::move(answers);
        handler(w);
        ASSERT_FALSE(boxes.prompts.isEmpty());
        for (const QString& shown : boxes.shownDuringBoxes)
            EXPECT_EQ(shown, QStringLiteral("Ann Smith")) << qPrintable(boxes.prompts[0].text);
        EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
        EXPECT_EQ(txtField(w, 3)->text(), QStringLiteral("Toronto"));
        lastPrompts = boxes.prompts;
    }

    FakeWindowSystem windows;
    TempFolder phoneFolder;
    QList<Prompt> lastPrompts;
};

TEST_F(HeldEvents, UpdateFinishesOnItsContactAndThenShowsTheCurrentOne)
{
    runWithMovingBoxes([](frmMain& w) { cmdUpdateACT(w)->click(); }, {PromptAnswer::Yes});
    // The question, then the phone mask's error; the update wrote on and committed.
    ASSERT_GE(lastPrompts.size(), 2);
    EXPECT_TRUE(lastPrompts[1].text.contains(QStringLiteral("Function GetPhoneFormat")));
    EXPECT_TRUE(host.state().calls.contains(QStringLiteral("Command 104")));
    EXPECT_EQ(host.state().contacts[0].values.value(30), QStringLiteral("Springfield"));
    // Nothing meant for the first contact went to the one the user moved to.
    EXPECT_TRUE(host.state().contacts[1].values.value(35).isEmpty());
    EXPECT_EQ(host.state().contacts[1].values.value(30), QStringLiteral("Toronto"));
}

TEST_F(HeldEvents, NewContactFinishesAndThenShowsTheCurrentContact)
{
    runWithMovingBoxes([](frmMain& w) { cmdNewContact(w)->click(); });
    EXPECT_TRUE(lastPrompts[0].text.contains(QStringLiteral("Function GetPhoneFormat")));
    EXPECT_FALSE(window->isCreatingNewContact());
    EXPECT_FALSE(host.state().windowLocked);
    EXPECT_EQ(host.state().contacts[1].values.value(26), QStringLiteral("Bob Jones"));
    EXPECT_TRUE(host.state().contacts[1].values.value(35).isEmpty());
    EXPECT_TRUE(host.state().calls.contains(QStringLiteral("Command 104")));
}

TEST_F(HeldEvents, GrabFinishesAndThenShowsTheCurrentContact)
{
    runWithMovingBoxes([](frmMain& w) { cmdGrab(w, 7)->click(); });
    EXPECT_TRUE(lastPrompts[0].text.contains(QStringLiteral("Function GetPhoneFormat")));
}

TEST_F(HeldEvents, UndoFinishesAndThenShowsTheCurrentContact)
{
    host.state().contacts[0].values[35] = QStringLiteral("+1 (217) 555-0101");
    runWithMovingBoxes(
        [&](frmMain& w) {
            cmdUpdateACT(w)->click();
            host.state().failing.insert(QStringLiteral("SetField 30=Springfield"));
            mnuUndo(w)->trigger();
        },
        {PromptAnswer::Yes});
    EXPECT_TRUE(lastPrompts.last().text.contains(QStringLiteral("Sub mnuUndo_Click")));
}

TEST_F(HeldEvents, GoFinishesAndThenShowsTheCurrentContact)
{
    runWithMovingBoxes([](frmMain& w) {
        chkServices(w, 1)->click();
        cmdGO(w)->click();
    });
    EXPECT_EQ(lastPrompts[0].text, QStringLiteral("No URL has been specified for this service!"));
}

TEST_F(HeldEvents, DownloadDialogIsFollowedByTheContactOnceItCloses)
{
    frmMain& w = start();
    QString shownWhileOpen;
    bool closed = false;
    whenShown<frmDownload>([&](frmDownload* dialog) {
        host.state().current = 1;
        Q_EMIT host.events()->OnContactChange(QStringLiteral("c2"));
        shownWhileOpen = txtField(w, 0)->text();
        dialog->reject();
        closed = true;
    });
    mnuManage(w)->trigger();
    ASSERT_TRUE(closed);
    EXPECT_EQ(shownWhileOpen, QStringLiteral("Ann Smith"));
    EXPECT_EQ(txtField(w, 0)->text(), QStringLiteral("Bob Jones"));
}

} // namespace
