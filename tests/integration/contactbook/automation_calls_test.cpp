// Every automation call Tressaline makes, answered by a real contactbook.
#include "contactbook/store/field_catalogue.h"
#include "contactmgr/contactbook_bus.h"
#include "platform/app_error.h"
#include "tests/integration/contactbook/linked_fixture.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

// The answers of `app` are compared with what `store` holds. The user's ID is the number of a
// contact record, which is why it can be used to look up the user's name.
TEST_F(LinkedTest, ApplicationAnswersItsDatabaseUserAndCommands)
{
    EXPECT_EQ(app->GetOpenDBName(), database);
    const QString user = app->GetUserID();
    EXPECT_EQ(user, store->setting(QStringLiteral("user_id")));
    EXPECT_EQ(store->value(user.toLongLong(), FieldId::Contact), QStringLiteral("Morgan Ellis"));
    EXPECT_NO_THROW(app->Command(104));
    // Locked and unlocked as a pair, so the window is not left locked.
    EXPECT_NO_THROW(app->LockWindowUpdate(true));
    EXPECT_NO_THROW(app->LockWindowUpdate(false));
}

// Reads fields one by one and then together, writes three, and compares both directions with
// `store`.
TEST_F(LinkedTest, ContactViewReadsAndWritesTheCurrentContact)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    EXPECT_EQ(view->Type(), 1);
    EXPECT_EQ(app->Views().GetActive()->Type(), 1);
    const QString id = view->GetCurrentID();
    EXPECT_EQ(id, app->GetUserID()) << "the demo opens on the user's own record";
    for (int field : {25, 26, 27, 30, 31, 32, 33, 35, 65, 78, 79})
        EXPECT_EQ(view->GetField(field), store->value(id.toLongLong(), field)) << field;

    // Asked at once, the same values, and for a field that does not exist the error that
    // asking for it alone raises.
    const QHash<qint32, FieldAnswer> atOnce = view->GetFields({26, 3, 27, 33, 78}, std::nullopt);
    // An unknown field does not spoil the whole request. Five ids give five answers, four with
    // text and the one for id 3 with an error in place of it.
    ASSERT_EQ(atOnce.size(), 5);
    for (int field : {26, 27, 33, 78})
        EXPECT_EQ(atOnce.value(field).text, store->value(id.toLongLong(), field)) << field;
    // Stays empty if GetField(3) raises nothing, and the check for the message text below then
    // fails.
    QString alone;
    try {
        view->GetField(3);
    } catch (const AppError& error) {
        alone = error.description();
    }
    // Must end the test on failure, since the next line dereferences the error.
    ASSERT_TRUE(atOnce.value(3).error);
    EXPECT_EQ(atOnce.value(3).error->description(), alone);
    EXPECT_TRUE(alone.contains(QStringLiteral("no contact field with id 3"))) << qPrintable(alone);

    // The three values cover different cases: a letter outside ASCII, a phone number with its
    // country code in brackets, and an empty string that clears the field.
    view->SetField(FieldId::City, QStringLiteral("Saint-Étienne"));
    view->SetField(FieldId::Phone, QStringLiteral("[+33] 4 77 12 34 56"));
    view->SetField(FieldId::Address2, QString());
    app->Command(104);
    EXPECT_EQ(store->value(id.toLongLong(), FieldId::City), QStringLiteral("Saint-Étienne"));
    // The number must come back in the bracketed form it was entered in.
    EXPECT_EQ(view->GetField(FieldId::Phone), QStringLiteral("[+33] 4 77 12 34 56"));
    EXPECT_TRUE(store->value(id.toLongLong(), FieldId::Address2).isEmpty());
    // The test never writes this field; contactbook fills in its user's name when a contact is
    // edited.
    EXPECT_EQ(store->value(id.toLongLong(), FieldId::LastEditedBy), QStringLiteral("Morgan Ellis"));
}

