#pragma once
// File > Import... and File > Export...: a vCard file into the open database and the
// contacts out of it, with a progress dialog that can cancel (nothing half done), and a
// message saying how it went.

class ContactBook;
class QWidget;
class TransferChooser;

void importVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser);
void exportVCardsInteractively(QWidget* parent, ContactBook& book, TransferChooser& chooser);
