/*
 * Puts together the two lists the game runs from: its scenes in build order and its component
 * classes. Both functions hand most areas to that area's own function; the class list then names
 * the remaining ride and engine components directly. No state is kept here, as the scenes go into
 * the registry passed in. A new component class needs a line in the class list or in a function it
 * calls, and a new scene needs a place in the order.
 */
#include "scenes/GameScenes.h"

#include "level/CanvasButtonEvents.h"
#include "level/CartCollisionCheck.h"
#include "level/CartFreezer.h"
#include "level/CartJointCheck.h"
#include "level/CartPhysicChanger.h"
#include "level/CartTriggerCheck.h"
#include "level/GameManager.h"
#include "level/OnMouseDownBtn.h"
#include "level/PersonalBest.h"
#include "level/RideReview.h"
#include "level/Timer.h"
#include "menus/BestTimeLabel.h"
#include "menus/RideGaugeSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Animator.h"
#include "platform/core/Camera.h"
#include "platform/core/ClassInfo.h"
#include "platform/core/DontDestroyOnLoad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/Ground.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/track/RailCart.h"
#include "platform/track/TrackPiece.h"
#include "platform/track/TrackSupports.h"
#include "platform/track/TrackSwitch.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "promo/AdManager.h"
#include "promo/bannerAd.h"
#include "ride/AllSounds.h"
#include "ride/AudioPitch.h"
#include "ride/Characters.h"
#include "ride/MusicBgCheck.h"
#include "ride/PlayerCamera.h"
#include "ride/RideTelemetry.h"
#include "ride/SmoothFollow.h"
#include "ride/SmoothFollow2.h"
#include "ride/SmoothFollowNew.h"
#include "ride/SoundController.h"
#include "ride/SpeedControl.h"
#include "ride/StartUpCamera.h"
#include "ride/TelemetryGauge.h"
#include "scenes/framework/FrameworkObjects.h"
#include "scenes/levels/LevelScenes.h"
#include "scenes/menus/MenuScenes.h"
#include "scenes/samples/SampleScenes.h"

namespace cc {

void addGameScenes(SceneRegistry& scenes) {
  // Build positions 0 (the start scene) and 1 (the main menu) are fixed; the
  // rest follow.
  addStartScene(scenes);
  // Adds seven scenes with "Menu" first, so the menu lands on position 1, the number the start
  // scene loads. "LevelFailed" comes last, at position 7.
  addMenuScenes(scenes);
  // The levels therefore begin at position 8. One more menu scene would move them to 9, along with
  // everything after them, so code that loads by number would have to follow.
  addLevelScenes(scenes);
  // The framework's demonstration screens; the game never leads there.
  addSampleScenes(scenes);
}

void registerGameClasses() {
  // Includes LevelComplete and LevelFailed, which is why the level classes below leave them out.
  registerMenuClasses();
  registerLevelClasses();

  registerClass<GameManager>();
  registerClass<Timer>();
  registerClass<OnMouseDownBtn>();
  registerClass<CanvasButtonEvents>();
  registerClass<CartTriggerCheck>();
  registerClass<CartJointCheck>();
  registerClass<CartCollisionCheck>();
  registerClass<CartFreezer>();
  registerClass<CartPhysicChanger>();
  registerClass<PersonalBest>();
  registerClass<BestTimeLabel>();
  registerClass<RideGaugeSwitch>();
  registerClass<RideReview>();

  registerClass<SpeedControl>();
  registerClass<SmoothFollow>();
  registerClass<StartUpCamera>();
  registerClass<PlayerCamera>();
  registerClass<SmoothFollow2>();
  registerClass<SmoothFollowNew>();
  registerClass<Characters>();
  registerClass<AllSounds>();
  registerClass<SoundController>();
  registerClass<AudioPitch>();
  // Also used outside the rides: the menu screens attach it to their music object.
  registerClass<MusicBgCheck>();
  registerClass<RideTelemetry>();
  registerClass<TelemetryGauge>();

  registerFrameworkClasses();
  registerSampleClasses();

  // Engine components that scene builders attach directly, such as this one on the start scene's
  // root object.
  registerClass<DontDestroyOnLoad>();
  registerClass<Camera>();
  registerClass<Animator>();
  registerClass<Text>();
  registerClass<Image>();
  registerClass<LineGraph>();
  registerClass<Slider>();
  registerClass<Button>();
  registerClass<CanvasGroup>();
  registerClass<AudioSource>();
  registerClass<Rigidbody>();
  // Serves the menus as well as physics: each level button carries one as a trigger, so that taps
  // on locked levels are answered.
  registerClass<BoxCollider>();
  registerClass<SphereCollider>();
  registerClass<CapsuleCollider>();
  registerClass<ConfigurableJoint>();
  registerClass<Ground>();
  registerClass<TrackSupports>();
  registerClass<TrackPiece>();
  registerClass<TrackSwitch>();
  registerClass<RailCart>();
}

}  // namespace cc
