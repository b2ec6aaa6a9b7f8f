/*
 * Simulates the game-services client: sign-in, leaderboards, achievements and their screens. The
 * calls build on each other: initialize(), activate(), then authenticate(), and until that has
 * succeeded reports are answered with false and screens stay closed. Scores and unlocks go into
 * the ServicesAccount, which also remembers the player's agreement for silent sign-in, while the
 * list of reported scores lives in this object. Results reach the asker as events posted through
 * ClientEvents, and the screens' panels are built from the current state each time they are asked
 * for.
 */
#include "platform/social/SimulatedGameServices.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/social/ClientEvents.h"
#include "platform/social/OutsideUi.h"

namespace cc {

SimulatedGameServices::SimulatedGameServices(OutsideUi& outside, ClientEvents& events, Log& log)
    : outside_(outside), events_(events), log_(log) {}

void SimulatedGameServices::initialize(bool debugLogging) {
  initialised_ = true;
  debugLogging_ = debugLogging;
  debug("initialised with the default configuration");
}

void SimulatedGameServices::activate() {
  if (!initialised_) {
    log_.error("game services: activated before initialisation; still inactive");
    return;
  }
  active_ = true;
  debug("active");
}

void SimulatedGameServices::setDefaultLeaderboard(std::string leaderboardId) {
  defaultLeaderboard_ = std::move(leaderboardId);
}

// Swaps in a fresh account that reads its file at first use. What the previous account held in
// memory is not carried over, and signedIn_ is left as it was, so this belongs before sign-in.
void SimulatedGameServices::useAccountFile(std::filesystem::path path) {
  account_ =
      ServicesAccount(std::move(path), [this](const std::string& line) { log_.error(line); });
}

void SimulatedGameServices::defineLeaderboard(std::string id, std::string name) {
  leaderboards_.push_back({std::move(id), std::move(name)});
}

void SimulatedGameServices::defineAchievement(std::string id, std::string name) {
  achievements_.push_back({std::move(id), std::move(name)});
}

// Posts the result instead of calling `done` directly, so callers take the same path whether the
// outcome is known at once or after a dialog.
void SimulatedGameServices::answer(Component& asker, std::function<void(bool)> done, bool result) {
  if (!done) return;
  events_.postTo(asker, [done = std::move(done), result] { done(result); });
}

void SimulatedGameServices::authenticate(SignIn mode, Component& asker,
                                         std::function<void(bool)> done) {
  if (!active_) {
    log_.error("game services: sign-in before activation fails");
    answer(asker, std::move(done), false);
    return;
  }
  // Someone already signed in gets true in either mode, with no dialog and no look at the account.
  if (signedIn_) {
    answer(asker, std::move(done), true);
    return;
  }
  if (mode == SignIn::Interactive) {
    askToSignIn(asker, std::move(done));
    return;
  }
  // Silent sign-in succeeds exactly when the account records an earlier agreement. This may be the
  // first use of the account and so the moment its file is read; a missing or damaged file means
  // no agreement.
  signedIn_ = account_.data().consented;
  debug(signedIn_ ? "signed in silently" : "silent sign-in failed: no agreement on this device");
  answer(asker, std::move(done), signedIn_);
}

void SimulatedGameServices::askToSignIn(Component& asker, std::function<void(bool)> done) {
  // A second request while the dialog is up waits for the same answer.
  const bool dialogUp = !pendingSignIns_.empty();
  if (!dialogUp) {
    DialogRequest request;
    request.kind = OutsideDialog::SignIn;
    request.title = "Sign in to game services";
    request.lines = {"Coaster Conductor would like to use your game-services account",
                     std::string("to keep your scores and achievements, as ") + kPlayerName + "."};
    request.acceptLabel = "Sign in";
    request.cancelLabel = "Cancel";
    request.onAccept = [this] { finishInteractiveSignIn(true); };
    request.onCancel = [this] { finishInteractiveSignIn(false); };
    // Refused while some other client's dialog is showing. Nothing is queued then, so the next
    // request tries to open the dialog afresh.
    if (!outside_.openDialog(std::move(request))) {
      debug("interactive sign-in failed: another dialog is showing");
      answer(asker, std::move(done), false);
      return;
    }
  }
  pendingSignIns_.push_back({&asker, std::move(done)});
}

void SimulatedGameServices::finishInteractiveSignIn(bool agreed) {
  if (agreed) {
    // Recorded in the account so that a later silent sign-in succeeds. Cancelling leaves any
    // earlier agreement untouched.
    account_.setConsented(true);
    signedIn_ = true;
  }
  debug(agreed ? "signed in" : "sign-in cancelled by the player");
  // Emptied before the answers go out, so that the next request opens a new dialog instead of
  // waiting on this one. Two askers waiting on one dialog both get the same answer.
  std::vector<PendingSignIn> waiting = std::move(pendingSignIns_);
  pendingSignIns_.clear();
  for (PendingSignIn& pending : waiting) {
    if (Component* asker = pending.asker.get()) answer(*asker, std::move(pending.done), agreed);
  }
}

void SimulatedGameServices::showLeaderboardScreen() {
  if (!active_ || !signedIn_) {
    debug("leaderboard screen not shown: nobody is signed in");
    return;
  }
  // The panel is a callback, so a score reported while the screen is up appears at the next
  // drawing. The two empty handlers mean that closing needs no extra work and that the back key
  // simply closes the screen.
  outside_.showScreen({OutsideScreen::Leaderboard, [this] { return leaderboardPanel(); }, {}, {}});
}

void SimulatedGameServices::showAchievementsScreen() {
  if (!active_ || !signedIn_) {
    debug("achievements screen not shown: nobody is signed in");
    return;
  }
  outside_.showScreen(
      {OutsideScreen::Achievements, [this] { return achievementsPanel(); }, {}, {}});
}

void SimulatedGameServices::reportProgress(std::string achievementId, double percent,
                                           Component& asker, std::function<void(bool)> done) {
  if (!active_ || !signedIn_) {
    debug("progress for " + achievementId + " dropped: nobody is signed in");
    answer(asker, std::move(done), false);
    return;
  }
  if (!findEntry(achievements_, achievementId)) {
    log_.error("game services: no achievement " + achievementId + " in the game's console entry");
    answer(asker, std::move(done), false);
    return;
  }
  // NaN needs the explicit test: it is neither below 0 nor at least 100, so it would otherwise be
  // answered as a success.
  if (!std::isfinite(percent) || percent < 0.0) {
    log_.error("game services: progress for " + achievementId + " is not a percentage");
    answer(asker, std::move(done), false);
    return;
  }
  // Partial progress is accepted but not stored: 99.5 answers true and leaves the achievement
  // locked, while 100 or more unlocks it. Unlocking twice changes nothing.
  if (percent >= 100.0) account_.unlock(achievementId);
  answer(asker, std::move(done), true);
}

void SimulatedGameServices::reportScore(int64_t score, std::string leaderboardId, Component& asker,
                                        std::function<void(bool)> done) {
  if (!active_ || !signedIn_) {
    debug("score for " + leaderboardId + " dropped: nobody is signed in");
    answer(asker, std::move(done), false);
    return;
  }
  if (!findEntry(leaderboards_, leaderboardId)) {
    log_.error("game services: no leaderboard " + leaderboardId + " in the game's console entry");
    answer(asker, std::move(done), false);
    return;
  }
  // Every accepted score is listed in the order it came, while the account keeps the best alone.
  // After 300 and then 200 the list holds both, the best stays 300, and both reports answer true.
  reported_[leaderboardId].push_back(score);
  account_.offerScore(leaderboardId, score);
  answer(asker, std::move(done), true);
}

// Returns a copy, empty for a leaderboard without reports, so the caller's list doesn't change
// with later ones.
std::vector<int64_t> SimulatedGameServices::reportedScores(std::string_view leaderboardId) const {
  auto found = reported_.find(leaderboardId);
  return found == reported_.end() ? std::vector<int64_t>{} : found->second;
}

std::string SimulatedGameServices::textForm() const {
  return std::string("SimulatedGameServices(player=") + (signedIn_ ? kPlayerName : "none") +
         ", active=" + (active_ ? "true" : "false") +
         ", defaultLeaderboard=" + (defaultLeaderboard_.empty() ? "none" : defaultLeaderboard_) +
         ")";
}

const SimulatedGameServices::Entry* SimulatedGameServices::findEntry(
    const std::vector<Entry>& entries, std::string_view id) const {
  for (const Entry& entry : entries) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// Falls back to the id itself when the leaderboard was never defined, so the panel still has a
// title.
std::string SimulatedGameServices::nameOfLeaderboard(std::string_view id) const {
  const Entry* entry = findEntry(leaderboards_, id);
  return entry ? entry->name : std::string(id);
}

OutsidePanel SimulatedGameServices::leaderboardPanel() {
  OutsidePanel panel;
  // Uses removeScreen() by kind, so it takes away this screen even if another one lies over it,
  // and no close handler runs.
  panel.buttons.push_back({"Close", [this] { outside_.removeScreen(OutsideScreen::Leaderboard); }});
  if (defaultLeaderboard_.empty()) {
    panel.title = "Leaderboards";
    panel.lines.push_back("No leaderboard chosen");
    return panel;
  }
  panel.title = nameOfLeaderboard(defaultLeaderboard_);
  // The best comes from the account and may date from an earlier run, so it can be shown with no
  // reported scores below it.
  const auto& best = account_.data().bestScores;
  auto mine = best.find(defaultLeaderboard_);
  panel.lines.push_back(mine == best.end() ? std::string("Your best: no score yet")
                                           : "Your best: " + std::to_string(mine->second));
  const std::vector<int64_t> scores = reportedScores(defaultLeaderboard_);
  if (!scores.empty()) panel.lines.push_back("Reported this session, newest first:");
  size_t listed = 0;
  // Walks backwards from the latest report and stops after kListedScores lines. Reports of 100,
  // 300 and 200 are listed as 200, 300, 100, by time and not by value.
  for (auto score = scores.rbegin(); score != scores.rend() && listed < kListedScores;
       ++score, ++listed) {
    panel.lines.push_back(std::string(kPlayerName) + "  " + std::to_string(*score));
  }
  return panel;
}

OutsidePanel SimulatedGameServices::achievementsPanel() {
  OutsidePanel panel;
  panel.title = "Achievements";
  size_t unlocked = 0;
  // Goes through the defined achievements, so an unlocked id in the account that has no definition
  // is neither listed nor counted. With three defined and one of them unlocked, the last line
  // reads "1 of 3 unlocked".
  for (const Entry& achievement : achievements_) {
    const bool done = account_.data().unlocked.contains(achievement.id);
    unlocked += done ? 1 : 0;
    panel.lines.push_back(achievement.name + (done ? ": unlocked" : ": locked"));
  }
  panel.lines.push_back(std::to_string(unlocked) + " of " + std::to_string(achievements_.size()) +
                        " unlocked");
  panel.buttons.push_back(
      {"Close", [this] { outside_.removeScreen(OutsideScreen::Achievements); }});
  return panel;
}

void SimulatedGameServices::debug(const std::string& text) {
  // Silent unless initialize() was given true. Errors go straight to log_ and don't depend on this
  // setting.
  if (debugLogging_) log_.info("game services: " + text);
}

}  // namespace cc
