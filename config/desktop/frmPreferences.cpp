#include "config/desktop/frmPreferences.h"

#include "config/settings.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/drop_down_entry.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/error_trap.h"
#include "platform/file_dialog.h"
#include "platform/program_folder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace {

const ErrorLocation FormLoad = subIn(u"frmPreferences", "Form_Load");

enum FileEntry { SettingsFileEntry = 0, PresetsDirEntry = 1 };

} // namespace

QString chosenFolder(const QString& chosenPath)
{
    const qsizetype separator = chosenPath.lastIndexOf(u'/');
    return separator < 0 ? QString() : chosenPath.left(separator);
}

frmPreferences::frmPreferences(std::function<void()> refreshColors, QWidget* parent)
    : QDialog(parent), m_refreshColors(std::move(refreshColors))
{
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    // A fixed dialog border without minimize and maximize boxes, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(5280), twipsToPixels(3165));
    setFont(dialogFont());
    createControls();

    connect(cboFile, &QComboBox::currentIndexChanged, this, [this] { cboFile_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    Form_Load();
}

QGroupBox* frmPreferences::addFrame(QWidget* page, const QString& caption, int left, int top,
                                    int width, int height)
{
    // Frame positions count from the tab control's top, its tab strip included.
    auto* frame = new QGroupBox(caption, page);
    const int strip = mstOptions->tabBar()->sizeHint().height();
    frame->setGeometry(twipsToPixels(left), twipsToPixels(top) - strip, twipsToPixels(width),
                       twipsToPixels(height));
    return frame;
}

void frmPreferences::createControls()
{
    mstOptions = new QTabWidget(this);
    mstOptions->setObjectName(QStringLiteral("mstOptions"));
    setTwipsGeometry(mstOptions, 105, 120, 5040, 2400);
    auto* general = new QWidget;
    auto* locations = new QWidget;
    auto* country = new QWidget;
    mstOptions->addTab(general, QStringLiteral("General"));
    mstOptions->addTab(locations, QStringLiteral("Locations"));
    mstOptions->addTab(country, QStringLiteral("Country"));

    fraStartup = addFrame(general, QStringLiteral("At startup:"), 240, 510, 4530, 750);
    optStartup[0] = new QRadioButton(QStringLiteral("Show contact info"), fraStartup);
    setTwipsGeometry(optStartup[0], 200, 330, 1605, 240);
    optStartup[1] = new QRadioButton(QStringLiteral("Show blank fields"), fraStartup);
    setTwipsGeometry(optStartup[1], 2235, 330, 1605, 240);

    fraColor = addFrame(general, QStringLiteral("Color Scheme:"), 240, 1320, 4530, 750);
    optStandard = new QRadioButton(QStringLiteral("Standard"), fraColor);
    setTwipsGeometry(optStandard, 200, 330, 1695, 285);
    optModern = new QRadioButton(QStringLiteral("Modern"), fraColor);
    setTwipsGeometry(optModern, 2235, 330, 1425, 285);

    fraDefaultLocation =
        addFrame(locations, QStringLiteral("Default Locations:"), 240, 510, 4530, 1575);
    cboFile = new QComboBox(fraDefaultLocation);
    cboFile->setObjectName(QStringLiteral("cboFile"));
    setTwipsGeometry(cboFile, 150, 390, 2700, 315);
    selectChosenEntryInList(cboFile);
    txtPath = new QLineEdit(fraDefaultLocation);
    txtPath->setObjectName(QStringLiteral("txtPath"));
    setTwipsGeometry(txtPath, 150, 825, 3765, 315);
    cmdBrowse = new QPushButton(QStringLiteral("..."), fraDefaultLocation);
    cmdBrowse->setAutoDefault(false);
    setTwipsGeometry(cmdBrowse, 3975, 825, 345, 325);
    // The list chooses which location the box below shows.
    cboFile->setAccessibleName(QStringLiteral("Default location"));
    txtPath->setAccessibleName(QStringLiteral("Folder or file of the default location"));
    cmdBrowse->setAccessibleName(QStringLiteral("Browse for the default location"));

    fraCountry =
        addFrame(country, QStringLiteral("Default Country Settings:"), 240, 510, 4530, 1155);
    lblCountry = new QLabel(QStringLiteral("If the country field is blank, use :"), fraCountry);
    setTwipsGeometry(lblCountry, 330, 375, 2340, 285);
    txtCountry = new QLineEdit(fraCountry);
    txtCountry->setObjectName(QStringLiteral("txtCountry"));
    setTwipsGeometry(txtCountry, 2685, 315, 555, 315);
    lblCountry->setBuddy(txtCountry);
    chkUSAuto = new QCheckBox(QStringLiteral("Enable US address auto-recognition"), fraCountry);
    setTwipsGeometry(chkUSAuto, 300, 720, 2940, 270);

    for (QWidget* captioned :
         {static_cast<QWidget*>(optStartup[0]), static_cast<QWidget*>(optStartup[1]),
          static_cast<QWidget*>(optStandard), static_cast<QWidget*>(optModern),
          static_cast<QWidget*>(lblCountry), static_cast<QWidget*>(chkUSAuto)})
        widenToText(captioned);
    // The country box stays right of its caption.
    const int countryLeft = lblCountry->geometry().right() + twipsToPixels(15);
    if (txtCountry->x() < countryLeft)
        txtCountry->move(countryLeft, txtCountry->y());

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, 1578, 2685, 1000, 325);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, 2702, 2685, 1000, 325);
}

