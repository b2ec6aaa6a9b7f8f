// Replay files come from the save folder or the command line, and anyone can
// hand over a damaged or hostile one: whatever the bytes, the reader gives a
// replay that holds together, or an error, and never reads outside the
// buffer, loops without end or asks for more memory than the file could
// describe.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "app/headless/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::optional<cc::Replay> replay = cc::decodeReplay(std::span(data, size), error);
  if (!replay) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What was read holds together: inputs in order and inside the frames, the
  // ride's end among them.
  const uint32_t frames = replay->frameCount();
  uint32_t previous = 0;
  for (const cc::ReplayInput& input : replay->inputs) {
    if (input.frame < previous || input.frame >= frames) std::abort();
    previous = input.frame;
  }
  if (replay->ending.frames == 0 || replay->ending.frames > frames) std::abort();
  // And it is written back as a file that reads the same.
  const std::vector<uint8_t> again = cc::encodeReplay(*replay);
  const std::optional<cc::Replay> reread = cc::decodeReplay(again, error);
  if (!reread || cc::encodeReplay(*reread) != again) std::abort();
  return 0;
}
