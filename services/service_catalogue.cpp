#include "service_catalogue.h"

#include "file_association.h"
#include "program_paths.h"
#include "service_file.h"

#include <QDirIterator>
#include <QListWidget>

bool bFillingList = false;

QString Get_Extension(const QString& fileName)
{
    const qsizetype dot = fileName.indexOf(u'.');
    return dot < 0 ? QString() : fileName.mid(dot);
}

QString Get_Service_Name(const QString& fileName)
{
    return serviceNameFromPath(fileName);
}

QStringList Get_Service_Files(const QString& folder)
{
    QStringList names;
    if (!FolderFileExists(folder))
        return names;
    // QDir::Files without Hidden and System: ordinary files and links to them only;
    // folders, links to folders, hidden files and broken links are not listed.
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        const QString fileName = it.nextFileInfo().fileName();
        if (Get_Extension(fileName) == QStringLiteral(".isf"))
            names.append(Get_Service_Name(fileName));
    }
    return names;
}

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
