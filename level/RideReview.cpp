/*
 * Lets the player look back at the latest ride as graphs, peak figures and a replay. start() picks
 * the ride from RideRecords, keeps it in ride_ and enables the two buttons only if there is one.
 * The first ShowGraph fills the graphs and labels through drawGraph, and later calls only show the
 * page again. Samples become points in a box from 0 to 1 on both axes, so lines, marks and guides
 * must all be scaled by the same duration and value range.
 */
#include "level/RideReview.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/Text.h"
#include "ride/RideRecords.h"

namespace cc {

namespace {

// Enough points to follow every hill at any window width, few enough to
// draw at once.
constexpr size_t kBuckets = 320;

// The outer limits of the force scale, in g. The scale shrinks to fit a gentler ride but never
// grows past these.
constexpr float kLowestG = -3.0f;
constexpr float kHighestG = 6.0f;

constexpr glm::vec4 kSpeedColour{1.0f, 0.8f, 0.15f, 1.0f};
constexpr glm::vec4 kVerticalColour{0.35f, 0.85f, 0.45f, 1.0f};
constexpr glm::vec4 kLateralColour{0.4f, 0.65f, 1.0f, 1.0f};

// `event` is a bit mask tested against a sample's `events`, which can hold several events at once.
struct MarkColour {
  uint8_t event;
  glm::vec4 colour;
};
// The first that applies colours a mark: a crash outranks everything.
constexpr MarkColour kMarkColours[] = {
    {rideevent::kCrash, {0.95f, 0.25f, 0.2f, 0.9f}},
    {rideevent::kTimeUp, {0.95f, 0.25f, 0.2f, 0.9f}},
    {rideevent::kSpeedCheck, {1.0f, 0.55f, 0.1f, 0.8f}},
    {rideevent::kSwitch, {0.75f, 0.45f, 0.95f, 0.8f}},
    {rideevent::kStation, {0.3f, 0.75f, 1.0f, 0.8f}},
    {rideevent::kParked, {0.3f, 0.85f, 0.4f, 0.9f}},
};

// A round number at or above `value`: the top of a scale.
float scaleTop(float value, float step) {
  // With a step of 20, 87 gives 100 and 80 stays 80. A value of 0 gives 20, so the scale never has
  // zero height.
  return std::max(step, std::ceil(value / step) * step);
}

// The samples reduced to the lowest and highest of each stretch of time, so
// that no peak is lost, as points in the graph's box.
template <class Value>
std::vector<glm::vec2> plotted(const std::vector<TelemetrySample>& samples, float duration,
                               float low, float high, Value value) {
  std::vector<glm::vec2> points;
  // Both divisions in `at` depend on this check: duration and high - low must be above zero.
  if (samples.empty() || duration <= 0.0f || high <= low) return points;
  // Whole division, so the bucket count can pass kBuckets: 1000 samples give 3 per bucket, 334
  // buckets and at most 668 points. Below 640 samples each one is its own bucket.
  const size_t perBucket = std::max<size_t>(1, samples.size() / kBuckets);
  const auto at = [&](const TelemetrySample& s) {
    // The height isn't clamped: a value beyond the scale lands below 0 or above 1.
    return glm::vec2(s.time / duration, (value(s) - low) / (high - low));
  };
  for (size_t first = 0; first < samples.size(); first += perBucket) {
    const size_t end = std::min(samples.size(), first + perBucket);
    size_t lowest = first;
    size_t highest = first;
    for (size_t i = first; i < end; ++i) {
      if (value(samples[i]) < value(samples[lowest])) lowest = i;
      if (value(samples[i]) > value(samples[highest])) highest = i;
    }
    // The earlier of the two goes first, whichever it is, so that time never runs backwards along
    // the line. In a flat bucket both indexes stay at `first` and a single point is enough.
    points.push_back(at(samples[std::min(lowest, highest)]));
    if (lowest != highest) points.push_back(at(samples[std::max(lowest, highest)]));
  }
  return points;
}

std::string figure(const char* format, float value) {
  // `format` must take exactly one floating-point value. snprintf cuts longer text to fit and
  // still ends it with a zero.
  char text[64];
  std::snprintf(text, sizeof text, format, static_cast<double>(value));
  return text;
}

std::string peakLines(const RideRecord& ride) {
  const RidePeaks& p = ride.peaks();
  const auto at = [](const TelemetrySample& s) { return " at " + figure("%.1f", s.time) + " s"; };
  std::string text = "Top speed\n" + figure("%.0f", p.fastest.speed) + " km/h" + at(p.fastest);
  // The plus flag prints the sign for positive forces too, so +3.2 g and -0.4 g can't be confused.
  text += "\nMost vertical\n" + figure("%+.1f", p.mostVertical.forces.vertical) + " g" +
          at(p.mostVertical);
  text += "\nLeast vertical\n" + figure("%+.1f", p.leastVertical.forces.vertical) + " g" +
          at(p.leastVertical);
  text +=
      "\nMost lateral\n" + figure("%+.1f", p.mostLateral.forces.lateral) + " g" + at(p.mostLateral);
  text += "\nRide time " + rideTimeText(rideMilliseconds(ride.duration()));
  // Only a parked ride has this time; for any other the line is left out.
  if (ride.parkedAfter()) {
    text += "\nParked at " + rideTimeText(rideMilliseconds(*ride.parkedAfter()));
  }
  return text;
}

}  // namespace

void RideReview::describe(ClassBuilder<RideReview>& c) {
  c.field("graphBtn", &RideReview::graphBtn)
      .field("replayBtn", &RideReview::replayBtn)
      .field("graphPage", &RideReview::graphPage)
      .property("graphShown", &RideReview::graphShown)
      .property("hasRide", &RideReview::hasRide)
      .op("ShowGraph", &RideReview::ShowGraph)
      .op("HideGraph", &RideReview::HideGraph)
      .op("WatchReplay", &RideReview::WatchReplay);
}

void RideReview::start() {
  const RideRecords* rides = world().findSystem<RideRecords>();
  ride_ = rides ? rides->latest() : nullptr;
  // An empty record counts as no ride, so from here on a non-null ride_ is the only test the other
  // methods need.
  if (ride_ && ride_->empty()) ride_.reset();
  setUsable(graphBtn, ride_ != nullptr);
  setUsable(replayBtn, ride_ != nullptr);
  if (GameObject* page = require(graphPage, "graphPage")) page->setActive(false);
}

void RideReview::setUsable(const Ref<GameObject>& button, bool usable) {
  GameObject* object = button.get();
  // A missing object, or one without a Button, is passed over without a report.
  if (Button* b = object ? object->getComponent<Button>() : nullptr) b->setInteractable(usable);
}

bool RideReview::graphShown() const {
  const GameObject* page = graphPage.get();
  return page && page->activeSelf();
}

void RideReview::ShowGraph() {
  GameObject* page = require(graphPage, "graphPage");
  if (!page || !ride_) return;
  // ride_ doesn't change after start(), so one drawing serves every opening of the page.
  if (!drawn_) drawGraph(*ride_);
  page->setActive(true);
}

void RideReview::HideGraph() {
  if (GameObject* page = require(graphPage, "graphPage")) page->setActive(false);
}

void RideReview::WatchReplay() {
  if (!ride_) return;
  // A false result means the replay wasn't taken up here, and the player is told where it can be
  // seen.
  if (!world().services().watchReplay(ride_->level())) {
    world().services().toast("Replays play in the game's window");
  }
}

void RideReview::drawGraph(const RideRecord& ride) {
  drawn_ = true;
  const std::vector<TelemetrySample>& samples = ride.samples();
  // The floor keeps the divisions by duration valid for a ride with a single moment in it. The
  // end-time label still prints the ride's real duration.
  const float duration = std::max(ride.duration(), 0.02f);
  const RidePeaks& peaks = ride.peaks();
  const float topSpeed = scaleTop(peaks.fastest.speed, 20.0f);
  // A crash's knocks would squash the ride into a line: the scale stops at
  // what a ride can hold, and the knocks run off it (their peaks are named).
  const float lowG = std::clamp(std::floor(std::min(peaks.leastVertical.forces.vertical,
                                                    -std::fabs(peaks.mostLateral.forces.lateral))),
                                kLowestG, -1.0f);
  // Peaks of +3.4 g vertical and 1.2 g lateral give a top of 4; a knock of 14 g is held at 6. The
  // top is at least 2 and the bottom at most -1, so the range is never empty and the guides at 0 g
  // and 1 g always lie inside it.
  const float highG = std::clamp(std::ceil(std::max(peaks.mostVertical.forces.vertical,
                                                    std::fabs(peaks.mostLateral.forces.lateral))),
                                 2.0f, kHighestG);
  std::vector<LineGraph::Mark> marks;
  for (const TelemetrySample& s : samples) {
    if (!s.events) continue;
    for (const MarkColour& kind : kMarkColours) {
      if (!(s.events & kind.event)) continue;
      marks.push_back({s.time / duration, kind.colour});
      // One mark per sample: the table's order decides, so a crash at a station shows only the
      // crash colour.
      break;
    }
  }
  if (LineGraph* graph = require(speedGraph, "speedGraph")) {
    graph->lines = {{plotted(samples, duration, 0.0f, topSpeed,
                             [](const TelemetrySample& s) { return s.speed; }),
                     kSpeedColour, 3.0f}};
    graph->marks = marks;
    // Guides are fractions of the height: with a top of 100 km/h they stand at 0, 50 and 100.
    graph->guides = {0.0f, 0.5f, 1.0f};
  }
  if (LineGraph* graph = require(forceGraph, "forceGraph")) {
    // The same mapping as in plotted(), so the guides line up with the curves. On a scale from -1
    // to 4, 0 g sits at 0.2 and 1 g at 0.4.
    const auto level = [&](float g) { return (g - lowG) / (highG - lowG); };
    graph->lines = {{plotted(samples, duration, lowG, highG,
                             [](const TelemetrySample& s) { return s.forces.lateral; }),
                     kLateralColour, 2.5f},
                    {plotted(samples, duration, lowG, highG,
                             [](const TelemetrySample& s) { return s.forces.vertical; }),
                     kVerticalColour, 3.0f}};
    graph->marks = marks;
    graph->guides = {0.0f, level(0.0f), level(1.0f), 1.0f};
  }
  // The labels are optional: each is fetched with get() and skipped if absent, while a missing
  // graph goes through require.
  if (Text* t = titleTxt.get()) t->setText("Ride graph: level " + std::to_string(ride.level()));
  if (Text* t = speedScaleTxt.get())
    t->setText("Speed, 0 to " + figure("%.0f", topSpeed) + " km/h");
  if (Text* t = forceScaleTxt.get()) {
    // Both ends are whole numbers after floor, ceil and the clamps, so printing no decimals loses
    // nothing.
    t->setText("Vertical and lateral g, " + figure("%+.0f", lowG) + " to " +
               figure("%+.0f", highG) + " (lines at 0 g and 1 g)");
  }
  if (Text* t = endTimeTxt.get()) t->setText(figure("%.1f", ride.duration()) + " s");
  if (Text* t = peaksTxt.get()) t->setText(peakLines(ride));
}

}  // namespace cc
