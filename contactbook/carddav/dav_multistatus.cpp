/*
 * Turns the XML body of a WebDAV multistatus answer into plain resource records. One forward-only
 * stream reader is handed down from the answer to each response, its propstats and their
 * properties, so every helper must consume the element it was entered on before it returns. A
 * malformed document ends the reading loops early, and the error is looked at once, at the end.
 */
#include "contactbook/carddav/dav_multistatus.h"

#include <QXmlStreamReader>

namespace {

// Compared with the resolved namespace URI, so whatever prefix the server picks for its elements
// does not matter.
const QString davNamespace = QStringLiteral("DAV:");
const QString cardDavNamespace = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// "HTTP/1.1 404 Not Found" -> 404.
int statusCode(const QString& line)
{
    // A line without a numeric second field gives 0, which readResponse takes as no status yet.
    return line.section(u' ', 1, 1).toInt();
}

// The text of the first href inside the current element, which is left behind.
QString innerHref(QXmlStreamReader& xml)
{
    QString href;
    // Runs on after a match, since stopping there would leave the reader inside the element and
    // throw off the caller's loop.
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("href") && href.isEmpty())
            href = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return href;
}

void readProp(QXmlStreamReader& xml, DavResource& props)
{
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        const auto ns = xml.namespaceUri();
        if (ns == davNamespace && name == QLatin1String("getetag")) {
            props.etag = xml.readElementText().trimmed();
        } else if (ns == davNamespace && name == QLatin1String("resourcetype")) {
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("collection"))
                    props.collection = true;
                else if (xml.name() == QLatin1String("addressbook") &&
                         xml.namespaceUri() == cardDavNamespace)
                    props.addressBook = true;
                // Closes the child just looked at. Without this, in a collection followed by an
                // addressbook, the next read would meet the end of collection and stop the loop
                // before addressbook.
                xml.skipCurrentElement();
            }
        } else if (ns == davNamespace && name == QLatin1String("current-user-principal")) {
            props.principal = innerHref(xml);
        } else if (ns == cardDavNamespace && name == QLatin1String("addressbook-home-set")) {
            props.homeSet = innerHref(xml);
        } else if (ns == davNamespace && name == QLatin1String("sync-token")) {
            props.syncToken = xml.readElementText().trimmed();
        } else if (ns == cardDavNamespace && name == QLatin1String("address-data")) {
            // Not trimmed, unlike the other values: the card's text is kept as the reader gives
            // it, encoded again as UTF-8.
            props.card = xml.readElementText().toUtf8();
        } else {
            xml.skipCurrentElement();
        }
    }
}

DavResource readResponse(QXmlStreamReader& xml)
{
    DavResource resource;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("href")) {
            resource.href = xml.readElementText().trimmed();
        } else if (xml.name() == QLatin1String("status")) {
            resource.status = statusCode(xml.readElementText().trimmed());
        } else if (xml.name() == QLatin1String("propstat")) {
            // Collected apart from the resource because the status usually follows the prop
            // element, so whether the values count is known only after both are read.
            DavResource props;
            int status = 0;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("prop"))
                    readProp(xml, props);
                else if (xml.name() == QLatin1String("status"))
                    status = statusCode(xml.readElementText().trimmed());
                else
                    xml.skipCurrentElement();
            }
            // Properties the server does not have come in a propstat of their own (404).
            if (status / 100 == 2) {
                // The assignment below replaces the whole record, and props never carries an href.
                const QString href = resource.href;
                resource = props;
                resource.href = href;
                resource.status = status;
            } else if (resource.status == 0) {
                // Fills a gap only: a 404 propstat after a 200 one leaves 200, while a 404 alone
                // gives 404.
                resource.status = status;
            }
        } else {
            xml.skipCurrentElement();
        }
    }
    return resource;
}

} // namespace

DavMultistatus parseMultistatus(const QByteArray& body)
{
    DavMultistatus result;
    QXmlStreamReader xml(body);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("multistatus") ||
        xml.namespaceUri() != davNamespace) {
        result.error = QStringLiteral("The server's answer is not a WebDAV multistatus.");
        return result;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("response"))
            result.resources.append(readResponse(xml));
        else if (xml.name() == QLatin1String("sync-token"))
            result.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // The loops end alike on a closing tag and on broken or cut-off XML; only this tells them
    // apart. Resources read before the error stay in the result, so a caller must check error
    // first.
    if (xml.hasError())
        result.error = QStringLiteral("The server's answer cannot be read (%1, line %2).")
                           .arg(xml.errorString())
                           .arg(xml.lineNumber());
    return result;
}
