#include "contactbook/vcard/vcard_reader.h"

#include <algorithm>
#include <optional>
#include <QHash>
#include <QStringDecoder>

namespace {

// A content line after unfolding, with the physical line it began on.
struct LogicalLine {
    QByteArray bytes;
    int line = 0;
    bool tooLong = false;
};

// Whether a header ("NAME;PARAM=a;BARE") says its value is quoted-printable: a bare 2.1
// parameter or ENCODING, never the text elsewhere (a value of another parameter).
bool isQuotedPrintableHeader(QByteArrayView header)
{
    bool quoted = false;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= header.size(); ++i) {
        if (i < header.size() && header[i] == '"')
            quoted = !quoted;
        if (i < header.size() && (header[i] != ';' || quoted))
            continue;
        if (start > 0) {
            QByteArray part = header.sliced(start, i - start).toByteArray().trimmed().toUpper();
            if (part.startsWith("ENCODING="))
                part = part.mid(9).replace('"', QByteArray());
            if (part == "QUOTED-PRINTABLE")
                return true;
        }
        start = i + 1;
    }
    return false;
}

// Where the header of a logical line ends (its first unquoted ":"), found piece by piece
// as folded lines join it, so that a long line is scanned once.
struct HeaderScan {
    qsizetype scanned = 0;
    bool quoted = false;
    qsizetype colon = -1;
    bool quotedPrintable = false;

    void advance(const QByteArray& line)
    {
        for (; colon < 0 && scanned < line.size(); ++scanned) {
            if (line[scanned] == '"') {
                quoted = !quoted;
            } else if (line[scanned] == ':' && !quoted) {
                colon = scanned;
                quotedPrintable = isQuotedPrintableHeader(QByteArrayView(line).first(colon));
            }
        }
    }
};

struct RawProperty {
    QString group;
    QString name;
    QList<VCardParameter> parameters;
    QByteArray value;
};

// Letters, digits and "-" (RFC 6350's name), checked without a pattern: a line may hold
// many thousands of them.
bool isName(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
               c == u'-';
    });
}

// Adds `values` to the parameter `name` (a repeated one joins the first); `positions`, where
// given, indexes the list by name so that a line of many parameters is read in linear time.
void addParameter(QList<VCardParameter>& parameters, const QString& name, QStringList values,
                  QHash<QString, qsizetype>* positions = nullptr)
{
    if (name == u"TYPE") {
        // A list in quotes ("work,voice") is a list all the same.
        QStringList split;
        for (const QString& v : values)
            split += v.toLower().split(u',', Qt::SkipEmptyParts);
        values = split;
        if (values.isEmpty())
            return; // "TYPE=" names no type, and a card written from it has none
    }
    if (positions) {
        const auto known = positions->constFind(name);
        if (known != positions->constEnd()) {
            parameters[*known].values += values;
            return;
        }
        positions->insert(name, parameters.size());
    } else {
        for (VCardParameter& p : parameters)
            if (p.name == name) {
                p.values += values;
                return;
            }
    }
    parameters.append({name, values});
}

// Parameter values split on unquoted ","; quotes removed.
QStringList parameterValues(const QString& text)
{
    QStringList values;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted) {
            values.append(current);
            current.clear();
        } else
            current += c.unicode() < 0x20 ? QChar(u' ') : c; // as a written card holds it
    }
    values.append(current);
    return values;
}

