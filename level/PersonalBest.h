#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cc {

class Text;

// The Level Complete screen's word on the ride's time: the ride just played
// against the level's best as it stood before ("New best!" when beaten; the
// telemetry keeps the best when the train parks). It reads the ride from the
// run's RideRecords; a screen opened with no ride behind it shows nothing.
class PersonalBest : public Component {
  CC_COMPONENT(PersonalBest)
 public:
  static void describe(ClassBuilder<PersonalBest>& c);

  Ref<Text> bestTxt;

  void start() override;

  // The ride just played beat the best (or set the first).
  bool newBest() const { return newBest_; }
  // What the text says; empty when it shows nothing.
  std::string shownText() const;

 private:
  bool newBest_ = false;
};

}  // namespace cc
