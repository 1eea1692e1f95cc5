#pragma once
// A test linked to a real contactbook on a demo database through Tressaline's client,
// with the database also open here to check what contactbook stored.

#include "contactbook/store/contact_store.h"
#include "contactmgr/act_objects.h"
#include "tests/integration/contactbook/contactbook_peer.h"

#include <gtest/gtest.h>

class LinkedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = peer.makeDemo(QStringLiteral("demo.dbf"), 50);
        ASSERT_TRUE(peer.start({database})) << qPrintable(peer.error());
        app = contactManager().createApplication();
        db = contactManager().createDatabase();
        app->OpenFile(QString());
        db->OpenEx(QString());
        store = ContactStore::open(database);
    }

    ContactBookPeer peer;
    QString database;
    std::unique_ptr<ActApplication> app;
    std::unique_ptr<ActDatabase> db;
    std::unique_ptr<ContactStore> store;
};
