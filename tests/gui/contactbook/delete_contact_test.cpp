// Contact > Delete Contact in contactbook's window: a real question box answered No keeps
// the contact, Yes removes it and shows its neighbour in both views; the user's own
// record is refused; the keys that reach the command and those that stay with the boxes.
// Where the box's own keys and focus do not matter, a recording prompter answers.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/contact_list.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/next_message_box.h"
#include "tests/support/recording_book_prompter.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

// What the question box showed and how it was answered.
struct Asked {
    int count = 0;
    QString text;
    QString defaultButton;
    // The sentence saying what follows stood on one line, not wrapped into a narrow box.
    bool consequenceOnOneLine = false;
};

const QString gone = QStringLiteral("It is removed from this database for good.");

class DeleteContactTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        makeDemoDatabase(path, 12);
        book.open(path);
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QAction* deleteAction()
    {
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == QStringLiteral("&Contact"))
                for (QAction* action : menu->menu()->actions())
                    if (action->text() == QStringLiteral("&Delete Contact"))
                        return action;
        ADD_FAILURE() << "no Contact > Delete Contact";
        return nullptr;
    }

    // The next question box is read and answered by `key` (Return takes its default).
    void answerWith(Qt::Key key)
    {
        whenBoxShows([this, key](QMessageBox* box) {
            ++asked.count;
            asked.text = box->text();
            asked.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (const QLabel* label : box->findChildren<QLabel*>())
                if (label->text().contains(gone))
                    asked.consequenceOnOneLine = label->contentsRect().width() >=
                                                 label->fontMetrics().horizontalAdvance(gone);
            if (key == Qt::Key_Y)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, key);
        });
    }

    QString name(qint64 id) { return book.store().value(id, FieldId::Contact); }
    QString shownName() { return window->contactForm()->editor(FieldId::Contact)->text(); }

    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
    std::unique_ptr<MainWindow> window;
    Asked asked;
};

} // namespace

TEST_F(DeleteContactTest, NoKeepsTheContactAndYesRemovesItAndShowsTheNextOne)
{
    book.goToRow(5);
    const qint64 doomed = book.currentId();
    const qint64 next = book.idAtRow(6);
    const QString doomedName = name(doomed);

    // Return takes the default answer, which must be No; Escape is No as well.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        answerWith(key);
        deleteAction()->trigger();
        EXPECT_EQ(asked.text, QStringLiteral("Delete %1?\n\n").arg(doomedName) + gone);
        EXPECT_EQ(asked.defaultButton, QStringLiteral("&No"));
        EXPECT_TRUE(book.store().contains(doomed));
        EXPECT_EQ(book.currentId(), doomed);
        EXPECT_EQ(book.rowCount(), 12);
    }
    ASSERT_EQ(asked.count, 2);
    EXPECT_TRUE(asked.consequenceOnOneLine);

    QSignalSpy lookup(&book, &ContactBook::lookupChanged);
    QSignalSpy moved(&book, &ContactBook::currentMoved);
    answerWith(Qt::Key_Y);
    deleteAction()->trigger();
    ASSERT_EQ(asked.count, 3);
    EXPECT_FALSE(book.store().contains(doomed));
    EXPECT_EQ(book.rowCount(), 11);
    EXPECT_EQ(book.currentRow(), 5);
    EXPECT_EQ(book.currentId(), next);
    EXPECT_EQ(lookup.count(), 1);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.first().first().toString(), QString::number(next));
    // Both views show the neighbour; the list has lost the row.
    EXPECT_EQ(shownName(), name(next));
    ContactList* list = window->contactList();
    EXPECT_EQ(list->model()->rowCount(), 11);
    EXPECT_EQ(list->currentIndex().row(), 4);
    EXPECT_EQ(list->model()->index(4, 0).data().toString(), name(next));
}

