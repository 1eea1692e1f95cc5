// Prints where the main window's menu bar lies on this display: the controls below it are
// placed in twips from its bottom, so the test finds them from these figures.
// Output: "DPI <logical dpi>", "MENUBAR <height>", "EDIT <x> <y> <width> <height>".
#include "app/frmMain.h"
#include "contactmgr/desktop/desktop_adapters.h"
#include "tests/support/main_window_controls.h"

#include <cstdio>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDesktopAdapters();
    // Built as the program builds it, never loaded: no contact manager is asked.
    frmMain window;
    window.show();
    QCoreApplication::processEvents();
    QMenuBar* bar = window.menuBar();
    QRect edit;
    for (QAction* title : bar->actions())
        if (title->menu() && title->menu()->actions().contains(mnuUndo(window)))
            edit = bar->actionGeometry(title);
    std::printf("DPI %g\nMENUBAR %d\nEDIT %d %d %d %d\n", window.screen()->logicalDotsPerInch(),
                window.centralWidget()->y(), edit.x(), edit.y(), edit.width(), edit.height());
    return 0;
}
