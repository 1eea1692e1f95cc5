#pragma once
// The Smart Data Collector: a non-modal window left of the main window that offers the
// lines of a multi-line grab one at a time. Its rules live in smart_parser_lines.h.

#include "capture/smart_parser_lines.h"
#include "capture/smart_parser_place.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmSmartParser final : public QDialog {
    Q_OBJECT
public:
    explicit frmSmartParser(QWidget* parent = nullptr);

    // Places the collector beside `mainFrame` (the main window's frame in pixels) on the
    // screen that shows it, shows it and offers the first line of `sGrabbed`. When the text has
    // nothing to offer, the collector closes itself before this returns.
    void Form_Load(const QString& sGrabbed, const QRect& mainFrame);

    void cmdUp_Click();
    void cmdDown_Click();
    // After a grab from the collector: drops the used part (the selection and what stands
    // before it) or, without `bUserSelectedText`, the whole line.
    void RemoveText(bool bUserSelectedText);

    // True once the collector has closed.
    bool isClosed() const { return m_closed; }

    QLineEdit* txtCurrent = nullptr;
    QPlainTextEdit* txtGrabbed = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

public slots:
    void done(int result) override;

signals:
    // The collector closed: by itself, by the user or by the main window.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Shows the lines' state in the controls and closes when `nothingLeft`.
    void display(bool nothingLeft);
    void takeEdits();
    void reportClosed();

    SmartParserLines m_lines;
    bool m_closed = false;
};

// Opens the collector over `sGrabbed` beside `mainWindow`, which owns it. `bSmartParserOn`
// (a member of `mainWindow`) is true while the collector is open and false once it has
// closed, also when it closed itself while opening.
QPointer<frmSmartParser> openSmartParser(QWidget* mainWindow, const QString& sGrabbed,
                                         bool& bSmartParserOn);

// Closes the collector when `bSmartParserOn` says it is open, and clears the flag.
void closeCollector(frmSmartParser* collector, bool& bSmartParserOn);
