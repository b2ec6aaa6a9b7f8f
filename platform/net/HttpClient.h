#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/HttpRequest.h"

namespace cc {

// The most a body may hold. Reading stops at the limit and the request fails
// with "too large": a configuration document is a few kilobytes, a
// promotion picture a few hundred.
inline constexpr size_t kMaxDocumentBytes = size_t{1} << 20;
inline constexpr size_t kMaxPictureBytes = size_t{8} << 20;

inline size_t bodyLimit(HttpKind kind) {
  return kind == HttpKind::Picture ? kMaxPictureBytes : kMaxDocumentBytes;
}

// The one way the game reaches the network: GET a URL, see the result on a
// later frame. The desktop's client talks HTTP(S) for real; headless runs
// use a scripted one that never leaves the process.
//
// Everything happens on the main thread: request() returns at once, poll()
// (called once per frame by the front end) completes whatever has finished.
// Only http and https URLs are fetched; anything else fails with "scheme not
// allowed".
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  virtual std::shared_ptr<HttpRequest> request(const std::string& url, HttpKind kind) = 0;
  // Completes finished requests. Never blocks.
  virtual void poll() = 0;
  // Ends every request under way with the error "cancelled" (a new run of
  // the game starts; the front end shuts down).
  virtual void cancelAll() = 0;

  // A request that is over before it starts (a refused URL, no client).
  static std::shared_ptr<HttpRequest> failedRequest(const std::string& url, HttpKind kind,
                                                    std::string error);

 protected:
  static void markSucceeded(HttpRequest& request, std::string body, RgbaImage picture = {});
  static void markFailed(HttpRequest& request, std::string error);
};

// Why a URL may not be fetched, or empty when it may: the scheme must be
// http or https (in any case), and the address must have no spaces or
// control characters.
std::string refuseUrl(const std::string& url);

// "CoasterConductor/<version>", the User-Agent of every request.
std::string userAgent();

}  // namespace cc
