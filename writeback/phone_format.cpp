#include "writeback/phone_format.h"

#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "platform/file_association.h"
#include "platform/find_act_path.h"
#include "platform/program_folder.h"
#include "services/service_file.h"
#include "writeback/phone_layout.h"

#include <QFile>

bool isPhone(ActFields& fields, const QString& code)
{
    bool result = false;
    trapErrors(functionIn(u"frmMain", "isPhone"), [&] {
        if (code.isEmpty())
            return;
        const qint16 field = toInt16(code);
        // "_None" and the composed pseudo-fields are no fields of the contact manager's.
        if (field == FieldCode::None || FieldCode::isPseudoField(field))
            return;
        result = fields.Type(field) == 14;
    });
    return result;
}

QString PhoneFormat(const ActObjects& act, const QString& text)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "PhoneFormat"), [&] {
        const QString digits = phoneDigits(text);
        PhoneFormatCache& cache = act.phoneFormats;
        QString mask = GetPhoneFormat(act.db, act.contact.GetCurrentID(), cache.sACTPath);
        if (mask.isEmpty()) {
            if (cache.sUserPhoneFormat.isEmpty())
                cache.sUserPhoneFormat =
                    GetPhoneFormat(act.db, act.app.GetUserID(), cache.sACTPath);
            mask = cache.sUserPhoneFormat;
        }
        result = layPhoneDigits(digits, mask);
    });
    return result;
}

QString GetPhoneFormat(ActDatabase& db, const QString& contactId, QString& sACTPath)
{
    QString result;
    trapErrors(functionIn(u"frmMain", "GetPhoneFormat"), [&] {
        ActContact& record = db.Contact();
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
        const QString phoneFmt = sACTPath.isEmpty() ? QString()
                                                    : joinPath(contactManagerDataFolder(sACTPath),
                                                               QStringLiteral("Phone.fmt"));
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
