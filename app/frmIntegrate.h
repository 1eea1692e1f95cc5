#pragma once
// The integration dialog: per view of the contact manager, whether Tressaline's command
// shows as a toolbar button and as a Tools-menu item. Each box takes effect at once.

#include "contactmgr/act_objects.h"

#include <array>
#include <functional>
#include <memory>
#include <QDialog>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The contact manager's views as its calls number them (1..6), by name.
inline const QStringList IntegrationViewNames = {
    QStringLiteral("Contacts"),  QStringLiteral("Contact List"), QStringLiteral("Groups"),
    QStringLiteral("Task List"), QStringLiteral("Calendars"),    QStringLiteral("E-mail"),
};

// The view of box `index` (0..5 toolbar of view index + 1, 6..11 Tools menu of view
// index - 5), and whether the box stands for the Tools menu.
qint16 integrationView(int index);
bool isToolsMenuBox(int index);

// The eight arguments that register Tressaline's command with the contact manager.
struct AuxCommandRegistration {
    QString name;
    QString programPath;
    QString workingFolder;
    QString caption;
    QString description;
    QString icon;
    QString largeIcon;
    qint16 flags = 1;
};
AuxCommandRegistration tressalineRegistration();

class frmIntegrate final : public QDialog {
    Q_OBJECT
public:
    static constexpr int BoxCount = 12;

    // Runs Form_Load. `restartACT` runs once the user agreed to restart the contact
    // manager: the main window marks the restart and runs its shutdown.
    explicit frmIntegrate(std::function<void()> restartACT, QWidget* parent = nullptr);
    ~frmIntegrate() override;

    void Form_Load();
    void chkScreen_Click(int Index);
    void lblScreen_Click(int Index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void Form_Unload();
    void CheckCommand();
    void Message();
    void MessAddFailed();

    std::unique_ptr<ActAuxCommands> AuxCmds;
    bool bChanged = false;
    qint32 lResult = 0;

    std::array<QGroupBox*, 2> Frame1{};
    std::array<QCheckBox*, BoxCount> chkScreen{};
    std::array<QLabel*, BoxCount> lblScreen{};
    QLabel* Label2 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    std::function<void()> m_restartACT;
};
