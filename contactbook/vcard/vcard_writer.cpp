#include "contactbook/vcard/vcard_writer.h"

#include <QRegularExpression>

namespace {

bool needsQuotes(const QString& value)
{
    for (const QChar c : value)
        if (c == u':' || c == u';' || c == u',' || c == u'"' || c.unicode() < 0x20)
            return true;
    return false;
}

QString parameterValue(const QString& value)
{
    if (!needsQuotes(value))
        return value;
    // The value a"b,c comes out as "ab,c": the inner quote is dropped, then the whole is quoted
    // because of the comma.
    QString clean = value;
    clean.remove(u'"'); // a parameter value cannot hold a quote
    for (QChar& c : clean)
        if (c.unicode() < 0x20)
            c = u' ';
    return u'"' + clean + u'"';
}

void appendParameter(QString& line, const QString& name, const QStringList& values)
{
    line += u';' + name + u'=';
    QStringList written;
    for (const QString& v : values)
        written.append(parameterValue(v));
    line += written.join(u',');
}

// "data:image/jpeg;base64,..." as 3.0 writes inline binary: only a value that reads back as
// the same URI (a plain media type the TYPE can carry, base64 in its one spelling); any
// other stays text.
bool splitDataUri(const VCardProperty& property, QString& subtype, QString& base64)
{
    const QString& value = property.value;
    if (!value.startsWith(QLatin1String("data:")))
        return false;
    const qsizetype marker = value.indexOf(QLatin1String(";base64,"));
    if (marker < 0)
        return false;
    const QString media = value.mid(5, marker - 5);
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9.+-]+/[a-z0-9.+-]+$"));
    if (!plain.match(media).hasMatch())
        return false;
    // Binary of no known kind is read back as such when it names no type.
    subtype = media == u"application/octet-stream" ? QString()
                                                   : media.mid(media.indexOf(u'/') + 1).toUpper();
    base64 = value.mid(marker + 8);
    const QByteArray bytes = base64.toLatin1();
    return vcardMediaType(property.name, subtype) == media &&
           QByteArray::fromBase64(bytes).toBase64() == bytes &&
           QString::fromLatin1(bytes) == base64;
}

// Folds at 75 octets, each continuation beginning with a blank, never inside a UTF-8
// character.
void appendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    qsizetype room = 75;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Steps back from UTF-8 continuation bytes (10xxxxxx) to the start of the character. A
        // two-byte character at offsets 74 and 75 moves the cut from 75 to 74 and goes whole to
        // the next line.
        while (cut > start && (uchar(line[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(line.constData() + start, cut - start);
        out.append("\r\n ");
        start = cut;
        // The leading blank counts towards the 75 octets, leaving 74 for text.
        room = 74;
    }
    out.append(line.constData() + start, line.size() - start);
    out.append("\r\n");
}

} // namespace

QByteArray vcardContentLine(const VCardProperty& property, VCardVersion version)
{
    QString line;
    if (!property.group.isEmpty())
        line += property.group + u'.';
    line += property.name;
    QStringList types = property.parameter(QStringLiteral("TYPE"));
    QString value = property.value;
    QString subtype;
    QString base64;
    const bool inline3 = version == VCardVersion::V30 && splitDataUri(property, subtype, base64);
    if (inline3) {
        line += QLatin1String(";ENCODING=b");
        if (!subtype.isEmpty())
            types.prepend(subtype);
        value = base64;
    }
    // 3.0 says only "preferred" (TYPE=pref, read back as PREF=1); any other PREF stays as
    // it is, so that it reads back the same.
    const bool pref =
        property.parameter(QStringLiteral("PREF")) == QStringList{QStringLiteral("1")};
    if (version == VCardVersion::V30 && pref)
        types.append(QStringLiteral("pref"));
    bool typesWritten = false;
    for (const VCardParameter& p : property.parameters) {
        if (p.name == u"TYPE") {
            if (!typesWritten && !types.isEmpty())
                appendParameter(line, p.name, types);
            typesWritten = true;
        } else if (p.name == u"PREF" && version == VCardVersion::V30 && pref) {
            continue;
        } else {
            appendParameter(line, p.name, p.values);
        }
    }
    if (!typesWritten && !types.isEmpty())
        appendParameter(line, QStringLiteral("TYPE"), types);
    line += u':';
    // Control characters have no place in a content line; a line end would start another.
    for (QChar& c : value)
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';
    line += value;
    return line.toUtf8();
}

QByteArray writeVCard(const VCardCard& card, VCardVersion version)
{
    QByteArray out = "BEGIN:VCARD\r\n";
    out += version == VCardVersion::V40 ? "VERSION:4.0\r\n" : "VERSION:3.0\r\n";
    for (const VCardProperty& property : card.properties)
        if (!isFrameProperty(property.name))
            appendFolded(out, vcardContentLine(property, version));
    out += "END:VCARD\r\n";
    return out;
}
