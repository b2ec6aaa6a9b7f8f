#pragma once

// Runs of the game binary in a real window under Xvfb, for the tests that
// look at what it shows and does: the command, its output and its pictures.

#include <stb/stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace cc::test {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

inline Picture loadPicture(const std::filesystem::path& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (!data) return picture;
  picture.rgb.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 3);
  stbi_image_free(data);
  return picture;
}

// How far the picture's values spread: a blank or single-colour frame has
// next to none.
inline double spread(const Picture& picture) {
  double sum = 0.0;
  double squares = 0.0;
  for (unsigned char v : picture.rgb) {
    sum += v;
    squares += static_cast<double>(v) * v;
  }
  const double n = static_cast<double>(picture.rgb.size());
  return std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)));
}

// The exit status of a shell command, -1 when it didn't end by itself.
inline int runCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool haveXvfb() {
  return runCommand("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// A shell command run on its own X server, a screen the size of the game's
// window unless `screen` ("1024x768") says otherwise. Leak checking is off
// for these runs: the OpenGL and X libraries keep memory to the end.
inline std::string underXvfb(const std::string& command, const std::string& screen = "1280x720") {
  return "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 " + screen + "x24' " + command;
}

inline std::string readText(const std::filesystem::path& file) {
  std::string text;
  if (FILE* in = std::fopen(file.c_str(), "r")) {
    char buffer[512];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, in)) > 0) text.append(buffer, read);
    std::fclose(in);
  }
  return text;
}

}  // namespace cc::test
