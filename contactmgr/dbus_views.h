#pragma once
// contactbook's views, a view and the contact list's grid, reached over D-Bus.

#include "act_objects.h"

class DBusView final : public ActView {
public:
    DBusView(QString path, bool grid) : m_path(std::move(path)), m_grid(grid) {}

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
};

class DBusViews final : public ActViews {
public:
    std::shared_ptr<ActView> GetActive() override;
    std::shared_ptr<ActView> Create(qint16 type, const QString& name) override;
};
