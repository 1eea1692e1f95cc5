#pragma once
// The main window: the whole program's frame. Loading it starts Tressaline (start-up,
// attaching to the contact manager), unloading it ends it (saving the window state).

#include "app/contact_reading.h"
#include "app/event_gate.h"
#include "capture/grab_rules.h"
#include "writeback/contact_writeback.h"

#include <array>
#include <functional>
#include <memory>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QMenu;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class SingleInstance;
class frmSmartParser;

class frmMain final : public QMainWindow {
    Q_OBJECT
public:
    // `endProgram` ends the program at once, without the unload (the restart's second
    // tick); when none is given the event loop is left.
    explicit frmMain(std::function<void()> endProgram = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // The start-up sequence; the window is shown by it.
    void Form_Load();
    // The shutdown sequence; also called directly to restart the contact manager.
    void Form_Unload();

    // Layout, labels and colours.
    void Refresh_Colors();
    void Press_Button();
    void Refresh_Labels();
    void Resize_Form(qint16 base);
    void PlaceWindow(bool topmost);
    // The window's outer position (its frame's top left) in pixels, as "Left" and "Top" hold it.
    QPoint framePosition();
    void moveFrameTo(QPoint outerTopLeft);
    int LayoutHeight() const { return m_layoutHeight; }

    // Reading the contact.
    void Get_Contact(bool ShowBlank);
    void optOption_Click(int Index);
    void cboPhone_Click();
    void mnuLoadAll_Click();
    void mnuExit_Click();

    // The preset buttons and their lists.
    void chkdropdown_MouseDown(int i);
    void lstServices_GotFocus(int i);
    void lstServices_LostFocus(int i);
    // Enter, Space and Escape in a preset's list; whether the key was the list's.
    bool lstServices_KeyPress(int i, QKeyEvent& key);
    void lstServices_Click(int i);
    void chkServices_MouseDown(int i, Qt::MouseButton button);
    void chkServices_Click(int i);

    // The contact manager's events.
    void ActEvent1_OnContactChange(const QString& text);
    void ActEvent1_OnContactPosChange(const QString& text);
    void ActEvent1_OnContactLookupChange();
    void ActEvent1_OnDatabaseClose();
    void ActEvent1_OnActUserWantsToClose();

    // Lookups.
    void cmdGO_Click();
    void Open_Post_Page();
    SlotTexts slotTexts() const;
    // The request GO would open for the slots as they are: its address, or "form post
    // to" the address with its fields; else what GO would say instead. GO's tooltip.
    QString goRequestText();
    // GO's accessible description: goRequestText() while GO has the focus, else nothing.
    void describeGo();

    // Grabbing.
    void cmdGrab_Click(int Index);
    void cmdClear_Click(int Index);
    void mnuClearAll_Click();
    // "Fill from page": the slots from the contact data of the front browser's page.
    void mnuFillFromPage_Click();
    void txtField_GotFocus(int Index);
    QPointer<frmSmartParser> smartParser() const { return m_collector; }

    // Writing back.
    void cmdUpdateACT_Click();
    void cmdNewContact_Click();
    void mnuUndo_Click();
    void unload_SmartParser();
    const UpdateRecord& updateRecord() const { return m_updateRecord; }

    void Form_Click();
    void fraContactInformation_Click();
    void tmr1_Timer();

    // State other parts read.
    bool startAborted() const { return bStartAborted; }
    bool isLoading() const { return bLoading; }
    bool isLoadingAll() const { return bLoadAll; }
    bool hasContactChanged() const { return bContactChanged; }
    bool isCreatingNewContact() const { return bNewContact; }
    bool smartParserOn() const { return bSmartParserOn; }
    // Set when the user agreed to restart the contact manager: the unload restarts it.
    bool restartsACT() const { return bRestartACT; }
    void agreeToRestartACT() { bRestartACT = true; }
    // The slots' field codes and values as the last read of the contact left them.
    const SlotTexts& fieldCodes() const { return m_reading.sFieldCode; }
    const SlotTexts& fieldValues() const { return m_reading.sFieldValue; }
    // The contact manager's objects the window opened at start-up.
    ActConnection& act() { return m_act; }
    // The paths start-up took from the settings, and the selected service's file.
    const QString& settingsFile() const { return sSettingsFile; }
    const QString& presetsDir() const { return sPresetsDir; }
    const QString& serviceFile() const { return sServiceFile; }
    qint16 timerTicks() const { return iTimerTicks; }
    QString currentButton() const { return sCurrentButton; }

    // A preset button's caption as the program knows it (the button shows it with
    // its "&" doubled, so that a service name never becomes a keyboard accelerator).
    QString buttonCaption(int i) const { return m_captions[i]; }
    void setButtonCaption(int i, const QString& caption);

    // The menu commands that show a dialog.
    void mnuSettings_Click();
    void mnuManage_Click();
    void mnuEdit_Click();
    void mnuPopupSettings_Click();
    void mnuIntegrate_Click();
    void mnuPreferences_Click();
    void mnuAbout_Click();
    void mnuOnline_Click();
    void mnuInstructions_Click();
    // Shows a dialog modally with the window out of the topmost layer meanwhile.
    void showDialog(QDialog& dialog);

    // The event control, attached at start-up.
    ActEvent* ActEvent1() const { return m_events.get(); }

signals:
    // GO found no countries file: the edit dialog opens on the selected service with its
    // country dialog.
    void editServiceForCountries();
    // Undo after a grab: the slots the last grab changed are restored.
    void restoreLastGrab();
    // The Smart Data Collector is closed.
    void closeSmartParser();
    // A click on the window while the Smart Data Collector is open: its next line.
    void smartParserNextLine();
    // A press of another than the left button on a preset button: its context menu.
    void showPopupMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createControls();
    void createMenus();
    void connectReactions();
    void connectEvents();
    ReadingChoice readingChoice() const;
    void runRestartRoad();
    QString buttonService(int i) const;
    void setLayoutGeometry(int lastSlotInUse, qint16 base);
    // The window's client area at `size`, or as much of it as its screen has room for.
    void setClientSize(QSize size);
    void setSlotCaption(int i, const QString& caption);
    // Accessible names, buddies and the tab order (frmMain_controls_access.cpp).
    void nameControls();
    void namePreset(int i);
    void nameSlot(int i, const QString& caption);
    void orderTabs();
    void connectGoToolTip();
    WritebackSlots writebackSlots() const;
    GrabSlots grabSlots() const;
    void applyGrabSlots(const GrabSlots& shown);
    void connectGrabbing();
    void showEditDialog(bool openCountryWindow);
    void forgetUpdateRecord();
    void forgetUneditedSlots();

    // Controls, named as the behaviour names them; each has that name as its object name.
    std::array<QPushButton*, 4> chkServices{};
    std::array<QPushButton*, 4> chkdropdown{};
    std::array<QListWidget*, 4> lstServices{};
    QGroupBox* fraOptions = nullptr;
    std::array<QRadioButton*, 3> optOption{};
    QComboBox* cboPhone = nullptr;
    QGroupBox* fraContactInformation = nullptr;
    std::array<QLabel*, SlotCount> imgPoint{};
    std::array<QLabel*, SlotCount> lblField{};
    std::array<QLineEdit*, SlotCount> txtField{};
    std::array<QPushButton*, SlotCount> cmdClear{};
    std::array<QPushButton*, SlotCount> cmdGrab{};
    QCheckBox* chkClose = nullptr;
    QPushButton* cmdGO = nullptr;
    QPushButton* cmdUpdateACT = nullptr;
    QPushButton* cmdNewContact = nullptr;
    QAction* mnuUndo = nullptr;
    QAction* mnuLoadAll = nullptr;
    QAction* mnuClearAll = nullptr;
    QAction* mnuFillFromPage = nullptr;
    QAction* mnuSettings = nullptr;
    QAction* mnuManage = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuIntegrate = nullptr;
    QAction* mnuPreferences = nullptr;
    QAction* mnuOnline = nullptr;
    QAction* mnuInstructions = nullptr;
    QAction* mnuAbout = nullptr;
    QMenu* mnuPopup = nullptr;
    QAction* mnuPopupSettings = nullptr;
    QAction* mnuExit = nullptr;
    QTimer* tmr1 = nullptr;

    // State, named as the behaviour names it.
    bool bLoading = false;
    bool bStartAborted = false;
    bool bContactChanged = false;
    bool bLoadAll = false;
    bool bNewContact = false;
    bool bAutoPress = false;
    bool bReclick = false;
    bool bRestartACT = false;
    // Index of the current preset button.
    qint16 iPressedButton = 0;
    qint16 iTimerTicks = 0;
    QString sCurrentButton;
    // The Smart Data Collector is open; a click on the window shows its next line.
    bool bSmartParserOn = false;
    // The text of the last grab from the browser.
    QString sGrabbed;
    // The countries file path of the last GO.
    QString sCountryPath;
    // Path of the settings INI file.
    QString sSettingsFile;
    // Folder of the service files, without a trailing separator.
    QString sPresetsDir;
    // Path of the selected service's file; empty until a service is selected.
    QString sServiceFile;

    ActConnection m_act;
    SlotReading m_reading;

    // What the restart's second tick ends the program with.
    std::function<void()> m_endProgram;

    // Handlers that may show a message box hold the contact manager's events back.
    EventGate m_gate;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<ActEvent> m_events;
    QButtonGroup* m_options = nullptr;
    std::array<QString, 4> m_captions;
    UpdateRecord m_updateRecord;
    GrabSlots m_grabRecord;
    QPointer<frmSmartParser> m_collector;
    int m_layoutHeight = 0;
    bool m_unloaded = false;
    // Per slot the value last read for it from the contact: a slot that shows it holds
    // no edit or grab of the user's.
    SlotTexts m_readFromContact;
    // A preset press applies its remembered option and reads the contact once, itself.
    bool m_applyingPresetOption = false;
    // The event control is attached: events reach the handlers only meanwhile.
    bool m_eventsAttached = false;
};
