#include "app/headless/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "app/headless/RunDefaults.h"
#include "state/GameRules.h"

#ifndef COASTER_VERSION
#define COASTER_VERSION "dev"
#endif

namespace cc {

namespace {

constexpr std::array<uint8_t, 4> kMagic{'C', 'C', 'R', 'P'};
constexpr uint16_t kFormat = 1;
constexpr size_t kMaxText = 4096;
constexpr size_t kMaxSavedEntries = 4096;
// Ten hours at the highest frame rate: a replay longer than that is no ride.
constexpr uint64_t kMaxFrames = 10ull * 3600ull * kMaxFps;
constexpr uint8_t kStringEntry = 1;

// ---------------------------------------------------------------- writing

class Writer {
 public:
  void u8(uint8_t v) { bytes_.push_back(v); }
  void u16(uint16_t v) { little(v, 2); }
  void u32(uint32_t v) { little(v, 4); }
  void u64(uint64_t v) { little(v, 8); }
  void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
  void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
  void varint(uint64_t v) {
    while (v >= 0x80) {
      u8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    u8(static_cast<uint8_t>(v));
  }
  void text(std::string_view s) {
    varint(s.size());
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  void little(uint64_t v, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t> bytes_;
};

// ---------------------------------------------------------------- reading

// Every read checks what is left; the first mistake sticks and every read
// after it yields zeros.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  size_t left() const { return bytes_.size() - at_; }
  void fail(const std::string& what) {
    if (error_.empty()) error_ = what + " (at byte " + std::to_string(at_) + ")";
  }

  uint8_t u8() { return static_cast<uint8_t>(little(1)); }
  uint16_t u16() { return static_cast<uint16_t>(little(2)); }
  uint32_t u32() { return static_cast<uint32_t>(little(4)); }
  uint64_t u64() { return little(8); }
  float f32() { return std::bit_cast<float>(u32()); }
  double f64() { return std::bit_cast<double>(u64()); }
  uint64_t varint() {
    uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = u8();
      if (!ok()) return 0;
      value |= static_cast<uint64_t>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return value;
    }
    fail("a number runs on too long");
    return 0;
  }
  std::string text(const char* what) {
    const uint64_t size = varint();
    if (!ok()) return {};
    if (size > kMaxText) {
      fail(std::string(what) + " is longer than " + std::to_string(kMaxText) + " bytes");
      return {};
    }
    if (size > left()) {
      fail(std::string(what) + " runs past the end of the file");
      return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), size);
    at_ += size;
    return s;
  }
  // A count of items of at least `itemBytes` each: no more than the rest of
  // the file can hold, nor than `cap`.
  size_t count(uint64_t value, size_t itemBytes, size_t cap, const char* what) {
    if (!ok()) return 0;
    if (value > cap || value * itemBytes > left()) {
      fail(std::string("the file can't hold ") + std::to_string(value) + " " + what);
      return 0;
    }
    return static_cast<size_t>(value);
  }

