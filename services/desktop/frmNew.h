#pragma once
// The New Service dialog: creates a service file from the shared service form.

#include "services/desktop/service_form.h"

class frmNew final : public ServiceForm {
    Q_OBJECT
public:
    // Loads the dialog before it first shows, unannounced (platform/unannounced_load.h).
    void setVisible(bool visible) override;
    // `fields` is the contact manager's field collection; it must outlive the dialog.
    // The new service is saved in `paths.presetsDir`.
    frmNew(ActFields& fields, const ProgramPaths& paths, QWidget* parent = nullptr);

    // Fills the rows with the slot defaults for the address-based type.
    void Form_Load();
    void Refresh_Fields() override;
    // Writes the new service (replacing one of the same name) and closes; stays open
    // after telling the user when the name or the file is refused.
    void cmdOK_Click() override;

private:
    bool m_loaded = false;
};
