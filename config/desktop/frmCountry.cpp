#include "config/desktop/frmCountry.h"

#include "config/country_origin.h"
#include "config/IniLib.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/error_trap.h"
#include "platform/file_dialog.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString Section = QStringLiteral("Settings");
const QString CountryFileKey = QStringLiteral("CountryFile");
const QString DefaultCountryKey = QStringLiteral("DefaultCountry");

} // namespace

QString countryFileValue(const QString& chosenPath, const QString& folder)
{
    const QString chosen = QDir::cleanPath(QFileInfo(chosenPath).absoluteFilePath());
    const QString relative = QDir(QDir::cleanPath(folder)).relativeFilePath(chosen);
    const bool inside = !relative.isEmpty() && relative != QStringLiteral("..") &&
                        !relative.startsWith(QStringLiteral("../")) &&
                        !QDir::isAbsolutePath(relative);
    return inside ? relative : chosenPath;
}

frmCountry::frmCountry(CountryOrigin& origin, QWidget* parent) : QDialog(parent), frmOrigin(origin)
{
    setObjectName(QStringLiteral("frmCountry"));
    setWindowTitle(QStringLiteral("Countries file"));
    // A fixed dialog border without minimize and maximize boxes, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(6285), twipsToPixels(2100));
    setFont(dialogFont());

    lblFile = new QLabel(QStringLiteral("Countries File Location:"), this);
    setTwipsGeometry(lblFile, 195, 180, 5640, 285);
    widenToText(lblFile);
    txtFile = new QLineEdit(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    setTwipsGeometry(txtFile, 195, 435, 5100, 315);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setAutoDefault(false);
    setTwipsGeometry(cmdBrowse, 5430, 435, 390, 325);
    cmdBrowse->setAccessibleName(QStringLiteral("Browse for the countries file"));
    lblFile->setBuddy(txtFile);
    lblDefault = new QLabel(QStringLiteral("Default Country:"), this);
    setTwipsGeometry(lblDefault, 210, 990, 1230, 285);
    widenToText(lblDefault);
    txtDefault = new QLineEdit(this);
    txtDefault->setObjectName(QStringLiteral("txtDefault"));
    setTwipsGeometry(txtDefault, 1470, 915, 1350, 315);
    lblDefault->setBuddy(txtDefault);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, 2095, 1500, 1000, 325);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, 3190, 1500, 1000, 325);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    Form_Load();
}

bool frmCountry::originIsEditDialog() const
{
    return frmOrigin.originWindowName() == EditDialogWindowName;
}

void frmCountry::Form_Load()
{
    if (!originIsEditDialog())
        return;
    const QString file = frmOrigin.originFileName();
    txtFile->setText(GetKeyValue(Section, CountryFileKey, QString(), file));
    txtDefault->setText(GetKeyValue(Section, DefaultCountryKey, QString(), file));
}

void frmCountry::cmdBrowse_Click()
{
    // A cancelled or failing file dialog ends here silently.
    ignoreErrors([&] {
        FileOpenRequest request;
        request.title = windowTitle();
        request.initialFolder = programFolder();
        request.defaultExtension = QStringLiteral("txt");
        const QString chosen = fileDialog().getOpenFileName(this, request);
        if (chosen.isEmpty())
            return;
        // Request building reads the value relative to the program folder.
        txtFile->setText(countryFileValue(chosen, programFolder()));
    });
}

void frmCountry::cmdOK_Click()
{
    frmOrigin.setCountryValues(txtFile->text(), txtDefault->text());
    if (originIsEditDialog()) {
        const QString file = frmOrigin.originFileName();
        WriteKey(Section, CountryFileKey, txtFile->text(), file);
        WriteKey(Section, DefaultCountryKey, txtDefault->text(), file);
    }
    accept();
}

void frmCountry::cmdCancel_Click()
{
    reject();
}
