#include "download/curl_ftp_client.h"

#include "download/curl_library.h"
#include "download/ftp_listing.h"
#include "download/server_address.h"

#include <algorithm>
#include <cctype>
#include <QIODevice>

namespace {

// Only called once open() has found the library.
const CurlLibrary& curl()
{
    return *curlLibrary();
}

// A listing larger than this is no directory of services.
constexpr qint64 ListingLimit = 16 * 1024 * 1024;
// How long one wait on the sockets lasts before progress is reported again.
constexpr int PumpMs = 50;

size_t onData(char* data, size_t size, size_t count, void* user)
{
    auto& r = *static_cast<CurlFtpClient::Receiver*>(user);
    const qint64 length = qint64(size * count);
    // Counted here because the size the server announces (if any) bounds nothing.
    if (r.received + length > r.limit) {
        r.tooLarge = true;
        return 0;
    }
    r.received += length;
    if (r.buffer) {
        r.buffer->append(data, length);
        return size_t(length);
    }
    if (r.sink->write(data, length) != length) {
        r.writeFailed = true;
        r.writeError = r.sink->errorString();
        return 0;
    }
    return size_t(length);
}

// Every reply line of the control connection passes here; the last one is kept
// for the extended error.
size_t onReply(char* data, size_t size, size_t count, void* user)
{
    auto& r = *static_cast<CurlFtpClient::Receiver*>(user);
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    if (line.size() >= 3 && std::isdigit(uchar(line[0])) && std::isdigit(uchar(line[1])) &&
        std::isdigit(uchar(line[2]))) {
        r.responseCode = line.left(3).toInt();
        r.responseText = QString::fromUtf8(line.mid(4));
    }
    return size * count;
}

FtpStatus failedWith(int number)
{
    FtpFailure failure;
    failure.number = number;
    return FtpStatus::failed(failure);
}

bool isServerReply(CURLcode code)
{
    switch (code) {
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_WEIRD_PASS_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
    case CURLE_FTP_COULDNT_SET_TYPE:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_QUOTE_ERROR:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_PRET_FAILED:
    case CURLE_FTP_BAD_FILE_LIST:
        return true;
    default:
        return false;
    }
}

} // namespace

CurlFtpClient::CurlFtpClient(FtpTimeouts timeouts) : m_timeouts(timeouts) {}

CurlFtpClient::~CurlFtpClient()
{
    close();
}

FtpStatus CurlFtpClient::open()
{
    close();
    static const bool initialised =
        curlLibrary() && curlLibrary()->global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (initialised) {
        m_easy = curl().easy_init();
        m_multi = curl().multi_init();
    }
    if (!m_easy || !m_multi) {
        close();
        return failedWith(InternetError::NotEnoughMemory);
    }
    CURL* e = m_easy;
    curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl().easy_setopt(e, CURLOPT_PROXY, ""); // direct, whatever the environment says
    curl().easy_setopt(e, CURLOPT_USERNAME, "anonymous");
    curl().easy_setopt(e, CURLOPT_PASSWORD, "");
    curl().easy_setopt(e, CURLOPT_FTPPORT, nullptr); // passive
    curl().easy_setopt(e, CURLOPT_FTP_USE_EPSV, 1L);
    // Data connections go to the server we talk to, never where a PASV reply points.
    curl().easy_setopt(e, CURLOPT_FTP_SKIP_PASV_IP, 1L);
    curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(m_timeouts.connectMs));
    curl().easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_timeouts.responseSeconds));
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(m_timeouts.lowSpeedSeconds));
    curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, long(m_timeouts.lowSpeedBytes));
    curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, long(m_timeouts.callMs));
    curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl().easy_setopt(e, CURLOPT_WRITEDATA, &m_receiver);
    curl().easy_setopt(e, CURLOPT_HEADERFUNCTION, onReply);
    curl().easy_setopt(e, CURLOPT_HEADERDATA, &m_receiver);
    return FtpStatus::success();
}

FtpStatus CurlFtpClient::connect(const QString& server, TransferProgress* progress)
{
    if (!m_easy)
        return failedWith(InternetError::InternalError);
    const ServerAddress address = serverAddress(server);
    if (address.error)
        return failedWith(address.error);
    // FTP, or FTPS when the server address asks for it; nothing else, also not by redirection.
    const bool secure = address.url.scheme() == QStringLiteral("ftps");
    const char* protocol = secure ? "ftps" : "ftp";
    curl().easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, protocol);
    curl().easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, protocol);
    // Over FTPS the listings and files are protected too, or the call fails.
    curl().easy_setopt(m_easy, CURLOPT_USE_SSL, long(secure ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    m_server = address.url;
    // Logging in without a transfer; the connection stays open for the calls that follow.
    m_receiver = Receiver();
    curl().easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
    const FtpStatus status = perform(m_server.toString(QUrl::FullyEncoded), progress);
    curl().easy_setopt(m_easy, CURLOPT_NOBODY, 0L);
    if (!status.ok)
        m_server.clear();
    return status;
}

FtpListing CurlFtpClient::list(TransferProgress* progress)
{
    if (m_server.isEmpty())
        return {{}, failedWith(InternetError::InternalError)};
    QByteArray reply;
    m_receiver = Receiver();
    m_receiver.buffer = &reply;
    m_receiver.limit = ListingLimit;
    curl().easy_setopt(m_easy, CURLOPT_TRANSFERTEXT, 1L);
    curl().easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(0));
    FtpListing listing{{}, perform(m_server.toString(QUrl::FullyEncoded), progress)};
    listing.entries = parseListing(reply);
    if (listing.status.ok && listing.entries.isEmpty())
        listing.status =
            failedWith(isUnreadableListing(reply) ? InternetError::InvalidServerResponse
                                                  : InternetError::NoMoreFiles);
    return listing;
}

