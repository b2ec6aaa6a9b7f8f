/*
 * Passes the run's requests to the attached client, and turns a missing client, host or address
 * into a request that has already failed, so callers get a handle either way. Requests under way
 * complete when frameUpdate() polls the client.
 */
#include "platform/net/Network.h"

#include "platform/net/ConfigHost.h"

namespace cc {

void Network::attach(HttpClient* client, std::string configHost) {
  client_ = client;
  configHost_ = std::move(configHost);
}

std::shared_ptr<HttpRequest> Network::request(const std::string& url, HttpKind kind) {
  // Recorded ahead of the client check, so a URL that fails for want of a client is listed.
  requested_.push_back(url);
  if (!client_) return HttpClient::failedRequest(url, kind, "no network");
  return client_->request(url, kind);
}

std::shared_ptr<HttpRequest> Network::requestConfigDocument(std::string_view file) {
  if (configHost_.empty()) {
    return HttpClient::failedRequest(std::string(file), HttpKind::Document,
                                     "no configuration host");
  }
  const std::string url = configDocumentUrl(configHost_, file);
  if (url.empty()) {
    return HttpClient::failedRequest(configHost_ + std::string(file), HttpKind::Document,
                                     "malformed address");
  }
  return request(url, HttpKind::Document);
}

void Network::frameUpdate() {
  if (client_) client_->poll();
}

}  // namespace cc