// "[group.]NAME;PARAM=a,b;BARE:value"; an error text when it cannot be one.
QString splitContentLine(const QByteArray& line, RawProperty& out)
{
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon < 0)
        return QStringLiteral("the line has no \":\"");
    out.value = line.mid(colon + 1);
    const QString header = QString::fromUtf8(line.left(colon));
    // Parameters split on unquoted ";".
    QStringList parts;
    QString current;
    quoted = false;
    for (const QChar c : header) {
        if (c == u'"')
            quoted = !quoted;
        if (c == u';' && !quoted) {
            parts.append(current);
            current.clear();
        } else
            current += c;
    }
    parts.append(current);
    QString name = parts.takeFirst().trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        out.group = name.left(dot);
        name = name.mid(dot + 1);
        if (!isName(out.group))
            return QStringLiteral("the group \"%1\" is no name").arg(out.group.left(40));
    }
    if (!isName(name))
        return QStringLiteral("\"%1\" is no property name").arg(name.left(40));
    out.name = name.toUpper();
    QHash<QString, qsizetype> positions;
    for (const QString& part : parts) {
        const qsizetype equals = part.indexOf(u'=');
        if (equals < 0) {
            // A bare 2.1 parameter: an encoding, else a type.
            const QString word = part.trimmed().toUpper();
            if (word.isEmpty())
                continue;
            if (word == u"QUOTED-PRINTABLE" || word == u"BASE64" || word == u"8BIT" ||
                word == u"7BIT" || word == u"B")
                addParameter(out.parameters, QStringLiteral("ENCODING"), {word}, &positions);
            else if (isName(word))
                addParameter(out.parameters, QStringLiteral("TYPE"), {word}, &positions);
            else
                return QStringLiteral("the parameter \"%1\" is no name").arg(part.left(40));
            continue;
        }
        const QString paramName = part.left(equals).trimmed().toUpper();
        if (!isName(paramName))
            return QStringLiteral("the parameter \"%1\" is no name").arg(paramName.left(40));
        addParameter(out.parameters, paramName, parameterValues(part.mid(equals + 1)), &positions);
    }
    return {};
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

QByteArray decodeQuotedPrintable(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '=' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out.append(char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2])));
            i += 2;
        } else {
            out.append(text[i]);
        }
    }
    return out;
}

// Text of 8-bit bytes: the named charset, else UTF-8 when valid, else Windows-1252 (what
// old exporters write without saying so).
bool decodeText(const QByteArray& bytes, const QString& charset, QString& text)
{
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (!decoder.isValid())
            return false;
        text = decoder.decode(bytes);
        return true;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    if (!utf8.hasError())
        return true;
    QStringDecoder legacy("windows-1252");
    text = legacy.isValid() ? legacy.decode(bytes) : QString::fromLatin1(bytes);
    return true;
}

void removeParameter(QList<VCardParameter>& parameters, const QString& name)
{
    parameters.removeIf([&](const VCardParameter& p) { return p.name == name; });
}

// 3.0 marks the preferred one as a type; 4.0 has PREF, the one form kept.
QList<VCardParameter> preferenceAsPref(QList<VCardParameter> parameters)
{
    bool preferred = false;
    for (VCardParameter& p : parameters)
        if (p.name == u"TYPE")
            preferred = p.values.removeAll(QStringLiteral("pref")) > 0 || preferred;
    if (preferred) {
        parameters.removeIf(
            [](const VCardParameter& q) { return q.name == u"TYPE" && q.values.isEmpty(); });
        addParameter(parameters, QStringLiteral("PREF"), {QStringLiteral("1")});
    }
    return parameters;
}

