#pragma once
// contactbook's views, a view and the contact list's grid, reached over D-Bus.

#include "contactmgr/act_objects.h"

// What contactbook's views answer that never changes while it runs: each view number
// has one object, whose type is its number, and the list view one grid. Kept per link
// (OpenACT makes new objects), so that a read of the contact asks only for the active
// view and the fields, not for the same paths and types each time.
struct DBusViewCatalogue {
    QHash<qint16, QString> created; // Create's answer by view number
    QHash<QString, qint16> types;   // Type by path
    QHash<QString, QString> grids;  // GetGrid's answer by view path
};

class DBusView final : public ActView {
public:
    DBusView(QString path, bool grid, std::shared_ptr<DBusViewCatalogue> catalogue)
        : m_path(std::move(path)), m_grid(grid), m_catalogue(std::move(catalogue))
    {
    }

    qint16 Type() override;
    QString GetField(qint32 fieldId) override;
    QString GetField(qint32 fieldId, qint32 row) override;
    QHash<qint32, FieldAnswer> GetFields(const QList<qint32>& fieldIds,
                                         std::optional<qint32> row) override;
    void SetField(qint32 fieldId, const QString& text) override;
    void AddNewContact() override;
    QString GetCurrentID() override;
    qint32 GetCurrentRow() override;
    std::shared_ptr<ActView> GetGrid() override;

private:
    QVariantList call(const QString& method, const QVariantList& arguments = {});

    QString m_path;
    bool m_grid;
    std::shared_ptr<DBusViewCatalogue> m_catalogue;
};

class DBusViews final : public ActViews {
public:
    // The active view is asked every time: the user may switch views at any moment.
    std::shared_ptr<ActView> GetActive() override;
    std::shared_ptr<ActView> Create(qint16 type, const QString& name) override;

private:
    std::shared_ptr<DBusViewCatalogue> m_catalogue = std::make_shared<DBusViewCatalogue>();
};
