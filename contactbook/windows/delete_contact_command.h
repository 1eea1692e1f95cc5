#pragma once
// Contact > Delete Contact: asks first (No being the default), then removes the current
// contact from the database; the user's own record is refused with the reason.

class ContactBook;
class QWidget;

void deleteContactInteractively(QWidget* parent, ContactBook& book);
