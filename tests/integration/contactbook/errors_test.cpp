// Bad arguments give an error and change nothing; a contactbook that is gone, killed or
// hung gives an error within the timeout, never a hang.
#include "contactbook/store/field_catalogue.h"
#include "contactmgr/contactbook_bus.h"
#include "platform/app_error.h"
#include "tests/integration/contactbook/linked_fixture.h"

#include <functional>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFileInfo>

namespace {

// The AppError a call raises; fails the test when it raises none.
AppError errorOf(const std::function<void()>& call)
{
    // Only AppError is caught. Any other exception passes through to googletest, which fails the
    // test.
    try {
        call();
    } catch (const AppError& error) {
        return error;
    }
    ADD_FAILURE() << "the call succeeded";
    // ADD_FAILURE does not end the test, so the caller still needs a value. The number 0 and the
    // empty text give it one to go on with.
    return AppError(0, QString());
}

TEST_F(LinkedTest, BadArgumentsAreRefusedWithAClearMessageAndChangeNothing)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    auto grid = app->Views().Create(2, QStringLiteral("CV"))->GetGrid();
    ActFields& fields = db->Contact().Fields();
    const qint64 current = view->GetCurrentID().toLongLong();
    // The values are read from the store and not through the view, so the comparison at the end is
    // with what the database holds.
    const FieldValues before = store->values(current);
    const qint64 contactsBefore = store->contactCount();

    // Each call must raise an AppError whose description contains the text in says, in upper or
    // lower case. Several cases sit just past a limit: 81 characters where 80 fit, row 51 of 50,
    // and row 0 where rows start at 1. The cases run in table order, and the one for data before
    // GoTo follows two refused GoTo calls, so a refused GoTo must not count as one.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* says;
    } cases[] = {
        {"unknown field", [&] { view->GetField(3); }, "no contact field with id 3"},
        {"negative field", [&] { view->SetField(-5, QStringLiteral("x")); }, "id -5"},
        {"row 0", [&] { grid->GetField(26, 0); }, "Row 0 does not exist"},
        {"row past the end", [&] { grid->GetField(26, 51); }, "rows 1 to 50"},
        {"text too long", [&] { view->SetField(26, QString(81, u'x')); }, "at most 80"},
        {"number field", [&] { view->SetField(24, QStringLiteral("a dozen")); }, "takes a number"},
        {"date field", [&] { view->SetField(13, QStringLiteral("tomorrow")); }, "takes a date"},
        {"kept field", [&] { view->SetField(78, QStringLiteral("me")); }, "kept by contactbook"},
        {"vacant position", [&] { fields.Label(34); }, "vacant"},
        {"position past the end", [&] { fields.ID(5000); }, "outside the field collection"},
        {"type of vacant", [&] { fields.Type(34); }, "vacant"},
        {"contact id not a number", [&] { db->Contact().GoTo(QStringLiteral("abc")); },
         "no contact"},
        {"contact id unknown", [&] { db->Contact().GoTo(QStringLiteral("999999")); }, "no contact"},
        {"data before GoTo", [&] { db->Contact().Data(35); }, "call GoTo"},
        {"unknown command", [&] { app->Command(99); }, "no command 99"},
        {"unknown view", [&] { app->Views().Create(9, QStringLiteral("CV")); }, "no view 9"},
        {"grid of the contact view", [&] { view->GetGrid(); }, "Only the contact list"},
        {"row on a view", [&] { view->GetCurrentRow(); }, "GetCurrentRow"},
        {"other database", [&] { app->OpenFile(peer.folder().file(QStringLiteral("none.dbf"))); },
         "does not exist"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure reported in this round of the loop.
        SCOPED_TRACE(c.what);
        const AppError error = errorOf(c.call);
        EXPECT_EQ(error.number(), ErrorNumber::AutomationError);
        EXPECT_TRUE(error.description().contains(QLatin1String(c.says), Qt::CaseInsensitive))
            << qPrintable(error.description());
    }
    // Compared once after all the cases, so a write to this contact by any of them shows here; the
    // count shows a contact added or removed.
    EXPECT_EQ(store->values(current), before);
    EXPECT_EQ(store->contactCount(), contactsBefore);
    // The refused OpenFile must leave the first database open.
    EXPECT_EQ(app->GetOpenDBName(), database);
}

