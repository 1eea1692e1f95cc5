/*
 * Passes each request for a cell straight to the book and keeps no rows of its own. Book rows
 * count from 1 and model rows from 0, so row numbers shift by one between them. Without an open
 * book the table has no rows.
 */
#include "contactbook/windows/contact_table_model.h"

#include "contactbook/store/field_catalogue.h"

ContactTableModel::ContactTableModel(ContactBook& book, QObject* parent)
    : QAbstractTableModel(parent), m_book(book)
{
}

int ContactTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_book.isOpen() ? 0 : m_book.rowCount();
}

int ContactTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(listColumns().size());
}

QVariant ContactTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !m_book.isOpen())
        return {};
    try {
        return m_book.fieldInRow(listColumns().at(index.column()), index.row() + 1);
    } catch (const std::exception&) {
        // An unreadable cell stays empty, as an exception must not pass through the view's
        // painting.
        return {};
    }
}

QVariant ContactTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return findField(listColumns().at(section))->label;
}

void ContactTableModel::reload()
{
    // With nothing cached, an empty reset is enough: views drop their state and ask again.
    beginResetModel();
    endResetModel();
}

void ContactTableModel::contactChanged(const QString& id)
{
    if (!m_book.isOpen())
        return;
    // Only the current contact's row number is at hand; for another id the whole table is reset.
    const int row = m_book.currentId() == id.toLongLong() ? m_book.currentRow() : 0;
    if (row > 0)
        Q_EMIT dataChanged(index(row - 1, 0), index(row - 1, columnCount() - 1));
    else
        reload();
}
