#include "config/IniLib.h"

#include "config/ini_file.h"
#include "platform/error_trap.h"

#include <QFileInfo>
#include <QSaveFile>

namespace {

// The platform call fills a buffer of 255 characters, the last one its terminator.
constexpr qsizetype maxValueLength = 254;

QString cutToMaxLength(QString value)
{
    if (value.size() <= maxValueLength)
        return value;
    qsizetype length = maxValueLength;
    if (value[length - 1].isHighSurrogate())
        --length; // never leave half a character
    value.truncate(length);
    return value;
}

// A file its owner may not write counts as read-only, for the superuser too, as a
// file with the read-only attribute does on other systems.
bool isReadOnlyFile(const QFileInfo& info)
{
    return info.exists() && !info.permissions().testFlag(QFileDevice::WriteOwner);
}

bool saveAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a write cut short by a full disk shows in its count: Qt 6.4
    // drops the rest of a short buffered write and still commits the truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString GetKeyValue(const QString& section, const QString& key, const QString& defaultValue,
                    const QString& file)
{
    QString result;
    trapErrors(functionIn(u"IniLib", "GetKeyValue"), [&] {
        QString value;
        if (const auto ini = cachedIniFile(file))
            value = iniValue(ini->document, section, key).value_or(QString());
        value = cutToMaxLength(std::move(value));
        result = value.isEmpty() ? defaultValue : value;
    });
    return result;
}

bool WriteKey(const QString& section, const QString& key, const QString& value, const QString& file)
{
    if (file.isEmpty() || !isWritableIniEntry(section, key, value))
        return false;
    forgetCachedIniFile(file);
    if (isReadOnlyFile(QFileInfo(file)))
        return false;

    IniFile current;
    const IniFileRead read = readIniFile(file);
    if (read.state == IniFileState::Unreadable)
        return false; // never replace what could not be read
    if (read.state == IniFileState::Read)
        current = *read.file;

    const QString text = withIniValue(current.document, section, key, value);
    return saveAtomically(file, encodeIni(text, current.encoding));
}