TEST_F(LinkedTest, WrongTypesOnTheBusAreRefusedAndContactBookLivesOn)
{
    // Builds the bus message by hand, because the typed client methods used in the other tests do
    // not let a caller send a wrong type.
    const auto call = [](const QString& path, const char* interface, const QString& method,
                         const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(ContactBookBus::service, path,
                                                              QLatin1String(interface), method);
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message, QDBus::Block, 3000);
    };
    const QString view = ContactBookBus::viewPath(1);
    // Qt sends a plain QVariant as the type it contains. Wrapping it in QDBusVariant makes the
    // argument a variant on the bus, which is what the field id has to be.
    const auto asVariant = [](const QVariant& v) { return QVariant::fromValue(QDBusVariant(v)); };
    // There are two kinds of refusal. A variant fits the method's signature, so 26.5 inside one is
    // refused for its content with WrongType. A bare 26, a number in place of the text or a
    // missing argument gives a signature that no method has, and the answer is UnknownMethod.
    const struct {
        const char* what;
        QString method;
        QVariantList arguments;
        const char* errorName;
    } cases[] = {
        {"a double as field id", QStringLiteral("GetField"), {asVariant(26.5)}, "WrongType"},
        {"a word as field id",
         QStringLiteral("GetField"),
         {asVariant(QStringLiteral("city"))},
         "WrongType"},
        {"a list as field id",
         QStringLiteral("GetField"),
         {asVariant(QStringList{QStringLiteral("26")})},
         "WrongType"},
        {"a bare integer", QStringLiteral("GetField"), {26}, "UnknownMethod"},
        {"a number as text", QStringLiteral("SetField"), {asVariant(26), 42}, "UnknownMethod"},
        {"missing argument", QStringLiteral("SetField"), {asVariant(26)}, "UnknownMethod"},
    };
    // Field 26 of the view is expected to give this same name below. The store is read again at
    // the end to show that the refused SetField calls wrote nothing.
    const QString before = store->value(app->GetUserID().toLongLong(), FieldId::Contact);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QDBusMessage reply = call(view, ContactBookBus::viewInterface, c.method, c.arguments);
        ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
        // Bus error names are dotted, as in org.freedesktop.DBus.Error.UnknownMethod, so only the
        // last part is compared.
        EXPECT_TRUE(reply.errorName().endsWith(QLatin1String(c.errorName)))
            << qPrintable(reply.errorName());
        EXPECT_FALSE(reply.errorMessage().isEmpty());
    }
    // The decimal text of a field id is as good as the number.
    const QDBusMessage text = call(view, ContactBookBus::viewInterface, QStringLiteral("GetField"),
                                   {asVariant(QStringLiteral("26"))});
    ASSERT_EQ(text.type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(text.arguments().value(0).toString(), before);
    EXPECT_EQ(store->value(app->GetUserID().toLongLong(), FieldId::Contact), before);
}

