#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace cc {

// The network of a headless run: answers set up beforehand, per URL, timed
// on the game clock, so that a run is the same every time and never leaves
// the process. A URL nobody set up answers "not found (404)".
//
// An answer comes `afterSeconds` of the clock after the request is made; 0
// completes it in the poll of the frame that made it, so the game sees it on
// the next frame, as it would see the quickest real answer. Bodies go
// through the same checks as the real client's: the size limits, and
// picture requests are decoded (a broken picture fails as it would for
// real). Every requested URL is recorded in order.
class FakeHttpClient : public HttpClient {
 public:
  // Seconds now, read at every request and poll (the current run's game
  // time); a null clock stands still at 0.
  using Clock = std::function<double()>;

  explicit FakeHttpClient(Clock clock = nullptr) : clock_(std::move(clock)) {}

  // Every later request of `url` is answered with `body`.
  void serve(const std::string& url, std::string body, double afterSeconds = 0.0);
  // The same with a file's bytes, read now; false with `error` set when the
  // file can't be read (nothing is set up then).
  bool serveFile(const std::string& url, const std::filesystem::path& file, double afterSeconds,
                 std::string& error);
  // Every later request of `url` fails with `error`.
  void fail(const std::string& url, std::string error, double afterSeconds = 0.0);
  // Back to "not found (404)" for `url`.
  void forget(const std::string& url);

  std::shared_ptr<HttpRequest> request(const std::string& url, HttpKind kind) override;
  void poll() override;
  void cancelAll() override;

  // Every URL asked for, in order, refused ones included.
  const std::vector<std::string>& requestedUrls() const { return requested_; }
  int requestCount(const std::string& url) const;
  bool wasRequested(const std::string& url) const { return requestCount(url) > 0; }
  // Requests not yet answered.
  size_t pendingCount() const { return pending_.size(); }

 private:
  struct Answer {
    std::shared_ptr<const std::string> body;
    std::string error;
    double afterSeconds = 0.0;
  };
  struct Pending {
    std::weak_ptr<HttpRequest> request;
    Answer answer;
    double due = 0.0;
  };

  double now() const { return clock_ ? clock_() : 0.0; }
  static void answer(HttpRequest& request, const Answer& answer);

  Clock clock_;
  std::map<std::string, Answer> answers_;
  std::vector<Pending> pending_;
  std::vector<std::string> requested_;
};

}  // namespace cc
