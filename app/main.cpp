// Tressaline: the main window is the program.
#include "application_setup.h"
#include "frmMain.h"
#include "lookup_request.h"
#include "program_folder.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    prepareApplication();
    prepareProgramFolder();
    // A form-post page the browser had no time to read before the last exit.
    QFile::remove(joinPath(programFolder(), PostPageName));
    frmMain window;
    window.Form_Load();
    if (window.bStartAborted)
        return 0;
    return app.exec();
}
