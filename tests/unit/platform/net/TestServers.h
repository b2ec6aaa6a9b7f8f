#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace cc::test {

// A self-signed certificate for 127.0.0.1 and localhost, made with openssl
// the first time a test asks, in a folder removed at exit. Also its own CA
// file: a client that is told to trust it accepts the servers below.
struct TestCertificate {
  std::filesystem::path certificate;
  std::filesystem::path key;
  std::string error;  // set when openssl couldn't make it
};
const TestCertificate& testCertificate();

// HTTPS on 127.0.0.1, a free port, never anywhere else. Set the routes on
// routes(), then start(); it serves on its own threads until destroyed.
class HttpsServer {
 public:
  HttpsServer();
  ~HttpsServer();
  HttpsServer(const HttpsServer&) = delete;
  HttpsServer& operator=(const HttpsServer&) = delete;

  httplib::Server& routes() { return *server_; }
  // False when the server can't listen (the test then fails with a reason).
  bool start();
  std::string url(std::string_view path) const;
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::SSLServer> server_;
  std::thread thread_;
  int port_ = -1;
};

// A socket on 127.0.0.1 that takes connections (the kernel completes them)
// and never says a word: a server that hangs.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  bool listening() const { return port_ > 0; }
  std::string url(std::string_view path) const;

 private:
  int socket_ = -1;
  int port_ = -1;
};

}  // namespace cc::test
