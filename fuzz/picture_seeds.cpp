// Writes the seed corpus of the picture harness: small PNG and JPEG files of
// every channel count stb_image_write makes, with a pattern so that the
// compressors have something to do. Run by fuzz/make-picture-seeds.sh.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

void append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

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
    ok = save(folder + "/png-" + std::to_string(channels) + "ch.png", png) && ok;
  }
  for (int channels : {1, 3}) {
    for (int quality : {30, 95}) {
      const std::vector<uint8_t> pixels = pattern(17, 9, channels);
      std::string jpeg;
      stbi_write_jpg_to_func(&append, &jpeg, 17, 9, channels, pixels.data(), quality);
      ok = save(folder + "/jpeg-" + std::to_string(channels) + "ch-q" + std::to_string(quality) +
                    ".jpg",
                jpeg) &&
           ok;
    }
  }
  return ok ? 0 : 1;
}
