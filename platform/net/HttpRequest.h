#pragma once

#include <string>

#include "platform/ui/RgbaImage.h"

namespace cc {

// What the game wants from a URL: the body as bytes or text (a document), or
// a decoded picture.
enum class HttpKind { Document, Picture };

// One request, shared between the game and the client that serves it. The
// game only reads it: it checks done() once per frame (a routine waits with
// `co_await waitUntil([&] { return request->done(); })`), and only then
// looks at the rest. A client completes it inside its poll() on the main
// thread, so nothing here ever changes under a reader's feet. Dropping the
// last handle to a request that is still running cancels it.
class HttpRequest {
 public:
  HttpRequest(std::string url, HttpKind kind) : url_(std::move(url)), kind_(kind) {}

  const std::string& url() const { return url_; }
  HttpKind kind() const { return kind_; }

  bool done() const { return done_; }
  // Empty on success, a short reason otherwise ("timed out", "too large",
  // "not found (404)"...).
  const std::string& error() const { return error_; }
  bool succeeded() const { return done_ && error_.empty(); }
  // The body as received (empty after an error).
  const std::string& body() const { return body_; }
  const std::string& text() const { return body_; }
  // A picture request's decoded picture; empty when it failed.
  const RgbaImage& picture() const { return picture_; }
  // The picture, or the neutral placeholder when there is none.
  RgbaImage pictureOrPlaceholder() const;

 private:
  friend class HttpClient;

  std::string url_;
  HttpKind kind_;
  bool done_ = false;
  std::string error_;
  std::string body_;
  RgbaImage picture_;
};

}  // namespace cc
