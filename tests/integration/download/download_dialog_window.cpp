// The download dialog alone on an X display with the real message boxes, for the desktop
// test. Arguments: SERVER PRESETS_FOLDER list|install. It presses "Get List from Server"
// (and for install selects every service and presses "Install >>"), and prints one JSON
// line per event: {"box": window, "text": ..., "buttons": [{"text", "x", "y", "default"}]}
// once a message box shows (button centres in the box's own coordinates), {"answer": ...}
// when a box returns, {"done": true} at the end.
#include "contactmgr/desktop/desktop_adapters.h"
#include "download/desktop/frmDownload.h"
#include "platform/desktop/qt_prompter.h"
#include "tests/support/memory_settings_store.h"

#include <cstdio>
#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

void print(const QJsonObject& event)
{
    std::fputs(QJsonDocument(event).toJson(QJsonDocument::Compact).append('\n').constData(),
               stdout);
    std::fflush(stdout);
}

QString answerName(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QStringLiteral("Ok");
    case PromptAnswer::Cancel:
        return QStringLiteral("Cancel");
    case PromptAnswer::Yes:
        return QStringLiteral("Yes");
    case PromptAnswer::No:
        return QStringLiteral("No");
    }
    return {};
}

// The real message boxes, with each answer reported.
class ReportingPrompter final : public Prompter {
public:
    PromptAnswer ask(const Prompt& prompt) override
    {
        const PromptAnswer answer = m_boxes.ask(prompt);
        print({{QStringLiteral("answer"), answerName(answer)}});
        return answer;
    }

private:
    QtPrompter m_boxes;
};

void reportBox(QMessageBox* box)
{
    QJsonArray buttons;
    for (QAbstractButton* button : box->buttons()) {
        const QPoint centre = button->mapTo(box, button->rect().center());
        buttons.append(QJsonObject{{QStringLiteral("text"), button->text()},
                                   {QStringLiteral("x"), centre.x()},
                                   {QStringLiteral("y"), centre.y()},
                                   {QStringLiteral("default"), button == box->defaultButton()}});
    }
    print({{QStringLiteral("box"), QString::number(box->winId())},
           {QStringLiteral("text"), box->text()},
           {QStringLiteral("buttons"), buttons}});
}

// Reports each message box once it is on the screen, laid out.
class BoxWatcher final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(object))
                QTimer::singleShot(0, box, [box] {
                    if (QTest::qWaitForWindowExposed(box, 30000))
                        reportBox(box);
                });
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    installDesktopAdapters();
    if (argc != 4)
        return 2;
    MemorySettingsStore settings;
    settings.values.insert(QStringLiteral("DownloadServer"), QString::fromLocal8Bit(argv[1]));
    const QString presetsDir = QString::fromLocal8Bit(argv[2]);
    const bool install = qstrcmp(argv[3], "install") == 0;

    ReportingPrompter prompter;
    setPrompter(&prompter);
    BoxWatcher watcher;
    app.installEventFilter(&watcher);

    frmDownload dialog(presetsDir);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog, 30000))
        return 1;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.cmdConnect->click();
        if (install) {
            for (int row = 0; row < dialog.lstFiles->count(); ++row)
                dialog.lstFiles->item(row)->setSelected(true);
            dialog.lstFiles->setCurrentRow(0, QItemSelectionModel::NoUpdate);
            dialog.cmdGet->click();
        }
        print({{QStringLiteral("done"), true}});
        app.quit();
    });
    const int result = app.exec();
    setPrompter(nullptr);
    return result;
}
