#include "platform/desktop/qt_prompter.h"

#include "platform/desktop/dialog_parent.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon toQt(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Exclamation:
        return QMessageBox::Warning;
    case PromptIcon::Critical:
        return QMessageBox::Critical;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQt(PromptButtons buttons)
{
    switch (buttons) {
    case PromptButtons::Ok:
        return QMessageBox::Ok;
    case PromptButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case PromptButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case PromptButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

PromptAnswer fromQt(int button, PromptAnswer fallback)
{
    switch (button) {
    case QMessageBox::Ok:
        return PromptAnswer::Ok;
    case QMessageBox::Cancel:
        return PromptAnswer::Cancel;
    case QMessageBox::Yes:
        return PromptAnswer::Yes;
    case QMessageBox::No:
        return PromptAnswer::No;
    default:
        return fallback;
    }
}

} // namespace

QMessageBox::StandardButton standardButtonOf(PromptAnswer answer)
{
    switch (answer) {
    case PromptAnswer::Ok:
        return QMessageBox::Ok;
    case PromptAnswer::Cancel:
        return QMessageBox::Cancel;
    case PromptAnswer::Yes:
        return QMessageBox::Yes;
    case PromptAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

PromptAnswer QtPrompter::ask(const Prompt& prompt)
{
    QMessageBox box(toQt(prompt.icon), prompt.title, prompt.text, toQt(prompt.buttons),
                    dialogParent());
    box.setDefaultButton(standardButtonOf(prompt.defaultButton));
    // A box closed with the window's close button gives the safe answer.
    const PromptAnswer closed = prompt.buttons == PromptButtons::YesNo ? PromptAnswer::No
                                : prompt.buttons == PromptButtons::Ok  ? PromptAnswer::Ok
                                                                       : PromptAnswer::Cancel;
    return fromQt(box.exec(), closed);
}
