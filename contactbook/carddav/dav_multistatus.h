#pragma once
// The parts of a WebDAV multistatus answer (RFC 4918, 6352, 6578) that the sync reads.

#include <QByteArray>
#include <QList>
#include <QString>

struct DavResource {
    QString href;   // as the server wrote it
    int status = 0; // of the response, or of its propstat with the properties (200)
    QString etag;
    bool collection = false;
    bool addressBook = false;
    QString principal; // current-user-principal
    QString homeSet;   // addressbook-home-set
    QString syncToken; // a collection's sync-token property
    QByteArray card;   // address-data
};

struct DavMultistatus {
    QList<DavResource> resources;
    QString syncToken; // of a sync-collection report
    QString error;     // not a multistatus the sync can read; empty when it is
};

DavMultistatus parseMultistatus(const QByteArray& xml);
