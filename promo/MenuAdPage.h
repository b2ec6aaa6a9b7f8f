#pragma once

#include "platform/core/Component.h"

namespace cc {

class GameObject;
class Image;

// The menu advertisement: one downloaded picture of another game, shown
// once per launch shortly after the main menu opens. A tap on the picture
// opens its link; the close button springs in a while after the page, so
// the player sees the picture first. Its object is the page; hidden until
// the ad manager opens it.
class MenuAdPage : public Component {
  CC_COMPONENT(MenuAdPage)
 public:
  static void describe(ClassBuilder<MenuAdPage>& c);

  static inline Ref<MenuAdPage> instance;

  Ref<Image> MenuAdImg;
  Ref<GameObject> CloseBtn;

  void awake() override;

  void Open();
  void showMenuAd();
  void Close();
  void MenuAdClick();
  void SetMenuAdTexture();
  bool isShown() const;
};

}  // namespace cc
