// A course's pieces, the cart kept on its course, and several courses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "state/SceneNames.h"
#include "tests/unit/ride/SpeedFixture.h"

namespace cc::speedtest {
namespace {

using ::testing::ElementsAreArray;

// Pieces linked by hand: `links` names each piece's next one ("" for none).
struct Chain {
  struct Link {
    const char* piece;
    const char* next;
  };
  SpeedRun run;
  // All pieces are created before any is linked, because a link may point to a piece named later
  // in the list, as "A" does to "B". An empty next name leaves nextPiece unset, which ends the
  // course there.
  explicit Chain(std::initializer_list<Link> links) {
    for (const Link& link : links) add(link.piece);
    for (const Link& link : links) {
      if (*link.next) run.piece(link.piece).nextPiece = &run.piece(link.next);
    }
  }
  void add(const std::string& name) {
    // A name that already exists in the scene, even on an inactive object, is not created again,
    // so a lookup by name stays unambiguous.
    if (!run.world().findIncludingInactive(name)) {
      run.world().createObject(name).addComponent<TrackPiece>();
    }
  }
  std::vector<std::string> walk(const std::string& from) {
    std::vector<std::string> names;
    for (TrackPiece* piece : SpeedControl::GetPieces(&run.piece(from))) {
      names.push_back(piece->gameObject().name());
    }
    return names;
  }
};

// In the lead-in case the walk goes A, B, C, D and returns to B, never to A. A walk that only
// watched for its starting piece would circle there forever, so every piece visited has to be
// remembered. In the course that ends, D leads into A but cannot be reached from it, so it is left
// out.
TEST(GetPieces, WalksTheRawLinksAndGivesEveryPieceOnce) {
  struct Case {
    const char* name;
    Chain::Link links[4];
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"closed loop", {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "A"}}, {"A", "B", "C", "D"}},
      {"course that ends", {{"A", "B"}, {"B", "C"}, {"C", ""}, {"D", "A"}}, {"A", "B", "C"}},
      {"lead-in to a circuit",
       {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "B"}},
       {"A", "B", "C", "D"}},
      {"piece onto itself", {{"A", "A"}, {"B", ""}, {"C", ""}, {"D", ""}}, {"A"}},
  };
  for (const Case& c : cases) {
    Chain chain{c.links[0], c.links[1], c.links[2], c.links[3]};
    EXPECT_THAT(chain.walk("A"), ElementsAreArray(c.expected)) << c.name;
  }
}

TEST(GetPieces, StopsAtADestroyedPieceAndGivesNothingWithoutAStart) {
  Chain chain{{"A", "B"}, {"B", "C"}, {"C", ""}};
  // B still links to C when C is destroyed. The walk has to notice that the piece is gone and end
  // at B.
  chain.run.world().destroy(chain.run.object("C"));
  EXPECT_THAT(chain.walk("A"), ElementsAreArray({"A", "B"}));
  int given = 0;
  for ([[maybe_unused]] TrackPiece* piece : SpeedControl::GetPieces(nullptr)) ++given;
  EXPECT_EQ(given, 0);
}

TEST(CourseCheck, CartOffTheCourseIsPutBackAtRestOnTheFirstPiece) {
  SpeedRun run({.cartOnSiding = true});
  // Two seconds without touching the slider: the cart may roll off the course for as long as no
  // new speed is set.
  for (int i = 0; i < 120; ++i) run.frame();
  ASSERT_GT(run.cart().body()->velocity.z, 0.1f) << "rolling along the siding";

  // Moving the slider is what sets off the check. It puts the cart back on the first piece and
  // sets the course's brake speed to half the slider's value, 120 / 2 = 60.
  run.move(120.0f);
  TrackPiece& first = run.piece(names::kMainTrack);
  EXPECT_EQ(run.cart().currentPiece(), &first);
  EXPECT_LT(glm::length(run.cart().transform().position() - first.startPose().position), 0.01f)
      << "at most the drive of one physics step from the start";
  EXPECT_LT(run.cart().distanceAlongPiece(), 0.01f);
  EXPECT_FLOAT_EQ(run.speedsOf(names::kMainTrack).brake, 60.0f) << "and the course gets its speed";
}

TEST(CourseCheck, CartOnAnyPieceOfTheCourseStaysWhereItIs) {
  SpeedRun run;
  run.cart().putOnPieceAt(run.piece("Third"), 12.0f);
  run.frame();
  run.move(120.0f);
  EXPECT_EQ(run.cart().pieceName(), "Third");
  // The cart was put down at 12 and has rolled on a little. A cart put back would stand near 0 on
  // the first piece.
  EXPECT_GT(run.cart().distanceAlongPiece(), 12.0f);
}

TEST(Courses, MovingTheSecondSliderZeroesTheFirstAndDrivesOnlyItsOwnCourse) {
  SpeedRun run;
  World& w = run.world();
  TrackBuilder second(w, {-50, 0, 0});
  for (const char* name : {"OtherStart", "OtherEnd"}) second.straight(name, 40.0f);
  // The second course starts with speeds of its own, so a value written to it by the first slider
  // would show.
  second.setSpeeds(kSceneAcceleration, 200.0f, kSceneBrake, 200.0f);
  Slider& otherSlider = run.makeSlider(w, "Other Slider");
  run.control().courses.push_back({&otherSlider, 0.0f, &run.piece("OtherStart")});
  run.frame();

  run.move(120.0f);
  EXPECT_FLOAT_EQ(run.speedsOf("Third").brake, 60.0f);
  EXPECT_TRUE(run.untouched("OtherStart"));

  run.move(otherSlider, 100.0f);
  EXPECT_EQ(run.slider().value(), 0.0f);
  // The remembered value has to be zeroed together with the slider. If it stayed at 120, the next
  // frame would see a change to 0, set the first course's speed to 0 and take the cart back from
  // the second.
  EXPECT_EQ(run.control().courses[0].lastSliderValue, 0.0f);
  EXPECT_EQ(otherSlider.value(), 100.0f);
  EXPECT_EQ(run.control().courses[1].lastSliderValue, 100.0f);
  EXPECT_FLOAT_EQ(run.speedsOf("OtherEnd").brake, 50.0f);
  EXPECT_FLOAT_EQ(run.speedsOf("Third").brake, 60.0f) << "the first course keeps its speed";
  EXPECT_EQ(run.cart().pieceName(), "OtherStart") << "the cart goes to the course driven now";

  // The zeroed slider is no change in the next frame.
  run.frame();
  EXPECT_FLOAT_EQ(run.speedsOf("Third").brake, 60.0f);
}

TEST(Courses, WipeSlidersZeroesEverySliderAndRememberedValue) {
  SpeedRun run;
  Slider& otherSlider = run.makeSlider(run.world(), "Other Slider");
  otherSlider.setValue(80.0f);
  // The remembered 80 matches the slider, so this course reports no change and leaves the move
  // below to the first one.
  run.control().courses.push_back({&otherSlider, 80.0f, &run.piece("Siding")});
  run.move(120.0f);
  // The operation is looked up by its name and called through the class information, so renaming
  // it there breaks callers that the compiler cannot find.
  const OpInfo* wipe = run.control().classInfo().op("WipeSliders");
  ASSERT_TRUE(wipe);
  ASSERT_TRUE(wipe->call(run.control(), Value::none()));
  for (const SpeedControl::Course& course : run.control().courses) {
    EXPECT_EQ(course.speedSlider.get()->value(), 0.0f);
    EXPECT_EQ(course.lastSliderValue, 0.0f);
  }
}

}  // namespace
}  // namespace cc::speedtest
