#include "platform/social/SocialClients.h"

#include "platform/core/World.h"

namespace cc {

SocialClients::SocialClients(World& world)
    : Subsystem(world),
      events_(world.time()),
      webView_(outside_, events_, world.services(), world.log()),
      facebook_(outside_, events_, world.log()),
      gameServices_(outside_, events_, world.log()),
      appStore_(outside_) {
  android_.addClass(std::string(WebViewActivity::kClassName),
                    [this](std::string_view method, const std::vector<std::string>& arguments) {
                      return webView_.call(method, arguments);
                    });
}

void SocialClients::pressDeviceBack(World& world) {
  // Told as the device's key, whoever takes it: played again, it goes the
  // same way.
  world.input().witness({InputEvent::Kind::Back, nullptr, 0.0f});
  if (!world.system<SocialClients>().pressBack()) world.input().pressBack();
}

}  // namespace cc
