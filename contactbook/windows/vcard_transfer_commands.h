#pragma once
// File > Import... and File > Export...: a vCard file into the open database and the
// contacts out of it, with a progress dialog that can cancel (nothing half done), and a
// message saying how it went.

class ContactBook;
class QWidget;
class TransferChooser;

// How long a transfer runs before its progress dialog shows (500 ms). A test sets 0 to meet
// the dialog whatever the machine's speed.
void setTransferProgressDelay(int milliseconds);

void importVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser);
void exportVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser);
