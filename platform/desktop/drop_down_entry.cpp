#include "platform/desktop/drop_down_entry.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

void selectChosen(QComboBox* box)
{
    QItemSelectionModel* selection = box->view()->selectionModel();
    if (!selection)
        return;
    const QModelIndex chosen =
        box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex());
    // Selected, not made current: a list's current entry is told as focused, and the hidden
    // list's entry would take the reader's focus from the control that has it.
    if (chosen.isValid())
        selection->select(chosen, QItemSelectionModel::ClearAndSelect);
    else
        selection->clear();
}

} // namespace

void selectChosenEntryInList(QComboBox* box)
{
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { selectChosen(box); });
    selectChosen(box);
}
