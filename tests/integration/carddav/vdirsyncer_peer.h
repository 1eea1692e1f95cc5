#pragma once
// vdirsyncer as a second client of an address book: it keeps the cards of one CardDAV
// collection in a folder of .vcf files, and syncs them when asked.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

class VdirsyncerPeer {
public:
    VdirsyncerPeer(const QUrl& collection, const QString& user, const QString& password);

    // Runs `vdirsyncer sync`; false with error() when it fails.
    bool sync();
    QString error() const { return m_error; }

    void writeCard(const QString& name, const QByteArray& card);
    // The cards in its folder, by file name.
    QMap<QString, QByteArray> cards() const;

private:
    bool run(const QStringList& arguments);

    QTemporaryDir m_folder;
    QString m_error;
};
