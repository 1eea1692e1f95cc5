// frmMain: start-up, shutdown and restart, reading the contact, the contact manager's events.
#include "app/frmMain.h"

#include "config/IniLib.h"
#include "config/settings.h"
#include "platform/app_info.h"
#include "platform/conversions.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/dialog_parent.h"
#include "platform/desktop/screen_twips.h"
#include "platform/error_trap.h"
#include "platform/opener.h"
#include "platform/program_folder.h"
#include "platform/prompter.h"
#include "platform/settings_store.h"
#include "platform/single_instance.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

// Takes the main window from construction through start-up, contact events and shutdown. The
// constructor only builds controls and connections; Form_Load must follow, as it attaches the
// event control, opens the contact manager's objects and applies the saved state. Contact events
// pass through m_gate to handlers that set bContactChanged and call Get_Contact, which gives the
// slot texts to the reader and puts the result back into the boxes. Closing runs Form_Unload once;
// it saves the state and, if bRestartACT is set, leaves the end of the program to tmr1.
// m_eventsAttached tells the handlers whether they may still act.
frmMain::frmMain(std::function<void()> endProgram, QWidget* parent)
    : QMainWindow(parent),
      m_endProgram(endProgram ? std::move(endProgram) : [] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(applicationTitle());
    setMainWindow(this);
    // No minimize and no maximize box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont());
    createMenus();
    createControls();
    connectReactions();
    connectGrabbing();
}

// The event control is destroyed before CloseACT, so none of its signals can arrive while the
// contact manager's objects are being closed.
frmMain::~frmMain()
{
    m_events.reset();
    m_act.CloseACT();
}

// Two forms are kept: m_captions holds the plain caption, which is also the key for a preset's
// stored option, while the button gets "A && B" for "A & B".
void frmMain::setButtonCaption(int i, const QString& caption)
{
    m_captions[i] = caption;
    QString shown = caption;
    chkServices[i]->setText(shown.replace(u'&', QStringLiteral("&&")));
    namePreset(i);
}

void frmMain::connectReactions()
{
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuLoadAll, &QAction::triggered, this, &frmMain::mnuLoadAll_Click);
    connect(mnuClearAll, &QAction::triggered, this, &frmMain::mnuClearAll_Click);
    connect(cmdGO, &QPushButton::clicked, this, &frmMain::cmdGO_Click);
    connect(cmdUpdateACT, &QPushButton::clicked, this, &frmMain::cmdUpdateACT_Click);
    connect(cmdNewContact, &QPushButton::clicked, this, &frmMain::cmdNewContact_Click);
    connect(mnuUndo, &QAction::triggered, this, &frmMain::mnuUndo_Click);
    // Switching options toggles two buttons, one off and one on; only the one going on is handled,
    // so a switch counts once.
    connect(m_options, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            optOption_Click(id);
    });
    connect(cboPhone, &QComboBox::currentIndexChanged, this, [this] { cboPhone_Click(); });
    for (int i = 0; i < 4; ++i) {
        // Unlike clicked, toggled also fires when code checks or unchecks the button.
        connect(chkServices[i], &QPushButton::toggled, this, [this, i] { chkServices_Click(i); });
        // A click chooses at once; the keys move first and choose with Enter or Space.
        connect(lstServices[i], &QListWidget::itemClicked, this, [this, i] {
            if (lstServices[i]->isVisible())
                lstServices_Click(i);
        });
    }
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    // The interval that counts is the one runRestartRoad passes to start().
    tmr1->setInterval(0);
    connect(tmr1, &QTimer::timeout, this, &frmMain::tmr1_Timer);
    // Enter presses GO, the window's default button.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this] {
            // click() ignores a disabled button but would still work on a hidden one, so
            // visibility has to be tested here.
            if (cmdGO->isEnabled() && cmdGO->isVisible())
                cmdGO->click();
        });
}

