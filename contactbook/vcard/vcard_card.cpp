#include "contactbook/vcard/vcard_card.h"

QStringList VCardProperty::parameter(const QString& wanted) const
{
    QStringList result;
    for (const VCardParameter& p : parameters)
        if (p.name.compare(wanted, Qt::CaseInsensitive) == 0)
            result += p.values;
    return result;
}

bool VCardProperty::hasType(const QString& type) const
{
    return parameter(QStringLiteral("TYPE")).contains(type, Qt::CaseInsensitive);
}

QStringList VCardProperty::components() const
{
    QStringList parts;
    QString current;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < value.size()) {
            current += c;
            current += value[++i];
        } else if (c == u';') {
            parts.append(vcardUnescaped(current));
            current.clear();
        } else {
            current += c;
        }
    }
    parts.append(vcardUnescaped(current));
    return parts;
}

QString VCardProperty::text() const
{
    return vcardUnescaped(value);
}

const VCardProperty* VCardCard::find(const QString& name) const
{
    for (const VCardProperty& p : properties)
        if (p.name == name)
            return &p;
    return nullptr;
}

QString VCardCard::uid() const
{
    const VCardProperty* p = find(QStringLiteral("UID"));
    return p ? p->text() : QString();
}

QString vcardEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            continue; // the "\n" that follows stands for the line end
        else if (c == u'\n' || c == u'\r')
            out += QLatin1String("\\n");
        else if (c == u',')
            out += QLatin1String("\\,");
        else if (c == u';')
            out += QLatin1String("\\;");
        else
            out += c;
    }
    return out;
}

QString vcardUnescaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == u'n' || next == u'N')
            out += u'\n';
        else
            out += next; // "\\", "\,", "\;" and escapes that need none ("\:")
    }
    return out;
}

QString vcardCompound(const QStringList& components)
{
    QStringList escaped;
    escaped.reserve(components.size());
    for (const QString& c : components)
        escaped.append(vcardEscaped(c));
    return escaped.join(u';');
}

QString vcardMediaType(const QString& property, const QString& type)
{
    if (type.contains(u'/'))
        return type.toLower();
    const QString sub = type.isEmpty() ? QStringLiteral("octet-stream") : type.toLower();
    if (property == u"SOUND")
        return QStringLiteral("audio/") + sub;
    if (property == u"KEY")
        return QStringLiteral("application/") + sub;
    if (type.isEmpty())
        return QStringLiteral("application/octet-stream");
    return QStringLiteral("image/") + sub;
}

bool isFrameProperty(const QString& name)
{
    return name == u"BEGIN" || name == u"END" || name == u"VERSION";
}