TEST_F(LinkedTest, ANewContactBecomesCurrentAndTakesTheFields)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    const QString before = view->GetCurrentID();
    view->AddNewContact();
    // AddNewContact() returns no ID. The new record is recognised by having become the current
    // one, and the calls that follow write to it.
    const QString created = view->GetCurrentID();
    EXPECT_NE(created, before);
    EXPECT_TRUE(view->GetField(FieldId::Contact).isEmpty());
    view->SetField(FieldId::Contact, QStringLiteral("Nia Okafor"));
    view->SetField(FieldId::Company, QStringLiteral("Okafor Freight"));
    app->Command(104);
    EXPECT_EQ(store->value(created.toLongLong(), FieldId::Contact), QStringLiteral("Nia Okafor"));
    // The demo's 50 contacts and the new one.
    EXPECT_EQ(store->contactCount(), 51);
}

TEST_F(LinkedTest, TheContactListGridReadsByRow)
{
    QDBusMessage show = QDBusMessage::createMethodCall(
        ContactBookBus::service, ContactBookBus::navigationPath,
        QLatin1String(ContactBookBus::navigationInterface), QStringLiteral("SetActiveView"));
    // D-Bus arguments are typed, so the number is sent as a 16-bit integer; a plain int would go
    // out as a 32-bit one and give the call another signature.
    show << QVariant::fromValue(qint16(2));
    const QDBusMessage shown = QDBusConnection::sessionBus().call(show);
    // call() waits for the reply, so the view has been switched before the next line asks for the
    // active one.
    ASSERT_EQ(shown.type(), QDBusMessage::ReplyMessage)
        << qPrintable(shown.errorName() + shown.errorMessage());
    ASSERT_EQ(app->Views().GetActive()->Type(), 2);

    auto list = app->Views().Create(2, QStringLiteral("CV"));
    auto grid = list->GetGrid();
    EXPECT_EQ(grid->Type(), 2);
    const qint32 row = grid->GetCurrentRow();
    const QList<qint64> ids = store->contactIds();
    // Grid rows count from 1 and `ids` from 0: row 1 is ids[0] and row 50 is ids[49]. A row of 0
    // would index before the list, so the test ends here in that case.
    ASSERT_GE(row, 1);
    EXPECT_EQ(grid->GetCurrentID(), QString::number(ids[row - 1]));
    EXPECT_EQ(grid->GetField(FieldId::Company, row), store->value(ids[row - 1], FieldId::Company));
    EXPECT_EQ(grid->GetField(FieldId::City, 50), store->value(ids[49], FieldId::City));
    // Without a row the grid reads its current one.
    EXPECT_EQ(grid->GetField(FieldId::City), store->value(ids[row - 1], FieldId::City));
    const QHash<qint32, FieldAnswer> atOnce =
        grid->GetFields({FieldId::City, FieldId::Company}, 50);
    EXPECT_EQ(atOnce.value(FieldId::City).text, store->value(ids[49], FieldId::City));
    EXPECT_EQ(atOnce.value(FieldId::Company).text, store->value(ids[49], FieldId::Company));
    // Row 51 is one past the end. GetFields() reports that in the field's own answer instead of
    // throwing, and the text names the valid range.
    const FieldAnswer pastTheEnd = grid->GetFields({FieldId::City}, 51).value(FieldId::City);
    ASSERT_TRUE(pastTheEnd.error);
    EXPECT_TRUE(pastTheEnd.error->description().contains(QStringLiteral("rows 1 to 50")));
    // Writes to the current row too, and the value is in `store` without a Command(104) in
    // between.
    grid->SetField(FieldId::Zip, QStringLiteral("K1A 0B1"));
    EXPECT_EQ(store->value(ids[row - 1], FieldId::Zip), QStringLiteral("K1A 0B1"));
}

// Positions and field ids are the same numbers, with gaps. ID() gives -1 for a gap: position 34 is
// vacant, while 35 answers 35. Walking only Count() positions would miss the last fields, so the
// loop goes on until it has seen that many real ones.
TEST_F(LinkedTest, FieldCollectionWalksAsTheEditorWalksIt)
{
    ActFields& fields = db->Contact().Fields();
    const qint32 count = fields.Count();
    EXPECT_EQ(count, fieldCatalogue().size());
    qint32 seen = 0;
    int vacant = 0;
    QStringList phones;
    // The limit of 1000 ends the walk if Count() promises more fields than there are; `seen` then
    // falls short and the check after the loop fails.
    for (qint32 position = 0; seen < count && position < 1000; ++position) {
        const qint32 id = fields.ID(position);
        if (id == -1) {
            ++vacant;
            continue;
        }
        EXPECT_EQ(id, position);
        ++seen;
        if (fields.Type(position) == 14)
            phones << fields.Label(position);
    }
    EXPECT_EQ(seen, count);
    EXPECT_GT(vacant, 0);
    EXPECT_TRUE(phones.contains(QStringLiteral("Phone")));
    EXPECT_TRUE(phones.contains(QStringLiteral("Home Phone")));
    EXPECT_TRUE(phones.contains(QStringLiteral("Mobile Phone")));
    EXPECT_EQ(fields.Label(25), QStringLiteral("Company"));
    EXPECT_EQ(fields.Type(35), 14);
    EXPECT_EQ(fields.ID(34), -1);
}

