#pragma once
// The contact view: every field of the current contact, labelled, editable except the
// fields contactbook keeps itself. A field is written when its editor is left; a phone
// has a box for its country code ("+31") beside the number's.

#include "contactbook/model/contact_book.h"
#include "contactbook/store/field_catalogue.h"

#include <QHash>
#include <QWidget>

class QLayout;
class QLineEdit;

class ContactForm final : public QWidget {
    Q_OBJECT
public:
    explicit ContactForm(ContactBook& book, QWidget* parent = nullptr);

    // Shows the current contact's values (all empty and disabled when there is none).
    void reload();
    // Shows a field written elsewhere (and the edit stamps), leaving the other editors,
    // and the one the user is typing into, as they are.
    void reloadField(int fieldId);
    QLineEdit* editor(int fieldId) const { return m_editors.value(fieldId); }
    // A phone field's country code box; nullptr for other fields.
    QLineEdit* codeEditor(int fieldId) const { return m_codeEditors.value(fieldId); }

private:
    QLayout* phoneEditor(const FieldDefinition& field, QLineEdit* number);
    void showPhone(int fieldId, const PhoneNumber& phone);
    void commit(int fieldId);
    void commitPhone(int fieldId);

    // Whether the boxes show the current contact: after a move they catch up a little later.
    bool showsCurrent() const;

    ContactBook& m_book;
    qint64 m_shownId = 0;
    QHash<int, QLineEdit*> m_editors;
    QHash<int, QLineEdit*> m_codeEditors;
};
