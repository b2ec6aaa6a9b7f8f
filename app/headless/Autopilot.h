#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/headless/DrivingLaws.h"
#include "app/headless/RideMap.h"
#include "platform/core/Ref.h"

namespace cc {

class Button;
class GameManager;
class GameObject;
class RailCart;
class Slider;
class SpeedControl;
class World;

// A driver that plays a level as a player would: it reads the level's layout
// from the scene when the ride appears, watches the lead car, the HUD and the
// popups, and answers with the player's controls only: the speed lever
// ("Verticle Slider"), the HUD's switch button, and taps on the popups'
// buttons. At most one input per frame, queued before the frame like a
// player's touch.
//
// How it drives: the lever is set so that the written speed is the fastest
// the stretch ahead allows: full speed by default; under the speed check's
// limit before a "speedCheck" volume; slow enough for the couplings on bends
// (from the strengths the "cartPhysicChanger" volumes set and the curvature
// under every car); slow enough to stop in a station's piece; to a stop
// before a crossing while another cart could be on it, before points set for
// a wrong branch until they are switched, and before the end of the track.
// After a station stop it moves the lever again so that the course is
// rewritten. It answers the tutorials: full lever at the throttle hand, lever
// to 0 at the brake hand, the switch button at the switch hand, and the
// other-cart warning's close button; it resumes from the pause page.
class Autopilot {
 public:
  // What the driver did or saw, in game seconds, for a play-by-play.
  struct Event {
    double time = 0.0;
    std::string text;
  };
  using Reporter = std::function<void(const Event&)>;

  Autopilot();
  ~Autopilot();
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;

  void setReporter(Reporter reporter) { reporter_ = std::move(reporter); }

  // Looks at the world between frames and queues the player's input for the
  // next frame's input phase.
  void beforeFrame(World& world);
  // A new run begins: forget the ride.
  void forgetRun();

  // The speed the driver last chose, and why (for tests and the report).
  float wantedSpeed() const { return wanted_; }
  const std::string& wantedBecause() const { return because_; }
  bool drivingALevel() const { return ride_ != nullptr; }
  // The level being driven; null outside a ride.
  const RideMap* map() const;

 private:
  struct Ride;
  struct Step;
  struct Limit;
  struct Route;

  bool findRide(World& world);
  bool startRide(World& world, GameManager& controller);
  void watch(World& world);
  void watchVolumes(World& world);
  bool answerHelp(World& world);
  void drive(World& world);
  void plan(World& world);
  Route routeAhead() const;
  void limitsForSwitches(const Route& route, std::vector<Limit>& limits, int& end);
  void limitsForVolumes(const Route& route, int& end, std::vector<Limit>& limits);
  void limitsForBends(const Route& route, int end, std::vector<Limit>& limits);
  bool bendsCanLimit(const Route& route, int end, float reach, float strength,
                     const std::vector<std::pair<float, float>>& changes) const;
  void limitsForCrossings(const Route& route, int end, std::vector<Limit>& limits);
  void limitForTrackEnd(const Route& route, int end, std::vector<Limit>& limits);
  struct Clearance;
  Clearance crossingClearance(const Route& route, const RideMap::Crossing& crossing, float enter,
                              float leave) const;
  int verdictOf(int trackSwitch, int position);
  int verdictFrom(int piece, int depth);
  bool leadOnCourse() const;
  void pressSwitch(World& world, const std::string& why);
  void moveLever(World& world, float lever, const std::string& why, float goal);
  void setOffAfterAStop(World& world, float wanted, float frame);
  float frameSeconds(const World& world) const;
  float strengthNow() const;
  float speedCap() const;
  void report(const World& world, std::string text);

  Reporter reporter_;
  // The scene the driver last looked at: a level or not.
  Ref<GameObject> sceneMarker_;
  std::unique_ptr<Ride> ride_;
  float wanted_ = 0.0f;
  std::string because_;
  // The speed the binding limit asks for in the end, and whether it caps the
  // written speed (a speed check) rather than the cart's.
  float goal_ = 0.0f;
  bool wantedIsACap_ = false;
};

}  // namespace cc
