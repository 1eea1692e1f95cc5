#include "tests/support/scripted_file_dialog.h"

#include "platform/app_error.h"

QString ScriptedFileDialog::getOpenFileName(QWidget* /*parent*/, const FileOpenRequest& request)
{
    requests.append(request);
    if (fail)
        throw AppError(ErrorNumber::InvalidCall);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}
