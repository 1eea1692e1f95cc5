#include "capture/grab_rules.h"

#include "config/settings.h"
#include "platform/error_trap.h"

#include <QStringList>

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString keepHyphen = QStringLiteral("|45|");
const QString keepSpace = QStringLiteral("|32|");

// Drops spaces and the punctuation before the digit zero.
QString clean48(const QString& text, const QString& exceptions)
{
    return RemoveInvalidChar(text, 48, exceptions);
}

bool isDigitsOnly(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

void treatZip(GrabSlots& grabSlots, const QString& text)
{
    if (isDigitsOnly(clean48(text, QString()))) {
        // A ZIP+4 code keeps its hyphen: the text goes in as it is.
        grabSlots.text.at(ZipSlot) = trimSpaces(text);
        return;
    }
    const QString line = trimSpaces(text);
    const qsizetype zipSpace = line.lastIndexOf(u' ');
    grabSlots.text.at(ZipSlot) = clean48(line.mid(zipSpace + 1), keepHyphen);
    if (zipSpace < 0)
        return;
    const QString rest = trimSpaces(line.left(zipSpace));
    const qsizetype stateSpace = rest.lastIndexOf(u' ');
    if (stateSpace < 0)
        return;
    Store_OldValue(grabSlots, 1, StateSlot);
    grabSlots.text.at(StateSlot) = clean48(rest.mid(stateSpace + 1), QString());
    Store_OldValue(grabSlots, 2, CitySlot);
    grabSlots.text.at(CitySlot) = clean48(trimSpaces(rest.left(stateSpace)), keepSpace);
}

void treatState(GrabSlots& grabSlots, const QString& text)
{
    const QString code = clean48(text, QString());
    if (code.size() == 2) {
        grabSlots.text.at(StateSlot) = code;
        return;
    }
    const QString line = trimSpaces(text);
    const qsizetype stateSpace = line.lastIndexOf(u' ');
    // A single word, such as a state's full name, is not taken.
    if (stateSpace < 0)
        return;
    Store_OldValue(grabSlots, 1, StateSlot);
    grabSlots.text.at(StateSlot) = clean48(line.mid(stateSpace), keepHyphen);
    Store_OldValue(grabSlots, 2, CitySlot);
    grabSlots.text.at(CitySlot) = clean48(trimSpaces(line.left(stateSpace)), keepSpace);
}

} // namespace

QString trimSpaces(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString RemoveInvalidChar(const QString& text, qint16 limit, const QString& exceptions)
{
    QString kept;
    trapErrors(functionIn(u"frmMain", "RemoveInvalidChar"), [&] {
        kept.reserve(text.size());
        for (QChar c : text) {
            const int code = c.unicode();
            if (code >= 128 || code >= limit ||
                exceptions.contains(u'|' + QString::number(code) + u'|'))
                kept.append(c);
        }
    });
    return kept;
}

bool isMultiLine(const QString& text)
{
    bool multiLine = false;
    trapErrors(functionIn(u"frmMain", "isMultiLine"), [&] {
        const QStringList lines = text.split(crlf);
        if (lines.size() == 1)
            return;
        int filled = 0;
        for (const QString& line : lines) {
            if (!trimSpaces(line).isEmpty())
                ++filled;
        }
        multiLine = filled >= 2;
    });
    return multiLine;
}

void startGrabRecord(GrabSlots& grabSlots, int index)
{
    const QString& current = grabSlots.text.at(index);
    grabSlots.iOldField = {qint16(index), -1, -1};
    grabSlots.sOldValue[0] = current;
    grabSlots.sOldTexts.reset();
}

void startFillRecord(GrabSlots& grabSlots)
{
    grabSlots.iOldField = {-1, -1, -1};
    grabSlots.sOldTexts = grabSlots.text;
}

QString writeBrowserGrab(GrabSlots& grabSlots, const QString& grabbed, int index,
                         const QString& fieldCode, const ActObjects& act)
{
    const QString cleaned = RemoveInvalidChar(grabbed, 32, QString());
    if (!cleaned.isEmpty())
        Update_Contact_Info(grabSlots, cleaned, index, fieldCode, act);
    return cleaned;
}

void Update_Contact_Info(GrabSlots& grabSlots, const QString& text, int index,
                         const QString& fieldCode, const ActObjects& act)
{
    trapErrors(subIn(u"frmMain", "Update_Contact_Info"), [&] {
        const bool usAuto = settingInt16(SettingKey::USAuto) == 1;
        if ((index == StateSlot || index == ZipSlot) && usAuto)
            Treat_combo(grabSlots, text, index);
        else
            Write_Info(grabSlots, text, index, fieldCode, act);
    });
}

void Write_Info(GrabSlots& grabSlots, const QString& text, int index, const QString& fieldCode,
                const ActObjects& act)
{
    trapErrors(subIn(u"frmMain", "Write_Info"), [&] {
        QString& slot = grabSlots.text.at(index);
        if (isPhone(act.fields, fieldCode))
            slot = PhoneFormat(act, text);
        else
            slot = text;
    });
}

void Treat_combo(GrabSlots& grabSlots, const QString& text, int index)
{
    trapErrors(subIn(u"frmMain", "Treat_combo"), [&] {
        if (index == ZipSlot)
            treatZip(grabSlots, text);
        else if (index == StateSlot)
            treatState(grabSlots, text);
    });
}

void Store_OldValue(GrabSlots& grabSlots, int iPos, int iField)
{
    trapErrors(subIn(u"frmMain", "Store_OldValue"), [&] {
        if (iPos < 0 || iPos >= int(grabSlots.iOldField.size()))
            throw AppError(ErrorNumber::SubscriptOutOfRange);
        const QString& current = grabSlots.text.at(iField);
        grabSlots.iOldField[iPos] = qint16(iField);
        grabSlots.sOldValue[iPos] = current;
    });
}

void restoreLastGrab(GrabSlots& grabSlots)
{
    if (grabSlots.sOldTexts) {
        grabSlots.text = *grabSlots.sOldTexts;
        grabSlots.sOldTexts.reset();
    }
    for (int pos = 0; pos < int(grabSlots.iOldField.size()); ++pos) {
        const qint16 field = grabSlots.iOldField[pos];
        if (field == -1)
            continue;
        grabSlots.text.at(field) = grabSlots.sOldValue[pos];
        grabSlots.iOldField[pos] = -1;
    }
}

void clearGrabSlot(GrabSlots& grabSlots, int index, const std::function<qint16()>& activeViewType,
                   const QString& sFieldValue)
{
    trapErrors(subIn(u"frmMain", "cmdClear_Click"), [&] {
        QString& slot = grabSlots.text.at(index);
        if (!slot.isEmpty()) {
            slot.clear();
            return;
        }
        const qint16 type = activeViewType();
        if (type == 1 || type == 2)
            slot = sFieldValue;
    });
}

void clearAllGrabSlots(GrabSlots& grabSlots)
{
    trapErrors(subIn(u"frmMain", "mnuClearAll_Click"), [&] {
        for (QString& slot : grabSlots.text)
            slot.clear();
    });
}
