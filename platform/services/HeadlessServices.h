#pragma once

#include <string>
#include <vector>

#include "platform/services/SystemServices.h"

namespace cc {

// System services for headless runs: nothing leaves the process; every call
// is recorded in order ("openUrl market://...", "quit", "setFullScreen true")
// for tests and scenarios to check.
class HeadlessServices : public SystemServices {
 public:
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
};

}  // namespace cc
