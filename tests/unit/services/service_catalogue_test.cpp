// The catalogue: which files of the presets folder are services, and filling a list
// with them and preselecting one without the preselection passing for a choice.
#include "services/desktop/service_list.h"
#include "services/service_catalogue.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <QListWidget>
#include <sys/stat.h>

namespace {

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

TEST(ServiceCatalogue, ExtensionRunsFromTheFirstDot)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Alpha.isf", ".isf"}, {"old.copy.isf", ".copy.isf"}, {"readme", ""}, {"Gamma.ISF", ".ISF"},
        {"trailing.", "."},    {".hidden", ".hidden"},
    };
    for (const auto& [name, extension] : cases)
        EXPECT_EQ(Get_Extension(QString::fromLatin1(name)), QString::fromLatin1(extension)) << name;
    EXPECT_EQ(Get_Service_Name(QStringLiteral("/home/u/Presets/Beta~x.isf")),
              QStringLiteral("Beta~x"));
    EXPECT_EQ(Get_Service_Name(QStringLiteral("C:\\Presets\\Maps.isf")), QStringLiteral("Maps"));
}

TEST(ServiceCatalogue, ListsOnlyOrdinaryFilesWithExactlyTheServiceExtension)
{
    TempFolder folder;
    for (const char* name : {"Alpha.isf", "Beta~x.isf", "Gamma.ISF", "readme", "old.copy.isf",
                             ".Hidden.isf", "Sub.isf/Inner.isf", "Café Zürich.isf", "C:\\Maps.isf"})
        folder.write(QString::fromUtf8(name), "[Settings]\r\n");
    QDir().mkpath(folder.file(QStringLiteral("Empty.isf")));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Sub.isf")),
                            folder.file(QStringLiteral("ToFolder.isf"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("Alpha.isf")),
                            folder.file(QStringLiteral("ToFile.isf"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone")),
                            folder.file(QStringLiteral("Broken.isf"))));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.file(QStringLiteral("Pipe.isf"))).constData(), 0600), 0);

    // A link to a file is a file like any other; links to folders, broken links and
    // pipes are not.
    EXPECT_EQ(sorted(Get_Service_Files(folder.path())),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta~x"),
                           QStringLiteral("Café Zürich"), QStringLiteral("Maps"),
                           QStringLiteral("ToFile")}));
}

TEST(ServiceCatalogue, MissingOrEmptyFolderListsNothing)
{
    TempFolder folder;
    EXPECT_TRUE(Get_Service_Files(folder.path()).isEmpty());
    EXPECT_TRUE(Get_Service_Files(folder.file(QStringLiteral("absent"))).isEmpty());
    EXPECT_TRUE(Get_Service_Files(QString()).isEmpty());
    // A file given as the folder is no folder of services.
    EXPECT_TRUE(Get_Service_Files(folder.write(QStringLiteral("Alpha.isf"), "")).isEmpty());
}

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
    QString current() const { return list.currentItem() ? list.currentItem()->text() : QString(); }

    TempFolder folder;
    QListWidget list;
    QList<int> events; // the row of each selection event
};

TEST_F(FillServiceList, ShowsDisplayFormsAndPreselectsIgnoringCase)
{
    Fill_Service_List(list, folder.path(), QStringLiteral("yellow~pages~CA"));
    EXPECT_EQ(sorted(texts()), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta.x"),
                                            QStringLiteral("Yellow.Pages.ca")}));
    EXPECT_EQ(current(), QStringLiteral("Yellow.Pages.ca"));
    EXPECT_EQ(events, QList<int>{list.currentRow()});
}

TEST_F(FillServiceList, TheListIsOfTheGivenFolder)
{
    TempFolder other;
    other.write(QStringLiteral("Beta~x.isf"), "[Settings]\r\n");
    Fill_Service_List(list, other.path(), QStringLiteral("Beta~x"));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Beta.x")});
    EXPECT_EQ(current(), QStringLiteral("Beta.x"));
    EXPECT_EQ(events, QList<int>{0});
}

TEST_F(FillServiceList, UnknownOrEmptyNameSelectsNothing)
{
    for (const QString& name : {QStringLiteral("Nothing~here"), QString()}) {
        list.clear();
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
    events.clear();
    // Filled again without clearing: the first match is already current.
    Fill_Service_List(list, folder.path(), QStringLiteral("Alpha"));
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(current(), QStringLiteral("Alpha"));
}

} // namespace
