#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace cc {

class GameObject;

// The level-complete more-games panel: one tile for each more-games entry
// of the remote configuration, of which it shows one at a time, the next at
// every opening, across launches ("LastShownMGIndex"). A tap on a tile opens
// its entry's link. The tiles get their pictures once, when the last one
// has arrived. Its object is the panel; hidden until opened.
class LCMoreGames : public Component {
  CC_COMPONENT(LCMoreGames)
 public:
  static void describe(ClassBuilder<LCMoreGames>& c);

  static inline Ref<LCMoreGames> instance;

  // The tiles in entry order; each shows its picture with an Image of its
  // own object.
  std::vector<Ref<GameObject>> MGList;
  bool IsCreatedMGList = false;
  int MgListCount = 0;

  void awake() override;

  void CreateMGList(int count);
  void Open();
  void Close();
  void SetMGList();
  void MGBtnClick(int index);
  bool isShown() const;
  // The tile on show, or -1.
  int shownTile() const;
};

}  // namespace cc