// Turns a raw property of `version` into the one form of VCardProperty; an error text when
// it cannot be read.
QString normalise(RawProperty raw, const QString& version, VCardProperty& out)
{
    out.group = raw.group;
    out.name = raw.name;
    const QStringList encoding = [&] {
        for (const VCardParameter& p : raw.parameters)
            if (p.name == u"ENCODING")
                return p.values;
        return QStringList();
    }();
    const QString coding = encoding.isEmpty() ? QString() : encoding.first().toUpper();
    QString charset;
    for (const VCardParameter& p : raw.parameters)
        if (p.name == u"CHARSET" && !p.values.isEmpty())
            charset = p.values.first();
    removeParameter(raw.parameters, QStringLiteral("ENCODING"));
    removeParameter(raw.parameters, QStringLiteral("CHARSET"));

    if (coding == u"B" || coding == u"BASE64") {
        // Inline binary becomes a data: URI, the form 4.0 writes, its base64 in the one
        // spelling the writer gives it (what is no base64 falls out here, not each round).
        const QByteArray data = QByteArray::fromBase64(raw.value).toBase64();
        QString type;
        for (VCardParameter& p : raw.parameters)
            if (p.name == u"TYPE" && !p.values.isEmpty())
                type = p.values.takeFirst();
        raw.parameters.removeIf(
            [](const VCardParameter& p) { return p.name == u"TYPE" && p.values.isEmpty(); });
        out.parameters = preferenceAsPref(raw.parameters);
        out.value = QStringLiteral("data:") + vcardMediaType(out.name, type) +
                    QStringLiteral(";base64,") + QString::fromLatin1(data);
        return {};
    }

    QByteArray bytes = raw.value;
    const bool quotedPrintable = coding == u"QUOTED-PRINTABLE";
    if (quotedPrintable)
        bytes = decodeQuotedPrintable(bytes);
    QString text;
    if (!decodeText(bytes, charset, text))
        return QStringLiteral("the charset \"%1\" is unknown").arg(charset.left(40));

    if (version == u"2.1") {
        // 2.1 escapes only ";": bring the text to the escaped form of 3.0.
        QString escaped;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'\\' && i + 1 < text.size() && text[i + 1] == u';') {
                escaped += QLatin1String("\\;");
                ++i;
            } else if (c == u';') {
                escaped += c;
            } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                continue;
            } else {
                escaped += vcardEscaped(QString(c));
            }
        }
        text = escaped;
    } else {
        // Line ends inside a value (quoted-printable, a stray CR) are escaped, so that no
        // value can ever add a line to a card written from it.
        text.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
        text.replace(u'\r', QLatin1String("\\n"));
        text.replace(u'\n', QLatin1String("\\n"));
    }

    // Other control characters have no place in a value: they read as the blanks a card
    // written from it holds, so that the contact survives the trip unchanged.
    for (QChar& c : text)
        if (c.unicode() < 0x20 && c != u'\t')
            c = u' ';

    out.parameters = preferenceAsPref(raw.parameters);
    out.value = text;
    return {};
}

class CardBuilder {
public:
    explicit CardBuilder(int line) { m_card.firstLine = line; }

    void add(const LogicalLine& line, RawProperty raw) { m_lines.append({line.line, raw}); }
    void fail(int line, const QString& why)
    {
        if (m_error.isEmpty()) {
            m_errorLine = line;
            m_error = why;
        }
    }
    bool failed() const { return !m_error.isEmpty(); }

    // The card, or an error for the whole card.
    bool finish(VCardCard& card, VCardError& error)
    {
        QString version = QStringLiteral("3.0");
        for (const auto& [line, raw] : m_lines)
            if (raw.name == u"VERSION")
                version = QString::fromLatin1(raw.value).trimmed();
        if (!failed() && version != u"2.1" && version != u"3.0" && version != u"4.0")
            fail(m_card.firstLine, QStringLiteral("version \"%1\" is not one contactbook reads")
                                       .arg(version.left(20)));
        m_card.version = version == u"4.0" ? VCardVersion::V40 : VCardVersion::V30;
        for (const auto& [line, raw] : m_lines) {
            if (failed())
                break;
            // The card's frame, never its content (a "BEGIN" that is not one is dropped).
            if (isFrameProperty(raw.name))
                continue;
            VCardProperty property;
            const QString why = normalise(raw, version, property);
            if (!why.isEmpty())
                fail(line, why);
            else
                m_card.properties.append(std::move(property));
        }
        if (failed()) {
            error = {m_errorLine, QStringLiteral("Line %1: the card that begins on line %2 was "
                                                 "skipped: %3.")
                                      .arg(m_errorLine)
                                      .arg(m_card.firstLine)
                                      .arg(m_error)};
            return false;
        }
        card = std::move(m_card);
        return true;
    }

private:
    VCardCard m_card;
    QList<std::pair<int, RawProperty>> m_lines;
    int m_errorLine = 0;
    QString m_error;
};

