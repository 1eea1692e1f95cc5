#pragma once
// A database linked to a real Radicale address book, and a second client of the same
// account that changes the server's cards as another device would.

#include "contactbook/carddav/carddav_link.h"
#include "contactbook/carddav/carddav_sync.h"
#include "contactbook/carddav/dav_transport.h"
#include "contactbook/store/contact_store.h"
#include "tests/integration/carddav/radicale_peer.h"

#include <gtest/gtest.h>
#include <memory>
#include <QMap>
#include <QTemporaryDir>

class CardDavFixture : public ::testing::Test {
protected:
    void SetUp() override;

    SyncReport sync();
    SyncReport syncThrough(DavTransport& transport);

    // The address book's cards on the server, by file name, read by the other client.
    QMap<QString, QByteArray> serverCards();
    void putOnServer(const QString& name, const QByteArray& card);
    void deleteOnServer(const QString& name);
    // The file name of the server's card whose text holds `needle`.
    QString serverCardWith(const QByteArray& needle);

    // The contact whose Contact field is `name`; 0 when none.
    qint64 contactNamed(const QString& name);
    // Everything the database holds, values and sync state, as text (the UIDs given to
    // contacts not yet on the server aside).
    QString databaseDump();

    RadicalePeer server;
    QTemporaryDir folder;
    std::unique_ptr<ContactStore> store;
    DavTransport transport{RadicalePeer::user(), RadicalePeer::password(), 10000};
    DavTransport otherDevice{RadicalePeer::user(), RadicalePeer::password(), 10000};
    QString bookPath = QStringLiteral("/tester/book/");
};

// A card as another program writes it, with its own formatting.
QByteArray foreignCard(const QString& uid, const QString& name, const QString& phone);
