#pragma once
// The Preferences dialog: colour scheme, start-up display, the settings file and presets
// folder locations, the default country and the US address auto-recognition.

#include <array>
#include <functional>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The folder part of a path chosen in the file-open dialog (the text before its last
// separator); empty when the path holds no separator.
QString chosenFolder(const QString& chosenPath);

class frmPreferences final : public QDialog {
    Q_OBJECT
public:
    // Runs Form_Load. `refreshColors` applies the stored colour scheme to the main
    // window after OK.
    explicit frmPreferences(std::function<void()> refreshColors, QWidget* parent = nullptr);

    void Form_Load();
    void cboFile_Click();
    void cmdBrowse_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QTabWidget* mstOptions = nullptr;
    QGroupBox* fraStartup = nullptr;
    std::array<QRadioButton*, 2> optStartup{};
    QGroupBox* fraColor = nullptr;
    QRadioButton* optStandard = nullptr;
    QRadioButton* optModern = nullptr;
    QGroupBox* fraDefaultLocation = nullptr;
    QComboBox* cboFile = nullptr;
    QLineEdit* txtPath = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QGroupBox* fraCountry = nullptr;
    QLabel* lblCountry = nullptr;
    QLineEdit* txtCountry = nullptr;
    QCheckBox* chkUSAuto = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    void createControls();
    QGroupBox* addFrame(QWidget* page, const QString& caption, int left, int top, int width,
                        int height);

    std::function<void()> m_refreshColors;
};
