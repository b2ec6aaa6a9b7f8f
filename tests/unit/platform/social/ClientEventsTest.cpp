/*
 * Pins down when posted answers run and in what order. Both post and postTo only queue; a later
 * world frame runs what is due, sorted by due time and then by posting order. An answer tied to a
 * component is dropped if that component has been destroyed before its turn.
 */
#include "platform/social/ClientEvents.h"

#include <string>
#include <vector>

#include "tests/unit/platform/social/SocialFixture.h"

namespace cc::socialtest {
namespace {

using ClientEventsTest = SocialTest;

TEST_F(ClientEventsTest, AnswersComeInALaterFrameNeverInsideTheAskingCall) {
  std::vector<std::string> order;
  clients.events().post([&] { order.push_back("first"); });
  clients.events().postTo(listener, [&] { order.push_back("second"); });
  EXPECT_TRUE(order.empty()) << "nothing runs inside post";
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(clients.events().pendingCount(), 0u);
}

TEST_F(ClientEventsTest, AnAnswerPostedWhileAnswersRunWaitsForTheNextFrame) {
  std::vector<int> frameOfAnswer;
  clients.events().post([&] {
    frameOfAnswer.push_back(static_cast<int>(world().time().frameCount()));
    // Posted during frame 1 and due at once, yet it runs in frame 2. An answer that keeps posting
    // another can thus never hold up a frame.
    clients.events().post(
        [&] { frameOfAnswer.push_back(static_cast<int>(world().time().frameCount())); });
  });
  frames(3);
  EXPECT_EQ(frameOfAnswer, (std::vector<int>{1, 2}));
}

TEST_F(ClientEventsTest, DelaysRunOnUnscaledTimeSoAPauseDoesNotHoldThemBack) {
  world().time().setTimeScale(0.0f);
  bool answered = false;
  clients.events().post([&] { answered = true; }, 0.5);
  frames(29);  // 29/60 s
  EXPECT_FALSE(answered);
  // The 30th frame brings the time to 30/60 = 0.5 s, and an answer is due on reaching its delay.
  frames(1);
  EXPECT_TRUE(answered);
}

TEST_F(ClientEventsTest, EarlierDueTimeFirstThenPostingOrder) {
  std::vector<std::string> order;
  clients.events().post([&] { order.push_back("late"); }, 0.2);
  clients.events().post([&] { order.push_back("early"); }, 0.1);
  clients.events().post([&] { order.push_back("early too"); }, 0.1);
  // One frame of 0.25 s passes all three due times, so the order comes from sorting alone.
  frames(1, 0.25);
  EXPECT_EQ(order, (std::vector<std::string>{"early", "early too", "late"}));
}

TEST_F(ClientEventsTest, AnswersToADestroyedComponentAreDropped) {
  Listener& leaving = spawnListener("Leaving");
  bool answered = false;
  clients.events().postTo(leaving, [&] { answered = true; });
  world().destroy(leaving.gameObject());
  frames(2);
  EXPECT_FALSE(answered);
  EXPECT_EQ(clients.events().pendingCount(), 0u);
}

TEST_F(ClientEventsTest, AnAnswerThatDestroysTheNextAskerStopsItsAnswer) {
  Listener& second = spawnListener("Second");
  bool secondAnswered = false;
  // Both answers are due in the same frame, so the second asker has to be checked right before its
  // own answer, not once at the start of the frame.
  clients.events().postTo(listener, [&] { world().destroy(second.gameObject()); });
  clients.events().postTo(second, [&] { secondAnswered = true; });
  frames(1);
  EXPECT_FALSE(secondAnswered);
}

}  // namespace
}  // namespace cc::socialtest
