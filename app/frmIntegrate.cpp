#include "app/frmIntegrate.h"

#include "platform/app_info.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr int ViewCount = 6;
// Box and name columns inside a frame, and the two rows.
constexpr std::array<int, 3> BoxLeft = {210, 1815, 3600};
constexpr std::array<int, 3> NameLeft = {495, 2100, 3870};
constexpr std::array<int, 2> BoxTop = {345, 690};
constexpr std::array<int, 2> NameTop = {375, 720};

} // namespace

qint16 integrationView(int index)
{
    return qint16(isToolsMenuBox(index) ? index - 5 : index + 1);
}

bool isToolsMenuBox(int index)
{
    return index >= ViewCount;
}

AuxCommandRegistration tressalineRegistration()
{
    // The contact manager starts the executable itself; the icons are the installed,
    // read-only ones, so that they stay valid whatever the user does with the
    // program folder. Only a 16-pixel icon is shipped, so it serves for both sizes.
    const QString icon = joinPath(installedDataFolder(), QStringLiteral("icons/tressaline.png"));
    AuxCommandRegistration r;
    r.name = applicationTitle();
    r.programPath = QCoreApplication::applicationFilePath();
    r.workingFolder = programFolder();
    r.caption = applicationTitle();
    r.description = QStringLiteral("click to launch ") + applicationTitle();
    r.icon = icon;
    r.largeIcon = icon;
    r.flags = 1;
    return r;
}

frmIntegrate::frmIntegrate(std::function<void()> restartACT, QWidget* parent)
    : QDialog(parent), m_restartACT(std::move(restartACT))
{
    setObjectName(QStringLiteral("frmIntegrate"));
    setWindowTitle(QStringLiteral("Integrate with ACT!"));
    // A fixed dialog border without minimize and maximize boxes, not in the taskbar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(twipsToPixels(7050), twipsToPixels(3270));
    setFont(dialogFont());
    createControls();
    Form_Load();
}

frmIntegrate::~frmIntegrate() = default;

