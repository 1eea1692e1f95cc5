#include "services/desktop/frmNew.h"

#include "platform/desktop/unannounced_load.h"
#include "platform/error_trap.h"

#include <QLineEdit>

namespace {

const ServiceFormLayout newLayout = {
    .clientWidth = 6285, // the Variable Name column widened (VariableWidth)
    .clientHeight = 7380,
    .nameLabel = {195, 120, 2160, 285},
    .name = {195, 405, 3780, 315},
    .urlLabel = {180, 840, 5655, 285},
    .url = {180, 1125, 5655, 315},
    .typeFrame = {210, 1590, 3900, 690},
    .ok = {4830, 165},
    .cancel = {4830, 585},
    .country = {4830, 1815},
    .fieldFrame = {210, 2385, 5850, 4890},
    .customFieldWidth = 2760,
};

} // namespace

frmNew::frmNew(ActFields& fields, const ProgramPaths& paths, QWidget* parent)
    : ServiceForm(fields, paths, NewDialogWindowName, newLayout, parent)
{
    setWindowTitle(QStringLiteral("New Service"));
}

void frmNew::setVisible(bool visible)
{
    if (visible && !m_loaded)
        loadUnannounced(*this, [&] { Form_Load(); });
    ServiceForm::setVisible(visible);
}

void frmNew::Form_Load()
{
    m_loaded = true;
    trapErrors(subIn(NewDialogWindowName, "Form_Load"), [&] {
        setType(int(ServiceType::AddressBased));
        Refresh_Fields();
    });
}

void frmNew::Refresh_Fields()
{
    for (int n = 0; n < SlotCount; ++n)
        fillFieldList(n, QString::number(defaultFieldCode(n)));
}

void frmNew::cmdOK_Click()
{
    const QString target = targetPathForName();
    if (target.isEmpty())
        return;
    ServiceKeyValues keys = {
        {ServiceKey::Name, toFileNameForm(txtName->text())},
        {ServiceKey::URL, txtURL->text()},
        {ServiceKey::Base, QString::number(currentType())},
        {ServiceKey::CountryFile, sCountryFile},
        {ServiceKey::DefaultCountry, sDefaultCountry},
    };
    keys += rowKeys();
    if (saveService(QString(), target, keys))
        accept();
}
