/*
 * Runs a small HTTPS endpoint inside the test process, so that a client's handling of a
 * self-signed certificate can be observed. The constructor makes the key and certificate, loads
 * them into a TLS context, opens the listener and the wake pipe, and only then starts the thread
 * that uses them all. That thread handles connections in turn and updates two atomic counters,
 * which tests may read at any time. The destructor writes to the pipe to end the thread before it
 * releases anything.
 */
#include "TestSupport/LoopbackTLSServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace testsupport {

struct LoopbackTLSServer::Context {
    SSL_CTX* ssl = nullptr;
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;

    // The TLS context holds its own references to the certificate and key, so the order of these
    // calls is free; each of them accepts null.
    ~Context()
    {
        SSL_CTX_free(ssl);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }
};

namespace {

void require(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(std::string("LoopbackTLSServer: ") + what);
}

// A P-256 key and a certificate for 127.0.0.1, valid for a day, signed by that key.
void makeSelfSigned(EVP_PKEY*& key, X509*& certificate)
{
    key = EVP_EC_gen("P-256");
    require(key != nullptr, "key generation failed");
    certificate = X509_new();
    require(certificate != nullptr, "no certificate");
    // The version field counts from zero, so 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starting a minute in the past keeps the certificate valid if the clocks compared differ
    // slightly.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 60 * 60);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
    // Clients that check an IP address match it against an IP entry in this extension, not against
    // the common name.
    X509_EXTENSION* alternative = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
    require(alternative != nullptr, "no subject alternative name");
    X509_add_ext(certificate, alternative, -1);
    // X509_add_ext stores a copy, so the original still has to be freed here.
    X509_EXTENSION_free(alternative);
    // Signing comes last because the signature covers the fields and the extension set above.
    require(X509_sign(certificate, key, EVP_sha256()) > 0, "signing failed");
}

}  // namespace

LoopbackTLSServer::LoopbackTLSServer() : context_(new Context)
{
    makeSelfSigned(context_->key, context_->certificate);
    context_->ssl = SSL_CTX_new(TLS_server_method());
    require(context_->ssl != nullptr, "no TLS context");
    require(SSL_CTX_use_certificate(context_->ssl, context_->certificate) == 1, "certificate refused");
    require(SSL_CTX_use_PrivateKey(context_->ssl, context_->key) == 1, "key refused");

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    require(listener_ >= 0, "no socket");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    require(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0, "bind failed");
    require(::listen(listener_, 8) == 0, "listen failed");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    require(::pipe2(wake_, O_CLOEXEC) == 0, "no pipe");
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackTLSServer::~LoopbackTLSServer()
{
    char stop = 1;
    [[maybe_unused]] auto written = ::write(wake_[1], &stop, 1);
    // The byte in the pipe ends the acceptor's poll. The join has to precede the closing and the
    // delete, because the thread uses the descriptors and the context until it returns.
    if (acceptor_.joinable())
        acceptor_.join();
    for (int fd : {listener_, wake_[0], wake_[1]})
        if (fd >= 0)
            ::close(fd);
    delete context_;
}

std::string LoopbackTLSServer::baseURL() const { return "https://127.0.0.1:" + std::to_string(port_); }

// One connection at a time; the handshake is bounded by a receive timeout so a silent client cannot
// hold the server.
void LoopbackTLSServer::acceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        // The wait has no time limit. The pipe is tested before accepting, so a stop wins over a
        // connection that is ready at the same moment.
        if (::poll(fds, 2, -1) < 0 || (fds[1].revents & POLLIN))
            return;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        timeval timeout{2, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* ssl = SSL_new(context_->ssl);
        SSL_set_fd(ssl, connection);
        // Counted before the handshake, so a client that breaks it off raises this counter but not
        // completed_.
        ++tried_;
        if (SSL_accept(ssl) == 1) {
            ++completed_;
            char buffer[4096];
            // One read takes in the request, whose content is not examined; the receive timeout
            // set above applies here as well.
            SSL_read(ssl, buffer, sizeof buffer);
            const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
            SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
        ::close(connection);
    }
}

}  // namespace testsupport
