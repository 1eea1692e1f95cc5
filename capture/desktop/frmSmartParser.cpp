/*
 * A small window that steps through grabbed text one line at a time, the current line editable
 * above the lines to come. The state lives in m_lines, and the widgets only mirror it: each action
 * first takes the user's edits into m_lines, lets a line function change it, then has display()
 * write it back and close the window when nothing is left. openSmartParser() creates and loads the
 * window, and closeCollector() closes it from outside. Both keep the caller's bSmartParserOn in
 * step with the window, helped by the closed() signal.
 */
#include "capture/desktop/frmSmartParser.h"

#include "platform/desktop/alt_letters.h"
#include "platform/desktop/dialog_font.h"
#include "platform/desktop/screen_twips.h"
#include "platform/desktop/twips_geometry.h"
#include "platform/desktop/window_frame.h"
#include "platform/error_trap.h"
#include "platform/program_folder.h"

#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

// Client area: the controls' extent with the same margins on the right and at the bottom.
constexpr int FormWidth = 4185;
// In twips: the buttons end at 3735 + 315 = 4050, and the left margin of 135 makes 4185; the lower
// text ends at 405 + 1215 = 1620, and the top margin of 105 makes 1725.
constexpr int FormHeight = 1725;

// The drawn arrow of the icons folder when this system can draw it, else the style's.
QIcon arrowIcon(const char* baseName, QStyle::StandardPixmap fallback, const QStyle* style)
{
    for (const char* suffix : {".png", ".svg"}) {
        const QString path = joinPath(installedDataFolder(), QStringLiteral("icons/") +
                                                                 QString::fromLatin1(baseName) +
                                                                 QString::fromLatin1(suffix));
        if (!QFile::exists(path))
            continue;
        const QIcon icon(path);
        // A file that exists may still yield no picture, as an SVG does where Qt has no plugin for
        // it; then the next suffix is tried.
        if (!icon.pixmap(QSize(16, 16)).isNull())
            return icon;
    }
    return style->standardIcon(fallback);
}