// Whether `text` is `word` (upper case), in any case, blanks around it allowed; asked of
// every line, so without a copy.
bool isWord(QByteArrayView text, QByteArrayView word)
{
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text.size() == word.size() && qstrnicmp(text.data(), word.data(), word.size()) == 0;
}

// "BEGIN:VCARD" and "END:VCARD", any case, blanks around the name and the value allowed.
bool isKeyword(const QByteArray& line, QByteArrayView name)
{
    const qsizetype colon = line.indexOf(':');
    return colon >= 0 && isWord(QByteArrayView(line).first(colon), name) &&
           isWord(QByteArrayView(line).sliced(colon + 1), "VCARD");
}

} // namespace

// What a reader holds between two pieces: the physical line not yet ended, the logical line
// not yet known to be complete (a folded line may still join it), the card being read and
// what is ready to be taken.
struct VCardReader::State {
    // The byte order mark is known once three bytes have come.
    bool orderKnown = false;
    QByteArray head;
    std::optional<QStringDecoder> utf16;

    QByteArray partial; // a physical line whose LF has not come yet
    bool partialTooLong = false;
    char partialFirst = '\0';
    int number = 0; // physical lines so far

    std::optional<LogicalLine> current;
    HeaderScan header; // of current
    bool softBreak = false;

    std::optional<CardBuilder> card;
    int junkLine = 0; // the first line of text outside a card not yet reported
    int lastLine = 0;
    QList<VCardCard> cards;
    QList<VCardError> errors;

    void takeBytes(QByteArrayView bytes);
    void physicalLine(QByteArrayView line, bool tooLong);
    void logicalLine(const LogicalLine& line);
    void reportJunk();
    void finishCard();
    void end();
};

// Splits on LF; a line longer than any a card may hold is not kept, only its first byte.
void VCardReader::State::takeBytes(QByteArrayView bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        const QByteArrayView piece = bytes.sliced(start, (end < 0 ? bytes.size() : end) - start);
        if (partial.isEmpty() && !partialTooLong && end >= 0) {
            physicalLine(piece, false);
        } else if (!partialTooLong) {
            if (partial.isEmpty())
                partialFirst = piece.isEmpty() ? '\0' : piece.front();
            partial.append(piece);
            // Its CR may still come.
            if (partial.size() > vcardMaxLineBytes + 1) {
                partialTooLong = true;
                partial.clear();
            }
        }
        if (end < 0)
            return;
        if (partialTooLong || !partial.isEmpty()) {
            physicalLine(partialTooLong ? QByteArrayView(&partialFirst, 1)
                                        : QByteArrayView(partial),
                         partialTooLong);
            partial.clear();
            partialTooLong = false;
        }
        start = end + 1;
    }
}

// Drops a CR before the LF, joins folded lines (a line beginning with a blank or a tab
// continues the one before, also inside a UTF-8 character) and the soft line breaks of
// quoted-printable values ("=" at the end).
void VCardReader::State::physicalLine(QByteArrayView bytes, bool tooLong)
{
    ++number;
    qsizetype length = bytes.size();
    if (!tooLong && length > 0 && bytes[length - 1] == '\r')
        --length;
    const char first = length > 0 ? bytes[0] : '\0';
    const bool folded = (first == ' ' || first == '\t') && current;
    // A quoted-printable value that ends in "=" by mistake does not swallow the card's end.
    if (softBreak && !tooLong &&
        QByteArray::fromRawData(bytes.data(), length).trimmed().toUpper() == "END:VCARD")
        softBreak = false;
    if ((folded || softBreak) && current) {
        const qsizetype skip = folded && !softBreak ? 1 : 0;
        if (tooLong || current->bytes.size() + length > vcardMaxLineBytes) {
            current->tooLong = true;
            current->bytes.clear();
        } else if (!current->tooLong) {
            current->bytes.append(bytes.data() + skip, length - skip);
        }
    } else if (length > 0) {
        // The line before is complete: nothing more can join it.
        if (current)
            logicalLine(*current);
        current.emplace();
        current->line = number;
        if (tooLong || length > vcardMaxLineBytes)
            current->tooLong = true;
        else
            current->bytes = QByteArray(bytes.data(), length);
        header = {};
    }
    softBreak = false;
    if (current && !current->tooLong) {
        header.advance(current->bytes);
        // "=" ends a soft break only in the value, after the header has said so.
        if (header.quotedPrintable && current->bytes.endsWith('=') &&
            current->bytes.size() - 1 > header.colon) {
            current->bytes.chop(1);
            header.scanned = std::min(header.scanned, current->bytes.size());
            softBreak = true;
        }
    }
}

