// The limits of the start-up probe: a bare Qt Widgets window, started as Tressaline is;
// with --text it shows one line of text, so that it loads the fonts as any window with
// words in it must; with --widgets it shows the kinds and number of widgets of
// Tressaline's main window (some seventy, with captions) under a menu bar with its five
// menus, laid out by hand, with nothing read, no contact manager and no icons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

namespace {

void addMenus(QMenuBar& bar)
{
    const QList<QStringList> menus = {
        {"File", "New Service...", "Manage Services...", "", "Exit"},
        {"Edit", "Undo Update ACT!", "", "Edit a Service..."},
        {"Contact", "Clear all fields", "", "Load all fields"},
        {"Options", "Integrate with ACT!...", "", "Preferences..."},
        {"Help", "Online Help", "User's manual", "", "About..."},
    };
    for (const QStringList& items : menus) {
        QMenu* menu = bar.addMenu(items.first());
        for (const QString& item : items.mid(1)) {
            if (item.isEmpty())
                menu->addSeparator();
            else
                menu->addAction(item);
        }
    }
}

void addMainWindowWidgets(QWidget& form)
{
    constexpr int rowHeight = 24;
    for (int i = 0; i < 4; ++i) {
        auto* preset = new QPushButton(QStringLiteral("Presets"), &form);
        preset->setCheckable(true);
        preset->setGeometry(4 + i * 88, 4, 70, rowHeight);
        auto* arrow = new QPushButton(QStringLiteral("v"), &form);
        arrow->setCheckable(true);
        arrow->setGeometry(74 + i * 88, 4, 16, rowHeight);
        auto* list = new QListWidget(&form);
        list->setGeometry(4 + i * 88, 30, 150, 120);
        list->hide();
    }
    auto* options = new QGroupBox(&form);
    options->setGeometry(4, 32, 350, 30);
    const char* optionCaptions[] = {"Business", "Home", "Custom"};
    for (int i = 0; i < 3; ++i)
        (new QRadioButton(QString::fromLatin1(optionCaptions[i]), options))
            ->setGeometry(4 + i * 80, 4, 78, 22);
    auto* phone = new QComboBox(options);
    phone->addItem(QStringLiteral("_None"));
    phone->setGeometry(250, 4, 96, 22);
    auto* contact = new QGroupBox(QStringLiteral("Contact Information"), &form);
    contact->setGeometry(4, 66, 350, 10 * rowHeight + 24);
    const char* labels[] = {"Contact:", "Company:", "Address:", "City:",    "State:",
                            "Zip:",     "Country:", "Custom1:", "Custom2:", "Custom3:"};
    for (int i = 0; i < 10; ++i) {
        const int y = 18 + i * rowHeight;
        (new QLabel(contact))->setGeometry(2, y, 10, 20);
        (new QLabel(QString::fromLatin1(labels[i]), contact))->setGeometry(14, y, 64, 20);
        (new QLineEdit(contact))->setGeometry(80, y, 200, 22);
        (new QPushButton(QStringLiteral("x"), contact))->setGeometry(284, y, 22, 22);
        (new QPushButton(QStringLiteral("<"), contact))->setGeometry(310, y, 30, 22);
    }
    const int bottom = 66 + 10 * rowHeight + 30;
    (new QCheckBox(QStringLiteral("Do not close this window after the request is sent."), &form))
        ->setGeometry(4, bottom, 350, 20);
    (new QPushButton(QStringLiteral("GO"), &form))->setGeometry(4, bottom + 24, 60, rowHeight);
    (new QPushButton(QStringLiteral("Update Contact"), &form))
        ->setGeometry(70, bottom + 24, 130, rowHeight);
    (new QPushButton(QStringLiteral("New Contact"), &form))
        ->setGeometry(206, bottom + 24, 130, rowHeight);
    form.setMinimumSize(358, bottom + 56);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--widgets"))) {
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Bare"));
        addMenus(*window.menuBar());
        auto* form = new QWidget;
        addMainWindowWidgets(*form);
        window.setCentralWidget(form);
        window.show();
        return app.exec();
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (arguments.contains(QStringLiteral("--text")))
        new QLabel(QStringLiteral("Bare"), &window);
    window.show();
    return app.exec();
}
