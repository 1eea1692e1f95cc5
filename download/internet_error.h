#pragma once
// The failure of an FTP call in the familiar internet error numbering, and the
// error numbers the download dialog tells apart.

#include <QString>
#include <utility>

namespace InternetError {
inline constexpr int NotEnoughMemory = 8;
inline constexpr int NoMoreFiles = 18; // also: the directory listing is empty
inline constexpr int Timeout = 12002;
inline constexpr int ExtendedError = 12003; // the server's last response holds the details
inline constexpr int InternalError = 12004;
inline constexpr int InvalidUrl = 12005;
inline constexpr int UnrecognizedScheme = 12006;
inline constexpr int NameNotResolved = 12007;
inline constexpr int OperationCancelled = 12017;
inline constexpr int CannotConnect = 12029;
inline constexpr int ConnectionAborted = 12030;
inline constexpr int InvalidCertificateAuthority = 12045;
inline constexpr int InvalidServerResponse = 12152; // the server's reply could not be read
inline constexpr int SecureChannelError = 12157;
} // namespace InternetError

// Why a transfer ended without its result. Only `Internet` failures go to ErrorOut;
// the others are our own decisions or local problems.
enum class FailureKind { Internet, Cancelled, TooLarge, LocalWrite };

struct FtpFailure {
    FailureKind kind = FailureKind::Internet;
    int number = 0;       // internet error number, e.g. 12002
    int responseCode = 0; // the server's last response code (for 12003)
    QString responseText; // the server's last response line, without its code
    QString detail;       // what went wrong locally (LocalWrite)
};

// A call's failure, or none.
struct FtpStatus {
    bool ok = true;
    FtpFailure failure;

    static FtpStatus success() { return {}; }
    static FtpStatus failed(FtpFailure f) { return {false, std::move(f)}; }
};
