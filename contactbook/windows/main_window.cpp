#include "contactbook/windows/main_window.h"

#include "contactbook/last_database.h"
#include "contactbook/windows/aux_command_actions.h"
#include "contactbook/windows/book_prompter.h"
#include "contactbook/windows/contact_form.h"
#include "contactbook/windows/contact_list.h"
#include "contactbook/windows/delete_contact_command.h"
#include "contactbook/windows/frame_pacer.h"
#include "contactbook/windows/problem_message.h"
#include "contactbook/windows/sync_commands.h"
#include "contactbook/windows/vcard_transfer_commands.h"
#include "contactbook/windows/view_names.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>

namespace {
const QString fileFilter = QStringLiteral("contactbook databases (*.dbf);;All files (*)");
const QKeyCombination newContactKey(Qt::CTRL, Qt::Key_Insert);
} // namespace

MainWindow::MainWindow(ContactBook& book, QList<AuxCommand> commands, QWidget* parent)
    : QMainWindow(parent), m_book(book), m_commands(std::move(commands))
{
    setWindowTitle(QStringLiteral("contactbook"));
    m_movePacer = new FramePacer([this] { refreshAfterMoves(); }, this);
    buildViews();
    buildMenus();
    m_status = new QLabel;
    m_status->setFixedHeight(m_status->sizeHint().height());
    statusBar()->addWidget(m_status);

    connect(&m_book, &ContactBook::databaseOpened, this, [this] {
        const QString problem = rememberLastDatabase(m_book.path());
        reloadAll();
        if (!problem.isEmpty())
            showStatus(problem);
    });
    connect(&m_book, &ContactBook::databaseClosed, this, &MainWindow::reloadAll);
    connect(&m_book, &ContactBook::lookupChanged, this, &MainWindow::reloadAll);
    connect(&m_book, &ContactBook::refreshed, this, &MainWindow::reloadAll);
    connect(&m_book, &ContactBook::currentMoved, this, &MainWindow::showCurrent);
    connect(&m_book, &ContactBook::contactChanged, this, [this](const QString& id, int fieldId) {
        m_list->contactChanged(id);
        if (id.toLongLong() == m_book.currentId())
            m_form->reloadField(fieldId);
    });
    connect(&m_book, &ContactBook::activeViewChanged, this, &MainWindow::showView);
    reloadAll();
    // No larger than the screen's free area, frame included; the form scrolls within it.
    const QSize room = screen()->availableGeometry().size() * 9 / 10;
    resize(QSize(900, 640).boundedTo(room));
}