void frmMain::connectEvents()
{
    // The three contact events all re-read the contact: one held read covers them.
    enum Kind { ContactRead, DatabaseClose, UserWantsToClose };
    ActEvent* events = m_events.get();
    connect(events, &ActEvent::OnContactChange, this, [this](const QString& text) {
        // The text is captured by value because a held event runs after the signal's argument is
        // gone.
        m_gate.deliver(ContactRead, [this, text] { ActEvent1_OnContactChange(text); });
    });
    connect(events, &ActEvent::OnContactPosChange, this, [this](const QString& text) {
        m_gate.deliver(ContactRead, [this, text] { ActEvent1_OnContactPosChange(text); });
    });
    connect(events, &ActEvent::OnContactLookupChange, this, [this] {
        // One that comes while a new contact is filled is about the half-written contact.
        if (bNewContact)
            return;
        m_gate.deliver(ContactRead, [this] { ActEvent1_OnContactLookupChange(); });
    });
    connect(events, &ActEvent::OnDatabaseClose, this,
            [this] { m_gate.deliver(DatabaseClose, [this] { ActEvent1_OnDatabaseClose(); }); });
    connect(events, &ActEvent::OnActUserWantsToClose, this, [this] {
        m_gate.deliver(UserWantsToClose, [this] { ActEvent1_OnActUserWantsToClose(); });
    });
}

// Both early exits set bStartAborted; a step that throws instead skips the steps after it, and
// trapErrors then returns false.
void frmMain::Form_Load()
{
    // The message boxes below run an event loop; the scope keeps a contact event from starting a
    // read in the middle of the load.
    const EventGate::Scope handler(m_gate);
    bLoading = true;
    const bool completed = trapErrors(subIn(u"frmMain", "Form_Load"), [&] {
        m_instance = std::make_unique<SingleInstance>(QStringLiteral("tressaline"));
        if (!m_instance->tryAcquire()) {
            showMessage(QStringLiteral("An instance of this program is already open!"));
            // Must be set before close(), which runs Form_Unload at once: seeing the flag, that
            // returns without storing the half-loaded window's position and options over the saved
            // ones.
            bStartAborted = true;
            close();
            return;
        }
        m_events = contactManager().createEventControl();
        // A result below 1 is a failure; IsDatabaseOpen only decides which of the two messages
        // explains it.
        if (m_events->AttachEvents(0) < 1) {
            if (!m_events->IsDatabaseOpen())
                showMessage(QStringLiteral("Please open an ACT database prior to running ") +
                                applicationTitle() + u'!',
                            PromptIcon::Exclamation);
            else
                showMessage(QStringLiteral("Unable to communicate with ACT!\nPlease run actreg.exe "
                                           "located in the ACT folder and try again"),
                            PromptIcon::Critical);
            bStartAborted = true;
            close();
            return;
        }
        connectEvents();
        m_eventsAttached = true;
        // Both paths are needed from Press_Button on, which looks up the button's service in the
        // settings file and builds the service file's path from the folder.
        sSettingsFile = settingText(SettingKey::SettingsFilePath);
        sPresetsDir = settingText(SettingKey::PresetsDir);
        m_reading.sFieldValue = {};
        m_reading.sFieldCode = {};
        // Has to come before Get_Contact and Resize_Form, which use the objects opened here.
        m_act.OpenACT();
        chkClose->setChecked(settingInt16(SettingKey::Close) != 0);
        Refresh_Colors();
        // Sets iPressedButton and sServiceFile, from which Refresh_Labels takes the option and the
        // custom captions.
        Press_Button();
        // The preset's remembered option first, so that the slots are read under it.
        Refresh_Labels();
        Get_Contact(settingInt16(SettingKey::Startup) == 1);
        Resize_Form(toInt16(
            GetKeyValue(ServiceKey::Section, ServiceKey::Base, QStringLiteral("0"), sServiceFile)));
        // Comes after Resize_Form, because the place is worked out from the window's final size
        // and its frame.
        moveFrameTo(QPoint(twipsToPixels(settingNumber(SettingKey::Left)),
                           twipsToPixels(settingNumber(SettingKey::Top))));
        // Up to here bLoading kept the option and phone handlers from reading the contact, so the
        // load reads it once, in Get_Contact above.
        bLoading = false;
    });
    // After a failed step the window shows what was set up so far.
    if (!completed && !bStartAborted)
        show();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The flag is set before the call, so a second close during a message box of Form_Unload does
    // not unload again.
    if (!m_unloaded) {
        m_unloaded = true;
        Form_Unload();
    }
    event->accept();
}

