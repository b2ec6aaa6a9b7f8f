// Replays: the file (written and read back; every way a file can be bad is
// refused, never trusted), object paths, and the game played again from a
// recording: the driver's ride of a level reproduced to the last bit, a
// changed input found out, a replay of another version refused, the ride's
// telemetry written as CSV.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless/App.h"
#include "app/headless/Autoplay.h"
#include "app/headless/ReplayFile.h"
#include "app/headless/ReplayMode.h"
#include "app/headless/ReplayPlayback.h"
#include "app/headless/ReplayRecorder.h"
#include "app/headless/TelemetryFile.h"
#include "menus/LevelSelection.h"
#include "platform/services/HeadlessServices.h"
#include "platform/services/TemporaryFolder.h"
#include "platform/store/MemoryStore.h"
#include "ride/RideRecords.h"
#include "state/GameRules.h"
#include "state/SceneNames.h"
#include "tests/support/CaseName.h"
#include "tests/support/WorldFixture.h"

namespace cc {
namespace {

// ---------------------------------------------------------------- the file

Replay sampleReplay() {
  // The bad-file cases below patch this sample's encoding at fixed offsets, so a changed name, an
  // added input or a number that grows past one byte moves what they spoil. Keep both in step.
  Replay replay;
  replay.version = std::string(gameVersion());
  // The seed needs more than 32 bits, so an encoding that cut it short would show up in the
  // read-back.
  replay.seed = 0x1234567890abcdefull;
  replay.fps = 60;
  replay.startScene = "Level3";
  replay.selectedLevel = 3;
  // One entry of each of two types: a negative integer, which must keep its sign, and a text,
  // whose integer stays 0.
  replay.savedGame = {{"totalMoney", KeyValueStore::Type::Int, -25, ""},
                      {"coaster2", KeyValueStore::Type::String, 0, "unlock"}};
  // Frames are stored as runs of equal length in seconds: 100 + 1 + 20 = 121 frames, numbered 0 to
  // 120. The single long frame in the middle is frame 100.
  replay.frames = {{100, 1.0 / 60.0}, {1, 0.05}, {20, 1.0 / 60.0}};
  // Inputs are in frame order, since the file stores each one's step from the input before: 0, 5,
  // 0, 85, 10, 20. Two share frame 5, and the last falls on frame 120, the highest there is. The
  // targets make a table of three names, the slider's being used twice.
  replay.inputs = {
      {0, ReplayAction::Drag, "Canvas/HUD/Verticle Slider", 200.0f},
      {5, ReplayAction::Click, "Canvas/HUD/SwitchBtn", 0.0f},
      {5, ReplayAction::Tap, "Canvas/helpPopUp#2", 0.0f},
      {90, ReplayAction::Drag, "Canvas/HUD/Verticle Slider", 37.5f},
      {100, ReplayAction::Back, "", 0.0f},
      {120, ReplayAction::DialogButton, "", 1.0f},
  };
  // The ending's 121 frames match the sum of the runs; one more would be refused. The pose holds a
  // -0.0 so that the read-back can tell whether the sign bit survives.
  replay.ending = {
      3, true, "LevelComplete", "parked", 2500, {1.0f, -2.5f, 3.25f, 1.0f, 0.0f, -0.0f, 0.0f}, 121};
  return replay;
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
  const Replay written = sampleReplay();
  std::string error;
  const std::optional<Replay> read = decodeReplay(encodeReplay(written), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->version, written.version);
  EXPECT_EQ(read->seed, written.seed);
  EXPECT_EQ(read->startScene, "Level3");
  EXPECT_EQ(read->selectedLevel, 3);
  ASSERT_EQ(read->savedGame.size(), 2u);
  EXPECT_EQ(read->savedGame[0].intValue, -25);
  EXPECT_EQ(read->savedGame[1].stringValue, "unlock");
  ASSERT_EQ(read->frames.size(), 3u);
  // Compared exactly, not nearly: a frame length that came back rounded would let the replayed
  // game drift from the recorded one.
  EXPECT_EQ(read->frames[1].seconds, 0.05);
  EXPECT_EQ(read->frameCount(), 121u);
  ASSERT_EQ(read->inputs.size(), written.inputs.size());
  for (size_t i = 0; i < written.inputs.size(); ++i) {
    EXPECT_EQ(read->inputs[i].frame, written.inputs[i].frame) << i;
    EXPECT_EQ(read->inputs[i].kind, written.inputs[i].kind) << i;
    EXPECT_EQ(read->inputs[i].target, written.inputs[i].target) << i;
    EXPECT_EQ(read->inputs[i].value, written.inputs[i].value) << i;
  }
  EXPECT_EQ(read->ending.reason, "parked");
  EXPECT_EQ(read->ending.coins, 2500);
  EXPECT_EQ(read->ending.frames, 121u);
  // -0.0 compares equal to 0.0, so only the sign bit can show that the value was kept.
  EXPECT_TRUE(std::signbit(read->ending.pose[5])) << "the pose keeps its bits";
}

// Every cut of a good file is a file that ends too soon.
TEST(ReplayFile, RefusesEveryTruncation) {
  const std::vector<uint8_t> bytes = encodeReplay(sampleReplay());
  // Starts at the empty file and stops one byte short of the whole one, so the last cut loses just
  // the final byte.
  for (size_t size = 0; size < bytes.size(); ++size) {
    std::string error;
    EXPECT_FALSE(decodeReplay(std::span(bytes.data(), size), error)) << size;
    EXPECT_FALSE(error.empty()) << size;
  }
}

// One way to spoil a good file: `spoil` edits the sample's bytes in place, and may lengthen them,
// and `says` is a piece of the reason that decoding must then give.
struct BadFile {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;
  const char* says;
};

// Where things are in the sample's encoding.
size_t find(const std::vector<uint8_t>& bytes, std::string_view text) {
  // Gives the first match, or the size of the file when the text is not in it, so callers must
  // look for a text the sample holds.
  const auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  return static_cast<size_t>(at - bytes.begin());
}

// The input count, right after the last name of the table.
size_t afterNames(const std::vector<uint8_t>& bytes) {
  // From here the offsets are: 0 the count, 1 the first drag (step, kind, name, four bytes of
  // value), 8 the click, 11 the tap, 14 the second drag, 21 the back key. The click and the tap
  // store no value, hence their three bytes.
  return find(bytes, "Canvas/helpPopUp#2") + std::strlen("Canvas/helpPopUp#2");
}

class BadReplayFile : public ::testing::TestWithParam<BadFile> {};

// Checking the reason as well as the refusal proves that the intended check fired, and not some
// other one that the spoilt byte happened to trip.
TEST_P(BadReplayFile, IsRefusedWithAReason) {
  std::vector<uint8_t> bytes = encodeReplay(sampleReplay());
  GetParam().spoil(bytes);
  std::string error;
  EXPECT_FALSE(decodeReplay(bytes, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadReplayFile,
    ::testing::Values(
        BadFile{"not a replay", [](auto& b) { b[0] = 'X'; }, "no replay file"},
        BadFile{"another format", [](auto& b) { b[4] = 9; }, "format 9"},
        BadFile{"bytes after the end", [](auto& b) { b.push_back(0); }, "bytes after the end"},
        BadFile{"a text longer than the file", [](auto& b) { b[find(b, "parked") - 1] = 0x7f; },
                "runs past the end"},
        BadFile{"a frame rate of none",
                [](auto& b) {
                  // The byte before "Level3" is its length, and the two before that are the frame
                  // rate. Both must be cleared to make it 0.
                  const size_t fps = find(b, "Level3") - 3;
                  b[fps] = 0;
                  b[fps + 1] = 0;
                },
                "frame rate of 0"},
        BadFile{"an object name out of the table",
                [](auto& b) {
                  // After the input count: the drag (delta, kind, name, value),
                  // then the click's delta, kind and name.
                  b[afterNames(b) + 10] = 9;
                },
                "object name 9 of 3"},
        BadFile{"an input of no kind", [](auto& b) { b[afterNames(b) + 2] = 77; },
                "unknown kind 77"},
        BadFile{"a slider moved to no number",
                [](auto& b) {
                  // The first drag begins one byte after the count with its step, kind and name,
                  // so its value fills bytes 4 to 7. It is copied bytewise because that place need
                  // not be aligned for a float.
                  const float nan = std::numeric_limits<float>::quiet_NaN();
                  std::memcpy(&b[afterNames(b) + 4], &nan, 4);
                },
                "no number"},
        BadFile{"a huge count of saved entries",
                [](auto& b) {
                  // The count follows the selected level, right after "Level3".
                  const size_t count = find(b, "Level3") + 6 + 1;
                  // Counts are written seven bits to a byte, lowest first, with the top bit set
                  // while more follow. The one-byte count 2 becomes ff ff ff 0f, which is 2^25 - 1
                  // = 33554431 entries, far more than the bytes left could hold.
                  b[count] = 0xff;
                  b.insert(b.begin() + static_cast<long>(count) + 1, {0xff, 0xff, 0x0f});
                },
                "can't hold"},
        BadFile{"an input so far on that it wraps round to an earlier frame",
                [](auto& b) {
                  // The back key's step from the drag at frame 90: 2^64 - 10
                  // frames on, which wraps round to frame 80.
                  const size_t step = afterNames(b) + 21;
                  // Guards the offset: the step from frame 90 to frame 100 is 10. If the layout
                  // has moved, this fails here instead of spoiling some other byte.
                  ASSERT_EQ(b[step], 10);
                  b[step] = 0xf6;
                  // With the f6 before them these make ten bytes: f6 carries 118, the low seven
                  // bits of 2^64 - 10, the eight ff fill the next 56 bits, and the 01 sets the top
                  // one.
                  const std::vector<uint8_t> rest{0xff, 0xff, 0xff, 0xff, 0xff,
                                                  0xff, 0xff, 0xff, 0x01};
                  b.insert(b.begin() + static_cast<long>(step) + 1, rest.begin(), rest.end());
                },
                "an input after the last frame"},
        BadFile{"a ride of no level", [](auto& b) { b[find(b, "LevelComplete") - 3] = 0; },
                "ride of level 0"},
        BadFile{"a ride that ends after the last frame", [](auto& b) { b[b.size() - 1] = 122; },
                "ends at frame 122 of 121"}),
    test::CaseName());

TEST(ReplayFile, IsKeptOnDiskAndReadBack) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const std::string path = (folder.path() / "ride.ccreplay").string();
  std::string error;
  ASSERT_TRUE(writeReplayFile(path, sampleReplay(), error)) << error;
  const std::optional<Replay> read = readReplayFile(path, error);
  ASSERT_TRUE(read) << error;
  // Comparing the encodings covers every field the file stores in one go, floats bit for bit.
  EXPECT_EQ(encodeReplay(*read), encodeReplay(sampleReplay()));
  EXPECT_FALSE(readReplayFile((folder.path() / "none.ccreplay").string(), error));
  EXPECT_NE(error.find("can't read"), std::string::npos) << error;
  // The folder "no" was never made, so the write has nowhere to go.
  EXPECT_FALSE(
      writeReplayFile((folder.path() / "no" / "such.ccreplay").string(), sampleReplay(), error));
  EXPECT_NE(error.find("can't write"), std::string::npos) << error;
}

TEST(ReplayFile, ABigFileIsRefusedUnread) {
  // All zeros would also be refused for not beginning as a replay does. Getting the size as the
  // reason shows that the size is checked first.
  std::vector<uint8_t> bytes(kMaxReplayBytes + 1, 0);
  std::string error;
  EXPECT_FALSE(decodeReplay(bytes, error));
  EXPECT_NE(error.find("larger than a replay can be"), std::string::npos);
}

// ---------------------------------------------------------------- object paths

TEST(ObjectPath, NamesEachObjectSoThatItIsFoundAgain) {
  test::WorldHarness harness;
  World& world = harness.makeWorld();
  GameObject& canvas = world.createObject("Canvas");
  GameObject& secondCanvas = world.createObject("Canvas");
  GameObject& hud = world.createObject("HUD", &canvas);
  GameObject& first = world.createObject("Button", &hud);
  GameObject& second = world.createObject("Button", &hud);
  GameObject& hidden = world.createObject("Lever", &hud);
  // A path must lead to an inactive object too, so the search may not skip hidden ones.
  hidden.setActive(false);
  GameObject& otherHud = world.createObject("HUD", &secondCanvas);
  for (GameObject* object : {&canvas, &secondCanvas, &hud, &first, &second, &hidden, &otherHud}) {
    const std::string path = objectPath(*object);
    EXPECT_EQ(objectAtPath(world, path), object) << path;
  }
  // The number counts siblings of the same name from the second on; the first goes without. It can
  // stand on any part of the path, as in "Canvas#2/HUD".
  EXPECT_EQ(objectPath(second), "Canvas/HUD/Button#2");
  EXPECT_EQ(objectPath(otherHud), "Canvas#2/HUD");
  EXPECT_EQ(objectAtPath(world, "Canvas#2/HUD"), &otherHud);
  // Beside names that don't exist, these are malformed paths: an empty one, an empty part, and
  // numbers that are zero, past the last sibling or not digits. Each must give null, not the
  // nearest match.
  for (const char* missing : {"", "Nothing", "Canvas/Nothing", "Canvas/HUD/Button#3",
                              "Canvas/HUD/Button#0", "Canvas/HUD/Button#x", "Canvas//HUD"}) {
    EXPECT_EQ(objectAtPath(world, missing), nullptr) << missing;
  }
}

// ---------------------------------------------------------------- playing again

// The binary's headless game on a memory store, as `--autoplay --level N`
// plays it.
struct Player {
  explicit Player(std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryStore>())
      : app(AppSettings{}, services, std::move(store)) {}
  // Declared before `app`, which is built with a reference to it: members are made in this order
  // and destroyed in reverse, so the services outlive the application.
  HeadlessServices services;
  App app;
};

Replay recordDriversRide(int level) {
  Player player;
  player.app.setAutopilot(true);
  std::ostringstream told;
  PlayByPlay account(told);
  player.app.autopilot()->setReporter(account.reporter());
  World& world = player.app.launch(scenenames::level(level));
  LevelSelection::selectedLevel = level;
  const LevelOutcome outcome = playLoadedLevel(
      world, [&] { player.app.frame(); }, level, account, 600.0);
  EXPECT_TRUE(outcome.completed) << told.str();
  EXPECT_TRUE(player.app.recorder().lastEnding());
  // Returned as a copy, because the recorder goes with `player` at the end of this function.
  return player.app.recorder().replay();
}

ReplayVerdict playBack(const Replay& replay) {
  // A fresh application on a store made from the replay's own saved game, so nothing the recording
  // application stored afterwards can leak into the playback.
  Player player(replayStore(replay));
  return playReplay(player.app, replay);
}

TEST(Replay, ReproducesTheDriversRideAndFindsAChangedInput) {
  const Replay recorded = recordDriversRide(4);
  EXPECT_EQ(recorded.ending.level, 4);
  EXPECT_TRUE(recorded.ending.completed);
  EXPECT_EQ(recorded.ending.reason, "parked");
  EXPECT_GT(recorded.ending.coins, 0);
  EXPECT_LT(encodeReplay(recorded).size(), 64u * 1024u);

  // Through the file, as the binary plays it.
  std::string error;
  const std::optional<Replay> read = decodeReplay(encodeReplay(recorded), error);
  ASSERT_TRUE(read) << error;
  const ReplayVerdict same = playBack(*read);
  EXPECT_TRUE(same.reproduced) << same.account;

  // The driver's slowing for the speed check, a little less slow: the ride
  // goes another way.
  Replay changed = *read;
  bool moved = false;
  for (ReplayInput& input : changed.inputs) {
    // Takes only the first drag to a middling position, so that the shifted value stays below 200:
    // 85 would become 105. One moved input must be enough to make the ride diverge.
    if (input.kind == ReplayAction::Drag && input.value > 20.0f && input.value < 180.0f && !moved) {
      input.value += 20.0f;
      moved = true;
    }
  }
  ASSERT_TRUE(moved);
  const ReplayVerdict other = playBack(changed);
  EXPECT_FALSE(other.reproduced);
  EXPECT_NE(other.account.find("the replay diverges"), std::string::npos) << other.account;

  // An input for an object the run never has.
  Replay lost = *read;
  // Taken from the unchanged replay, so the missing object is the only thing wrong with it.
  lost.inputs.front().target = "Canvas/NoSuchThing";
  const ReplayVerdict nothing = playBack(lost);
  EXPECT_FALSE(nothing.reproduced);
  EXPECT_NE(nothing.account.find("no object 'Canvas/NoSuchThing'"), std::string::npos)
      << nothing.account;
}

// ---------------------------------------------------------------- every level

struct CsvRow {
  double time, distance, speed, vertical, lateral, longitudinal;
  std::string event;
};

std::vector<CsvRow> readCsv(const std::filesystem::path& file, std::string& header) {
  std::ifstream in(file);
  std::getline(in, header);
  std::vector<CsvRow> rows;
  for (std::string line; std::getline(in, line);) {
    CsvRow row;
    // Starts empty because most steps have no event: sscanf then fills six fields and leaves this
    // alone, which is why six is enough below. The width of 63 leaves room for the closing zero.
    char event[64] = "";
    const int read =
        std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%63s", &row.time, &row.distance,
                    &row.speed, &row.vertical, &row.lateral, &row.longitudinal, event);
    EXPECT_GE(read, 6) << line;
    row.event = event;
    rows.push_back(row);
  }
  return rows;
}

struct LevelCase {
  int level;
  std::string name;
};

std::vector<LevelCase> everyLevel() {
  std::vector<LevelCase> levels;
  // Levels count from 1, so the last one is included.
  for (int n = 1; n <= rules::kLevelCount; ++n) levels.push_back({n, "level" + std::to_string(n)});
  return levels;
}

class EveryLevel : public ::testing::TestWithParam<LevelCase> {};

// The driver's ride of each level, played again from its recording, comes to
// the same end bit for bit; its telemetry file runs step by step through
// the ride with figures a coaster can have.
TEST_P(EveryLevel, TheDriversRideIsReproducedAndItsTelemetryHoldsTogether) {
  const int level = GetParam().level;
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  Player player;
  player.app.setAutopilot(true);
  std::ostringstream told;
  PlayByPlay account(told);
  player.app.autopilot()->setReporter(account.reporter());
  TelemetryFile telemetry(folder.path() / "ride.csv");
  World& world = player.app.launch(scenenames::level(level));
  LevelSelection::selectedLevel = level;
  // The telemetry looks at the world after each frame, and asks the application for it anew each
  // time instead of holding on to one reference.
  const auto step = [&] {
    player.app.frame();
    telemetry.afterFrame(*player.app.world());
  };
  ASSERT_TRUE(playLoadedLevel(world, step, level, account, 600.0).completed) << told.str();
  std::string error;
  // Must come before the CSV is read back, as this is the call that reports whether the file could
  // be written.
  ASSERT_TRUE(telemetry.finish(*player.app.world(), error)) << error;

  const Replay& recorded = player.app.recorder().replay();
  EXPECT_LT(encodeReplay(recorded).size(), 64u * 1024u);
  // Playback runs in a second Player, so `recorded`, a reference into this player's recorder,
  // stays as it was.
  const ReplayVerdict verdict = playBack(recorded);
  EXPECT_TRUE(verdict.reproduced) << verdict.account;

  std::string header;
  const std::vector<CsvRow> rows = readCsv(folder.path() / "ride.csv", header);
  EXPECT_EQ(header, "time,distance,speed,vertical_g,lateral_g,longitudinal_g,event");
  ASSERT_GT(rows.size(), 100u);
  bool parked = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    const CsvRow& row = rows[i];
    const std::string at = "row " + std::to_string(i + 2);
    if (i > 0) {
      // Samples are 0.02 s apart whatever the frame rate. The tolerance allows for the digits lost
      // in writing them as text.
      EXPECT_NEAR(row.time - rows[i - 1].time, 0.02, 1e-3) << at;
      // Equal distances are allowed, as the train may stand still, but it never rolls back.
      EXPECT_GE(row.distance, rows[i - 1].distance) << at;
    }
    EXPECT_GE(row.speed, 0.0) << at;
    EXPECT_LE(row.speed, 130.0) << at;
    EXPECT_GT(row.vertical, -1.0) << at;
    EXPECT_LT(row.vertical, 4.0) << at;
    EXPECT_LT(std::fabs(row.lateral), 3.0) << at;
    EXPECT_LT(std::fabs(row.longitudinal), 3.0) << at;
    EXPECT_EQ(row.event.find("crash"), std::string::npos) << at;
    // One row with the event is enough, so the finding is carried through the loop and checked
    // after it.
    parked = parked || row.event.find("parked") != std::string::npos;
  }
  EXPECT_TRUE(parked);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(everyLevel()), test::CaseName());

TEST(Replay, OfAnotherVersionIsRefused) {
  Replay replay = sampleReplay();
  // The sample carries the running game's version, so an empty answer, meaning no objection, shows
  // that the refusal below comes from the version alone.
  EXPECT_EQ(refuseReplay(replay), "");
  replay.version = "0.0-elsewhere";
  EXPECT_NE(refuseReplay(replay).find("recorded by version 0.0-elsewhere"), std::string::npos);
}

// The saved game the recording began with is the one it is played on.
TEST(Replay, PlaysOnTheSavedGameItWasRecordedWith) {
  Player player;
  // Set before the launch, and no frame is run after it: the recorder must have copied the saved
  // game by the time launch returns.
  player.app.store().setInt("totalMoney", 777);
  player.app.launch("Level2");
  const Replay& replay = player.app.recorder().replay();
  ASSERT_EQ(replay.savedGame.size(), 1u);
  EXPECT_EQ(replayStore(replay)->getInt("totalMoney"), 777);
}

TEST(TelemetryFile, WritesTheLastRideAndSaysWhenThereIsNone) {
  TemporaryFolder folder;
  ASSERT_FALSE(folder.path().empty());
  Player player;
  World& world = player.app.launch("Menu");
  TelemetryFile file(folder.path() / "ride.csv");
  std::string error;
  // With no ride in the world yet, finishing fails with a reason. The same object is used again
  // below and must still pick up a ride that comes later.
  EXPECT_FALSE(file.finish(world, error));
  EXPECT_NE(error.find("no ride"), std::string::npos);

  RideRecord& ride = *world.system<RideRecords>().begin(2);
  // A single sample is the shortest ride that has something to write.
  ride.add({0.0f, 0.0f, 0.0f, {}, 0});
  ride.finish();
  file.afterFrame(world);
  EXPECT_TRUE(file.wroteARide());
  EXPECT_TRUE(file.finish(world, error)) << error;

  // The folder "missing" doesn't exist. afterFrame has no way to report that, so the failure must
  // be kept until finish.
  TelemetryFile nowhere(folder.path() / "missing" / "ride.csv");
  nowhere.afterFrame(world);
  EXPECT_FALSE(nowhere.finish(world, error));
  EXPECT_NE(error.find("can't write"), std::string::npos);
}

}  // namespace
}  // namespace cc
