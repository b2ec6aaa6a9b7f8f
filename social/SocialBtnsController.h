#pragma once

#include <array>
#include <string_view>

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Text;

// The panel that asks the player to follow the maker on one social network
// at a time: Facebook, YouTube, Twitter, Instagram. Each display moves on to
// the next network not followed yet ("ScocialBtnType" remembers where across
// launches); a followed network is never offered again, and once all four
// are followed the panel shows no button. It opens itself whenever it becomes
// active.
class SocialBtnsController : public Component {
  CC_COMPONENT(SocialBtnsController)
 public:
  static void describe(ClassBuilder<SocialBtnsController>& c);

  static inline Ref<SocialBtnsController> instance;

  Ref<GameObject> FacebookBtn;
  Ref<GameObject> YoutubeBtn;
  Ref<GameObject> TwitterBtn;
  Ref<GameObject> InstagramBtn;
  Ref<Text> FBCoinsTxt;
  Ref<Text> YoutubeCoinsTxt;
  Ref<Text> TwitterCoinsTxt;
  Ref<Text> InstagramCoinsTxt;
  int FBRewardCoins = 0;
  int YoutubeRewardCoins = 0;
  int TwitterRewardCoins = 0;
  int InstagramRewardCoins = 0;

  int BtnType = 0;
  bool IsFoundPossibility = false;

  void awake() override;
  void onEnable() override;

  void Open();
  void Close();
  void hideAllBtns();
  void GetBtnDisplay();
  void FacebookBtnClick();
  void YoutubeBtnClick();
  void TwitterBtnClick();
  void InstagramBtnClick();

 private:
  // One row of the panel: a network's button, coin text, reward and key.
  struct Network {
    Ref<GameObject>* button;
    const char* buttonName;
    Ref<Text>* coinsText;
    const char* coinsTextName;
    int* reward;
    std::string_view usedKey;
  };
  std::array<Network, 4> networks();
  bool isFollowed(std::string_view usedKey) const;
  int storedBtnType() const;
};

}  // namespace cc
