/*
 * Fills a form from an existing link and hands the edited values back through link() and
 * password(). OK runs accept(), which checks the same link() value that a caller reads afterwards,
 * and closes the dialog only when no problem is found. Nothing is stored here; the values stay in
 * the boxes until they are read.
 */
#include "contactbook/windows/carddav_link_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

// A link counts as existing when it has a user name, which decides whether accept() insists on a
// password.
CardDavLinkDialog::CardDavLinkDialog(const CardDavLink& current, QWidget* parent)
    : QDialog(parent), m_linked(!current.user.isEmpty())
{
    setWindowTitle(QStringLiteral("Link to CardDAV Address Book"));
    m_server = new QLineEdit(current.server.toDisplayString());
    m_server->setObjectName(QStringLiteral("server"));
    m_server->setPlaceholderText(QStringLiteral("dav.example.org"));
    m_user = new QLineEdit(current.user);
    m_user->setObjectName(QStringLiteral("user"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    // The password box starts empty even for an existing link, so the placeholder has to say that
    // one is kept.
    if (m_linked)
        m_password->setPlaceholderText(QStringLiteral("(unchanged)"));
    m_plainHttp = new QCheckBox(QStringLiteral("Allow plain http"));
    m_plainHttp->setObjectName(QStringLiteral("plainHttp"));
    // Its warning wraps under it, so that the dialog fits a small screen at a large scale.
    const QString risk = QStringLiteral("The password then crosses the network unprotected.");
    m_plainHttp->setAccessibleDescription(risk);
    auto* plainHttpRisk = new QLabel(risk);
    plainHttpRisk->setObjectName(QStringLiteral("plainHttpRisk"));
    plainHttpRisk->setWordWrap(true);
    m_plainHttp->setChecked(current.plainHttp);
    m_interval = new QSpinBox;
    m_interval->setObjectName(QStringLiteral("interval"));
    // The range must come before setValue(), which clamps to it: with a spin box's default maximum
    // of 99, an interval of 1440 would become 99. The upper end is 7 days (7 * 24 * 60 minutes);
    // the minimum, 0, is displayed as the special text.
    m_interval->setRange(0, 10080);
    m_interval->setSuffix(QStringLiteral(" minutes"));
    m_interval->setSpecialValueText(QStringLiteral("only on demand"));
    m_interval->setValue(current.intervalMinutes);
    m_problem = new QLabel;
    m_problem->setObjectName(QStringLiteral("problem"));
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->hide();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Server address:"), m_server);
    form->addRow(QStringLiteral("&User name:"), m_user);
    form->addRow(QStringLiteral("&Password:"), m_password);
    form->addRow(QString(), m_plainHttp);
    form->addRow(QString(), plainHttpRisk);
    form->addRow(QStringLiteral("Sync &every:"), m_interval);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept() is virtual, so this connection reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

CardDavLink CardDavLinkDialog::link() const
{
    CardDavLink link;
    link.server = cardDavServerUrl(m_server->text());
    // A name made of spaces becomes empty here, and accept() then refuses it; the password is
    // taken exactly as typed.
    link.user = m_user->text().trimmed();
    link.plainHttp = m_plainHttp->isChecked();
    link.intervalMinutes = m_interval->value();
    return link;
}

QString CardDavLinkDialog::password() const
{
    return m_password->text();
}

void CardDavLinkDialog::accept()
{
    const CardDavLink chosen = link();
    QString problem = cardDavServerProblem(chosen.server, chosen.plainHttp);
    // Each test runs only while no problem has been found, so one message appears at a time: with
    // a bad server and no user name, the server's.
    if (problem.isEmpty() && chosen.user.isEmpty())
        problem = QStringLiteral("Enter the user name.");
    if (problem.isEmpty() && !m_linked && m_password->text().isEmpty())
        problem = QStringLiteral("Enter the password.");
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    if (problem.isEmpty())
        QDialog::accept();
}