TEST_F(LinkedTest, AHugeCallIsAnsweredAndEveryOtherClientAfterIt)
{
    // Beyond the 63 MiB after which the bus library pauses reading a connection.
    QDBusMessage huge = QDBusMessage::createMethodCall(
        ContactBookBus::service, ContactBookBus::auxCommandsPath,
        QLatin1String(ContactBookBus::auxCommandsInterface), QStringLiteral("AuxCommandExists"));
    // This is 73,400,320 characters of one byte each in UTF-8, so 70 MiB on the bus: above the 63
    // MiB mark, but below the 128 MiB that D-Bus allows for one message.
    huge.setArguments({QString(70 * 1024 * 1024, u'x')});
    // The long timeout leaves time for the whole text to pass through the bus.
    const QDBusMessage refused = QDBusConnection::sessionBus().call(huge, QDBus::Block, 60000);
    ASSERT_EQ(refused.type(), QDBusMessage::ErrorMessage) << qPrintable(refused.errorMessage());
    EXPECT_TRUE(refused.errorName().endsWith(QLatin1String("TextTooLong")))
        << qPrintable(refused.errorName());

    // This client, and another one on a connection of its own.
    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other client"));
    // The first connection shows that the sender of the huge call is still read, the second that
    // other clients are still served. If either were stuck, its call would end in an error after
    // 10 seconds.
    for (QDBusConnection connection : {QDBusConnection::sessionBus(), other}) {
        QDBusMessage name = QDBusMessage::createMethodCall(
            ContactBookBus::service, ContactBookBus::applicationPath,
            QLatin1String(ContactBookBus::applicationInterface), QStringLiteral("GetOpenDBName"));
        const QDBusMessage answer = connection.call(name, QDBus::Block, 10000);
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << qPrintable(answer.errorMessage());
        // Canonical paths make two spellings of the same file equal, for example when a folder on
        // the way is a symbolic link.
        EXPECT_EQ(QFileInfo(answer.arguments().value(0).toString()).canonicalFilePath(),
                  QFileInfo(database).canonicalFilePath());
    }
    // Qt keeps a named connection open until it is disconnected by name, even after the
    // QDBusConnection objects are gone.
    QDBusConnection::disconnectFromBus(QStringLiteral("other client"));
}

TEST_F(LinkedTest, AKilledContactBookGivesAnErrorAtTheNextCall)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    // A call that works first shows that the later error comes from the kill and not from a link
    // that never worked.
    ASSERT_FALSE(view->GetField(FieldId::Contact).isEmpty());
    // kill() also waits for the process to end, so the next call does not race with its exit.
    peer.kill();
    QElapsedTimer clock;
    clock.start();
    const AppError error = errorOf([&] { view->GetField(FieldId::Contact); });
    // No hang: the error comes with the call's timeout (a generous bound for slow machines).
    EXPECT_LT(clock.elapsed(), 15000);
    EXPECT_EQ(error.number(), ErrorNumber::AutomationError);
    EXPECT_TRUE(error.description().contains(QLatin1String("GetField")))
        << qPrintable(error.description());
    // The application object must fail as well, not just the view that met the error first.
    EXPECT_THROW(app->GetOpenDBName(), AppError);
}

TEST_F(LinkedTest, AHungContactBookGivesAnErrorWhenTheTimeoutEnds)
{
    auto view = app->Views().Create(1, QStringLiteral("CV"));
    // A stopped process keeps its connection and its name on the bus. The call is therefore
    // delivered but not answered, and only the timeout can end it.
    peer.pause();
    QElapsedTimer clock;
    clock.start();
    const AppError error = errorOf([&] { view->GetField(FieldId::Contact); });
    // Taken before resume(), so that only the call itself is measured.
    const qint64 waited = clock.elapsed();
    peer.resume();
    EXPECT_LT(waited, 15000); // no hang: the call's timeout ends the wait
    EXPECT_TRUE(error.description().contains(QLatin1String("did not answer")))
        << qPrintable(error.description());
    // Once it runs again, so does the link.
    EXPECT_EQ(app->GetOpenDBName(), database);
}

TEST(NoContactBook, CallsFailAtOnceWithAnError)
{
    // Without a bus the call below would fail for another reason than the absent contactbook.
    ASSERT_TRUE(haveSessionBus()) << "the test must run under dbus-run-session";
    auto app = contactManager().createApplication();
    QElapsedTimer clock;
    clock.start();
    const AppError error = errorOf([&] { app->GetOpenDBName(); });
    EXPECT_LT(clock.elapsed(), 15000); // no wait for a timeout that cannot help
    EXPECT_EQ(error.number(), ErrorNumber::AutomationError);
    // The text must tell a contactbook that is not there from one that hangs, for which the test
    // above expects "did not answer".
    EXPECT_TRUE(error.description().contains(QLatin1String("not running")))
        << qPrintable(error.description());
}

} // namespace
