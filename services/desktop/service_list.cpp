#include "services/desktop/service_list.h"

#include "services/service_catalogue.h"
#include "services/service_file.h"
#include "state/program_state.h"

#include <QListWidget>

void Fill_Service_List(QListWidget& list, const QString& serviceName, bool markFilling)
{
    const QStringList names = Get_Service_Files(sPresetsDir);
    for (const QString& name : names)
        list.addItem(toDisplayForm(name));
    if (serviceName.isEmpty())
        return;
    const QString wanted = toDisplayForm(serviceName);
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        // The flag is cleared by the selection event; set it only when that event will come.
        if (markFilling && list.currentRow() != row)
            bFillingList = true;
        list.setCurrentRow(row);
        return;
    }
}