void frmIntegrate::createControls()
{
    Frame1[0] =
        new QGroupBox(QStringLiteral("Toolbar Button added to the following Views :"), this);
    setTwipsGeometry(Frame1[0], 315, 240, 5115, 1185);
    Frame1[1] = new QGroupBox(QStringLiteral("Menu Item added to the following Views :"), this);
    setTwipsGeometry(Frame1[1], 315, 1575, 5130, 1185);

    for (int i = 0; i < BoxCount; ++i) {
        QGroupBox* frame = Frame1[isToolsMenuBox(i) ? 1 : 0];
        const int place = i % ViewCount;
        const int column = place % 3;
        const int row = place / 3;
        chkScreen[i] = new QCheckBox(frame);
        chkScreen[i]->setObjectName(QStringLiteral("chkScreen%1").arg(i));
        setTwipsGeometry(chkScreen[i], BoxLeft[column], BoxTop[row], 255, 255);
        lblScreen[i] = new QLabel(IntegrationViewNames[place], frame);
        lblScreen[i]->setObjectName(QStringLiteral("lblScreen%1").arg(i));
        setTwipsGeometry(lblScreen[i], NameLeft[column], NameTop[row], 1290, 255);
        lblScreen[i]->installEventFilter(this);
        // The box has no text of its own: its name says what it adds and where.
        chkScreen[i]->setAccessibleName((isToolsMenuBox(i) ? QStringLiteral("Menu item in ")
                                                           : QStringLiteral("Toolbar button in ")) +
                                        IntegrationViewNames[place]);
        // A box set from code runs the same reaction as a user's click.
        connect(chkScreen[i], &QCheckBox::toggled, this, [this, i] { chkScreen_Click(i); });
    }

    Label2 = new QLabel(QStringLiteral("You will need to re-start ACT! to see the changes."), this);
    setTwipsGeometry(Label2, 495, 2850, 5670, 315);
    cmdOK = new QPushButton(QStringLiteral("&Close"), this);
    cmdOK->setDefault(true);
    setTwipsGeometry(cmdOK, 5820, 360, 1000, 325);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setAutoDefault(false);
    setTwipsGeometry(cmdCancel, 5820, 840, 1000, 325);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

bool frmIntegrate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < BoxCount; ++i) {
            if (watched == lblScreen[i]) {
                lblScreen_Click(i);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmIntegrate::Form_Load()
{
    trapErrors(subIn(u"frmIntegrate", "Form_Load"), [&] {
        AuxCmds.reset();
        AuxCmds = contactManager().createAuxCommands();
        const QString name = applicationTitle();
        for (int i = 0; i < ViewCount; ++i)
            chkScreen[i]->setChecked(AuxCmds->AuxCommandExistsInToolbar(qint16(i + 1), name) != 0);
        for (int i = 0; i < ViewCount; ++i)
            chkScreen[i + ViewCount]->setChecked(
                AuxCmds->AuxCommandExistsInToolsMenu(qint16(i + 1), name) != 0);
        bChanged = false;
    });
}

void frmIntegrate::chkScreen_Click(int Index)
{
    trapErrors(subIn(u"frmIntegrate", "chkScreen_Click"), [&] {
        bChanged = true;
        if (!AuxCmds)
            throw AppError(ErrorNumber::ObjectNotSet);
        const QString name = applicationTitle();
        if (AuxCmds->AuxCommandExists(name) == 0)
            CheckCommand();
        const qint16 view = integrationView(Index);
        const bool ticked = chkScreen[Index]->isChecked();
        if (isToolsMenuBox(Index))
            lResult = ticked ? AuxCmds->AddAuxCommandToToolsMenu(view, name)
                             : AuxCmds->RemoveAuxCommandFromToolsMenu(view, name);
        else
            lResult = ticked ? AuxCmds->AddAuxCommandToToolbar(view, name)
                             : AuxCmds->RemoveAuxCommandFromToolbar(view, name);
    });
}

void frmIntegrate::CheckCommand()
{
    trapErrors(subIn(u"frmIntegrate", "CheckCommand"), [&] {
        if (!AuxCmds)
            throw AppError(ErrorNumber::ObjectNotSet);
        const AuxCommandRegistration r = tressalineRegistration();
        lResult = AuxCmds->AddAuxCommand(r.name, r.programPath, r.workingFolder, r.caption,
                                         r.description, r.icon, r.largeIcon, r.flags);
        if (lResult != 0)
            MessAddFailed();
    });
}

void frmIntegrate::lblScreen_Click(int Index)
{
    trapErrors(subIn(u"frmIntegrate", "lblScreen_Click"),
               [&] { chkScreen[Index]->setChecked(!chkScreen[Index]->isChecked()); });
}

void frmIntegrate::cmdOK_Click()
{
    trapErrors(subIn(u"frmIntegrate", "cmdOK_Click"), [&] {
        if (bChanged) {
            if (lResult != 0)
                MessAddFailed();
            else
                Message();
        }
        accept();
    });
}

void frmIntegrate::cmdCancel_Click()
{
    trapErrors(subIn(u"frmIntegrate", "cmdCancel_Click"), [&] { reject(); });
}

void frmIntegrate::done(int result)
{
    Form_Unload();
    QDialog::done(result);
}

void frmIntegrate::Form_Unload()
{
    trapErrors(subIn(u"frmIntegrate", "Form_Unload"), [&] { AuxCmds.reset(); });
}

void frmIntegrate::Message()
{
    trapErrors(subIn(u"frmIntegrate", "Message"), [&] {
        const PromptAnswer answer = prompter().ask(
            {QStringLiteral("You need to re-start ACT! for the changes to take effect!\r\n"
                            "Do you want to re-start it now?"),
             QStringLiteral("Larkspire!"), PromptButtons::YesNo, PromptIcon::Question,
             PromptAnswer::No});
        Form_Load();
        if (answer != PromptAnswer::Yes)
            return;
        accept();
        if (m_restartACT)
            m_restartACT();
    });
}

void frmIntegrate::MessAddFailed()
{
    trapErrors(subIn(u"frmIntegrate", "MessAddFailed"), [&] {
        showMessage(QStringLiteral("Can't add icon or menu item automatically. You will need to "
                                   "proceed manually."));
    });
}
