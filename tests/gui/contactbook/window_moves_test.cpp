// contactbook's window after moves: the view on screen catches up with the last of a
// burst, a hidden view shows the right contact when it is shown, and text typed for a
// contact that is no longer current goes nowhere.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/contact_list.h"
#include "contactbook/windows/main_window.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

const bool configIsolated = [] {
    static QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    return true;
}();

class WindowMovesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configIsolated);
        makeDemoDatabase(path, 400);
        book.open(path);
        window = std::make_unique<MainWindow>(book, QList<AuxCommand>{});
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QString currentName() const { return book.field(FieldId::Contact); }
    QLineEdit* box(int fieldId) const { return window->contactForm()->editor(fieldId); }
    // Waits until the contact view shows the current contact's name.
    bool formCaughtUp() const
    {
        return QTest::qWaitFor([&] { return box(FieldId::Contact)->text() == currentName(); },
                               2000);
    }
    // The row the list shows as current, if its selection and scroll position agree.
    int listRow() const
    {
        ContactList* list = window->contactList();
        const QModelIndex current = list->currentIndex();
        if (!current.isValid() || !list->selectionModel()->isRowSelected(current.row()) ||
            !list->viewport()->rect().intersects(list->visualRect(current)))
            return -1;
        return current.row() + 1;
    }

    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
    std::unique_ptr<MainWindow> window;
};

TEST_F(WindowMovesTest, ABurstOfMovesShowsOnlyTheLastContact)
{
    QSignalSpy shown(box(FieldId::Contact), &QLineEdit::textChanged);
    for (int i = 0; i < 60; ++i)
        book.goNext();
    ASSERT_EQ(book.currentRow(), 61);
    ASSERT_TRUE(formCaughtUp());
    EXPECT_EQ(shown.count(), 1) << "the form was filled for contacts no longer current";
    EXPECT_EQ(box(FieldId::City)->text(), book.field(FieldId::City));
    EXPECT_EQ(box(FieldId::Phone)->text(),
              book.store().phone(book.currentId(), FieldId::Phone).number);

    // A single move later is shown too, however soon it follows.
    book.goToRow(5);
    ASSERT_TRUE(formCaughtUp());
}

TEST_F(WindowMovesTest, AHiddenViewShowsTheCurrentContactWhenItIsShown)
{
    // Moves in the contact view: the list shows the last one when it is shown.
    book.goToRow(350);
    book.goPrevious();
    ASSERT_TRUE(formCaughtUp());
    book.setActiveView(2);
    EXPECT_EQ(listRow(), 349);

    // Moves in the list: the contact view shows the last one when it is shown.
    book.goToRow(12);
    book.goLast();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRow() == 400; }, 30000));
    EXPECT_EQ(window->contactList()->verticalScrollBar()->value(),
              window->contactList()->verticalScrollBar()->maximum());
    book.setActiveView(1);
    EXPECT_EQ(box(FieldId::Contact)->text(), currentName());
    EXPECT_EQ(box(FieldId::Address1)->text(), book.field(FieldId::Address1));

    // Choosing a row in the list still moves the book.
    book.setActiveView(2);
    window->contactList()->selectRow(99);
    EXPECT_EQ(book.currentRow(), 100);
}

TEST_F(WindowMovesTest, TextLeftForAContactNoLongerCurrentIsNotWrittenToTheNextOne)
{
    QLineEdit* city = box(FieldId::City);
    const QString firstCity = book.field(FieldId::City);
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Typed Before The Move"));
    book.goNext();
    const qint64 next = book.currentId();
    const QString nextCity = book.field(FieldId::City);
    // Leaving the box before the form caught up.
    window->lookupEdit()->setFocus();
    city->clearFocus();
    ASSERT_TRUE(formCaughtUp());
    EXPECT_EQ(book.store().value(next, FieldId::City), nextCity);
    EXPECT_EQ(book.store().value(book.idAtRow(1), FieldId::City), firstCity);
    EXPECT_EQ(city->text(), nextCity);

    // Once caught up, typing writes the shown contact as before.
    city->setFocus();
    city->selectAll();
    QTest::keyClicks(city, QStringLiteral("Typed After"));
    QTest::keyClick(city, Qt::Key_Return);
    EXPECT_EQ(book.store().value(next, FieldId::City), QStringLiteral("Typed After"));
}

} // namespace
