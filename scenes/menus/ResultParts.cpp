/*
 * Builds the parts for the result screens: a title, a centred row of buttons, the personal best
 * and the ride review with its graph page. The review and the personal best each create their own
 * object and component, so a screen can add either without the other. The components receive
 * pointers to the labels, graphs and buttons, and several labels start empty for them to fill.
 * Places count from the window's centre even for children, so positions on the graph card go
 * through onCard.
 */
#include "scenes/menus/ResultParts.h"

#include <utility>

#include "level/PersonalBest.h"
#include "level/RideReview.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/UIRect.h"

namespace cc::menu {

// Each button's object is written through `held`, which must point to a valid pointer, usually a
// field of the screen. An empty list adds nothing.
void addResultButtons(const UiBuilder& ui, Component& screen, float width,
                      const std::vector<ResultButton>& buttons) {
  const float gap = 24.0f;
  const float count = static_cast<float>(buttons.size());
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Centres the row on the window whatever the count: with a width of 200, three buttons stand
    // at -224, 0 and 224, and two at -112 and 112.
    const float x = (static_cast<float>(i) - (count - 1.0f) * 0.5f) * (width + gap);
    const ResultButton& b = buttons[i];
    *b.held = &ui.button(b.name, nullptr, {kCentre, {x, -170.0f}, {width, 90.0f}, kScreenLayer},
                         b.caption, b.colour, screen, b.operation, Value::none(), kActionText);
  }
}

Text& addResultTitle(const UiBuilder& ui, std::string words, const glm::vec4& colour) {
  return ui.label("Title", nullptr, {kTop, {0.0f, -100.0f}, {900.0f, 110.0f}, kScreenLayer},
                  std::move(words), {72, colour});
}

