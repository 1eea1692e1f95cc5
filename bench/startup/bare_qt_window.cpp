// The limits of the start-up probe: a bare Qt Widgets window, started as Tressaline is;
// with --text it shows one line of text, so that it loads the fonts as any window with
// words in it must.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (QCoreApplication::arguments().contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Bare"), &window);
    window.show();
    return app.exec();
}
