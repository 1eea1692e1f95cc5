// Filling a list with the installed services and preselecting one without the
// preselection passing for a choice.
#include "services/desktop/service_list.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QListWidget>

namespace {

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Gives each test a folder with three services and one other file, plus a list whose row changes
// are recorded from before the first filling. A test can thus check the selection and also how
// many events led to it.
class FillServiceList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Alpha.isf", "Beta~x.isf", "Yellow~Pages~ca.isf", "notes.txt"})
            folder.write(QString::fromLatin1(name), "[Settings]\r\n");
        // Records every selection event the filling causes.
        QObject::connect(&list, &QListWidget::currentRowChanged,
                         [this](int row) { events.append(row); });
    }
    QStringList texts() const
    {
        QStringList result;
        for (int row = 0; row < list.count(); ++row)
            result.append(list.item(row)->text());
        return result;
    }
    // With no current item the pointer is null, so this gives an empty string instead of reading
    // through it.
    QString current() const { return list.currentItem() ? list.currentItem()->text() : QString(); }

    TempFolder folder;
    QListWidget list;
    QList<int> events; // the row of each selection event
};

TEST_F(FillServiceList, ShowsDisplayFormsAndPreselectsIgnoringCase)
{
    // The wanted name is given in its file form with tildes, while the list shows dots:
    // "yellow~pages~CA" has to find the entry shown as "Yellow.Pages.ca".
    Fill_Service_List(list, folder.path(), QStringLiteral("yellow~pages~CA"));
    EXPECT_EQ(sorted(texts()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta.x"),
                                            QStringLiteral("Yellow.Pages.ca")}));
    EXPECT_EQ(current(), QStringLiteral("Yellow.Pages.ca"));
    // Exactly one event, already carrying the final row: a stop at another row on the way would
    // add a second entry.
    EXPECT_EQ(events, QList<int>{list.currentRow()});
}

TEST_F(FillServiceList, TheListIsOfTheGivenFolder)
{
    TempFolder other;
    other.write(QStringLiteral("Beta~x.isf"), "[Settings]\r\n");
    // The fixture's own folder also holds Alpha and Yellow~Pages~ca, so either of them in the list
    // would show that the folder argument was ignored.
    Fill_Service_List(list, other.path(), QStringLiteral("Beta~x"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Beta.x")});
    EXPECT_EQ(current(), QStringLiteral("Beta.x"));
    EXPECT_EQ(events, QList<int>{0});
}

TEST_F(FillServiceList, UnknownOrEmptyNameSelectsNothing)
{
    for (const QString& name : {QStringLiteral("Nothing~here"), QString()}) {
        list.clear();
        // Emptied after the list, so that an event caused by clearing it is not counted against
        // the filling.
        events.clear();
        Fill_Service_List(list, folder.path(), name);
        EXPECT_EQ(list.count(), 3);
        EXPECT_EQ(list.currentRow(), -1) << name.toStdString();
        EXPECT_TRUE(events.isEmpty());
    }
}

TEST_F(FillServiceList, NoEventWhenTheEntryIsAlreadyCurrent)
{
    Fill_Service_List(list, folder.path(), QStringLiteral("Alpha"));
    // Drops the event of the first filling; what is recorded from here on comes from the second
    // one.
    events.clear();
    // Filled again without clearing: the first match is already current.
    Fill_Service_List(list, folder.path(), QStringLiteral("Alpha"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(current(), QStringLiteral("Alpha"));
}

} // namespace
