/*
 * Gives network tests local servers to talk to: one that answers over HTTPS and one that accepts
 * connections and stays silent. Both bind to the loopback address on a port the system picks, and
 * url() builds addresses from that port. The HTTPS server uses a certificate made once per process
 * and shared by all its instances; a server that could not be set up shows it through start() or
 * listening().
 */
#include "TestServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/services/TemporaryFolder.h"

namespace cc::test {

namespace {

constexpr const char* kLoopback = "127.0.0.1";

TestCertificate makeCertificate(const TemporaryFolder& folder) {
  TestCertificate made;
  if (folder.path().empty()) {
    made.error = folder.error();
    return made;
  }
  made.certificate = folder.path() / "server.crt";
  made.key = folder.path() / "server.key";
  // The paths are our own temporary folder's: nothing from outside reaches
  // the command line.
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
      " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
      " -keyout '" +
      made.key.string() + "' -out '" + made.certificate.string() + "' >/dev/null 2>&1";
  // A zero status alone isn't taken as proof; the certificate file has to exist too.
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(made.certificate)) {
    made.error = "openssl could not make a test certificate";
  }
  return made;
}

}  // namespace

const TestCertificate& testCertificate() {
  // The order of these two statics matters: the certificate is made inside the folder, so the
  // folder must be built first. It is then also destroyed last.
  static const TemporaryFolder folder;
  static const TestCertificate certificate = makeCertificate(folder);
  return certificate;
}

HttpsServer::HttpsServer() {
  const TestCertificate& certificate = testCertificate();
  server_ = std::make_unique<httplib::SSLServer>(certificate.certificate.c_str(),
                                                 certificate.key.c_str());
  // Idle connections go quickly, so that stopping never waits on them.
  server_->set_keep_alive_timeout(1);
}

// stop() makes the listening thread return, and only then can join() finish. Without a successful
// bind there is no thread, hence the joinable() check; destroying a thread that is still joinable
// would end the process.
HttpsServer::~HttpsServer() {
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

bool HttpsServer::start() {
  if (!server_->is_valid()) return false;
  // Binding happens here and not on the thread, so the port is known before anyone calls url().
  port_ = server_->bind_to_any_port(kLoopback);
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // Until it runs, stop() would have nothing to stop and the destructor
  // would wait for ever.
  for (int i = 0; i < 500 && !server_->is_running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return server_->is_running();
}

std::string HttpsServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// port_ is set only after every call has succeeded, so any failure leaves it at -1 and listening()
// false.
SilentServer::SilentServer() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket_ < 0) return;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // Port 0 asks the kernel for a free one; getsockname() then reads back which it chose.
  address.sin_port = 0;
  inet_pton(AF_INET, kLoopback, &address.sin_addr);
  socklen_t length = sizeof address;
  if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::listen(socket_, 16) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  port_ = ntohs(address.sin_port);
}

// Also closes a socket whose bind or listen failed, since socket_ is kept in that case.
SilentServer::~SilentServer() {
  if (socket_ >= 0) ::close(socket_);
}

std::string SilentServer::url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

}  // namespace cc::test