// The available area of the screen that shows the main window.
QRect screenArea(const QRect& mainFrame)
{
    // There is no screen here when the main window's centre lies outside all of them, for instance
    // when it is dragged half off the edge.
    const QScreen* screen = QGuiApplication::screenAt(mainFrame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QString displayLines(QString text)
{
    // Works on a copy, so the lines in m_lines keep their CR LF ends.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

frmSmartParser::frmSmartParser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSmartParser"));
    setWindowTitle(QStringLiteral("Smart Data Collector"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    setModal(false);
    // Closing also deletes the window, so a pointer kept to it has to be a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twipsToPixels(FormWidth), twipsToPixels(FormHeight));
    setFont(dialogFont());

    txtCurrent = new QLineEdit(this);
    txtCurrent->setObjectName(QStringLiteral("txtCurrent"));
    QFont bold = txtCurrent->font();
    bold.setBold(true);
    txtCurrent->setFont(bold);
    setTwipsGeometry(txtCurrent, 135, 105, 3555, 315);

    txtGrabbed = new QPlainTextEdit(this);
    txtGrabbed->setObjectName(QStringLiteral("txtGrabbed"));
    txtGrabbed->setReadOnly(true);
    setTwipsGeometry(txtGrabbed, 135, 405, 3555, 1215);

    cmdUp = new QPushButton(this);
    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdUp->setIcon(arrowIcon("up", QStyle::SP_ArrowUp, style()));
    setTwipsGeometry(cmdUp, 3735, 420, 315, 390);

    cmdDown = new QPushButton(this);
    cmdDown->setObjectName(QStringLiteral("cmdDown"));
    cmdDown->setIcon(arrowIcon("down", QStyle::SP_ArrowDown, style()));
    setTwipsGeometry(cmdDown, 3735, 840, 315, 390);

    txtCurrent->setAccessibleName(QStringLiteral("Current line"));
    dropAltLetters(txtCurrent);
    txtGrabbed->setAccessibleName(QStringLiteral("Lines to come"));
    cmdUp->setAccessibleName(QStringLiteral("Next line"));
    cmdUp->setToolTip(QStringLiteral("Next line"));
    cmdDown->setAccessibleName(QStringLiteral("Previous line"));
    cmdDown->setToolTip(QStringLiteral("Previous line"));

    for (QPushButton* button : {cmdUp, cmdDown}) {
        // Off until display() sets them from m_lines, as there are no lines to step through yet.
        button->setEnabled(false);
        // Enter in the current line must not press a step button.
        button->setAutoDefault(false);
    }
    connect(cmdUp, &QPushButton::clicked, this, &frmSmartParser::cmdUp_Click);
    connect(cmdDown, &QPushButton::clicked, this, &frmSmartParser::cmdDown_Click);
}

void frmSmartParser::Form_Load(const QString& sGrabbed, const QRect& mainFrame)
{
    trapErrors(subIn(u"frmSmartParser", "Form_Load"), [&] {
        // Placed before it is shown, with the frame the window manager will
        // give it, so that it appears whole at its place at once.
        const auto placeWith = [&](const FrameExtents& frame) {
            // The place is reckoned for the window with its frame, but setGeometry() wants the
            // client area, hence the way out through outerRect() and back through clientRect().
            const QSize own = outerRect(QRect(QPoint(), size()), frame).size();
            const QPoint place =
                smartParserPlace(mainFrame, own, screenArea(mainFrame), screenLogicalDpi());
            setGeometry(clientRect(QRect(place, own), frame));
        };
        const FrameExtents frame = frameExtents(*this);
        placeWith(frame);
        QDialog::show();
        // A window manager that cannot tell the frame in advance (KWin) tells it once it
        // has taken the window.
        if (const FrameExtents shown = frameExtents(*this); shown != frame)
            placeWith(shown);
        LoadLines(m_lines, sGrabbed);
        m_lines.iCurrentLine = 0;
        // With nothing to show, this closes the window while it is still loading. Qt deletes it
        // later from the event loop, so the object outlives this call.
        display(ShowLine(m_lines, m_lines.iCurrentLine));
    });
}

void frmSmartParser::cmdUp_Click()
{
    // Has to come before the step, as display() overwrites the field and what the user typed would
    // be lost.
    takeEdits();
    display(showNextLine(m_lines));
}

void frmSmartParser::cmdDown_Click()
{
    takeEdits();
    display(showPreviousLine(m_lines));
}

void frmSmartParser::RemoveText(bool bUserSelectedText)
{
    takeEdits();
    // Without a selection the cursor stands for an empty one.
    const int selectionEnd =
        txtCurrent->hasSelectedText() ? txtCurrent->selectionEnd() : txtCurrent->cursorPosition();
    // The end of the selection is passed as a position in the text just taken over by takeEdits(),
    // so the two must be read together.
    display(removeGrabbedText(m_lines, bUserSelectedText, selectionEnd));
}

void frmSmartParser::takeEdits()
{
    m_lines.txtCurrent = txtCurrent->text();
}

void frmSmartParser::display(bool nothingLeft)
{
    txtCurrent->setText(m_lines.txtCurrent);
    txtGrabbed->setPlainText(displayLines(m_lines.txtGrabbed));
    cmdUp->setEnabled(m_lines.cmdUpEnabled);
    cmdDown->setEnabled(m_lines.cmdDownEnabled);
    // Last, once the widgets agree with m_lines; closing leads on to closed() and so to the
    // caller's flag.
    if (nothingLeft)
        close();
}

void frmSmartParser::done(int result)
{
    QDialog::done(result);
    reportClosed();
}

void frmSmartParser::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    // An event that was ignored leaves the window open, so nothing is reported then.
    if (event->isAccepted())
        reportClosed();
}

void frmSmartParser::reportClosed()
{
    // Closing a visible dialog makes QDialog reject it, which runs done() inside closeEvent();
    // both report, and only the first may emit.
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}

QPointer<frmSmartParser> openSmartParser(QWidget* mainWindow, const QString& sGrabbed,
                                         bool& bSmartParserOn)
{
    QPointer<frmSmartParser> collector = new frmSmartParser(mainWindow);
    // The flag is captured by reference and has to live as long as this connection, which ends
    // with the collector or the main window.
    QObject::connect(collector, &frmSmartParser::closed, mainWindow,
                     [&bSmartParserOn] { bSmartParserOn = false; });
    // Set before the load, so that a collector closing itself while opening leaves it false.
    bSmartParserOn = true;
    collector->Form_Load(sGrabbed, outerRect(mainWindow->geometry(), frameExtents(*mainWindow)));
    return collector;
}

void closeCollector(frmSmartParser* collector, bool& bSmartParserOn)
{
    trapErrors(subIn(u"frmMain", "unload_SmartParser"), [&] {
        if (!bSmartParserOn)
            return;
        if (collector)
            collector->close();
        // Closing has normally cleared the flag through closed() already; this covers a collector
        // that is null because it is gone.
        bSmartParserOn = false;
    });
}
