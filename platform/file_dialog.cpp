#include "platform/file_dialog.h"

#include "platform/adapter_slot.h"

namespace {

// Without a desktop no one can choose a file; as with a box, the program stops and says
// which dialog it could not show rather than going on as if the user cancelled.
class UnansweredFileDialog final : public FileDialog {
public:
    QString getOpenFileName(QWidget* /*parent*/, const FileOpenRequest& request) override
    {
        qFatal("No file dialog is installed to answer \"%s\"", qUtf8Printable(request.title));
    }
};

AdapterSlot<FileDialog>& slot()
{
    static UnansweredFileDialog none;
    static AdapterSlot<FileDialog> slot(none);
    return slot;
}

} // namespace

FileDialog& fileDialog()
{
    return slot().current();
}

void setFileDialog(FileDialog* replacement)
{
    slot().install(replacement);
}

void setDesktopFileDialog(FileDialog* desktop)
{
    slot().installDesktop(desktop);
}
