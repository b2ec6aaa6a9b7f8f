#pragma once

#include <string>

#include "scenes/levels/LevelData.h"

namespace cc {

class World;

// Builds a level scene from its data: the tracks and switch, the player's
// train ("Cart1" leading, the cars behind it coupled), the other cart and a
// waiting train where the level has them, the trigger volumes, stations and
// parking place, the level controller with its objects, the cameras, the
// speed control, the HUD and popups, the ride sounds and the scenery.
//
// A level whose data has mistakes (see LevelPlan::errors) is built as far as
// it goes, with an error line naming each mistake.
void buildLevelScene(World& world, const LevelData& level);

// Names the level's objects go by.
namespace levelnames {
inline constexpr const char* kLeadCar = "Cart1";
inline constexpr const char* kMainTrack = "TrackMain";
inline constexpr const char* kOtherCart = "AiCart";
inline constexpr const char* kControl = "Control";
inline constexpr const char* kSlider = "Verticle Slider";
inline constexpr const char* kSwitch = "TrackSwitch";
inline constexpr const char* kFreezer = "ParkTrainFreezer";
// The cars of the player's train: "Cart1", "Cart2"...
std::string car(int number);
// The lead car's seats: "seat1" to "seat4".
std::string seat(int number);
}  // namespace levelnames

}  // namespace cc
