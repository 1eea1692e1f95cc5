#pragma once
// The contact list view: the lookup as a grid, one contact per row; choosing a row makes
// its contact current, a double click opens it in the contact view.

#include "contactbook/model/contact_book.h"

#include <QTableView>

class ContactTableModel;

class ContactList final : public QTableView {
    Q_OBJECT
public:
    explicit ContactList(ContactBook& book, QWidget* parent = nullptr);

    void reload();
    void contactChanged(const QString& id);
    // Selects the current contact's row.
    void showCurrent();

Q_SIGNALS:
    void openRequested();

private:
    ContactBook& m_book;
    ContactTableModel* m_model;
    bool m_showing = false;
};
