#include "services/desktop/service_list.h"

#include "services/service_catalogue.h"
#include "services/service_file.h"

#include <QListWidget>

void Fill_Service_List(QListWidget& list, const QString& presetsDir, const QString& serviceName)
{
    const QStringList names = Get_Service_Files(presetsDir);
    for (const QString& name : names)
        list.addItem(toDisplayForm(name));
    if (serviceName.isEmpty())
        return;
    const QString wanted = toDisplayForm(serviceName);
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        list.setCurrentRow(row);
        return;
    }
}
