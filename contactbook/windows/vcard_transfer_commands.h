#pragma once
// File > Import... and File > Export...: a vCard file into the open database and the
// contacts out of it, with a progress dialog that can cancel (nothing half done), and a
// message saying how it went.

class ContactBook;
class QString;
class QWidget;
class TransferChooser;

// How long a transfer runs before its progress dialog shows (500 ms). A test sets 0 to meet
// the dialog whatever the machine's speed.
void setTransferProgressDelay(int milliseconds);

// The file dialogs open in `lastFolder`, the folder of the file chosen last (kept by the
// caller, and set here), or while there is none in the folder of the database.
void importVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser,
                               QString& lastFolder);
void exportVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser,
                               QString& lastFolder);