namespace {

// The review row lies below the result buttons, clear of the medium banner
// in the top left corner.
constexpr float kReviewRowY = -275.0f;
constexpr glm::vec2 kReviewButton{230.0f, 70.0f};

// The graph's page: the plots on a card to the right, the peaks in a column
// on the left under the medium banner.
constexpr glm::vec2 kGraphCardCentre{150.0f, -20.0f};
constexpr glm::vec2 kGraphCardSize{920.0f, 600.0f};
// Only the width is used; addPlot takes a height for each plot.
constexpr glm::vec2 kPlotSize{860.0f, 0.0f};
// Heights count from the card's centre: the speed plot spans 195 to 15 and the force plot -30 to
// -250. The 45 between them holds the force caption, 30 high, so moving or enlarging one plot
// means checking the other.
constexpr float kSpeedPlotY = 105.0f;
constexpr float kSpeedPlotHeight = 180.0f;
constexpr float kForcePlotY = -140.0f;
constexpr float kForcePlotHeight = 220.0f;

struct Legend {
  const char* words;
  glm::vec4 colour;
};
// The order matters: addGraphPage puts the first three entries, the curves, in the left column and
// the rest, the marks, in the right one. The colours are written out here, not taken from the
// palette.
constexpr Legend kLegend[] = {
    {"Speed", {1.0f, 0.8f, 0.15f, 1.0f}},          {"Vertical g", {0.35f, 0.85f, 0.45f, 1.0f}},
    {"Lateral g", {0.4f, 0.65f, 1.0f, 1.0f}},      {"| station", {0.3f, 0.75f, 1.0f, 1.0f}},
    {"| speed check", {1.0f, 0.55f, 0.1f, 1.0f}},  {"| switch", {0.75f, 0.45f, 0.95f, 1.0f}},
    {"| crash, time", {0.95f, 0.25f, 0.2f, 1.0f}}, {"| parked", {0.3f, 0.85f, 0.4f, 1.0f}},
};

// Adds the card's centre, because making a widget the card's child does not shift its Place:
// onCard(0, 0) gives (150, -20) from the window's centre.
Place onCard(float x, float y, glm::vec2 size, int layer = kPopupLayer + 1) {
  return {kCentre, kGraphCardCentre + glm::vec2(x, y), size, layer};
}

LineGraph& addPlot(const UiBuilder& ui, GameObject& card, const char* name, float y, float height) {
  GameObject& plot = ui.widget(name, &card, onCard(0.0f, y, {kPlotSize.x, height}));
  ui.image(plot, "panel", {0.02f, 0.03f, 0.07f, 1.0f});
  return *plot.addComponent<LineGraph>();
}

// The shade, the card and the peaks column all hang under one page object, so graphPage alone
// shows or hides them together. The page has no picture of its own.
void addGraphPage(const UiBuilder& ui, RideReview& review) {
  const Palette& colours = ui.palette();
  GameObject& page = ui.widget("RideGraphPage", nullptr,
                               {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution, kPopupLayer});
  ui.cover("RideGraphShade", &page, kPopupLayer - 1, colours.shade);
  review.graphPage = &page;
  GameObject& card =
      ui.panel("RideGraphCard", &page, onCard(0.0f, 0.0f, kGraphCardSize, kPopupLayer), "panel",
               colours.panel)
          .gameObject();
  const float top = kGraphCardSize.y * 0.5f;
  review.titleTxt =
      &ui.label("RideGraphTitle", &card, onCard(-130.0f, top - 42.0f, {560.0f, 50.0f}),
                "Ride graph", {36, colours.gold, TextAlignment::Left});
  ui.button("CloseGraphBtn", &card, onCard(360.0f, top - 42.0f, {150.0f, 60.0f}), "Close",
            colours.neutral, review, "HideGraph");
  // Sits 18 above the plot's upper edge, at 105 + 90 + 18 = 213 on the card, just under the title.
  // The force caption follows the same rule.
  review.speedScaleTxt =
      &ui.label("SpeedScaleTxt", &card,
                onCard(0.0f, kSpeedPlotY + kSpeedPlotHeight * 0.5f + 18.0f, {kPlotSize.x, 30.0f}),
                "", {22, colours.ink, TextAlignment::Left});
  review.speedGraph = &addPlot(ui, card, "SpeedGraph", kSpeedPlotY, kSpeedPlotHeight);
  review.forceScaleTxt =
      &ui.label("ForceScaleTxt", &card,
                onCard(0.0f, kForcePlotY + kForcePlotHeight * 0.5f + 18.0f, {kPlotSize.x, 30.0f}),
                "", {22, colours.ink, TextAlignment::Left});
  review.forceGraph = &addPlot(ui, card, "ForceGraph", kForcePlotY, kForcePlotHeight);
  // Both time labels use this row and the same full-width rectangle; their alignment puts the
  // start under the left end of the plots and the end time under the right.
  const float timeY = kForcePlotY - kForcePlotHeight * 0.5f - 20.0f;
  ui.label("StartTimeTxt", &card, onCard(0.0f, timeY, {kPlotSize.x, 30.0f}), "0 s",
           {22, colours.ink, TextAlignment::Left});
  review.endTimeTxt = &ui.label("EndTimeTxt", &card, onCard(0.0f, timeY, {kPlotSize.x, 30.0f}), "",
                                {22, colours.ink, TextAlignment::Right});

  // The left column, under the medium banner's corner.
  const glm::vec2 column{260.0f, 410.0f};
  // The column spans -630 to -370 across, 10 inside the reference window's left edge and 60 short
  // of the card, which begins at -310.
  const glm::vec2 columnCentre{-500.0f, -110.0f};
  GameObject& side = ui.panel("RidePeaksCard", &page, {kCentre, columnCentre, column, kPopupLayer},
                              "panel", colours.panel)
                         .gameObject();
  // The text block ends at -185, just above the first legend row, whose top is at -197; a taller
  // block would run into the legend.
  review.peaksTxt = &ui.label(
      "RidePeaksTxt", &side,
      {kCentre, columnCentre + glm::vec2(0.0f, 60.0f), {column.x - 30.0f, 270.0f}, kPopupLayer + 1},
      "", {18, colours.ink, TextAlignment::Left});
  for (size_t i = 0; i < std::size(kLegend); ++i) {
    const float row = static_cast<float>(i);
    // Rows are 22 apart and restart at the top for the second column: entry 3 is level with entry
    // 0. The lowest, entry 7, is centred at -110 - 98 - 88 = -296, still inside the panel, which
    // ends at -315.
    const glm::vec2 at = columnCentre + glm::vec2(row < 3 ? -62.0f : 62.0f,
                                                  -98.0f - 22.0f * (row < 3 ? row : row - 3.0f));
    ui.label(std::string("Legend") + std::to_string(i + 1), &side,
             {kCentre, at, {118.0f, 22.0f}, kPopupLayer + 1}, kLegend[i].words,
             {16, kLegend[i].colour, TextAlignment::Left});
  }
}

}  // namespace

// The buttons cover 15 to 245 and 275 to 505 of the review row, right of the personal best. They
// lie on the screen layer, below the graph page and its shade.
void addRideReview(const UiBuilder& ui) {
  const Palette& colours = ui.palette();
  auto* review = ui.world().createObject("RideReview").addComponent<RideReview>();
  review->graphBtn =
      &ui.button("GraphBtn", nullptr, {kCentre, {130.0f, kReviewRowY}, kReviewButton, kScreenLayer},
                 "Ride Graph", colours.blue, *review, "ShowGraph");
  review->replayBtn = &ui.button("ReplayBtn", nullptr,
                                 {kCentre, {390.0f, kReviewRowY}, kReviewButton, kScreenLayer},
                                 "Watch Replay", colours.blue, *review, "WatchReplay");
  addGraphPage(ui, *review);
}

// The pill reaches from -470 to -30, which leaves 45 before the graph button in the same row.
void addPersonalBest(const UiBuilder& ui) {
  auto* best = ui.world().createObject("PersonalBest").addComponent<PersonalBest>();
  best->bestTxt = &ui.pill("BestTimeTxt", nullptr,
                           {kCentre, {-250.0f, kReviewRowY}, {440.0f, 56.0f}, kScreenLayer}, "",
                           {kBodyText, ui.palette().gold});
}

}  // namespace cc::menu
