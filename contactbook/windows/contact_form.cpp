#include "contactbook/windows/contact_form.h"

#include "contactbook/store/field_catalogue.h"
#include "contactbook/windows/problem_message.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shows the stored `text`; the box counts as not typed into.
void showText(QLineEdit* box, const QString& text)
{
    // Setting even the same text repaints the box: after a move most boxes keep theirs.
    if (box->text() != text)
        box->setText(text);
    box->setModified(false);
}

// The form's order: who and where first, then phones and addresses on the web, then
// the home address, dates, notes and the user fields; contactbook's own stamps last.
QList<FieldDefinition> formOrder()
{
    const QList<int> order = {26, 25, 4,  6,  5,  61, 62, 27, 28, 29, 30, 31, 32, 33,
                              35, 36, 38, 39, 41, 42, 21, 20, 80, 43, 44, 37, 65, 66,
                              67, 68, 69, 70, 60, 72, 73, 74, 7,  8,  9,  10, 11, 12,
                              13, 22, 23, 24, 50, 51, 52, 53, 54, 75, 76, 78, 79};
    QList<FieldDefinition> fields;
    for (int id : order)
        if (const FieldDefinition* field = findField(id))
            fields.append(*field);
    for (const FieldDefinition& field : fieldCatalogue())
        if (!order.contains(field.id))
            fields.append(field);
    return fields;
}

} // namespace

ContactForm::ContactForm(ContactBook& book, QWidget* parent) : QWidget(parent), m_book(book)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const QList<FieldDefinition> fields = formOrder();
    // Two columns of label and editor, filled top to bottom.
    const int perColumn = int(fields.size() + 1) / 2;
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDefinition& field = fields[i];
        auto* edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("field%1").arg(field.id));
        edit->setMaxLength(field.maxLength);
        edit->setReadOnly(field.keptByContactBook);
        auto* label = new QLabel(field.label + u':');
        label->setBuddy(edit);
        const int row = i % perColumn;
        const int column = (i / perColumn) * 2;
        grid->addWidget(label, row, column, Qt::AlignRight);
        if (field.type == FieldType::Phone)
            grid->addLayout(phoneEditor(field, edit), row, column + 1);
        else
            grid->addWidget(edit, row, column + 1);
        m_editors.insert(field.id, edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, id = field.id] { commit(id); });
    }
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    // The form fills the window edge to edge: a frame line where the window's layout puts
    // it may fall inside a device pixel at a fractional scale, where it is not drawn.
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QLayout* ContactForm::phoneEditor(const FieldDefinition& field, QLineEdit* number)
{
    auto* code = new QLineEdit;
    code->setObjectName(QStringLiteral("code%1").arg(field.id));
    // The row's label names the number (its buddy); the code box says whose code it is.
    code->setAccessibleName(field.label + QStringLiteral(" country code"));
    code->setToolTip(QStringLiteral("Country dialling code"));
    code->setPlaceholderText(QStringLiteral("+"));
    code->setMaxLength(4);
    code->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\+?[0-9]{0,3}")), code));
    code->setFixedWidth(code->fontMetrics().horizontalAdvance(QStringLiteral("+0000")) + 12);
    m_codeEditors.insert(field.id, code);
    connect(code, &QLineEdit::editingFinished, this, [this, id = field.id] { commitPhone(id); });
    // A layout, not a widget of its own: the boxes stay beside their label, which a
    // screen reader looks for among a box's siblings.
    // The code stands left of the number and joins the row first: widgets enter the focus
    // chain as the layout gives them their parent, so Tab takes the code first.
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(code);
    layout->addWidget(number, 1);
    return layout;
}

void ContactForm::showPhone(int fieldId, const PhoneNumber& phone)
{
    showText(m_codeEditors.value(fieldId),
             phone.countryCode.isEmpty() ? QString() : u'+' + phone.countryCode);
    showText(m_editors.value(fieldId), phone.number);
}

void ContactForm::reload()
{
    const bool hasContact = m_book.isOpen() && m_book.currentRow() > 0;
    FieldValues values;
    QHash<int, PhoneNumber> phones;
    if (hasContact) {
        try {
            values = m_book.store().values(m_book.currentId());
            phones = m_book.store().phones(m_book.currentId());
        } catch (const std::exception& error) {
            showProblem(this, QString::fromUtf8(error.what()));
        }
    }
    m_shownId = hasContact ? m_book.currentId() : 0;
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        QLineEdit* edit = it.value();
        edit->setEnabled(hasContact);
        if (QLineEdit* code = m_codeEditors.value(it.key())) {
            code->setEnabled(hasContact);
            showPhone(it.key(), phones.value(it.key()));
            continue;
        }
        showText(edit, values.value(it.key()));
    }
}

bool ContactForm::showsCurrent() const
{
    return m_book.isOpen() && m_book.currentRow() > 0 && m_shownId == m_book.currentId();
}

void ContactForm::reloadField(int fieldId)
{
    // Boxes that are behind are read whole when they catch up.
    if (!showsCurrent())
        return;
    for (int id : {fieldId, int(FieldId::EditDate), int(FieldId::LastEditedBy)}) {
        QLineEdit* edit = m_editors.value(id);
        if (!edit || edit->isModified())
            continue;
        try {
            if (QLineEdit* code = m_codeEditors.value(id)) {
                if (!code->isModified())
                    showPhone(id, m_book.store().phone(m_book.currentId(), id));
                continue;
            }
            edit->setText(m_book.field(id));
        } catch (const std::exception& error) {
            showProblem(this, QString::fromUtf8(error.what()));
            return;
        }
    }
}

void ContactForm::commit(int fieldId)
{
    if (m_codeEditors.contains(fieldId)) {
        commitPhone(fieldId);
        return;
    }
    QLineEdit* edit = m_editors.value(fieldId);
    // Text typed for a contact that is no longer current is dropped, as a move drops it.
    if (!edit->isModified() || !showsCurrent())
        return;
    edit->setModified(false);
    try {
        if (edit->text() != m_book.field(fieldId))
            m_book.setField(fieldId, edit->text());
    } catch (const std::exception& error) {
        showProblem(this, QString::fromUtf8(error.what()));
        reload();
    }
}

void ContactForm::commitPhone(int fieldId)
{
    QLineEdit* code = m_codeEditors.value(fieldId);
    QLineEdit* number = m_editors.value(fieldId);
    if ((!code->isModified() && !number->isModified()) || !showsCurrent())
        return;
    const bool codeTyped = code->isModified();
    code->setModified(false);
    number->setModified(false);
    QString digits = code->text().trimmed();
    if (digits.startsWith(u'+'))
        digits.remove(0, 1);
    try {
        const qint64 id = m_book.currentId();
        const PhoneNumber stored = m_book.store().phone(id, fieldId);
        // A number typed alone is written as a client's would be: it keeps the code, and
        // a phone that has none takes the contact's or the user's own.
        if (codeTyped && PhoneNumber{digits, number->text()} != stored)
            m_book.setPhone(fieldId, {digits, number->text()});
        else if (!codeTyped && number->text() != stored.number)
            m_book.setField(fieldId, number->text());
        showPhone(fieldId, m_book.store().phone(id, fieldId));
    } catch (const std::exception& error) {
        showProblem(this, QString::fromUtf8(error.what()));
        reload();
    }
}