void frmMain::Form_Unload()
{
    if (bStartAborted)
        return;
    const EventGate::Scope handler(m_gate);
    const bool saved = trapErrors(subIn(u"frmMain", "Form_Unload"), [&] {
        unload_SmartParser();
        // Stores the first checked preset; with none checked the earlier setting stays.
        for (int i = 0; i < 4; ++i) {
            if (chkServices[i]->isChecked()) {
                storeSetting(SettingKey::Pressed, i);
                break;
            }
        }
        // The outer position is stored because moveFrameTo expects it at the next start; storing
        // the client area's would shift the window by its frame each session.
        const QPoint frame = framePosition();
        storeSetting(SettingKey::Left, QString::number(float(pixelsToTwips(frame.x()))));
        storeSetting(SettingKey::Top, QString::number(float(pixelsToTwips(frame.y()))));
        storeSetting(SettingKey::Close, chkClose->isChecked() ? 1 : 0);
        for (int i = 0; i < 3; ++i)
            if (optOption[i]->isChecked())
                storeSetting(SettingKey::Option, i);
        // An empty phone list has index -1; the stored phone then stays as it was.
        if (cboPhone->currentIndex() >= 0)
            storeComboPhone(cboPhone->currentData().toInt());
    });
    // The file stays as it was; the user learns once that this session's choices are lost.
    if (const auto failure = settingsStore().takeSaveFailure())
        showMessage(QStringLiteral("The settings could not be saved to %1: %2")
                        .arg(QDir::toNativeSeparators(failure->file), failure->reason),
                    PromptIcon::Exclamation);
    // The restart is skipped when one of the steps above threw.
    if (saved && bRestartACT)
        runRestartRoad();
}

// Each step has its own ignoreErrors, so a failing one does not keep the later ones, above all the
// timer that ends the program, from running.
void frmMain::runRestartRoad()
{
    QString db;
    // The name must be asked for first: oActApp is released below, and the name is needed after
    // that to open the database again.
    ignoreErrors([&] { db = m_act.oActApp->GetOpenDBName(); });
    ignoreErrors([&] { m_act.oActApp->Command(150); });
    ignoreErrors([&] {
        // Nothing may reach the released objects while the timer runs out.
        m_eventsAttached = false;
        m_act.oActContact.reset();
        m_act.oActListView.reset();
        m_act.oActViews = nullptr;
        m_act.oActApp.reset();
    });
    ignoreErrors([&] {
        if (!db.isEmpty())
            opener().open(QUrl::fromLocalFile(db));
    });
    ignoreErrors([&] { hide(); });
    // Counting from zero gives the opened database two ticks, about two seconds, before the
    // program ends.
    iTimerTicks = 0;
    tmr1->start(1000);
}

void frmMain::tmr1_Timer()
{
    ++iTimerTicks;
    // The first tick only raises the count to 1; the second stops the timer and ends the program.
    // The timer is stopped first because m_endProgram may return, as QCoreApplication::exit does.
    if (iTimerTicks >= 2) {
        tmr1->stop();
        m_endProgram();
    }
}

void frmMain::mnuExit_Click()
{
    close();
}

ReadingChoice frmMain::readingChoice() const
{
    ReadingChoice choice;
    // checkedId() is -1 when no option is checked; option 0 is used then.
    const int option = m_options->checkedId();
    choice.option = AddressOption(option >= 0 ? option : 0);
    choice.serviceFile = sServiceFile;
    if (cboPhone->currentIndex() >= 0)
        choice.selectedPhone = cboPhone->currentData().toInt();
    return choice;
}

