#pragma once
// The views (Views1), each view (View1, paths .../Views/1 to /6) and the contact
// list's grid (Grid1, .../Views/2/Grid). Views 1 and 2 and the grid work on the
// window's current contact; views 3 to 6 hold no contact fields.

#include "contactbook/model/contact_book.h"

#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>

class ViewsObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Views1")
public:
    explicit ViewsObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    // The path of the view on screen.
    QDBusObjectPath GetActive();
    // The path of view `type` (1 to 6); the screen stays on its view.
    QDBusObjectPath Create(qint16 type, const QString& name);

private:
    ContactBook& m_book;
};

class ViewObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.View1")
public:
    ViewObject(ContactBook& book, int view, QObject* parent = nullptr);

public Q_SLOTS:
    qint16 Type();
    QString GetField(const QDBusVariant& fieldId);
    void SetField(const QDBusVariant& fieldId, const QString& text);
    void AddNewContact();
    QString GetCurrentID();
    // The contact list's grid (view 2 only).
    QDBusObjectPath GetGrid();

private:
    void requireContactView() const;

    ContactBook& m_book;
    int m_view;
};

class GridObject final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.tressaline.ContactBook.Grid1")
public:
    explicit GridObject(ContactBook& book, QObject* parent = nullptr);

public Q_SLOTS:
    qint16 Type();
    QString GetField(const QDBusVariant& fieldId);
    // The field of the contact in `row` (1 is the first row of the lookup).
    QString GetFieldInRow(const QDBusVariant& fieldId, int row);
    void SetField(const QDBusVariant& fieldId, const QString& text);
    void AddNewContact();
    QString GetCurrentID();
    int GetCurrentRow();

private:
    ContactBook& m_book;
};
