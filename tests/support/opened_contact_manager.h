#pragma once
// The contact manager's objects opened on a double as the main window opens them, with a
// contact view on screen: what a grab or a write into the contact is handed.
#include "services/phone_format.h"
#include "tests/support/fake_contact_manager.h"

#include <memory>

struct OpenedContactManager {
    explicit OpenedContactManager(FakeContactManager& host)
        : app(host.createApplication()), db(host.createDatabase())
    {
        app->OpenFile(QString());
        db->OpenEx(QString());
        contact = app->Views().Create(1, QStringLiteral("CV"));
    }
    ActFields& fields() { return db->Contact().Fields(); }
    ActObjects objects() { return {*contact, *app, *db, fields(), phoneFormats}; }

    std::unique_ptr<ActApplication> app;
    std::unique_ptr<ActDatabase> db;
    std::shared_ptr<ActView> contact;
    PhoneFormatCache phoneFormats;
};
