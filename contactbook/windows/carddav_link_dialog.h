#pragma once
// The small dialog that links the open database to a CardDAV address book: server
// address, user, password, plain http allowed or not, and how often to sync.

#include "contactbook/carddav/carddav_link.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class CardDavLinkDialog final : public QDialog {
    Q_OBJECT
public:
    // `current`: the database's link, or an empty one.
    CardDavLinkDialog(const CardDavLink& current, QWidget* parent = nullptr);

    CardDavLink link() const;
    QString password() const;

    void accept() override;

private:
    QLineEdit* m_server;
    QLineEdit* m_user;
    QLineEdit* m_password;
    QCheckBox* m_plainHttp;
    QSpinBox* m_interval;
    QLabel* m_problem;
    bool m_linked; // a link existed: an empty password keeps the kept one
};
