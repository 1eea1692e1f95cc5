#pragma once
// The Edit a service dialog: loads an installed service into the shared service form,
// saves it (renaming its file when the name changed) and can open the country dialog
// by itself a second after loading.

#include "services/desktop/service_form.h"

#include <QTimer>

class QLabel;

class frmEdit final : public ServiceForm {
    Q_OBJECT
public:
    // Loads the dialog before it first shows, unannounced (platform/unannounced_load.h).
    void setVisible(bool visible) override;
    // `fields` is the contact manager's field collection; it must outlive the dialog.
    // `paths.presetsDir` holds the services to choose from; `currentButton` names the
    // service to preselect, in file-name form (may be empty).
    frmEdit(ActFields& fields, const ProgramPaths& paths, const QString& currentButton,
            QWidget* parent = nullptr);

    void Form_Load();
    void Refresh_Fields() override;
    void cboPresets_Click();
    void tmrCountry_Timer();
    // Saves the chosen service and closes; with no service chosen, or a name or file
    // that is refused, it tells the user and stays open.
    void cmdOK_Click() override;

    // With no service chosen the country dialog works on the settings file.
    QString originFileName() const override
    {
        return sFileName.isEmpty() ? m_paths.settingsFile : sFileName;
    }

    QString sCurrentButton;
    QString sFileName;
    bool bOpenCountryWindow = false;

    QLabel* lblPresets = nullptr;
    QComboBox* cboPresets = nullptr;
    QTimer tmrCountry;

private:
    // A key of the service being edited; `fallback` while none is loaded.
    QString serviceKey(const QString& key, const QString& fallback = QString()) const;
    void loadChosenService();
    bool m_loaded = false;
};