// The record pointer of db->Contact() and the contact on screen are separate: after GoTo() the
// data comes from the other record, while the view keeps its own.
TEST_F(LinkedTest, ContactGoToMovesOnlyTheRecordPointer)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    const QString onScreen = view->GetCurrentID();
    const qint64 other = store->contactIds().at(20);
    db->Contact().GoTo(QString::number(other));
    const PhoneNumber phone = store->phone(other, 35);
    // Without a country code the expected text below would begin with a bare plus sign, so the
    // chosen contact must have one.
    ASSERT_FALSE(phone.countryCode.isEmpty());
    // Data() writes the code without brackets: code 33 and number 4 77 12 34 56 give "+33 4 77 12
    // 34 56", where the view's GetField() gives "[+33] 4 77 12 34 56".
    EXPECT_EQ(db->Contact().Data(35), u'+' + phone.countryCode + u' ' + phone.number);
    EXPECT_EQ(db->Contact().Data(33), store->value(other, 33));
    EXPECT_EQ(view->GetCurrentID(), onScreen);
}

// Mind the two meanings of 0 here: from a call that adds or removes it is success, from one that
// asks whether a command exists it is no. A command must be registered before it can be placed.
TEST_F(LinkedTest, AuxiliaryCommandsAreRegisteredAndPlacedPerView)
{
    auto aux = contactManager().createAuxCommands();
    const QString name = QStringLiteral("Tressaline");
    EXPECT_EQ(aux->AuxCommandExists(name), 0);
    EXPECT_NE(aux->AddAuxCommandToToolbar(1, name), 0) << "not registered yet";
    EXPECT_EQ(aux->AddAuxCommand(name, QStringLiteral("/usr/bin/tressaline"),
                                 QStringLiteral("/usr/bin"), name,
                                 QStringLiteral("click to launch Tressaline"),
                                 QStringLiteral("/usr/bin/tressaline.ico"),
                                 QStringLiteral("/usr/bin/tressaline32.ico"), 1),
              0);
    EXPECT_NE(aux->AuxCommandExists(name), 0);
    // Registering alone places the command nowhere, in none of the six views.
    for (qint16 view = 1; view <= 6; ++view) {
        EXPECT_EQ(aux->AuxCommandExistsInToolbar(view, name), 0);
        EXPECT_EQ(aux->AuxCommandExistsInToolsMenu(view, name), 0);
    }
    // Toolbar and menu get different views, so a placement that leaked from one to the other would
    // show in the check of view 2's menu.
    EXPECT_EQ(aux->AddAuxCommandToToolbar(2, name), 0);
    EXPECT_EQ(aux->AddAuxCommandToToolsMenu(5, name), 0);
    EXPECT_EQ(aux->AuxCommandExistsInToolbar(2, name), 1);
    EXPECT_EQ(aux->AuxCommandExistsInToolsMenu(5, name), 1);
    EXPECT_EQ(aux->AuxCommandExistsInToolsMenu(2, name), 0);
    EXPECT_EQ(aux->RemoveAuxCommandFromToolbar(2, name), 0);
    EXPECT_EQ(aux->RemoveAuxCommandFromToolsMenu(5, name), 0);
    EXPECT_EQ(aux->AuxCommandExistsInToolbar(2, name), 0);
    EXPECT_EQ(aux->AuxCommandExistsInToolsMenu(5, name), 0);
    // Views run from 1 to 6. A view outside that range throws, whereas the unregistered name above
    // only gave a result other than 0.
    EXPECT_THROW(aux->AddAuxCommandToToolbar(7, name), AppError);
}

} // namespace
