#pragma once
// Driving the download dialog in tests: list contents, clicks on list rows and the
// prompts the dialog is expected to show.

#include "download/desktop/frmDownload.h"
#include "platform/app_info.h"
#include "platform/prompter.h"

#include <ostream>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// Shows a prompt readably in a failed expectation.
inline void PrintTo(const Prompt& prompt, std::ostream* out)
{
    *out << '"' << prompt.text.toStdString() << "\" (" << int(prompt.buttons) << ", icon "
         << int(prompt.icon) << ", default " << int(prompt.defaultButton) << ')';
}

inline QStringList texts(const QListWidget* list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

inline QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

inline void clickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Clicks the available entries named, in the list's order, so that each is selected.
inline void selectAvailable(frmDownload& dialog, const QStringList& names)
{
    for (int row = 0; row < dialog.lstFiles->count(); ++row)
        if (names.contains(dialog.lstFiles->item(row)->text()))
            clickRow(dialog.lstFiles, row);
}

inline Prompt message(const QString& text, PromptIcon icon = PromptIcon::None)
{
    return {text, applicationTitle(), PromptButtons::Ok, icon, PromptAnswer::Ok};
}

inline Prompt installedMessage(const QString& name)
{
    return message(name + QStringLiteral(" was installed succesfully."), PromptIcon::Information);
}

inline Prompt closeQuestion(const QString& call, int number)
{
    return {call + QStringLiteral(" Err: ") + QString::number(number) +
                QStringLiteral("\r\nClose Connection and Session?"),
            applicationTitle(), PromptButtons::YesNo, PromptIcon::None, PromptAnswer::No};
}

inline Prompt replaceQuestion(const QString& name)
{
    return {QStringLiteral("A version of '") + name +
                QStringLiteral("' is already installed. Do you want to replace it with the "
                               "servers'version?"),
            applicationTitle(), PromptButtons::YesNo, PromptIcon::Exclamation, PromptAnswer::No};
}
