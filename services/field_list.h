#pragma once
// The lists of what can feed a field slot: "_None", the pseudo-fields of the service
// type and the contact manager's fields whose type passes a filter.

#include <functional>
#include <QList>
#include <QString>

class ActFields;

struct FieldListEntry {
    QString caption;
    qint32 code = 0;
    bool operator==(const FieldListEntry&) const = default;
};

// The editor's filter and the phone list's filter.
inline const QString EditorFieldFilter = QStringLiteral("|1|2|3|4|5|6|14|15|");
inline const QString PhoneFieldFilter = QStringLiteral("|14|");

// True when the type of field `fieldId` occurs in `filter` ("|" type "|"); a failing
// type query is reported and gives false.
bool Include_Field(ActFields& fields, const QString& fieldId, const QString& filter, int mode);

// Hands every entry of the list to `add` in order as soon as it is known, so that a
// failure halfway leaves the entries found before it.
void walkFieldList(ActFields& fields, const QString& filter, int mode, int serviceType,
                   const std::function<void(const FieldListEntry&)>& add);

// The entries of a filled list, in order (see Populate_cboFields).
QList<FieldListEntry> fieldListEntries(ActFields& fields, const QString& filter, int mode,
                                       int serviceType);
