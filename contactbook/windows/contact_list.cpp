/*
 * Shows the book's lookup as a grid and keeps the selected row and the book's current contact in
 * step. A row the user picks reaches the book through currentRowChanged; a move made in the book
 * comes back through showCurrent(). m_showing marks that second path, so that it does not set off
 * the first.
 */
#include "contactbook/windows/contact_list.h"

#include "contactbook/windows/contact_table_model.h"

#include <QHeaderView>

ContactList::ContactList(ContactBook& book, QWidget* parent)
    : QTableView(parent), m_book(book), m_model(new ContactTableModel(book, this))
{
    setModel(m_model);
    setAccessibleName(QStringLiteral("Contacts"));
    // Edge to edge in the window, as the form is (its frame line could fall between
    // device pixels at a fractional scale).
    setFrameShape(QFrame::NoFrame);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setStretchLastSection(true);
    // Fixed widths: measuring 100,000 rows for their contents would take seconds.
    const int widths[] = {26, 32, 24, 18, 18};
    // With an average character width of 7 pixels, the first column becomes 26 * 7 = 182 wide.
    for (int column = 0; column < int(std::size(widths)); ++column)
        setColumnWidth(column, fontMetrics().averageCharWidth() * widths[column]);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // This has to follow setModel(), which gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!m_showing && current.isValid() && m_book.isOpen())
                    m_book.goToRow(current.row() + 1);
            });
    connect(this, &QTableView::doubleClicked, this, &ContactList::openRequested);
}

void ContactList::reload()
{
    m_model->reload();
    // The model's reset clears the selection, so the current row is selected again.
    showCurrent();
}

void ContactList::contactChanged(const QString& id)
{
    m_model->contactChanged(id);
}

void ContactList::showCurrent()
{
    const int row = m_book.isOpen() ? m_book.currentRow() : 0;
    // Row 0 means no current contact; the selection is then left as it is.
    if (row == 0)
        return;
    m_showing = true;
    const QModelIndex index = m_model->index(row - 1, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
    m_showing = false;
}
