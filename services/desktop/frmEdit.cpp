#include "services/desktop/frmEdit.h"

#include "platform/conversions.h"
#include "platform/desktop/drop_down_entry.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/unannounced_load.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "services/desktop/service_list.h"
#include "services/service_catalogue.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

const ServiceFormLayout editLayout = {
    .clientWidth = 6240, // the Variable Name column widened (VariableWidth)
    .clientHeight = 7950,
    .nameLabel = {165, 765, 2160, 285},
    .name = {165, 1005, 3090, 315},
    .urlLabel = {150, 1425, 5655, 285},
    .url = {150, 1665, 5655, 315},
    .typeFrame = {150, 2160, 3900, 690},
    .ok = {4815, 285},
    .cancel = {4815, 705},
    .country = {4815, 2355},
    .fieldFrame = {180, 2925, 5850, 4890},
    .customFieldWidth = 1980,
};

} // namespace

frmEdit::frmEdit(ActFields& fields, const ProgramPaths& paths, const QString& currentButton,
                 QWidget* parent)
    : ServiceForm(fields, paths, EditDialogWindowName, editLayout, parent),
      sCurrentButton(currentButton)
{
    setWindowTitle(QStringLiteral("Edit a service"));
    lblPresets = new QLabel(QStringLiteral("Choose the  preset to edit:"), this);
    setTwipsGeometry(lblPresets, 165, 90, 1920, 285);
    widenToText(lblPresets);
    cboPresets = new QComboBox(this);
    cboPresets->setObjectName(QStringLiteral("cboPresets"));
    // The drop-down's own list is the list the catalogue fills.
    auto* list = new QListWidget(cboPresets);
    list->setAccessibleName(QStringLiteral("Services"));
    lblPresets->setBuddy(cboPresets);
    cboPresets->setModel(list->model());
    cboPresets->setView(list);
    selectChosenEntryInList(cboPresets);
    setTwipsGeometry(cboPresets, 165, 345, 3090, 315);
    setTabOrder(cboPresets, txtName);

    tmrCountry.setSingleShot(true);
    connect(&tmrCountry, &QTimer::timeout, this, [this] { tmrCountry_Timer(); });
    connect(cboPresets, &QComboBox::currentIndexChanged, this, [this] {
        trapErrors(subIn(EditDialogWindowName, "cboPresets_Click"), [&] { cboPresets_Click(); });
    });
}

void frmEdit::setVisible(bool visible)
{
    if (visible && !m_loaded)
        loadUnannounced(*this, [&] { Form_Load(); });
    ServiceForm::setVisible(visible);
}

void frmEdit::Form_Load()
{
    m_loaded = true;
    trapErrors(subIn(EditDialogWindowName, "Form_Load"), [&] {
        setType(int(ServiceType::AddressBased));
        Refresh_Fields();
        auto* list = static_cast<QListWidget*>(cboPresets->view());
        {
            // Filling is no choice; the preselection below is, and loads the service.
            const QSignalBlocker quiet(cboPresets);
            Fill_Service_List(*list, m_paths.presetsDir, sCurrentButton);
            cboPresets->setCurrentIndex(-1);
        }
        const int preselected = list->currentRow();
        if (preselected >= 0)
            cboPresets->setCurrentIndex(preselected);
        if (bOpenCountryWindow) {
            tmrCountry.setInterval(1000);
            tmrCountry.start();
            bOpenCountryWindow = false;
        }
    });
}

void frmEdit::tmrCountry_Timer()
{
    tmrCountry.stop();
    cmdCountry_Click();
}

QString frmEdit::serviceKey(const QString& key, const QString& fallback) const
{
    // An empty path would stand for the settings file: no service, no keys.
    return sFileName.isEmpty() ? fallback : readServiceKey(sFileName, key, fallback);
}

void frmEdit::Refresh_Fields()
{
    for (int n = 0; n < SlotCount; ++n) {
        fillFieldList(n, serviceKey(ServiceKey::field(n), QString::number(defaultFieldCode(n))));
        txtVar[n]->setText(serviceKey(ServiceKey::variable(n)));
        if (n >= FirstCustomSlot) {
            txtCustom[n]->setText(serviceKey(ServiceKey::label(n)));
            txtPhoneFormat[n]->setText(serviceKey(ServiceKey::phoneFormat(n)));
        }
    }
}

void frmEdit::cboPresets_Click()
{
    if (cboPresets->currentIndex() < 0)
        return;
    sFileName = joinPath(m_paths.presetsDir,
                         toFileNameForm(cboPresets->currentText()) + QStringLiteral(".isf"));
    loadChosenService();
}

void frmEdit::loadChosenService()
{
    txtName->setText(toDisplayForm(serviceKey(ServiceKey::Name)));
    txtURL->setText(serviceKey(ServiceKey::URL));
    // A change of the set option reloads the rows from the file.
    setType(toInt32(serviceKey(ServiceKey::Base, QStringLiteral("0"))));
    sCountryFile = serviceKey(ServiceKey::CountryFile);
    sDefaultCountry = serviceKey(ServiceKey::DefaultCountry);
    for (int n = 0; n < SlotCount; ++n) {
        const double code = toDouble(serviceKey(ServiceKey::field(n), QStringLiteral("0")));
        // A code the list does not offer leaves the row without a choice, so that saving
        // keeps the stored code.
        int match = -1;
        for (int i = 0; i < cboField[n]->count() && match < 0; ++i)
            if (cboField[n]->itemData(i).toDouble() == code)
                match = i;
        cboField[n]->setCurrentIndex(match);
        txtVar[n]->setText(serviceKey(ServiceKey::variable(n)));
        txtVar_Change(n);
        if (n >= FirstCustomSlot) {
            txtCustom[n]->setText(serviceKey(ServiceKey::label(n)));
            txtPhoneFormat[n]->setText(serviceKey(ServiceKey::phoneFormat(n)));
        }
    }
}

void frmEdit::cmdOK_Click()
{
    if (cboPresets->currentIndex() < 0 || sFileName.isEmpty()) {
        showMessage(QStringLiteral("Please choose the service to edit first."),
                    PromptIcon::Information);
        return;
    }
    const QString target = targetPathForName();
    if (target.isEmpty())
        return;
    ServiceKeyValues keys = {
        {ServiceKey::Name, toFileNameForm(txtName->text())},
        {ServiceKey::URL, txtURL->text()},
        {ServiceKey::CountryFile, sCountryFile},
        {ServiceKey::DefaultCountry, sDefaultCountry},
        {ServiceKey::Base, QString::number(currentType())},
    };
    keys += rowKeys();
    if (!saveService(sFileName, target, keys))
        return;
    sFileName = target;
    accept();
}
