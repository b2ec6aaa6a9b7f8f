/*
 * Holds the account as one Data value in memory and mirrors it in a text file. The first call to
 * data(), setConsented(), offerScore() or unlock() reads the file through load() and parse(). A
 * call that changes something then rewrites the whole file through format() and save(), while one
 * that changes nothing returns before any write. File trouble goes to the error sink, and the
 * account in memory stays usable.
 */
#include "platform/social/ServicesAccount.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace cc {

namespace {

constexpr std::string_view kHeader = "coaster-conductor services account 1";
// Console identifiers are short runs of letters, digits and a few marks.
constexpr size_t kMaxIdentifierLength = 64;
// Larger files are not an account of ours; nothing is read into memory blindly.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

bool isIdentifier(std::string_view text) {
  if (text.empty() || text.size() > kMaxIdentifierLength) return false;
  for (char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '_' || c == '.' || c == '-';
    if (!plain) return false;
  }
  return true;
}

// The whole text must be the number: "12x" stops before the end and is refused, and so is a value
// too large for int64_t.
std::optional<int64_t> wholeNumber(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
  return value;
}

// Splits at every single space and keeps empty pieces, so "best  a 5" with two spaces gives four
// parts and readLine() refuses it.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> found;
  size_t start = 0;
  while (start <= line.size()) {
    const size_t space = line.find(' ', start);
    const size_t stop = space == std::string_view::npos ? line.size() : space;
    found.push_back(line.substr(start, stop - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  return found;
}

// One line of the account into `data`; false for a line that doesn't belong.
bool readLine(std::string_view line, ServicesAccount::Data& data) {
  const std::vector<std::string_view> parts = words(line);
  if (parts.size() == 2 && parts[0] == "consented") {
    if (parts[1] != "yes" && parts[1] != "no") return false;
    data.consented = parts[1] == "yes";
    return true;
  }
  if (parts.size() == 3 && parts[0] == "best" && isIdentifier(parts[1])) {
    const std::optional<int64_t> score = wholeNumber(parts[2]);
    if (!score) return false;
    // A second line for the same leaderboard overwrites the first, so the last one read counts.
    data.bestScores[std::string(parts[1])] = *score;
    return true;
  }
  if (parts.size() == 2 && parts[0] == "unlocked" && isIdentifier(parts[1])) {
    data.unlocked.insert(std::string(parts[1]));
    return true;
  }
  return false;
}

}  // namespace

std::filesystem::path ServicesAccount::pathBeside(const std::filesystem::path& savePath) {
  if (savePath.empty()) return {};
  std::filesystem::path account = savePath;
  // Swaps the last extension alone: "my.save.db" becomes "my.save.services.txt".
  account.replace_extension(".services.txt");
  return account;
}

std::string ServicesAccount::format(const Data& data) {
  std::string text(kHeader);
  text += "\nconsented ";
  text += data.consented ? "yes" : "no";
  text += '\n';
  for (const auto& [leaderboard, score] : data.bestScores) {
    text += "best " + leaderboard + " " + std::to_string(score) + "\n";
  }
  for (const std::string& achievement : data.unlocked) text += "unlocked " + achievement + "\n";
  return text;
}

std::optional<ServicesAccount::Data> ServicesAccount::parse(std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;  // cut short
  // Without this the loop would see an empty last line, which readLine() refuses.
  text.remove_suffix(1);
  Data data;
  bool first = true;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t newline = text.find('\n', start);
    const size_t stop = newline == std::string_view::npos ? text.size() : newline;
    const std::string_view line = text.substr(start, stop - start);
    // One bad line, an empty one included, rejects the whole text, so a caller never gets half an
    // account. The first line must equal the header exactly.
    if (first ? line != kHeader : !readLine(line, data)) return std::nullopt;
    first = false;
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return data;
}

ServicesAccount::ServicesAccount(std::filesystem::path path, ErrorSink errors)
    : path_(std::move(path)), errors_(std::move(errors)) {}

const ServicesAccount::Data& ServicesAccount::data() {
  load();
  return data_;
}

void ServicesAccount::setConsented(bool consented) {
  load();
  if (data_.consented == consented) return;
  data_.consented = consented;
  save();
}

bool ServicesAccount::offerScore(std::string_view leaderboardId, int64_t score) {
  load();
  auto best = data_.bestScores.find(leaderboardId);
  // An equal score doesn't count as better: with a best of 500, offering 500 returns false and 501
  // is kept. The first score of a leaderboard is kept whatever its value, even zero or below.
  if (best != data_.bestScores.end() && best->second >= score) return false;
  data_.bestScores[std::string(leaderboardId)] = score;
  save();
  return true;
}

void ServicesAccount::unlock(std::string_view achievementId) {
  load();
  if (data_.unlocked.contains(achievementId)) return;
  data_.unlocked.insert(std::string(achievementId));
  save();
}

void ServicesAccount::load() {
  if (loaded_) return;
  // Set before the read, so a damaged file is reported once and a later call can't read the file
  // over changes made in memory.
  loaded_ = true;
  if (path_.empty()) return;
  std::error_code error;
  if (!std::filesystem::exists(path_, error)) return;  // never signed in on this device
  const std::uintmax_t size = std::filesystem::file_size(path_, error);
  std::optional<Data> read;
  // A failed size query leaves `read` empty and ends in the same error as a file that doesn't
  // parse.
  if (!error && size <= kMaxFileBytes) {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (in) read = parse(text.str());
  }
  if (!read) {
    reportError("game services: account file " + path_.string() +
                " is damaged; the player counts as never signed in");
    return;
  }
  data_ = std::move(*read);
}

void ServicesAccount::save() {
  if (path_.empty()) return;
  // Written aside and moved over the old file, so that a crash mid-write
  // leaves the old account, not half of the new one.
  std::filesystem::path written = path_;
  // Appended to the full name, which keeps the new file in the same directory as the one it
  // replaces.
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out << format(data_);
    // Pushes the buffered text out, so that a failed write shows in the check below. The block
    // then closes the stream before the rename.
    out.flush();
    if (!out) {
      reportError("game services: could not write account file " + written.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(written, path_, error);
  if (error) {
    reportError("game services: could not replace account file " + path_.string() + " (" +
                error.message() + ")");
  }
}

void ServicesAccount::reportError(const std::string& text) const {
  if (errors_) errors_(text);
}

}  // namespace cc