void VCardReader::State::reportJunk()
{
    if (junkLine > 0)
        errors.append(
            {junkLine, QStringLiteral("Line %1: text outside a card was skipped.").arg(junkLine)});
    junkLine = 0;
}

void VCardReader::State::finishCard()
{
    VCardCard done;
    VCardError error;
    if (card->finish(done, error))
        cards.append(std::move(done));
    else
        errors.append(error);
    card.reset();
}

void VCardReader::State::logicalLine(const LogicalLine& line)
{
    lastLine = line.line;
    if (!line.tooLong && isKeyword(line.bytes, "BEGIN")) {
        reportJunk();
        if (card) {
            card->fail(line.line, QStringLiteral("a new card begins before its END:VCARD"));
            finishCard();
        }
        card.emplace(line.line);
        return;
    }
    if (!card) {
        if (junkLine == 0)
            junkLine = line.line;
        return;
    }
    if (!line.tooLong && isKeyword(line.bytes, "END")) {
        finishCard();
        return;
    }
    if (line.tooLong) {
        card->fail(
            line.line,
            QStringLiteral("the line is longer than %1 MB").arg(vcardMaxLineBytes / (1024 * 1024)));
        return;
    }
    if (card->failed())
        return;
    RawProperty raw;
    const QString why = splitContentLine(line.bytes, raw);
    if (!why.isEmpty())
        card->fail(line.line, why);
    else
        card->add(line, std::move(raw));
}

void VCardReader::State::end()
{
    if (partialTooLong || !partial.isEmpty())
        physicalLine(partialTooLong ? QByteArrayView(&partialFirst, 1) : QByteArrayView(partial),
                     partialTooLong);
    partial.clear();
    partialTooLong = false;
    if (current)
        logicalLine(*current);
    current.reset();
    reportJunk();
    if (card) {
        card->fail(lastLine, QStringLiteral("the file ends before its END:VCARD"));
        finishCard();
    }
}

VCardReader::VCardReader() : d(std::make_unique<State>()) {}

VCardReader::~VCardReader() = default;

// Windows programs write a byte order mark, some of them UTF-16 throughout.
void VCardReader::takeHead()
{
    d->orderKnown = true;
    const QByteArray head = std::exchange(d->head, {});
    if (head.startsWith("\xEF\xBB\xBF"))
        return d->takeBytes(QByteArrayView(head).sliced(3));
    const bool little = head.startsWith("\xFF\xFE");
    if (little || head.startsWith("\xFE\xFF")) {
        d->utf16.emplace(little ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return feed(QByteArrayView(head).sliced(2));
    }
    d->takeBytes(head);
}

void VCardReader::feed(QByteArrayView bytes)
{
    if (!d->orderKnown) {
        d->head.append(bytes);
        if (d->head.size() >= 3)
            takeHead();
    } else if (d->utf16) {
        d->takeBytes(QString(d->utf16->decode(bytes)).toUtf8());
    } else {
        d->takeBytes(bytes);
    }
}

void VCardReader::finish()
{
    if (!d->orderKnown)
        takeHead();
    d->end();
}

QList<VCardCard> VCardReader::takeCards()
{
    return std::exchange(d->cards, {});
}

const QList<VCardError>& VCardReader::errors() const
{
    return d->errors;
}

VCardParseResult parseVCards(const QByteArray& bytes)
{
    VCardReader reader;
    reader.feed(bytes);
    reader.finish();
    return {reader.takeCards(), reader.errors()};
}
