#pragma once
// The About box: the program's version and the notes on the use of internet services.

#include <QDialog>

class QLabel;
class QPushButton;

class dlgAbout final : public QDialog {
    Q_OBJECT
public:
    explicit dlgAbout(QWidget* parent = nullptr);

    QLabel* lblVersion = nullptr;
    QLabel* lblImportant = nullptr;
    QLabel* lblQuillfern = nullptr;
    QLabel* lblItis = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