void frmPreferences::Form_Load()
{
    trapErrors(FormLoad, [&] {
        mstOptions->setCurrentIndex(0);
        const QString country = settingText(SettingKey::Country);
        txtCountry->setText(country.isEmpty() ? QStringLiteral("US") : country);
        if (settingTruth(SettingKey::ColorStandard))
            optStandard->setChecked(true);
        else
            optModern->setChecked(true);
        // Adding the first entry chooses it, which runs cboFile_Click.
        cboFile->clear();
        cboFile->addItem(QStringLiteral("Settings file"));
        cboFile->addItem(QStringLiteral("Presets directory"));
        cboFile->setCurrentIndex(SettingsFileEntry);
        chkUSAuto->setChecked(settingInt16(SettingKey::USAuto) != 0);
        optStartup[settingInt16(SettingKey::Startup) == 0 ? 0 : 1]->setChecked(true);
    });
}

void frmPreferences::cboFile_Click()
{
    if (cboFile->currentIndex() == SettingsFileEntry)
        txtPath->setText(settingText(SettingKey::SettingsFilePath));
    else if (cboFile->currentIndex() == PresetsDirEntry)
        txtPath->setText(settingText(SettingKey::PresetsDir));
}

void frmPreferences::cmdBrowse_Click()
{
    // Any error, a dialog that cannot be shown among them, ends Browse silently.
    ignoreErrors([&] {
        FileOpenRequest request;
        request.title = windowTitle();
        if (cboFile->currentIndex() == SettingsFileEntry) {
            request.initialFolder = programFolder();
            request.filter = QStringLiteral("Settings file (*.ini)");
            const QString chosen = fileDialog().getOpenFileName(this, request);
            // Closed without a choice: keep the stored location rather than empty it.
            if (chosen.isEmpty())
                return;
            txtPath->setText(chosen);
            storeSetting(SettingKey::SettingsFilePath, chosen);
        } else if (cboFile->currentIndex() == PresetsDirEntry) {
            request.initialFolder = joinPath(programFolder(), QStringLiteral("Presets"));
            request.filter = QStringLiteral("Internet Service Settings (*.iss)");
            const QString folder = chosenFolder(fileDialog().getOpenFileName(this, request));
            if (folder.isEmpty())
                return;
            txtPath->setText(folder);
            storeSetting(SettingKey::PresetsDir, folder);
        }
    });
}

void frmPreferences::cmdOK_Click()
{
    storeSetting(SettingKey::Country, txtCountry->text());
    storeSetting(SettingKey::ColorStandard, optStandard->isChecked() ? 1 : 0);
    storeSetting(SettingKey::USAuto, chkUSAuto->isChecked() ? 1 : 0);
    storeSetting(SettingKey::Startup, optStartup[1]->isChecked() ? 1 : 0);
    if (m_refreshColors)
        m_refreshColors();
    accept();
}

void frmPreferences::cmdCancel_Click()
{
    reject();
}
