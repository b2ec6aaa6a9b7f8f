/*
 * Records the requests it handles as text lines in calls_, in arrival order, and keeps the latest
 * flags for the getters. openUrl records a link before any store opener sees it, so refused links
 * are on record too.
 */
#include "platform/services/HeadlessServices.h"

namespace cc {

void HeadlessServices::openUrl(const std::string& url) {
  urls_.push_back(url);
  calls_.push_back("openUrl " + url);
  // Only a match at position 0 counts, not "market:" later in the URL.
  const bool storeLink = url.rfind("market:", 0) == 0;
  if (storeLink && storeOpener_) storeOpener_(url);
}

void HeadlessServices::quit() {
  quitRequested_ = true;
  calls_.push_back("quit");
}

void HeadlessServices::setKeepAwake(bool keepAwake) {
  keepAwake_ = keepAwake;
  calls_.push_back(std::string("setKeepAwake ") + (keepAwake ? "true" : "false"));
}

void HeadlessServices::setFullScreen(bool fullScreen) {
  fullScreen_ = fullScreen;
  calls_.push_back(std::string("setFullScreen ") + (fullScreen ? "true" : "false"));
}

void HeadlessServices::toast(const std::string& message) {
  calls_.push_back("toast " + message);
}

}  // namespace cc
