// contactbook's phone fields over the bus: views and the grid answer "[+31] 30 482 8138",
// the database object "+31 30 482 8138"; a write without a bracketed code keeps the
// contact's code, and a new contact's phone takes the user's own.
#include "contactbook/store/field_catalogue.h"
#include "tests/integration/contactbook/linked_fixture.h"

namespace {

class LinkedPhones : public LinkedTest {
protected:
    void SetUp() override
    {
        LinkedTest::SetUp();
        view = app->Views().Create(1, QStringLiteral("CV"));
        id = view->GetCurrentID().toLongLong();
        store->setPhone(id, FieldId::Phone, {QStringLiteral("31"), QStringLiteral("30 482 8138")},
                        QStringLiteral("test"));
    }
    std::shared_ptr<ActView> view;
    qint64 id = 0;
};

TEST_F(LinkedPhones, ViewsAnswerTheCodeInBracketsAndTheDatabaseObjectWithAPlus)
{
    EXPECT_EQ(view->GetField(FieldId::Phone), QStringLiteral("[+31] 30 482 8138"));
    auto grid = app->Views().Create(2, QStringLiteral("CV"))->GetGrid();
    EXPECT_EQ(grid->GetField(FieldId::Phone), QStringLiteral("[+31] 30 482 8138"));
    EXPECT_EQ(grid->GetField(FieldId::Phone, grid->GetCurrentRow()),
              QStringLiteral("[+31] 30 482 8138"));
    const QHash<qint32, FieldAnswer> atOnce =
        view->GetFields({FieldId::Phone, FieldId::City}, std::nullopt);
    EXPECT_EQ(atOnce.value(FieldId::Phone).text, QStringLiteral("[+31] 30 482 8138"));
    db->Contact().GoTo(QString::number(id));
    EXPECT_EQ(db->Contact().Data(FieldId::Phone), QStringLiteral("+31 30 482 8138"));
    // A phone without a number (the fax, 39) answers empty in both shapes.
    EXPECT_EQ(view->GetField(39), QString());
    EXPECT_EQ(db->Contact().Data(39), QString());
}

TEST_F(LinkedPhones, AWriteKeepsTheCodeUnlessItBringsOneInBrackets)
{
    view->SetField(FieldId::Phone, QStringLiteral("30-482-8139"));
    EXPECT_EQ(view->GetField(FieldId::Phone), QStringLiteral("[+31] 30-482-8139"));
    auto grid = app->Views().Create(2, QStringLiteral("CV"))->GetGrid();
    grid->SetField(FieldId::Phone, QStringLiteral("[+44] 20 7946 0018"));
    EXPECT_EQ(store->phone(id, FieldId::Phone),
              (PhoneNumber{QStringLiteral("44"), QStringLiteral("20 7946 0018")}));
    // What the view answers, written back, changes nothing.
    view->SetField(FieldId::Phone, view->GetField(FieldId::Phone));
    EXPECT_EQ(store->phone(id, FieldId::Phone),
              (PhoneNumber{QStringLiteral("44"), QStringLiteral("20 7946 0018")}));
    // An emptied phone keeps its code for the next number.
    view->SetField(FieldId::Phone, QString());
    EXPECT_EQ(view->GetField(FieldId::Phone), QString());
    view->SetField(FieldId::Phone, QStringLiteral("20 7946 0019"));
    EXPECT_EQ(view->GetField(FieldId::Phone), QStringLiteral("[+44] 20 7946 0019"));
}

TEST_F(LinkedPhones, ANewContactsPhoneTakesTheUsersOwnCode)
{
    ASSERT_EQ(QString::number(id), app->GetUserID()) << "the demo opens on the user's record";
    view->AddNewContact();
    const qint64 created = view->GetCurrentID().toLongLong();
    view->SetField(FieldId::Mobile, QStringLiteral("6 1234 5678"));
    EXPECT_EQ(view->GetField(FieldId::Mobile), QStringLiteral("[+31] 6 1234 5678"));
    db->Contact().GoTo(QString::number(created));
    EXPECT_EQ(db->Contact().Data(FieldId::Mobile), QStringLiteral("+31 6 1234 5678"));
}

} // namespace
