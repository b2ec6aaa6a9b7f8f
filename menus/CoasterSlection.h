#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ReportOnce.h"

namespace cc {

class GameObject;
class LoadCurrentCart;
class Text;

// The garage. The player looks at the six coaster cars one at a time, buys
// locked ones with coins and goes on to level selection with the car in view.
// Its static currentCoaster is the coaster in view (1 to 6; 0 until the
// garage or a level scene first sets it); the level scenes show that car and
// the passengers read it.
class CoasterSlection : public Component {
  CC_COMPONENT(CoasterSlection)
 public:
  static constexpr int kCoasterCount = 6;
  // The arrows browse five positions of the list; the sixth entry is reached
  // through its own thumbnail.
  static constexpr int kLastBrowsePosition = 4;

  static void describe(ClassBuilder<CoasterSlection>& c);

  static inline int currentCoaster = 0;
  Ref<Text> totalCoinsTxt;
  static inline Ref<CoasterSlection> _instance;
  std::vector<Ref<GameObject>> allCarts;
  Ref<GameObject> continueBtn;
  Ref<GameObject> buyBtn;
  Ref<GameObject> shareBtn;
  Ref<GameObject> watchVideoBtn;
  std::vector<int> allCost;
  std::vector<Ref<GameObject>> allCoasterLocks;
  Ref<GameObject> Char1MovePos;
  Ref<GameObject> Char2MovePos;
  Ref<GameObject> Char3MovePos;
  Ref<GameObject> Char4MovePos;
  Ref<GameObject> Char5MovePos;
  Ref<GameObject> Char6MovePos;
  Ref<GameObject> CameraObj;
  ClipPtr btnSound;
  std::vector<Ref<LoadCurrentCart>> curCart;
  std::vector<Ref<GameObject>> PriceTexts;
  int indx = 0;
  int continueIndx = 0;
  Ref<GameObject> ExitPage;

  void start() override;
  void update() override;

  void nextLevels();
  void preLevels();
  void CheckCurrentIndx(int n);
  void ContinueGame();
  void OnContinue();
  void LoadOnBack();
  void LoadLevelSeletion();
  void GoToHome();
  void LoadOnHome();
  void LoadSettings();
  void BuyCoaster();
  void MoreGames();
  void ExitPageClick();
  void Exitgame(bool exit);
  void LockAllCosasters();

  // Owned means the stored "coaster" + n reads exactly "unlock".
  bool isOwned(int coaster) const;
  // The continue button's image, which dims for a coaster not owned.
  float continueAlpha() const;

 private:
  void reportPages();
  void showBalance();
  void selectBrowsePosition();
  void moveCameraTowardsViewpoint();
  GameObject* viewpointOf(int coaster) const;
  void playClick() const;
  std::string btnSoundName() const;

  // The camera's per-frame step reports a missing part once, not every frame.
  ReportOnce missingCamera_;
};

}  // namespace cc
