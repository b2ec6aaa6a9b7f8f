/*
 * Holds what the HTTP clients share: settling a request, making one that has failed from the
 * start, and checking an address before use. Clients change a request's result through
 * markSucceeded and markFailed, which keep body, picture, error and done flag consistent.
 */
#include "platform/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#ifndef COASTER_VERSION
#error "COASTER_VERSION comes from the project version in CMake"
#endif

namespace cc {

namespace {

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The characters after the scheme up to the path: there must be a host.
bool hasHost(const std::string& url, size_t afterScheme) {
  return afterScheme < url.size() && url[afterScheme] != '/' && url[afterScheme] != '?' &&
         url[afterScheme] != '#';
}

}  // namespace

void HttpClient::markSucceeded(HttpRequest& request, std::string body, RgbaImage picture) {
  request.body_ = std::move(body);
  request.picture_ = std::move(picture);
  request.error_.clear();
  request.done_ = true;
}

// Clears body and picture so a failed request carries no partial result, and makes sure the error
// text isn't empty.
void HttpClient::markFailed(HttpRequest& request, std::string error) {
  request.body_.clear();
  request.picture_ = {};
  request.error_ = error.empty() ? "request failed" : std::move(error);
  request.done_ = true;
}

std::shared_ptr<HttpRequest> HttpClient::failedRequest(const std::string& url, HttpKind kind,
                                                       std::string error) {
  auto request = std::make_shared<HttpRequest>(url, kind);
  markFailed(*request, std::move(error));
  return request;
}

std::string refuseUrl(const std::string& url) {
  const size_t colon = url.find(':');
  // A colon in first place would leave an empty scheme.
  if (colon == std::string::npos || colon == 0) return "malformed address";
  const std::string scheme = lowerCase(url.substr(0, colon));
  if (scheme != "http" && scheme != "https") return "scheme not allowed";
  // Refuses spaces and control characters. Taking bytes as unsigned lets those above 0x7f pass; as
  // negative values they would fall below the space.
  const bool clean =
      std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  if (!clean || url.compare(colon, 3, "://") != 0 || !hasHost(url, colon + 3)) {
    return "malformed address";
  }
  return {};
}

std::string userAgent() {
  return std::string("CoasterConductor/") + COASTER_VERSION;
}

}  // namespace cc
