#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/SystemServices.h"

namespace cc {

// System services for headless runs: nothing leaves the process; every call
// is recorded in order ("openUrl market://...", "quit", "setFullScreen true")
// for tests and scenarios to check. Store links ("market:...") also open the
// store page of the current run, when the front end has said where it is.
class HeadlessServices : public SystemServices {
 public:
  // Opens a store link on the run's store page; false when it was refused.
  using StoreOpener = std::function<bool(std::string_view link)>;

  explicit HeadlessServices(std::string applicationId = "com.coasterconductor.game")
      : applicationId_(std::move(applicationId)) {}

  void openUrl(const std::string& url) override;
  void quit() override;
  std::string applicationId() const override { return applicationId_; }
  Reachability reachability() const override { return reachability_; }
  void setKeepAwake(bool keepAwake) override;
  void setFullScreen(bool fullScreen) override;
  bool isFullScreen() const override { return fullScreen_; }
  void toast(const std::string& message) override;

  void setReachability(Reachability reachability) { reachability_ = reachability; }
  void setApplicationId(std::string id) { applicationId_ = std::move(id); }
  // The store page of the current run; empty between runs.
  void setStoreOpener(StoreOpener opener) { storeOpener_ = std::move(opener); }

  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<std::string>& openedUrls() const { return urls_; }
  bool quitRequested() const { return quitRequested_; }
  bool keepAwake() const { return keepAwake_; }
  // A new run of the app: the quit request is forgotten, the record kept.
  void relaunch() { quitRequested_ = false; }

 private:
  std::string applicationId_;
  Reachability reachability_ = Reachability::ViaLocalNetwork;
  bool fullScreen_ = true;
  bool keepAwake_ = false;
  bool quitRequested_ = false;
  std::vector<std::string> calls_;
  std::vector<std::string> urls_;
  StoreOpener storeOpener_;
};

}  // namespace cc
