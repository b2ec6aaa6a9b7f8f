/*
 * Plays the network from a table of prepared answers, with no socket involved. A request copies
 * its answer and a due time into the pending list, and poll() settles the entries whose time has
 * come by the supplied clock. Bodies pass the size limit, and pictures the decoder, at that moment
 * rather than when they are set up.
 */
#include "platform/net/FakeHttpClient.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/net/PictureDecoder.h"

namespace cc {

namespace {

constexpr const char* kNotFound = "not found (404)";

}  // namespace

void FakeHttpClient::serve(const std::string& url, std::string body, double afterSeconds) {
  // Replaces an earlier answer for the same URL, including one set by fail().
  answers_[url] = {std::make_shared<const std::string>(std::move(body)), {}, afterSeconds};
}

bool FakeHttpClient::serveFile(const std::string& url, const std::filesystem::path& file,
                               double afterSeconds, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "can't read " + file.string();
    return false;
  }
  std::string body{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read that breaks off midway must not be served as a shorter file.
  if (in.bad()) {
    error = "can't read " + file.string();
    return false;
  }
  serve(url, std::move(body), afterSeconds);
  return true;
}

void FakeHttpClient::fail(const std::string& url, std::string error, double afterSeconds) {
  answers_[url] = {nullptr, error.empty() ? "request failed" : std::move(error), afterSeconds};
}

void FakeHttpClient::forget(const std::string& url) {
  answers_.erase(url);
}

std::shared_ptr<HttpRequest> FakeHttpClient::request(const std::string& url, HttpKind kind) {
  // Recorded ahead of the check, so refused URLs are counted too.
  requested_.push_back(url);
  if (std::string refused = refuseUrl(url); !refused.empty()) {
    return failedRequest(url, kind, std::move(refused));
  }
  auto request = std::make_shared<HttpRequest>(url, kind);
  const auto found = answers_.find(url);
  // A copy, so a later serve(), fail() or forget() doesn't change a request already under way.
  const Answer answer = found != answers_.end() ? found->second : Answer{nullptr, kNotFound, 0.0};
  // A negative delay counts as 0. Asked at 10.0 with a delay of 2.5, the answer is due at 12.5.
  pending_.push_back({request, answer, now() + std::max(0.0, answer.afterSeconds)});
  return request;
}

void FakeHttpClient::answer(HttpRequest& request, const Answer& answer) {
  if (!answer.error.empty() || !answer.body) {
    markFailed(request, answer.error);
    return;
  }
  const std::string& body = *answer.body;
  // A body of exactly the limit still passes.
  if (body.size() > bodyLimit(request.kind())) {
    markFailed(request, "too large");
    return;
  }
  if (request.kind() == HttpKind::Document) {
    markSucceeded(request, body);
    return;
  }
  DecodedPicture picture = decodePicture(body);
  if (!picture.error.empty()) {
    markFailed(request, picture.error);
    return;
  }
  markSucceeded(request, body, std::move(picture.image));
}

void FakeHttpClient::poll() {
  const double time = now();
  // In request order, so two answers due in the same frame arrive as asked.
  std::erase_if(pending_, [time](const Pending& pending) {
    const std::shared_ptr<HttpRequest> request = pending.request.lock();
    // Nobody holds the request any more, so its entry goes without waiting for the due time.
    if (!request) return true;
    if (time < pending.due) return false;
    answer(*request, pending.answer);
    return true;
  });
}

void FakeHttpClient::cancelAll() {
  for (const Pending& pending : pending_) {
    if (const auto request = pending.request.lock()) markFailed(*request, "cancelled");
  }
  pending_.clear();
}

int FakeHttpClient::requestCount(const std::string& url) const {
  return static_cast<int>(std::count(requested_.begin(), requested_.end(), url));
}

}  // namespace cc
