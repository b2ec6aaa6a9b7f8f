#pragma once

#include <functional>
#include <string>

namespace cc {

// How a showing of the engine vendor's network ended.
enum class VendorShowResult { Failed, Skipped, Finished };

// The engine vendor's ad network as the game uses it: an interstitial on the
// default placement and rewarded videos on named placements. The result of
// a show comes to its callback in a later frame.
class VendorAdsClient {
 public:
  using ResultCallback = std::function<void(VendorShowResult)>;

  virtual ~VendorAdsClient() = default;

  virtual bool isSupported() const = 0;
  virtual void initialize(const std::string& gameId) = 0;
  // The default placement has an ad to show.
  virtual bool isReady() const = 0;
  virtual void show(ResultCallback onResult) = 0;
  virtual void show(const std::string& placementId, ResultCallback onResult) = 0;
};

}  // namespace cc