FtpStatus CurlFtpClient::get(const QString& remoteName, QIODevice& sink, qint64 maxBytes,
                             TransferProgress* progress)
{
    if (m_server.isEmpty())
        return failedWith(InternetError::InternalError);
    m_receiver = Receiver();
    m_receiver.sink = &sink;
    m_receiver.limit = maxBytes;
    curl().easy_setopt(m_easy, CURLOPT_TRANSFERTEXT, 1L);
    // Refuses early when the server announces the size; the count in onData is the real bound.
    curl().easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    return perform(fileAddress(m_server, remoteName), progress);
}

void CurlFtpClient::close()
{
    if (m_multi && m_easy)
        curl().multi_remove_handle(m_multi, m_easy);
    if (m_easy)
        curl().easy_cleanup(m_easy);
    if (m_multi)
        curl().multi_cleanup(m_multi);
    m_easy = nullptr;
    m_multi = nullptr;
    m_server.clear();
}

FtpStatus CurlFtpClient::perform(const QString& address, TransferProgress* progress)
{
    const QByteArray url = address.toUtf8();
    curl().easy_setopt(m_easy, CURLOPT_URL, url.constData());
    m_receiver.responseCode = 0;
    m_receiver.responseText.clear();
    if (curl().multi_add_handle(m_multi, m_easy) != CURLM_OK)
        return failedWith(InternetError::InternalError);

    // One thread: wait briefly on the sockets, then let the progress report pump the
    // event loop (repaints, Cancel) before waiting again.
    CURLcode result = CURLE_OK;
    bool cancelled = false;
    int running = 1;
    while (running) {
        if (curl().multi_perform(m_multi, &running) != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (!running)
            break;
        curl_off_t total = 0;
        curl().easy_getinfo(m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
        if (progress && !progress->update(m_receiver.received, std::max<curl_off_t>(total, 0))) {
            cancelled = true;
            break;
        }
        curl().multi_poll(m_multi, nullptr, 0, PumpMs, nullptr);
    }
    int left = 0;
    while (CURLMsg* message = curl().multi_info_read(m_multi, &left))
        if (message->msg == CURLMSG_DONE)
            result = message->data.result;
    curl().multi_remove_handle(m_multi, m_easy);
    m_receiver.buffer = nullptr;
    m_receiver.sink = nullptr;
    if (cancelled) {
        FtpFailure failure;
        failure.kind = FailureKind::Cancelled;
        failure.number = InternetError::OperationCancelled;
        return FtpStatus::failed(failure);
    }
    return result == CURLE_OK ? FtpStatus::success() : FtpStatus::failed(failureOf(result));
}

FtpFailure CurlFtpClient::failureOf(CURLcode code) const
{
    FtpFailure failure;
    failure.responseCode = m_receiver.responseCode;
    failure.responseText = m_receiver.responseText;
    const bool serverRefused = m_receiver.responseCode >= 400;
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        failure.number = InternetError::Timeout;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
        failure.number = InternetError::NameNotResolved;
        break;
    case CURLE_COULDNT_CONNECT:
        failure.number = InternetError::CannotConnect;
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        failure.number = InternetError::UnrecognizedScheme;
        break;
    case CURLE_URL_MALFORMAT:
        failure.number = InternetError::InvalidUrl;
        break;
    case CURLE_OUT_OF_MEMORY:
        failure.number = InternetError::NotEnoughMemory;
        break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        failure.number = InternetError::SecureChannelError;
        break;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        failure.number = InternetError::InvalidCertificateAuthority;
        break;
    case CURLE_FILESIZE_EXCEEDED:
        failure.kind = FailureKind::TooLarge;
        failure.number = InternetError::InternalError;
        break;
    case CURLE_WRITE_ERROR:
        failure.number = InternetError::InternalError;
        if (m_receiver.tooLarge)
            failure.kind = FailureKind::TooLarge;
        else if (m_receiver.writeFailed)
            failure.kind = FailureKind::LocalWrite;
        break;
    default:
        if (isServerReply(code) || serverRefused)
            failure.number = InternetError::ExtendedError;
        else
            failure.number = InternetError::ConnectionAborted;
        break;
    }
    // A transfer cut short that the server reported as refused is its extended error.
    if (failure.number == InternetError::ConnectionAborted && serverRefused)
        failure.number = InternetError::ExtendedError;
    if (failure.kind == FailureKind::LocalWrite)
        failure.detail = m_receiver.writeError;
    return failure;
}
