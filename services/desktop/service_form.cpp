// ServiceForm: the reactions that both service dialogs share.
#include "services/desktop/service_form.h"

#include "config/desktop/frmCountry.h"
#include "platform/app_error.h"
#include "platform/desktop/screen_twips.h"
#include "platform/prompter.h"
#include "services/desktop/field_combo.h"
#include "services/modDataValidation.h"
#include "services/service_form_saving.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr int NarrowField = 1980;
constexpr int WideField = 2760;

// The character code a key press hands to a KeyPress reaction, or -1 for the keys that
// never reach one: navigation keys without text, and the keys the dialog itself takes
// (Enter for OK, Escape for Cancel, Tab to move on).
int keyAscii(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_Backspace:
        return BackspaceKey;
    default:
        break;
    }
    const QString text = event.text();
    return text.size() == 1 ? text.front().unicode() : -1;
}

} // namespace

int ServiceForm::currentType() const
{
    for (int i = 0; i < 3; ++i)
        if (optType[i]->isChecked())
            return i;
    return 0;
}

void ServiceForm::setType(int type)
{
    if (type < 0 || type > 2)
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    optType[type]->setChecked(true);
}

void ServiceForm::optType_Click(int Index)
{
    // The C-U-S-T-O-M bracket marks the rows that follow the main window's Custom option.
    const bool addressBased = Index == int(ServiceType::AddressBased);
    for (QLabel* letter : lbl1)
        letter->setVisible(addressBased);
    for (QFrame* line : lin2)
        line->setVisible(addressBased);
    for (int n = 2; n <= 5; ++n)
        lblField[n]->move(twipsToPixels(addressBased ? 435 : 255), lblField[n]->y());
    Refresh_Fields();
}

void ServiceForm::fillFieldList(int row, const QString& code)
{
    Populate_cboFields(m_fields, *cboField[row], sExclude, 0, code, currentType());
}

void ServiceForm::cboField_Click(int Index)
{
    if (Index < FirstCustomSlot)
        return;
    const bool phone = cboField[Index]->currentData().toInt() == FieldCode::PhoneNumber;
    cboField[Index]->resize(twipsToPixels(phone ? NarrowField : WideField),
                            cboField[Index]->height());
    txtPhoneFormat[Index]->setVisible(phone);
    lblPhoneFormat->setVisible(phone);
}

void ServiceForm::txtVar_Change(int Index)
{
    imgPoint[Index]->setVisible(!txtVar[Index]->text().isEmpty());
}

int ServiceForm::txtPhoneFormat_KeyPress(int /*Index*/, int KeyAscii)
{
    return ValidateText(KeyAscii, PhoneFormatCharacters, true);
}

bool ServiceForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        for (int n = FirstCustomSlot; n < SlotCount; ++n) {
            if (watched != txtPhoneFormat[n])
                continue;
            const int key = keyAscii(*static_cast<QKeyEvent*>(event));
            if (key >= 0 && txtPhoneFormat_KeyPress(n, key) == 0)
                return true; // the key is discarded
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ServiceForm::cmdCountry_Click()
{
    frmCountry dialog(*this, this);
    dialog.exec();
}

void ServiceForm::setCountryValues(const QString& countryFile, const QString& defaultCountry)
{
    sCountryFile = countryFile;
    sDefaultCountry = defaultCountry;
}

void ServiceForm::cmdCancel_Click()
{
    reject();
}

ServiceKeyValues ServiceForm::rowKeys() const
{
    ServiceKeyValues keys;
    for (int n = 0; n < SlotCount; ++n) {
        if (cboField[n]->currentIndex() < 0)
            continue; // nothing chosen: the stored code stays
        const int code = cboField[n]->currentData().toInt();
        keys.append({ServiceKey::field(n), QString::number(code)});
        if (code == FieldCode::PhoneNumber && txtPhoneFormat[n])
            keys.append({ServiceKey::phoneFormat(n), txtPhoneFormat[n]->text()});
    }
    for (int n = 0; n < SlotCount; ++n)
        keys.append({ServiceKey::variable(n), txtVar[n]->text()});
    for (int n = FirstCustomSlot; n < SlotCount; ++n)
        keys.append({ServiceKey::label(n), txtCustom[n]->text()});
    return keys;
}

QString ServiceForm::targetPathForName()
{
    const QString name = txtName->text();
    if (isValidServiceName(name))
        return servicePath(m_paths.presetsDir, name);
    showMessage(QStringLiteral("\"%1\" cannot be used as a service name, since it cannot be part "
                               "of a file name. Please type a name that is not empty and holds "
                               "no \"/\", \"\\\", \":\", \"..\" or control characters.")
                    .arg(name),
                PromptIcon::Exclamation);
    return QString();
}

bool ServiceForm::saveService(const QString& source, const QString& target,
                              const ServiceKeyValues& keys)
{
    switch (writeServiceFile(source, target, keys)) {
    case ServiceSaveResult::Saved:
        return true;
    case ServiceSaveResult::CopyFailed:
        showMessage(QStringLiteral("The service file \"%1\" could not be read, so it could not be "
                                   "saved as \"%2\". Nothing has been changed.")
                        .arg(source, target),
                    PromptIcon::Exclamation);
        return false;
    case ServiceSaveResult::CreateFailed:
        break;
    }
    showMessage(QStringLiteral("The service file \"%1\" could not be written. Nothing has been "
                               "changed.")
                    .arg(target),
                PromptIcon::Exclamation);
    return false;
}
