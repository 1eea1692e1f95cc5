#include "platform/desktop_exec.h"

namespace {

// The string-value escapes, applied before the quoting rules.
QString unescapeValue(const QString& value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            text += u' ';
            break;
        case 'n':
            text += u'\n';
            break;
        case 't':
            text += u'\t';
            break;
        case 'r':
            text += u'\r';
            break;
        default:
            text += next;
            break; // "\\" and any other escaped character stand for themselves
        }
    }
    return text;
}

bool isFieldCode(const QString& word)
{
    return word.size() == 2 && word[0] == u'%' && word[1] != u'%';
}

} // namespace

QStringList desktopExecArguments(const QString& exec)
{
    const QString text = unescapeValue(exec);
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    const auto endWord = [&] {
        if (inWord && !isFieldCode(word))
            words.append(word.replace(QStringLiteral("%%"), QStringLiteral("%")));
        word.clear();
        inWord = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\\' && i + 1 < text.size())
                word += text[++i];
            else
                word += c;
        } else if (c == u'"') {
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            endWord();
        } else {
            word += c;
            inWord = true;
        }
    }
    endWord();
    return words;
}
