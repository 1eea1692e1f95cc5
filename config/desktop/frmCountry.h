#pragma once
// The country dialog: the countries file and the default country of a service, for the
// service dialog that opened it (its origin).

#include <QDialog>

class CountryOrigin;
class QLabel;
class QLineEdit;
class QPushButton;

// The value stored for a browsed countries file: its path relative to `folder` when
// it lies inside it, otherwise the full path as chosen.
QString countryFileValue(const QString& chosenPath, const QString& folder);

class frmCountry final : public QDialog {
    Q_OBJECT
public:
    // Runs Form_Load for `origin`, which must outlive the dialog.
    explicit frmCountry(CountryOrigin& origin, QWidget* parent = nullptr);

    void Form_Load();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    CountryOrigin& frmOrigin;

    QLabel* lblFile = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QLabel* lblDefault = nullptr;
    QLineEdit* txtDefault = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    bool originIsEditDialog() const;
};
