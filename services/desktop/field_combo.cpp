#include "services/desktop/field_combo.h"

#include "platform/conversions.h"
#include "platform/error_trap.h"
#include "services/field_list.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QSignalBlocker>

namespace {
const ErrorLocation PopulateLocation = subIn(u"modPopulateACTLists", "Populate_cboFields");
} // namespace

void Populate_cboFields(ActFields& fields, QComboBox& list, const QString& filter, int mode,
                        const QString& codeToSelect, int serviceType)
{
    trapErrors(PopulateLocation, [&] {
        {
            // Filling is not a choice: only the selection below runs the list's reaction.
            const QSignalBlocker quiet(list);
            list.clear();
            // A combo box makes its first entry current by itself; nothing is chosen
            // yet, also when the walk fails halfway.
            const auto noChoice = qScopeGuard([&] { list.setCurrentIndex(-1); });
            walkFieldList(fields, filter, mode, serviceType, [&](const FieldListEntry& entry) {
                list.addItem(entry.caption, entry.code);
            });
        }
        if (codeToSelect.isEmpty())
            return;
        const double code = toDouble(codeToSelect);
        for (int index = 0; index < list.count(); ++index) {
            if (list.itemData(index).toDouble() == code) {
                list.setCurrentIndex(index);
                return;
            }
        }
    });
}
