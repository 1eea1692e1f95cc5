#pragma once
// The contact list's rows: the lookup of the open database, a few fields per column,
// read when a row is shown (so a lookup of 100,000 contacts opens at once).

#include "contactbook/model/contact_book.h"

#include <QAbstractTableModel>

class ContactTableModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ContactTableModel(ContactBook& book, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Everything is read afresh (a new lookup, another database, a refresh).
    void reload();
    // The row of contact `id` changed.
    void contactChanged(const QString& id);

private:
    ContactBook& m_book;
};
