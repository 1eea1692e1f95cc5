// The main window's layout on a display, built as the program builds it but never loaded
// (no contact manager is asked), for the placement tests.
//   window_place_probe dpi            prints "DPI <logical dpi>"
//   window_place_probe collector L T  places the main window's frame at L, T (pixels),
//       takes it out of the topmost layer and back as a dialog does, opens the Smart
//       Data Collector over two lines beside it and prints
//       "MAIN <window>" and "COLLECTOR <window>"; it runs until it is ended.
//   window_place_probe okbutton       prints "OKBUTTON <dx> <dy>": the centre of the OK
//       button of a message box with only that button, from the box's bottom-right corner
//       (the button stands there whatever the text), in this display's style and fonts.
#include "app/frmMain.h"
#include "capture/desktop/frmSmartParser.h"
#include "contactmgr/desktop/desktop_adapters.h"

#include <cstdio>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDesktopAdapters();
    const QStringList arguments = app.arguments();
    if (arguments.value(1) == QLatin1String("dpi")) {
        std::printf("DPI %g\n", app.primaryScreen()->logicalDotsPerInch());
        return 0;
    }
    if (arguments.value(1) == QLatin1String("okbutton")) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Tressaline"),
                        QStringLiteral("An error"), QMessageBox::Ok);
        box.show();
        QCoreApplication::processEvents();
        const QAbstractButton* ok = box.button(QMessageBox::Ok);
        const QPoint centre = ok->mapTo(&box, ok->rect().center());
        std::printf("OKBUTTON %d %d\n", box.width() - centre.x(), box.height() - centre.y());
        return 0;
    }
    if (arguments.value(1) != QLatin1String("collector") || arguments.size() != 4) {
        std::fprintf(stderr, "usage: window_place_probe dpi | okbutton | collector LEFT TOP\n");
        return 2;
    }
    frmMain window;
    window.Resize_Form(0);
    const QPoint place(arguments[2].toInt(), arguments[3].toInt());
    window.moveFrameTo(place);
    bool bSmartParserOn = false;
    QPointer<frmSmartParser> collector;
    QTimer::singleShot(0, [&] {
        // As on the user's road: the main window is on the screen first, where it was put.
        (void)QTest::qWaitForWindowExposed(&window, 30000);
        (void)QTest::qWaitFor([&] { return window.framePosition() == place; }, 30000);
        // As a dialog does meanwhile: out of the topmost layer and back.
        window.PlaceWindow(false);
        window.PlaceWindow(true);
        collector = openSmartParser(&window, QStringLiteral("Acme Widgets Ltd\r\n12 Harbour Road"),
                                    bSmartParserOn);
        std::printf("MAIN %llu\nCOLLECTOR %llu\n", static_cast<unsigned long long>(window.winId()),
                    static_cast<unsigned long long>(collector ? collector->winId() : 0));
        std::fflush(stdout);
    });
    return app.exec();
}