 private:
  uint64_t little(int size) {
    if (!ok()) return 0;
    if (left() < static_cast<size_t>(size)) {
      fail("the file ends too soon");
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= static_cast<uint64_t>(bytes_[at_ + i]) << (8 * i);
    at_ += static_cast<size_t>(size);
    return v;
  }

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  std::string error_;
};

bool knownKind(uint8_t kind) {
  return kind <= static_cast<uint8_t>(ReplayAction::ScreenButton);
}

bool hasValue(ReplayAction kind) {
  return kind == ReplayAction::Drag || kind == ReplayAction::DialogButton ||
         kind == ReplayAction::ScreenButton;
}

bool hasTarget(ReplayAction kind) {
  return kind == ReplayAction::Click || kind == ReplayAction::Drag || kind == ReplayAction::Tap;
}

// ---------------------------------------------------------------- the parts

void writeSavedGame(Writer& w, const std::vector<KeyValueStore::Entry>& entries) {
  w.varint(entries.size());
  for (const KeyValueStore::Entry& entry : entries) {
    w.text(entry.key);
    if (entry.type == KeyValueStore::Type::String) {
      w.u8(kStringEntry);
      w.text(entry.stringValue);
    } else {
      w.u8(0);
      w.u32(static_cast<uint32_t>(entry.intValue));
    }
  }
}

void readSavedGame(Reader& r, std::vector<KeyValueStore::Entry>& entries) {
  const size_t count = r.count(r.varint(), 3, kMaxSavedEntries, "saved entries");
  for (size_t i = 0; i < count && r.ok(); ++i) {
    KeyValueStore::Entry entry;
    entry.key = r.text("a saved key");
    const uint8_t type = r.u8();
    if (type == kStringEntry) {
      entry.type = KeyValueStore::Type::String;
      entry.stringValue = r.text("a saved text");
      entry.intValue = 0;
    } else if (type == 0) {
      entry.type = KeyValueStore::Type::Int;
      entry.intValue = static_cast<int32_t>(r.u32());
    } else {
      r.fail("a saved entry of unknown type " + std::to_string(type));
    }
    entries.push_back(std::move(entry));
  }
}

void writeFrames(Writer& w, const std::vector<FrameRun>& frames) {
  w.varint(frames.size());
  for (const FrameRun& run : frames) {
    w.varint(run.count);
    w.f64(run.seconds);
  }
}

void readFrames(Reader& r, std::vector<FrameRun>& frames) {
  const size_t count = r.count(r.varint(), 9, kMaxFrames, "runs of frames");
  uint64_t total = 0;
  for (size_t i = 0; i < count && r.ok(); ++i) {
    FrameRun run;
    const uint64_t length = r.varint();
    run.seconds = r.f64();
    total += length;
    if (length == 0 || total > kMaxFrames) {
      r.fail("a run of " + std::to_string(length) + " frames");
    } else if (!std::isfinite(run.seconds) || run.seconds < 0.0 || run.seconds > 1.0) {
      r.fail("a frame length that is no frame");
    }
    run.count = static_cast<uint32_t>(length);
    frames.push_back(run);
  }
}

// Inputs name their targets by index into a table of the paths they use.
void writeInputs(Writer& w, const std::vector<ReplayInput>& inputs) {
  std::map<std::string_view, uint64_t> index;
  std::vector<std::string_view> names;
  for (const ReplayInput& input : inputs) {
    if (!hasTarget(input.kind) || index.contains(input.target)) continue;
    index.emplace(input.target, names.size());
    names.push_back(input.target);
  }
  w.varint(names.size());
  for (std::string_view name : names) w.text(name);
  w.varint(inputs.size());
  uint32_t frame = 0;
  for (const ReplayInput& input : inputs) {
    w.varint(input.frame - frame);
    frame = input.frame;
    w.u8(static_cast<uint8_t>(input.kind));
    if (hasTarget(input.kind)) w.varint(index.at(input.target));
    if (hasValue(input.kind)) w.f32(input.value);
  }
}

void readInputs(Reader& r, uint32_t frameCount, std::vector<ReplayInput>& inputs) {
  const size_t nameCount = r.count(r.varint(), 1, kMaxText * 16, "object names");
  std::vector<std::string> names;
  for (size_t i = 0; i < nameCount && r.ok(); ++i) names.push_back(r.text("an object name"));
  const size_t count = r.count(r.varint(), 2, kMaxReplayBytes, "inputs");
  uint64_t frame = 0;
  for (size_t i = 0; i < count && r.ok(); ++i) {
    ReplayInput input;
    // Added only once it is known to stay inside the frames: a huge step
    // must not wrap round to an earlier frame.
    const uint64_t step = r.varint();
    const uint8_t kind = r.u8();
    if (!r.ok()) break;
    if (step >= frameCount || frame + step >= frameCount) {
      r.fail("an input after the last frame");
      break;
    }
    frame += step;
    if (!knownKind(kind)) {
      r.fail("an input of unknown kind " + std::to_string(kind));
      break;
    }
    input.frame = static_cast<uint32_t>(frame);
    input.kind = static_cast<ReplayAction>(kind);
    if (hasTarget(input.kind)) {
      const uint64_t name = r.varint();
      if (r.ok() && name >= names.size()) {
        r.fail("an input for object name " + std::to_string(name) + " of " +
               std::to_string(names.size()));
        break;
      }
      if (r.ok()) input.target = names[static_cast<size_t>(name)];
    }
    if (hasValue(input.kind)) {
      input.value = r.f32();
      if (r.ok() && !std::isfinite(input.value)) r.fail("an input with no number");
      const bool button = input.kind != ReplayAction::Drag;
      if (r.ok() && button &&
          (input.value < 0.0f || input.value > 64.0f || input.value != std::floor(input.value))) {
        r.fail("a press of no button");
      }
    }
    inputs.push_back(std::move(input));
  }
}

void writeEnding(Writer& w, const ReplayEnding& ending) {
  w.u8(static_cast<uint8_t>(ending.level));
  w.u8(ending.completed ? 1 : 0);
  w.text(ending.endedIn);
  w.text(ending.reason);
  w.u32(static_cast<uint32_t>(ending.coins));
  for (float f : ending.pose) w.f32(f);
  w.varint(ending.frames);
}

void readEnding(Reader& r, uint32_t frameCount, ReplayEnding& ending) {
  ending.level = r.u8();
  const uint8_t completed = r.u8();
  ending.endedIn = r.text("the scene the ride ended in");
  ending.reason = r.text("the reason the ride ended");
  ending.coins = static_cast<int32_t>(r.u32());
  for (float& f : ending.pose) f = r.f32();
  const uint64_t frames = r.varint();
  if (!r.ok()) return;
  if (ending.level < 1 || ending.level > rules::kLevelCount) {
    r.fail("a ride of level " + std::to_string(ending.level));
  } else if (completed > 1) {
    r.fail("a verdict that is neither completed nor failed");
  } else if (frames == 0 || frames > frameCount) {
    r.fail("a ride that ends at frame " + std::to_string(frames) + " of " +
           std::to_string(frameCount));
  }
  ending.completed = completed == 1;
  ending.frames = static_cast<uint32_t>(frames);
}

}  // namespace

std::string describeEnding(const ReplayEnding& ending) {
  std::string text =
      "level " + std::to_string(ending.level) + (ending.completed ? " completed" : " failed");
  if (!ending.reason.empty()) text += " (" + ending.reason + ")";
  return text + ", coins +" + std::to_string(ending.coins) + ", in " + ending.endedIn +
         " at frame " + std::to_string(ending.frames);
}

std::string_view gameVersion() {
  return COASTER_VERSION;
}

uint32_t Replay::frameCount() const {
  uint64_t total = 0;
  for (const FrameRun& run : frames) total += run.count;
  return static_cast<uint32_t>(std::min<uint64_t>(total, kMaxFrames));
}

std::vector<uint8_t> encodeReplay(const Replay& replay) {
  Writer w;
  for (uint8_t byte : kMagic) w.u8(byte);
  w.u16(kFormat);
  w.text(replay.version);
  w.u64(replay.seed);
  w.u16(static_cast<uint16_t>(replay.fps));
  w.text(replay.startScene);
  w.u8(static_cast<uint8_t>(replay.selectedLevel));
  writeSavedGame(w, replay.savedGame);
  writeFrames(w, replay.frames);
  writeInputs(w, replay.inputs);
  writeEnding(w, replay.ending);
  return w.take();
}

std::optional<Replay> decodeReplay(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() > kMaxReplayBytes) {
    error = "the file is larger than a replay can be";
    return std::nullopt;
  }
  Reader r(bytes);
  Replay replay;
  bool isReplay = true;
  for (uint8_t expected : kMagic) isReplay = r.u8() == expected && isReplay;
  if (r.ok() && !isReplay) r.fail("this is no replay file");
  const uint16_t format = r.u16();
  if (r.ok() && format != kFormat) {
    r.fail("a replay of format " + std::to_string(format) + ", not " + std::to_string(kFormat));
  }
  replay.version = r.text("the version");
  replay.seed = r.u64();
  replay.fps = r.u16();
  if (r.ok() && (replay.fps < 1 || replay.fps > kMaxFps)) {
    r.fail("a frame rate of " + std::to_string(replay.fps));
  }
  replay.startScene = r.text("the start scene");
  replay.selectedLevel = r.u8();
  if (r.ok() && replay.selectedLevel > rules::kLevelCount) r.fail("an unknown selected level");
  readSavedGame(r, replay.savedGame);
  readFrames(r, replay.frames);
  const uint32_t frameCount = replay.frameCount();
  readInputs(r, frameCount, replay.inputs);
  readEnding(r, frameCount, replay.ending);
  if (r.ok() && r.left() != 0) r.fail("bytes after the end of the replay");
  if (!r.ok()) {
    error = r.error();
    return std::nullopt;
  }
  return replay;
}

bool writeReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  const std::vector<uint8_t> bytes = encodeReplay(replay);
  // What could not be read back is not written.
  if (bytes.size() > kMaxReplayBytes) {
    error = "the run is too long to keep as a replay (" + std::to_string(bytes.size()) +
            " bytes) in " + path;
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    error = "can't write " + path;
    return false;
  }
  return true;
}

std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "can't read " + path;
    return std::nullopt;
  }
  std::vector<uint8_t> bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    if (bytes.size() > kMaxReplayBytes) {
      error = path + " is larger than a replay can be";
      return std::nullopt;
    }
  }
  std::optional<Replay> replay = decodeReplay(bytes, error);
  if (!replay) error = path + ": " + error;
  return replay;
}

}  // namespace cc
