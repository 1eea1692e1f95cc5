#pragma once
// contactbook's window: File and Contact menus, the six views (contact view, contact
// list and four plain views) with their own toolbar and Tools menu of registered
// commands, navigation and the lookup.

#include "contactbook/model/contact_book.h"
#include "contactbook/store/aux_command_store.h"
#include "contactbook/windows/transfer_chooser.h"

#include <QMainWindow>

class ContactForm;
class ContactList;
class FramePacer;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolBar;
class SyncCommands;

class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    // `commands`: the registered commands as they stood when contactbook started.
    MainWindow(ContactBook& book, QList<AuxCommand> commands, QWidget* parent = nullptr);

    // Stops (true) or restarts the redrawing of the window.
    void freeze(bool frozen);
    ContactForm* contactForm() const { return m_form; }
    ContactList* contactList() const { return m_list; }
    SyncCommands* syncCommands() const { return m_sync; }
    QLineEdit* lookupEdit() const { return m_lookup; }

    // The menu commands, callable as the user would choose them.
    void newDatabase();
    void openDatabase();
    void openDatabase(const QString& path);
    void closeDatabase();
    void goToContact();
    void deleteContact();
    void importVCards();
    void exportVCards();
    // Where Import... and Export... ask for their files (the file dialogs by default).
    void setTransferChooser(std::unique_ptr<TransferChooser> chooser);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildViews();
    void showView(int view);
    void reloadAll();
    void showCurrent();
    void refreshAfterMoves();
    void updateStatus();
    void showStatus(const QString& text);
    void runGuarded(const std::function<void()>& action);

    ContactBook& m_book;
    QList<AuxCommand> m_commands;
    QStackedWidget* m_stack = nullptr;
    ContactForm* m_form = nullptr;
    ContactList* m_list = nullptr;
    QLineEdit* m_lookup = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_toolsMenu = nullptr;
    SyncCommands* m_sync = nullptr;
    QList<QToolBar*> m_viewToolbars; // index view - 1
    QList<QAction*> m_viewActions;
    QList<QAction*> m_contactActions; // need an open database
    std::unique_ptr<TransferChooser> m_transferChooser = makeFileDialogChooser();
    // The folder of the file Import... or Export... chose last; empty until then.
    QString m_transferFolder;
    // Moves are shown once per frame, in the view on screen; a hidden view catches up
    // when it is shown.
    FramePacer* m_movePacer = nullptr;
    bool m_formBehind = false;
};
