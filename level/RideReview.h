#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class GameObject;
class LineGraph;
class RideRecord;
class Text;

// The result screens' look back at the ride just played: its graph (speed,
// vertical and lateral g over ride time, marks where it stopped at a
// station, passed a speed check, switched points, crashed or parked, and
// its peaks named) on a page over the screen, and its replay, which the
// front end plays when it can. With no ride behind the screen both buttons
// stay dimmed.
class RideReview : public Component {
  CC_COMPONENT(RideReview)
 public:
  static void describe(ClassBuilder<RideReview>& c);

  Ref<GameObject> graphBtn;
  Ref<GameObject> replayBtn;
  Ref<GameObject> graphPage;
  Ref<Text> titleTxt;
  Ref<LineGraph> speedGraph;
  Ref<LineGraph> forceGraph;
  Ref<Text> speedScaleTxt;
  Ref<Text> forceScaleTxt;
  Ref<Text> endTimeTxt;
  Ref<Text> peaksTxt;

  void start() override;

  void ShowGraph();
  void HideGraph();
  void WatchReplay();

  bool graphShown() const;
  bool hasRide() const { return ride_ != nullptr; }

 private:
  void drawGraph(const RideRecord& ride);
  void setUsable(const Ref<GameObject>& button, bool usable);

  std::shared_ptr<const RideRecord> ride_;
  bool drawn_ = false;
};

}  // namespace cc
