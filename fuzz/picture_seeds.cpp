// Writes the seed corpus of the picture harness: small PNG and JPEG files of
// every channel count stb_image_write makes, and from libjpeg-turbo the
// JPEGs stb_image_write can't make (progressive and subsampled, inks for
// print), with a pattern so that the compressors have something to do. Run
// by fuzz/make-picture-seeds.sh.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#include <turbojpeg.h>

namespace {

// The JPEG writer delivers its output in many small pieces, so each call adds to the string behind
// context instead of replacing it.
void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

// Rows are packed without padding, channels interleaved, so a row is width * channels bytes. The
// cast wraps modulo 256: x = 7, y = 0, c = 0 gives 259, stored as 3.
std::vector<uint8_t> pattern(int width, int height, int channels) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c)
        pixels.push_back(static_cast<uint8_t>(x * 37 + y * 11 + c * 80));
    }
  }
  return pixels;
}

// Returns an empty string when the compressor can't be made or refuses the input; main relies on
// that to detect failure.
std::string turboJpeg(const std::vector<uint8_t>& pixels, int width, int height, int format,
                      int subsampling, int flags) {
  std::string jpeg;
  tjhandle compressor = tjInitCompress();
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  // With bytes null the library allocates the output itself. The pitch of 0 means tightly packed
  // rows, as pattern makes them.
  if (compressor && tjCompress2(compressor, pixels.data(), width, 0, height, format, &bytes, &size,
                                subsampling, 75, flags) == 0) {
    jpeg.assign(reinterpret_cast<const char*>(bytes), size);
  }
  // The library's buffer needs its own free function; jpeg already holds a copy.
  tjFree(bytes);
  if (compressor) tjDestroy(compressor);
  return jpeg;
}

bool save(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = true;
  for (int channels = 1; channels <= 4; ++channels) {
    const std::vector<uint8_t> pixels = pattern(8, 6, channels);
    std::string png;
    stbi_write_png_to_func(&append, &png, 8, 6, channels, pixels.data(), 8 * channels);
    // save stands before ok, so one failed file doesn't keep the later ones from being written.
    ok = save(folder + "/png-" + std::to_string(channels) + "ch.png", png) && ok;
  }
  for (int channels : {1, 3}) {
    for (int quality : {30, 95}) {
      // Neither 17 nor 9 is a multiple of 8, so the right and bottom JPEG blocks are only partly
      // filled.
      const std::vector<uint8_t> pixels = pattern(17, 9, channels);
      std::string jpeg;
      stbi_write_jpg_to_func(&append, &jpeg, 17, 9, channels, pixels.data(), quality);
      ok = save(folder + "/jpeg-" + std::to_string(channels) + "ch-q" + std::to_string(quality) +
                    ".jpg",
                jpeg) &&
           ok;
    }
  }
  const std::string progressive =
      turboJpeg(pattern(17, 9, 3), 17, 9, TJPF_RGB, TJSAMP_420, TJFLAG_PROGRESSIVE);
  // The empty check comes first, so a failed compression leaves no empty seed behind.
  ok = !progressive.empty() && save(folder + "/jpeg-3ch-progressive.jpg", progressive) && ok;
  const std::string print = turboJpeg(pattern(17, 9, 4), 17, 9, TJPF_CMYK, TJSAMP_444, 0);
  ok = !print.empty() && save(folder + "/jpeg-4ch-print.jpg", print) && ok;
  return ok ? 0 : 1;
}
