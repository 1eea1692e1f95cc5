// Tressaline: the main window is the program.
#include "frmMain.h"
#include "program_folder.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tressaline"));
    QApplication::setWindowIcon(QIcon(joinPath(installedDataFolder(), QStringLiteral("icons/tressaline.png"))));
    prepareProgramFolder();
    frmMain window;
    window.Form_Load();
    if (window.bStartAborted)
        return 0;
    return app.exec();
}