// The reader works on copies of the slots, not on the boxes, and the loop at the end applies only
// what differs.
void frmMain::Get_Contact(bool ShowBlank)
{
    // Its reader holds the contact view while a box may show (a phone pattern's error).
    const EventGate::Scope handler(m_gate);
    // The values kept by an update belong to its contact: forgotten once another is
    // current. The update's own writes report a change of that same contact.
    if (bContactChanged && m_updateRecord.valid) {
        QString current;
        // With no contact object, or after a failed call, the id stays empty and so differs from a
        // recorded one: the record is forgotten.
        ignoreErrors(
            [&] { current = m_act.oActContact ? m_act.oActContact->GetCurrentID() : QString(); });
        if (current != m_updateRecord.contactId)
            forgetUpdateRecord();
    }
    // The copies start with what the boxes show, so a slot the reader leaves alone keeps the
    // user's text.
    SlotStates slotStates;
    for (int i = 0; i < SlotCount; ++i) {
        slotStates.text[i] = txtField[i]->text();
        slotStates.grabEnabled[i] = cmdGrab[i]->isEnabled();
    }
    readContactIntoSlots(m_act, ShowBlank, readingChoice(), bContactChanged, bLoadAll, m_reading,
                         slotStates);
    for (int i = 0; i < SlotCount; ++i) {
        // setText would move the cursor and drop the selection and undo history, so a box whose
        // text is unchanged is left alone.
        if (txtField[i]->text() != slotStates.text[i])
            txtField[i]->setText(slotStates.text[i]);
        cmdGrab[i]->setEnabled(slotStates.grabEnabled[i]);
        // Later comparisons tell edits by this value: if "Boston" was read and the box shows
        // "Austin", the text is the user's. A slot not read afresh keeps its older value.
        if (slotStates.readAfresh[i])
            m_readFromContact[i] = m_reading.sFieldValue[i];
    }
}

void frmMain::optOption_Click(int Index)
{
    trapErrors(subIn(u"frmMain", "optOption_Click"), [&] {
        storePresetOption(buttonCaption(iPressedButton), Index);
        // The load and a preset press read the contact themselves after applying the option, so a
        // read here would be a second one.
        if (!bLoading && !m_applyingPresetOption)
            Get_Contact(false);
    });
}

void frmMain::cboPhone_Click()
{
    // Filling the list during the load also changes its index; that must not replace the option
    // the preset remembers.
    if (!bLoading)
        optOption[2]->setChecked(true);
}

void frmMain::mnuLoadAll_Click()
{
    bLoadAll = true;
    Get_Contact(false);
    bLoadAll = false;
}

void frmMain::ActEvent1_OnContactChange(const QString&)
{
    trapErrors(subIn(u"frmMain", "ActEvent1_OnContactChange"), [&] {
        // An event held by the gate can run after the attachment has ended, when the contact
        // manager's objects may be released.
        if (!m_eventsAttached)
            return;
        // Set before the read, since Get_Contact checks the update record against the current
        // contact only when this is true.
        bContactChanged = true;
        Get_Contact(false);
    });
}

void frmMain::ActEvent1_OnContactPosChange(const QString&)
{
    trapErrors(subIn(u"frmMain", "ActEvent1_OnContactPosChange"), [&] {
        if (!m_eventsAttached)
            return;
        bContactChanged = true;
        Get_Contact(false);
    });
}

void frmMain::ActEvent1_OnContactLookupChange()
{
    trapErrors(subIn(u"frmMain", "ActEvent1_OnContactLookupChange"), [&] {
        // bNewContact is tested here too because a held event may run later than it came, when the
        // flag can have changed.
        if (!m_eventsAttached || bNewContact)
            return;
        bContactChanged = true;
        Get_Contact(false);
    });
}

void frmMain::ActEvent1_OnDatabaseClose()
{
    trapErrors(subIn(u"frmMain", "ActEvent1_OnDatabaseClose"), [&] {
        if (!m_eventsAttached)
            return;
        // Cleared before detaching, so an event that still comes during DetachEvents or close()
        // finds the handlers shut.
        m_eventsAttached = false;
        m_events->DetachEvents();
        close();
    });
}

void frmMain::ActEvent1_OnActUserWantsToClose()
{
    trapErrors(subIn(u"frmMain", "ActEvent1_OnActUserWantsToClose"), [&] {
        if (!m_eventsAttached)
            return;
        m_eventsAttached = false;
        m_events->DetachEvents();
        // During an agreed restart the window stays, since tmr1 belongs to it and has yet to end
        // the program.
        if (!bRestartACT)
            close();
    });
}

void frmMain::Form_Click()
{
    if (bSmartParserOn)
        emit smartParserNextLine();
}

// Only a press that no child control has accepted arrives here.
void frmMain::mousePressEvent(QMouseEvent* event)
{
    Form_Click();
    QMainWindow::mousePressEvent(event);
}
