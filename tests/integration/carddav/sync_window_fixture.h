#pragma once
// contactbook's window on a demo database of four contacts, beside a real Radicale server
// and a private session bus without a secret store; and the link of its database to an
// address book with the password in the password file.

#include "contactbook/carddav/carddav_link.h"
#include "contactbook/demo/demo_generator.h"
#include "contactbook/linked/secret_store.h"
#include "contactbook/model/contact_book.h"
#include "contactbook/windows/main_window.h"
#include "tests/integration/carddav/radicale_peer.h"
#include "tests/integration/carddav/session_bus_peer.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

class SyncWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        qputenv("XDG_CONFIG_HOME", (folder.path() + "/config").toUtf8());
        ASSERT_TRUE(bus.started()) << qPrintable(bus.error());
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        makeDemoDatabase(database, 4);
        book.open(database);
        window.show();
    }

    // Links the open database to the server at `address` as the test user.
    void linkTo(const QUrl& address)
    {
        writeCardDavLink(book.store(), {address, RadicalePeer::user(), false, 0, {}, {}});
        writeSecretFile(
            secretFilePath(),
            cardDavSecretKey(address.toString(QUrl::FullyEncoded), RadicalePeer::user()),
            RadicalePeer::password());
    }

    QTemporaryDir folder;
    SessionBusPeer bus;
    RadicalePeer server;
    QString database = folder.path() + "/demo.dbf";
    ContactBook book;
    MainWindow window{book, {}};
};
