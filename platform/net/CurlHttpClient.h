#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/net/HttpClient.h"

namespace cc {

struct CurlHttpSettings {
  // A server that doesn't accept, or stalls, ends as "timed out" within
  // these: the start of the game never waits on the network for long.
  std::chrono::milliseconds connectTimeout{5000};
  std::chrono::milliseconds totalTimeout{15000};
  // A transfer slower than this many bytes a second for lowSpeedTime is
  // given up as "timed out" too.
  long lowSpeedBytesPerSecond = 100;
  std::chrono::seconds lowSpeedTime{5};
  int maxRedirects = 3;
  // Certificate authorities to trust in place of the system's (a local
  // test server's own); empty: the system's trust store.
  std::string caFile;
};

// HTTP and HTTPS with libcurl's multi interface, driven by poll() on the
// main thread: a request never blocks a frame. Pictures are decoded on a
// worker thread and handed over in a later poll().
//
// Safe by default: http and https only, also after a redirect (and an https
// request is never redirected to plain http), at most maxRedirects
// redirects, certificates and host names checked, every body capped
// (kMaxDocumentBytes, kMaxPictureBytes) while it is read, any HTTP status
// outside 2xx an error.
//
// Destroying the client cancels everything under way and waits for a
// picture being decoded; no thread is left running and nothing calls back.
class CurlHttpClient : public HttpClient {
 public:
  explicit CurlHttpClient(CurlHttpSettings settings = {});
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  std::shared_ptr<HttpRequest> request(const std::string& url, HttpKind kind) override;
  void poll() override;
  void cancelAll() override;

  // Sleeps until a socket has something for poll() or the time is up (a
  // loop that has nothing else to do, like a test's, needn't spin).
  void waitForActivity(std::chrono::milliseconds longest);
  // Transfers and decodes not yet completed.
  size_t pendingCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cc