TEST_F(DeleteContactTest, TheLastContactLeavesTheOneBeforeItCurrent)
{
    RecordingBookPrompter prompter;
    prompter.answers = {true};
    book.goLast();
    const qint64 before = book.idAtRow(11);
    window->deleteContact();
    ASSERT_EQ(prompter.questions.size(), 1);
    EXPECT_EQ(prompter.questions.first().objectName, QStringLiteral("deleteContact"));
    EXPECT_EQ(book.rowCount(), 11);
    EXPECT_EQ(book.currentRow(), 11);
    EXPECT_EQ(book.currentId(), before);
    EXPECT_EQ(shownName(), name(before));
}

TEST_F(DeleteContactTest, TheUsersOwnRecordIsRefusedWithTheReason)
{
    book.goToId(book.userId().toLongLong());
    const qint64 own = book.currentId();
    RecordingBookPrompter prompter;
    deleteAction()->trigger();
    // Refused before it is asked.
    EXPECT_TRUE(prompter.questions.isEmpty());
    ASSERT_EQ(prompter.notices.size(), 1);
    EXPECT_EQ(prompter.notices.first().icon, NoticeIcon::Warning);
    const QString refusal = prompter.notices.first().text;
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("\"Morgan Ellis\" is your own record and "
                                                  "cannot be deleted")))
        << qPrintable(refusal);
    EXPECT_TRUE(book.store().contains(own));
    EXPECT_EQ(book.currentId(), own);
    EXPECT_EQ(book.rowCount(), 12);
    // The model refuses it too, whoever asks.
    EXPECT_THROW(book.removeCurrentContact(), BookError);
    EXPECT_TRUE(book.store().contains(own));
}

TEST_F(DeleteContactTest, DeleteInTheListAndCtrlShiftDeleteReachTheCommandButNotWhileEditing)
{
    book.goToRow(3);
    QLineEdit* city = window->contactForm()->editor(FieldId::City);
    city->setFocus();
    city->setCursorPosition(0);
    const QString cityText = city->text();
    ASSERT_FALSE(cityText.isEmpty());
    // Delete, Ctrl+Delete and Shift+Delete stay with the box being edited.
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Delete), QKeyCombination(Qt::CTRL, Qt::Key_Delete),
          QKeyCombination(Qt::SHIFT, Qt::Key_Delete)})
        QTest::keyClick(city, key.key(), key.keyboardModifiers());
    QTest::qWait(100);
    EXPECT_EQ(asked.count, 0);
    EXPECT_NE(city->text(), cityText);
    EXPECT_EQ(book.rowCount(), 12);

    // Ctrl+Shift+Delete asks from inside a field box; answered No, the box keeps the focus.
    answerWith(Qt::Key_Escape);
    QTest::keyClick(city, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(asked.count, 1);
    EXPECT_EQ(book.rowCount(), 12);
    // Offscreen, no window manager gives the window back its activation.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(city->hasFocus());

    // In the list, Delete alone deletes the selected contact.
    book.setActiveView(2);
    ContactList* list = window->contactList();
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    const qint64 doomed = book.currentId();
    answerWith(Qt::Key_Y);
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(asked.count, 2);
    EXPECT_FALSE(book.store().contains(doomed));
    EXPECT_EQ(list->model()->rowCount(), 11);
}

TEST_F(DeleteContactTest, AMoveWhileTheQuestionIsOpenDeletesNothing)
{
    // A client of the bus may move the window while the user reads the question.
    book.goToRow(4);
    const qint64 named = book.currentId();
    const qint64 other = book.idAtRow(7);
    RecordingBookPrompter prompter;
    prompter.whileAsked = [&](const Question&) { book.goToRow(7); };
    prompter.answers = {true};
    window->deleteContact();
    ASSERT_EQ(prompter.questions.size(), 1);
    ASSERT_EQ(prompter.notices.size(), 1);
    const QString problem = prompter.notices.first().text;
    EXPECT_TRUE(problem.contains(QStringLiteral("nothing was deleted"))) << qPrintable(problem);
    EXPECT_TRUE(book.store().contains(named));
    EXPECT_TRUE(book.store().contains(other));
    EXPECT_EQ(book.rowCount(), 12);
}