void MainWindow::buildViews()
{
    m_stack = new QStackedWidget;
    m_form = new ContactForm(m_book);
    m_list = new ContactList(m_book);
    connect(m_list, &ContactList::openRequested, this, [this] { m_book.setActiveView(1); });
    m_stack->addWidget(m_form);
    m_stack->addWidget(m_list);
    for (int view = 3; view <= 6; ++view) {
        auto* page = new QLabel(QStringLiteral("%1\n\ncontactbook keeps no %2 yet; its toolbar and "
                                               "Tools menu hold the commands registered for it.")
                                    .arg(viewName(view), viewName(view).toLower()));
        page->setAlignment(Qt::AlignCenter);
        page->setWordWrap(true); // a window narrower than the sentence at a large scale
        m_stack->addWidget(page);
    }
    setCentralWidget(m_stack);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&New Database..."), QKeySequence::New, this,
                    [this] { newDatabase(); });
    file->addAction(QStringLiteral("&Open Database..."), QKeySequence::Open, this,
                    [this] { openDatabase(); });
    m_contactActions.append(
        file->addAction(QStringLiteral("&Close Database"), this, [this] { closeDatabase(); }));
    file->addSeparator();
    m_contactActions.append(
        file->addAction(QStringLiteral("&Import..."), this, [this] { importVCards(); }));
    m_contactActions.append(
        file->addAction(QStringLiteral("&Export..."), this, [this] { exportVCards(); }));
    file->addSeparator();
    file->addAction(QStringLiteral("E&xit"), QKeySequence::Quit, this, [this] { close(); });

    auto* navigation = addToolBar(QStringLiteral("Navigation"));
    navigation->setObjectName(QStringLiteral("navigation"));
    QMenu* contact = menuBar()->addMenu(QStringLiteral("&Contact"));
    const auto addMove = [&](const QString& text, QKeySequence key, std::function<void()> move) {
        QAction* action = contact->addAction(text, key, this, [this, move] { runGuarded(move); });
        navigation->addAction(action);
        m_contactActions.append(action);
    };
    addMove(QStringLiteral("&First"), QKeySequence(Qt::CTRL | Qt::Key_Home),
            [this] { m_book.goFirst(); });
    addMove(QStringLiteral("&Previous"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
            [this] { m_book.goPrevious(); });
    addMove(QStringLiteral("&Next"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
            [this] { m_book.goNext(); });
    addMove(QStringLiteral("&Last"), QKeySequence(Qt::CTRL | Qt::Key_End),
            [this] { m_book.goLast(); });
    contact->addSeparator();
    m_contactActions.append(contact->addAction(QStringLiteral("&Go To..."),
                                               QKeySequence(Qt::CTRL | Qt::Key_G), this,
                                               [this] { goToContact(); }));
    m_contactActions.append(
        contact->addAction(QStringLiteral("New &Contact"), newContactKey, this,
                           [this] { runGuarded([this] { m_book.addNewContact(); }); }));
    // A line edit takes Ctrl+Ins as Copy, and on the form a field box always has the focus.
    qApp->installEventFilter(this);
    // Delete and Ctrl+Delete edit the field boxes, Shift+Delete cuts from them; in the list,
    // where nothing is edited, Delete alone deletes its contact as in any list.
    m_contactActions.append(contact->addAction(QStringLiteral("&Delete Contact"),
                                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete),
                                               this, [this] { deleteContact(); }));
    new QShortcut(
        QKeySequence(Qt::Key_Delete), m_list, this, [this] { deleteContact(); },
        Qt::WidgetShortcut);
    m_contactActions.append(contact->addAction(QStringLiteral("&All Contacts"), this, [this] {
        m_lookup->clear();
        runGuarded([this] { m_book.setLookup(QString()); });
    }));

    navigation->addSeparator();
    auto* lookupLabel = new QLabel(QStringLiteral("Lookup:"));
    lookupLabel->setContentsMargins(4, 0, 4, 0);
    navigation->addWidget(lookupLabel);
    m_lookup = new QLineEdit;
    m_lookup->setObjectName(QStringLiteral("lookup"));
    lookupLabel->setBuddy(m_lookup);
    m_lookup->setPlaceholderText(QStringLiteral("name, company or city"));
    m_lookup->setMaxLength(200);
    m_lookup->setClearButtonEnabled(true);
    m_lookup->setMaximumWidth(240);
    connect(m_lookup, &QLineEdit::returnPressed, this,
            [this] { runGuarded([this] { m_book.setLookup(m_lookup->text()); }); });
    navigation->addWidget(m_lookup);

    QMenu* views = menuBar()->addMenu(QStringLiteral("&View"));
    auto* group = new QActionGroup(this);
    for (int view = 1; view <= 6; ++view) {
        QAction* action = views->addAction(viewName(view), this, [this, view] {
            runGuarded([this, view] { m_book.setActiveView(view); });
        });
        action->setCheckable(true);
        group->addAction(action);
        m_viewActions.append(action);

        auto* bar = new QToolBar(viewName(view) + QStringLiteral(" commands"));
        bar->setObjectName(QStringLiteral("toolbar%1").arg(view));
        for (const AuxCommand& command : commandsFor(m_commands, view, AuxPlace::Toolbar))
            bar->addAction(makeCommandAction(command, this, bar));
        addToolBar(bar);
        m_viewToolbars.append(bar);
    }
    m_sync = new SyncCommands(
        m_book, this, [this](const QString& text) { statusBar()->showMessage(text, 15000); });
    m_sync->addTo(menuBar()->addMenu(QStringLiteral("&Sync")));
    m_toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    showView(m_book.activeView());
}

void MainWindow::showView(int view)
{
    m_stack->setCurrentIndex(view - 1);
    m_viewActions[view - 1]->setChecked(true);
    for (int i = 0; i < m_viewToolbars.size(); ++i)
        m_viewToolbars[i]->setVisible(i == view - 1 && !m_viewToolbars[i]->actions().isEmpty());
    m_toolsMenu->clear();
    const QList<AuxCommand> tools = commandsFor(m_commands, view, AuxPlace::ToolsMenu);
    for (const AuxCommand& command : tools)
        m_toolsMenu->addAction(makeCommandAction(command, this, m_toolsMenu));
    if (tools.isEmpty())
        m_toolsMenu->addAction(QStringLiteral("(no commands)"))->setEnabled(false);
    if (view == 1 && m_formBehind) {
        m_form->reload();
        m_formBehind = false;
    }
    if (view == 2)
        m_list->showCurrent();
}

