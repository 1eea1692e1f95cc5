#pragma once
// Test double of the FTP client: a scripted server directory, scripted failures and a
// hook that runs inside each call, with a record of every call made.

#include "download/ftp_client.h"

#include <functional>
#include <QHash>
#include <QIODevice>
#include <QStringList>

class FakeFtpClient final : public FtpClient {
public:
    FtpStatus open() override
    {
        ++opens;
        return openResult;
    }
    FtpStatus connect(const QString& address, TransferProgress* progress) override
    {
        ++connects;
        server = address;
        if (onCall)
            onCall(progress);
        return connectResult;
    }
    FtpListing list(TransferProgress* progress) override
    {
        if (onCall)
            onCall(progress);
        return listing;
    }
    FtpStatus get(const QString& remoteName, QIODevice& sink, qint64 maxBytes,
                  TransferProgress* progress) override
    {
        gets.append(remoteName);
        const QByteArray content = files.value(remoteName);
        const auto failure = failures.constFind(remoteName);
        // A failing transfer delivers half the file first, as a dropped one would.
        const QByteArray delivered =
            failure != failures.cend() ? content.left(content.size() / 2) : content;
        sink.write(delivered.left(maxBytes));
        if (onCall)
            onCall(progress);
        if (progress && !progress->update(delivered.size(), content.size()))
            return failedAs(FailureKind::Cancelled, InternetError::OperationCancelled);
        if (failure != failures.cend())
            return FtpStatus::failed(*failure);
        if (delivered.size() > maxBytes)
            return failedAs(FailureKind::TooLarge, InternetError::InternalError);
        return FtpStatus::success();
    }
    void close() override { ++closes; }

    static FtpStatus failedAs(FailureKind kind, int number)
    {
        FtpFailure failure;
        failure.kind = kind;
        failure.number = number;
        return FtpStatus::failed(failure);
    }

    FtpStatus openResult;
    FtpStatus connectResult;
    FtpListing listing;
    QHash<QString, QByteArray> files;
    QHash<QString, FtpFailure> failures;
    std::function<void(TransferProgress*)> onCall;

    int opens = 0;
    int connects = 0;
    int closes = 0;
    QString server;
    QStringList gets;
};
