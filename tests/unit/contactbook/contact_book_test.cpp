// The shared model: lookup, current contact and the signals the events follow.
#include "contactbook/demo/demo_generator.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/store/book_error.h"
#include "contactbook/store/field_catalogue.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

namespace {

class ContactBookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        makeDemoDatabase(path, 40);
        book.open(path);
    }
    TempFolder folder;
    QString path = folder.file(QStringLiteral("demo.dbf"));
    ContactBook book;
};

TEST_F(ContactBookTest, LookupKeepsTheCurrentContactWhenItMatches)
{
    book.goToRow(5);
    const qint64 current = book.currentId();
    const QString city = book.field(FieldId::City);
    QSignalSpy lookup(&book, &ContactBook::lookupChanged);
    QSignalSpy moved(&book, &ContactBook::currentMoved);
    book.setLookup(city);
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(book.currentId(), current);
    EXPECT_LT(book.rowCount(), 40);
    for (int row = 1; row <= book.rowCount(); ++row)
        EXPECT_EQ(book.fieldInRow(FieldId::City, row).contains(city, Qt::CaseInsensitive) ||
                      book.fieldInRow(FieldId::Contact, row).contains(city, Qt::CaseInsensitive) ||
                      book.fieldInRow(FieldId::Company, row).contains(city, Qt::CaseInsensitive),
                  true);
    book.setLookup(QStringLiteral("no such contact anywhere"));
    EXPECT_EQ(book.rowCount(), 0);
    EXPECT_EQ(book.currentRow(), 0);
    EXPECT_THROW(book.field(FieldId::City), BookError);
}

TEST_F(ContactBookTest, MovingAndWritingRaiseTheirSignals)
{
    QSignalSpy moved(&book, &ContactBook::currentMoved);
    QSignalSpy changed(&book, &ContactBook::contactChanged);
    book.goLast();
    book.goNext(); // already last: no move
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved[0][0].toString(), QString::number(book.currentId()));
    book.setField(FieldId::City, QStringLiteral("Oslo"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toString(), QString::number(book.currentId()));
    EXPECT_THROW(book.goToRow(41), BookError);
    EXPECT_THROW(book.goToRow(0), BookError);
}

TEST_F(ContactBookTest, ANewContactJoinsTheLookupWithALookupChangeOnly)
{
    book.setLookup(QStringLiteral("Morgan"));
    QSignalSpy lookup(&book, &ContactBook::lookupChanged);
    QSignalSpy moved(&book, &ContactBook::currentMoved);
    const qint64 id = book.addNewContact();
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(book.currentId(), id);
    EXPECT_EQ(book.currentRow(), book.rowCount());
    EXPECT_FALSE(book.field(FieldId::CreateDate).isEmpty());
}

TEST_F(ContactBookTest, AFileThatCannotBeOpenedLeavesTheOpenDatabaseOpen)
{
    const QString bad = folder.write(QStringLiteral("bad.dbf"), "not a database");
    QSignalSpy closed(&book, &ContactBook::databaseClosed);
    EXPECT_THROW(book.open(bad), BookError);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(book.path(), path);
    book.close();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_THROW(book.field(FieldId::City), BookError);
}

TEST_F(ContactBookTest, ReopeningReturnsToTheContactAndViewLeftLast)
{
    book.goToRow(7);
    book.setActiveView(2);
    const qint64 id = book.currentId();
    book.close();
    book.open(path);
    EXPECT_EQ(book.currentId(), id);
    EXPECT_EQ(book.activeView(), 2);
}

} // namespace
