#include "writeback/phone_format.h"

#include "app/find_act_path.h"
#include "app/Module2.h"
#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "platform/file_association.h"
#include "platform/program_folder.h"
#include "writeback/phone_layout.h"

#include <QFile>

QString sACTPath;
QString sUserPhoneFormat;

bool isPhone(const QString& code)
{
    bool result = false;
    trapErrors(functionIn(u"frmMain", "isPhone"), [&] {
        if (code.isEmpty())
            return;
        const qint16 field = toInt16(code);
        // The composed pseudo-fields are no fields of the contact manager's.
        if (FieldCode::isPseudoField(field))
            return;
        result = oActFields->Type(field) == 14;
    });
    return result;
}

QString PhoneFormat(const QString& text)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "PhoneFormat"), [&] {
        const QString digits = phoneDigits(text);
        QString mask = GetPhoneFormat(oActContact->GetCurrentID());
        if (mask.isEmpty()) {
            if (sUserPhoneFormat.isEmpty())
                sUserPhoneFormat = GetPhoneFormat(oActApp->GetUserID());
            mask = sUserPhoneFormat;
        }
        result = layPhoneDigits(digits, mask);
    });
    return result;
}

QString GetPhoneFormat(const QString& contactId)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "GetPhoneFormat"), [&] {
        ActContact& record = oActDB->Contact();
        record.GoTo(contactId);
        const QString phone = record.Data(35);
        if (phone.isEmpty())
            return;
        const qsizetype space = phone.indexOf(u' ');
        if (space < 0)
            throw AppError(ErrorNumber::InvalidCall);
        const QString countryCode = phone.mid(1, space - 1);
        if (sACTPath.isEmpty())
            sACTPath = FindACTPath();
        const QString phoneFmt =
            sACTPath.isEmpty() ? QString() : joinPath(sACTPath, QStringLiteral("Phone.fmt"));
        std::optional<QString> mask;
        if (FolderFileExists(phoneFmt)) {
            QFile file(phoneFmt);
            if (!file.open(QIODevice::ReadOnly))
                throw AppError(ErrorNumber::PathFileAccess);
            mask = phoneFmtMask(file.readAll(), countryCode);
        }
        result = mask && !mask->isEmpty() ? *mask : DefaultPhoneMask;
    });
    return result;
}