void MainWindow::reloadAll()
{
    const bool open = m_book.isOpen();
    for (QAction* action : m_contactActions)
        action->setEnabled(open);
    m_lookup->setEnabled(open);
    if (open && m_lookup->text().trimmed() != m_book.lookupText())
        m_lookup->setText(m_book.lookupText());
    m_form->reload();
    m_formBehind = false;
    m_list->reload();
    showView(m_book.activeView());
    updateStatus();
}

void MainWindow::showCurrent()
{
    // The client that moved gets its answer first; a burst of moves shows only the last.
    const qreal rate = screen() ? screen()->refreshRate() : 0;
    m_movePacer->setFrameMs(rate >= 1 ? qRound(1000 / rate) : 16);
    m_movePacer->request();
}

void MainWindow::refreshAfterMoves()
{
    // The list shows the current row whenever it is shown (showView).
    if (m_stack->currentWidget() == m_form)
        m_form->reload();
    else
        m_formBehind = true;
    if (m_stack->currentWidget() == m_list)
        m_list->showCurrent();
    updateStatus();
}

void MainWindow::updateStatus()
{
    if (!m_book.isOpen()) {
        setWindowTitle(QStringLiteral("contactbook"));
        showStatus(QStringLiteral("No database is open."));
        return;
    }
    setWindowTitle(QFileInfo(m_book.path()).fileName() + QStringLiteral(" - contactbook"));
    QString text =
        QStringLiteral("Contact %1 of %2").arg(m_book.currentRow()).arg(m_book.rowCount());
    if (!m_book.lookupText().isEmpty())
        text += QStringLiteral(" (lookup \"%1\")").arg(m_book.lookupText());
    showStatus(text);
}

void MainWindow::showStatus(const QString& text)
{
    // A label of fixed size takes a new text without laying the window out again (a
    // tenth of a move's work); it grows only for a text that does not fit.
    const int width = m_status->fontMetrics().horizontalAdvance(text) + 2 * m_status->margin() +
                      m_status->fontMetrics().averageCharWidth();
    if (width > m_status->width() || m_status->minimumWidth() != m_status->maximumWidth())
        m_status->setFixedWidth(qMax(width, m_status->minimumWidth()));
    m_status->setText(text);
}

void MainWindow::runGuarded(const std::function<void()>& action)
{
    try {
        action();
    } catch (const std::exception& error) {
        showProblem(this, QString::fromUtf8(error.what()));
    }
}

void MainWindow::freeze(bool frozen)
{
    setUpdatesEnabled(!frozen);
}

void MainWindow::newDatabase()
{
    const std::optional<FileChoice> chosen =
        bookPrompter().chooseFile(this, {QStringLiteral("New Database"), FileAction::Save,
                                         QString(), fileFilter, QString(), false});
    if (!chosen || chosen->path.isEmpty())
        return;
    QString path = chosen->path;
    if (!path.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
        path += QStringLiteral(".dbf");
    runGuarded([&] { m_book.create(path); });
}

void MainWindow::openDatabase()
{
    const std::optional<FileChoice> chosen =
        bookPrompter().chooseFile(this, {QStringLiteral("Open Database"), FileAction::Open,
                                         QString(), fileFilter, QString(), true});
    if (chosen && !chosen->path.isEmpty())
        openDatabase(chosen->path);
}

void MainWindow::openDatabase(const QString& path)
{
    runGuarded([&] { m_book.open(path); });
}

void MainWindow::importVCards()
{
    importVCardsInteractively(this, m_book, *m_transferChooser, m_transferFolder);
}

void MainWindow::exportVCards()
{
    exportVCardsInteractively(this, m_book, *m_transferChooser, m_transferFolder);
}

void MainWindow::setTransferChooser(std::unique_ptr<TransferChooser> chooser)
{
    m_transferChooser = std::move(chooser);
}

void MainWindow::closeDatabase()
{
    m_book.close();
}

void MainWindow::goToContact()
{
    if (!m_book.isOpen() || m_book.rowCount() == 0)
        return;
    const std::optional<int> row = bookPrompter().askNumber(
        this, {QStringLiteral("Go To"),
               QStringLiteral("Contact number (1 to %1):").arg(m_book.rowCount()),
               m_book.currentRow(), 1, m_book.rowCount()});
    if (row)
        runGuarded([&] { m_book.goToRow(*row); });
}

void MainWindow::deleteContact()
{
    deleteContactInteractively(this, m_book);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Left unaccepted, the override lets the key reach New Contact's shortcut.
    if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched) &&
        static_cast<QWidget*>(watched)->window() == this &&
        static_cast<QKeyEvent*>(event)->keyCombination() == newContactKey) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The field being edited is written before the program goes.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    m_book.announceClose();
    event->accept();
}
