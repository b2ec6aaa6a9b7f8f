/*
 * Drives the game without a player, either through one chosen level or through a campaign across
 * the menus, and tells what happens on a text stream. runAutoplay builds the app and a frame step
 * that both modes share, and every wait is a loop calling that step until the world's scene, clock
 * or saved store shows a change. playCampaign runs a state machine keyed on the scene name: menu
 * scenes get one tap at a time, and level scenes are handed to playLoadedLevel, which runs its own
 * frames and returns an outcome. Coins, score and ownership are read back from the saved store, so
 * the summary can compare the sums collected on the way with the final balance. Within a pass the
 * order is look, act, step, then read the log.
 */
#include "app/headless/Autoplay.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>

#include "app/headless/App.h"
#include "app/headless/HeadlessMode.h"
#include "app/headless/TelemetryFile.h"
#include "level/GameManager.h"
#include "menus/CoasterSlection.h"
#include "menus/LevelSelection.h"
#include "platform/ads/SimulatedAdNetworks.h"
#include "platform/core/World.h"
#include "platform/services/HeadlessServices.h"
#include "platform/social/SocialClients.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "promo/WelcomeGiftPage.h"
#include "scenes/menus/MenuScenes.h"
#include "state/GameRules.h"
#include "state/SavedKeys.h"
#include "state/SceneNames.h"

namespace cc {

namespace {

// A level takes a few minutes at most; the countdowns end every ride sooner.
constexpr double kLevelLimitSeconds = 900.0;
// Parking in the last level leads to the menu through the loading screen.
constexpr double kToMenuSeconds = 10.0;
// A level failed this often stops the campaign.
constexpr int kMostFailures = 3;
// An upper bound for the worst case, in which each level uses up all its attempts at full length:
// 3 x 900 = 2700 s of game time per level.
constexpr double kCampaignLimitSeconds = rules::kLevelCount * kMostFailures * kLevelLimitSeconds;
// Levels per page of the level selection strip.
constexpr int kLevelsPerPage = 5;

// How long a player waits on each screen before acting: the main menu's
// buttons swing in 1.5 s to 3 s after it opens, the result screens' within
// 2.1 s; between two taps on one screen, a moment to see what changed.
constexpr double kMenuButtonsIn = 3.2;
constexpr double kResultButtonsIn = 2.2;
constexpr double kScreenLookSeconds = 0.6;
constexpr double kBetweenTaps = 0.4;
constexpr double kPageSlideSeconds = 1.0;
// A full-screen ad's close button appears 2 s after it opens (real time);
// the player takes a moment more to reach it.
constexpr double kAdCloseAfterSeconds = 2.5;

// The game's own log lines worth telling in the account of a ride.
constexpr std::array<std::string_view, 7> kToldLines{"apply breaks",
                                                     "parked",
                                                     "crashed",
                                                     "failed",
                                                     "Time Up",
                                                     "game complete",
                                                     "name of collistion AiCart"};

std::string levelScene(int level) {
  return scenenames::level(level);
}

// Returns 0 for a scene that isn't a playable level, so callers can use the result as a condition.
// "Level7" gives 7, while "LevelComplete" and "LevelSelection" share the prefix but give 0 at
// their first letter.
int levelOfScene(const std::string& scene) {
  constexpr std::string_view kPrefix = "Level";
  if (!scene.starts_with(kPrefix) || scene.size() == kPrefix.size()) return 0;
  int level = 0;
  for (size_t i = kPrefix.size(); i < scene.size(); ++i) {
    if (scene[i] < '0' || scene[i] > '9') return 0;
    level = level * 10 + (scene[i] - '0');
    // Checking inside the loop rejects numbers past the last level and also keeps a long run of
    // digits from overflowing the int.
    if (level > rules::kLevelCount) return 0;
  }
  return level;
}

// Coaster numbers start at 1 while the table starts at 0, so coaster 1 is entry 0. A number
// outside the table, such as the 0 of a ride that recorded no coaster, gives "-".
std::string coasterName(int number) {
  if (number < 1 || number > static_cast<int>(kCoasterCars.size())) return "-";
  return std::string(kCoasterCars[static_cast<size_t>(number - 1)].name);
}

int coins(const World& world) {
  return world.store().getInt(keys::totalMoney);
}
int score(const World& world) {
  return world.store().getInt(keys::totalScore);
}

// An empty result covers a null object, one hidden in the hierarchy and one without a Text
// component, so callers can pass the result of a lookup straight in.
std::string shownText(const GameObject* object) {
  if (!object || !object->activeInHierarchy()) return {};
  const auto* text = object->getComponent<Text>();
  return text ? text->text() : std::string();
}

std::string seconds(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The log lines the game wrote since the last look, told when they matter.
class LogWatch {
 public:
  // Starting at the current end of the log leaves out lines written before the watch was made,
  // such as those of an earlier ride.
  explicit LogWatch(const World& world) : cursor_(world.log().lines().size()) {}

  // Calls `seen` for each new line worth telling.
  template <class Seen>
  void read(const World& world, Seen seen) {
    // The cursor is an index kept between calls, so each line is looked at once and the position
    // stays valid when the vector grows.
    const std::vector<Log::Line>& lines = world.log().lines();
    for (; cursor_ < lines.size(); ++cursor_) {
      const Log::Line& line = lines[cursor_];
      // Errors are told whatever they say. Other lines must equal an entry of the list exactly,
      // and the callback gets the raw text first so that it can compare it too.
      if (line.level == Log::Level::Error) {
        seen(line.text, "game error: " + line.text);
      } else if (std::find(kToldLines.begin(), kToldLines.end(), line.text) != kToldLines.end()) {
        seen(line.text, "the game says \"" + line.text + "\"");
      }
    }
  }

 private:
  size_t cursor_;
};

// What the countdown shows, followed frame by frame: the level scene may be
// gone by the time its log line about parking is read.
class CountdownWatch {
 public:
  void look() {
    // The display is looked up again only while none is held. With no controller to ask, the
    // method returns before touching shown_, so the last text read survives the end of the level
    // scene.
    if (!display_.get()) {
      const GameManager* controller = GameManager::_instance.get();
      if (!controller) return;
      display_ = controller->timer;
    }
    shown_ = shownText(display_.get());
  }
  const std::string& shown() const { return shown_; }

 private:
  Ref<GameObject> display_;
  std::string shown_;
};

// The player's answer to a full-screen ad: a look until its close button is
// there, then the close, which pays no video. Ads run on real time.
class AdCloser {
 public:
  AdCloser(World& world, SimulatedAdNetworks* ads, PlayByPlay& account)
      : world_(world), ads_(ads), account_(account) {}

  // An ad covers the screen: the game's buttons are out of reach.
  bool covering() const { return ads_ && ads_->showing(); }

  // Before each frame.
  void look() {
    // This is a copy of the ad's details, which is why the ad can still be described after close()
    // below.
    const std::optional<AdShowing> showing = ads_ ? ads_->showing() : std::nullopt;
    if (!showing) {
      // Forgetting the time here gives the next ad its own full wait.
      seenAt_.reset();
      return;
    }
    // Unscaled time is used for the wait, while the account lines are stamped with game time like
    // all the others.
    const double now = world_.time().unscaledTime();
    if (!seenAt_) {
      seenAt_ = now;
      account_.line(world_.time().time(), "ad: " + describe(*showing) + " shows");
      return;
    }
    // An ad first seen at 100.0 s is closed on the first look at or after 102.5 s; until then each
    // look returns here.
    if (now - *seenAt_ < kAdCloseAfterSeconds) return;
    world_.input().witness({InputEvent::Kind::CloseAd, nullptr, 0.0f});
    ads_->close();
    seenAt_.reset();
    account_.line(world_.time().time(), "ad: closes the " + describe(*showing));
  }

 private:
  static std::string describe(const AdShowing& showing) {
    return std::string(adNetworkName(showing.network)) + " " +
           std::string(adKindName(showing.kind));
  }

  World& world_;
  SimulatedAdNetworks* ads_;
  PlayByPlay& account_;
  std::optional<double> seenAt_;
};

}  // namespace

// ---------------------------------------------------------------- the account

void PlayByPlay::line(double gameSeconds, const std::string& text) {
  char stamp[32];
  // The number is padded to eight places so that the stamps line up: 12.5 prints as "[   12.50] ".
  std::snprintf(stamp, sizeof stamp, "[%8.2f] ", gameSeconds);
  out_ << stamp << text << '\n';
}

void PlayByPlay::plain(const std::string& text) {
  out_ << text << '\n';
}

Autopilot::Reporter PlayByPlay::reporter() {
  // The returned function holds a pointer to this object, so it must not be called once the
  // account is gone.
  return [this](const Autopilot::Event& event) { line(event.time, "driver: " + event.text); };
}

// ---------------------------------------------------------------- one level

LevelOutcome playLoadedLevel(World& world, const FrameStep& step, int level, PlayByPlay& account,
                             double limitSeconds, SimulatedAdNetworks* ads) {
  AdCloser closer(world, ads, account);
  const std::string scene = levelScene(level);
  LevelOutcome outcome;
  outcome.level = level;
  // The clock and the two balances are taken before the first frame, because the outcome reports
  // differences: coins going from 300 to 450 count as 150.
  const double start = world.time().time();
  const int coinsBefore = coins(world);
  const int scoreBefore = score(world);
  const std::string title = shownText(world.find("LevelTitle"));
  account.line(start, "level " + std::to_string(level) + " begins" +
                          (title.empty() ? std::string() : ": " + title));

  LogWatch log(world);
  CountdownWatch countdown;
  bool gameComplete = false;
  // Runs for each told log line and also picks out the two that decide the outcome. `said` is the
  // game's own text and `text` the wording for the account.
  const auto tell = [&](const std::string& said, const std::string& text) {
    account.line(world.time().time(), text);
    // The -1 default marks "not parked yet", so only the first parking line sets the time and the
    // countdown.
    if (said == "parked" && outcome.parkedAfter < 0.0) {
      outcome.parkedAfter = world.time().time() - start;
      outcome.countdownLeft = countdown.shown();
    }
    if (said == "game complete") gameComplete = true;
  };
  // A ride is over when the scene name changes, whatever the new scene is; what it means is worked
  // out after the loop.
  while (world.sceneName() == scene && !world.quitRequested()) {
    if (world.time().time() - start > limitSeconds) {
      account.line(world.time().time(), "no result after " + seconds(limitSeconds) +
                                            " s of game time: the driver gives up");
      outcome.seconds = world.time().time() - start;
      // Giving up returns early with endedIn empty, completed false and no coins or score counted,
      // while the time is kept.
      return outcome;
    }
    // The countdown as it stood before the frame in which the ride may end.
    countdown.look();
    // The ad is handled before the frame, so a close takes effect in the step that follows.
    closer.look();
    step();
    // The value is read after a step and kept from the first frame in which it isn't 0, so a later
    // change doesn't alter the record.
    if (outcome.coaster == 0) outcome.coaster = CoasterSlection::currentCoaster;
    log.read(world, tell);
  }
  // Taken before the wait below, so time on the loading screen isn't counted as ride time.
  outcome.seconds = world.time().time() - start;
  // The last level goes back to the menu through the loading screen.
  const double leftAt = world.time().time();
  // The loop is entered only if the game logged its completion line. It ends at the menu, on
  // quitting or after 10 s of game time, and keeps reading the log so that late errors are still
  // told.
  while (gameComplete && world.sceneName() != scenenames::kMenu && !world.quitRequested() &&
         world.time().time() - leftAt < kToMenuSeconds) {
    closer.look();
    step();
    log.read(world, tell);
  }
  outcome.endedIn = world.sceneName();
  // For the last level, reaching the menu isn't enough: the completion line must have been seen
  // too. A ride cut short by quitting is still in its level scene and so counts as not completed.
  outcome.completed =
      outcome.endedIn == scenenames::kLevelComplete ||
      (level >= rules::kLevelCount && gameComplete && outcome.endedIn == scenenames::kMenu);
  outcome.coins = coins(world) - coinsBefore;
  outcome.score = score(world) - scoreBefore;

  std::string result = "level " + std::to_string(level) +
                       (outcome.completed ? " completed" : " not completed") + " in " +
                       seconds(outcome.seconds) + " s (now in " + outcome.endedIn + ")";
  if (outcome.parkedAfter >= 0.0) {
    result += ", parked after " + seconds(outcome.parkedAfter) + " s";
    if (!outcome.countdownLeft.empty()) result += " with " + outcome.countdownLeft + " left";
  }
  account.line(world.time().time(), result + "; coins +" + std::to_string(outcome.coins) +
                                        ", score +" + std::to_string(outcome.score));
  return outcome;
}

// ---------------------------------------------------------------- the campaign

namespace {

// The player's hands on the menus: one tap at a time, each when the screen
// has had time to show what it offers.
class Campaign {
 public:
  Campaign(World& world, const FrameStep& step, PlayByPlay& account, SimulatedAdNetworks* ads)
      : world_(world), step_(step), account_(account), ads_(ads), closer_(world, ads, account) {
    outcome_.failures.assign(rules::kLevelCount, 0);
    outcome_.coinsAtStart = coins(world);
    outcome_.scoreAtStart = score(world);
    // The clamp keeps the level usable as an index and as a scene number: a saved 0 starts at
    // level 1, and a value past the end starts at the last level.
    nextLevel_ = std::clamp(world.store().getInt(keys::unlockLevels), 1, rules::kLevelCount);
  }

  CampaignOutcome run() {
    // The reason text doubles as the stop flag, so stop() has to be given a text that isn't empty.
    while (!outcome_.finished && outcome_.stoppedBecause.empty()) {
      if (world_.quitRequested()) {
        stop("the game quit");
        break;
      }
      // This compares the game clock itself, not the time since the campaign began.
      if (now() > kCampaignLimitSeconds) {
        stop("the campaign ran out of time");
        break;
      }
      const std::string scene = world_.sceneName();
      // Entering comes before anything else is done with the scene, because it resets the timers
      // and the tap flag that the screen methods rely on.
      if (scene != screen_) enter(scene);
      if (const int level = levelOfScene(scene)) {
        ride(level);
        // The ride has already stepped its own frames, so the pass ends here and the scene is read
        // afresh.
        continue;
      }
      closer_.look();
      // An ad holds back both dialogs and taps, and a dialog holds back taps. The frame below is
      // stepped in each case, since otherwise neither could ever go away.
      if (!closer_.covering() && !answerOutsideDialog()) act(scene);
      step_();
    }
    return outcome_;
  }

 private:
  double now() const { return world_.time().time(); }
  double onScreenFor() const { return now() - enteredAt_; }
  void say(const std::string& text) { account_.line(now(), text); }
  void stop(const std::string& why) {
    outcome_.stoppedBecause = why;
    say("the campaign stops: " + why);
  }

  void enter(const std::string& scene) {
    // The gift is settled on the first scene change after the claim, before the new screen can
    // spend any coins.
    noticeGift();
    screen_ = scene;
    enteredAt_ = now();
    nextTapAt_ = enteredAt_;
    // Clearing the flag allows one deciding tap per visit, so coming back to a screen lets it act
    // again.
    tapped_ = false;
    // Level scenes are left out because playLoadedLevel announces them itself.
    if (!levelOfScene(scene)) say("screen: " + (scene.empty() ? std::string("(none)") : scene));
    // Takes the ownership snapshot that noticePurchases compares against; shop() needs it filled
    // before its first call.
    if (scene == scenenames::kCoasterSelection) rememberOwned();
  }

  // ---- levels

  void ride(int level) {
    // The menus should have led to the level the campaign is at; any other would put the results
    // against the wrong progress, so the run ends.
    if (level != nextLevel_) {
      stop("the game opened level " + std::to_string(level) + ", the campaign is at level " +
           std::to_string(nextLevel_));
      return;
    }
    const LevelOutcome ride =
        playLoadedLevel(world_, step_, level, account_, kLevelLimitSeconds, ads_);
    // With the name cleared, the scene that follows counts as newly entered even if it has been
    // visited before.
    screen_.clear();
    if (!ride.completed) {
      int& failures = outcome_.failures[static_cast<size_t>(level - 1)];
      // The third failure stops the campaign, and only that failed ride is added to the list.
      // Earlier ones show up in the failure count alone, and a ride that ran out of time counts as
      // a failure too.
      if (++failures >= kMostFailures) {
        outcome_.levels.push_back(ride);
        stop("level " + std::to_string(level) + " failed " + std::to_string(failures) + " times");
      }
      return;
    }
    outcome_.levels.push_back(ride);
    outcome_.coinsEarned += ride.coins;
    outcome_.scoreEarned += ride.score;
    if (level == rules::kLevelCount) {
      outcome_.finished = true;
      return;
    }
    ++nextLevel_;
  }

  // ---- the outside clients' dialogs: every one is accepted, a look after
  // it shows (the sign-in the first main menu asks for, so that the campaign
  // reports its scores and achievements)

  bool answerOutsideDialog() {
    OutsideUi& outside = world_.system<SocialClients>().outside();
    const OutsideDialog dialog = outside.dialog();
    if (dialog == OutsideDialog::None) {
      dialogSince_.reset();
      return false;
    }
    // The wait starts when the dialog is first seen: one seen at 5.0 s is accepted from 5.6 s on.
    // The method returns true throughout, so the screen beneath isn't tapped meanwhile.
    if (!dialogSince_) dialogSince_ = now();
    if (now() - *dialogSince_ < kScreenLookSeconds) return true;
    say("outside dialog " + std::string(nameOf(dialog)) + ": accept");
    world_.input().witness({InputEvent::Kind::AcceptDialog, nullptr, 0.0f});
    outside.accept();
    dialogSince_.reset();
    return true;
  }

  // ---- screens

  void act(const std::string& scene) {
    // The time gate is shared by all screens. click() sets it, and a page turn pushes it further
    // out.
    if (now() < nextTapAt_) return;
    if (scene == scenenames::kStart) {
      claimGift();
    } else if (scene == scenenames::kMenu) {
      if (onScreenFor() >= kMenuButtonsIn) tapOnce("PlayBtn", "main menu: Play");
    } else if (scene == scenenames::kLevelSelection) {
      chooseLevel();
    } else if (scene == scenenames::kCoasterSelection) {
      shop();
    } else if (scene == scenenames::kLevelComplete) {
      if (onScreenFor() >= kResultButtonsIn) tapOnce("ContinueBtn", "level complete: Continue");
    } else if (scene == scenenames::kLevelFailed) {
      if (onScreenFor() >= kResultButtonsIn) tapOnce("RetryBtn", "level failed: Retry");
    } else if (scene == scenenames::kSettings) {
      if (onScreenFor() >= kScreenLookSeconds) tapOnce("BackBtn", "settings: Back");
    }
  }

  // Returns false without changing anything if the object is missing, has no button or doesn't
  // accept input yet, so the caller can simply try again on a later frame. It leaves tapped_
  // alone, which lets the page arrows and the garage click several times in one visit.
  bool click(std::string_view name) {
    GameObject* object = world_.find(name);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    if (!button || !button->acceptsInput()) return false;
    button->queueClick();
    nextTapAt_ = now() + kBetweenTaps;
    return true;
  }

  void tapOnce(std::string_view name, const std::string& what) {
    if (tapped_) return;
    // The flag is set only after a click that was taken, so a button that isn't ready is tried
    // again and the line is told once.
    if (click(name)) {
      tapped_ = true;
      say(what);
    }
  }

  void chooseLevel() {
    if (onScreenFor() < kScreenLookSeconds || tapped_) return;
    // The garage is visited at most once for each level. Without the mark, coins that stay
    // sufficient could send the player back and forth between the two screens.
    if (garageVisitedFor_ != nextLevel_ && nextCoasterIsAffordable()) {
      garageVisitedFor_ = nextLevel_;
      tapOnce("BackBtn", "level selection: Back, to the garage (coins enough for " +
                             coasterName(nextCoasterToBuy()) + ")");
      return;
    }
    const LevelSelection* screen = LevelSelection::_instance.get();
    // Pages count from 0: levels 1 to 5 are on page 0 and level 6 is on page 1, since (6 - 1) / 5
    // = 1.
    const int page = (nextLevel_ - 1) / kLevelsPerPage;
    if (screen && screen->indx != page) {
      if (click(screen->indx < page ? "NextBtn" : "PrevBtn")) {
        // Replaces the shorter wait set by click(), so that indx is compared again only after the
        // slide. Each tap moves towards the wanted page, and several may be needed.
        nextTapAt_ = now() + kPageSlideSeconds;
      }
      return;
    }
    GameObject* button = world_.find("LevelBtn" + std::to_string(nextLevel_));
    if (!button) {
      stop("level selection shows no button for level " + std::to_string(nextLevel_));
      return;
    }
    world_.tap(*button);
    tapped_ = true;
    nextTapAt_ = now() + kBetweenTaps;
    say("level selection: level " + std::to_string(nextLevel_) + " (" +
        std::to_string(coins(world_)) + " coins)");
  }

  // ---- the welcome gift of a first launch

  void claimGift() {
    const WelcomeGiftPage* gift = WelcomeGiftPage::instance.get();
    if (!gift || !gift->isShown() || onScreenFor() < kScreenLookSeconds || tapped_) return;
    // The balance has to be noted before the tap, because the gift is later worked out as the
    // difference.
    coinsBeforeGift_ = coins(world_);
    tapOnce(framework::kClaimButton, "welcome gift: Claim");
  }

  // The gift is paid by the time the start scene hands over to the menu.
  void noticeGift() {
    if (!coinsBeforeGift_) return;
    const int gift = coins(world_) - *coinsBeforeGift_;
    // Emptying the value makes the gift count once, however many scenes follow.
    coinsBeforeGift_.reset();
    outcome_.coinsRewarded += gift;
    say("welcome gift: +" + std::to_string(gift) + " coins");
  }

  // ---- the garage

  // The first coaster is free: the garage marks it owned on the first visit.
  bool owns(int coaster) const {
    return coaster == 1 || world_.store().getString(keys::coaster(coaster)) == keys::owned;
  }
  // Goes by number, not by price: the first coaster not owned is the next to buy, even if a later
  // one costs less. 0 means all are owned.
  int nextCoasterToBuy() const {
    for (int n = 1; n <= static_cast<int>(kCoasterCars.size()); ++n) {
      if (!owns(n)) return n;
    }
    return 0;
  }
  // Prefers the price list of the garage screen while there is one, and falls back on the table
  // elsewhere, as on the level selection. The fallback isn't range checked, so the coaster must be
  // a valid number from 1 up.
  int priceOf(int coaster) const {
    const CoasterSlection* garage = CoasterSlection::_instance.get();
    if (garage && coaster >= 1 && coaster <= static_cast<int>(garage->allCost.size())) {
      return garage->allCost[static_cast<size_t>(coaster - 1)];
    }
    return kCoasterCars[static_cast<size_t>(coaster - 1)].price;
  }
  bool nextCoasterIsAffordable() const {
    const int next = nextCoasterToBuy();
    // The test for more than 1 comes first and keeps the 0 of "nothing left to buy" away from
    // priceOf, which would turn it into index -1.
    return next > 1 && priceOf(next) <= coins(world_);
  }

  void rememberOwned() {
    owned_.clear();
    for (int n = 1; n <= static_cast<int>(kCoasterCars.size()); ++n) owned_.push_back(owns(n));
  }

  // Detects a purchase by comparing the store with the last snapshot, so it is counted when the
  // game has recorded it, not when the button was tapped. The new snapshot at the end stops it
  // from being counted twice.
  void noticePurchases() {
    for (int n = 1; n <= static_cast<int>(kCoasterCars.size()); ++n) {
      if (owns(n) && !owned_[static_cast<size_t>(n - 1)]) {
        const int price = priceOf(n);
        outcome_.coinsSpent += price;
        outcome_.coastersBought.push_back(n);
        say("garage: bought " + coasterName(n) + " for " + std::to_string(price) + " coins (" +
            std::to_string(coins(world_)) + " left)");
      }
    }
    rememberOwned();
  }

  // Each call does at most one step and judges the state again next time: select the entry, buy
  // it, then continue. With 500 coins and coaster 2 at 400, it selects 2 and buys it; if coaster 3
  // costs more than the 100 left, the best owned is now 2, which is already selected, so it
  // continues.
  void shop() {
    // Comes before the early returns so that a purchase is booked before Continue can leave the
    // garage.
    noticePurchases();
    if (onScreenFor() < kScreenLookSeconds || tapped_) return;
    const CoasterSlection* garage = CoasterSlection::_instance.get();
    if (!garage) return;
    const int next = nextCoasterToBuy();
    const int wanted = nextCoasterIsAffordable() ? next : bestOwned();
    if (garage->continueIndx != wanted) {
      click("CartEntry" + std::to_string(wanted));
      return;
    }
    // Only a coaster that is both affordable and not owned gets this far as `next`; a best owned
    // one goes straight to Continue.
    if (wanted == next && !owns(next)) {
      click("BuyBtn");
      return;
    }
    tapOnce("ContinueBtn", "garage: ride " + coasterName(wanted));
  }

  int bestOwned() const {
    // Best means the highest number owned, so the search runs from the end of the table.
    for (int n = static_cast<int>(kCoasterCars.size()); n >= 1; --n) {
      if (owns(n)) return n;
    }
    return 1;
  }

  World& world_;
  // Kept as a reference, so the caller's step function must outlive this object.
  const FrameStep& step_;
  PlayByPlay& account_;
  SimulatedAdNetworks* ads_;
  AdCloser closer_;
  std::optional<int> coinsBeforeGift_;
  // When the outside dialog showing now came up.
  std::optional<double> dialogSince_;
  CampaignOutcome outcome_;
  // A start value different even from an empty scene name, so the first pass of run() enters
  // whatever scene is there.
  std::string screen_ = "\x01";
  double enteredAt_ = 0.0;
  double nextTapAt_ = 0.0;
  bool tapped_ = false;
  int nextLevel_ = 1;
  int garageVisitedFor_ = 0;
  std::vector<bool> owned_;
};

// `right` puts the fill in front, which aligns the text to the right. Text already as wide as the
// column is returned whole, not cut.
std::string padded(const std::string& text, size_t width, bool right) {
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  return right ? fill + text : text + fill;
}

}  // namespace

CampaignOutcome playCampaign(World& world, const FrameStep& step, PlayByPlay& account,
                             SimulatedAdNetworks* ads) {
  return Campaign(world, step, account, ads).run();
}

bool printCampaignSummary(const CampaignOutcome& outcome, World& world, PlayByPlay& account) {
  account.plain("");
  account.plain(outcome.finished ? "The campaign is complete."
                                 : "The campaign did not finish: " + outcome.stoppedBecause);
  account.plain("");
  const std::array<size_t, 7> widths{5, 10, 8, 9, 7, 7, 16};
  const auto row = [&](const std::array<std::string, 7>& cells) {
    std::string text;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i) text += "  ";
      // Column 1, the result, is aligned to the left and the others to the right; the last cell
      // gets no padding.
      text += i + 1 == cells.size() ? cells[i] : padded(cells[i], widths[i], i != 1);
    }
    // Trims trailing blanks, as in the totals row with its empty last cell. For a row of blanks
    // only, the search gives npos, and npos + 1 wraps to 0, leaving an empty line.
    account.plain(text.substr(0, text.find_last_not_of(' ') + 1));
  };
  row({"Level", "Result", "Failures", "Time (s)", "Coins", "Score", "Coaster"});
  double rideSeconds = 0.0;
  for (const LevelOutcome& level : outcome.levels) {
    row({std::to_string(level.level), level.completed ? "completed" : "failed",
         std::to_string(outcome.failures[static_cast<size_t>(level.level - 1)]),
         seconds(level.seconds), std::to_string(level.coins), std::to_string(level.score),
         coasterName(std::max(level.coaster, 1))});
    rideSeconds += level.seconds;
  }
  row({"all", "", "", seconds(rideSeconds), std::to_string(outcome.coinsEarned),
       std::to_string(outcome.scoreEarned), ""});
  const int balance = coins(world);
  const int total = score(world);
  // Starting with 100, earning 900, being rewarded 200 and spending 400 should leave 800 in the
  // store.
  const int expected =
      outcome.coinsAtStart + outcome.coinsEarned + outcome.coinsRewarded - outcome.coinsSpent;
  const int expectedScore = outcome.scoreAtStart + outcome.scoreEarned;
  const auto startedWith = [](int amount) {
    return amount == 0 ? std::string() : std::to_string(amount) + " at the start, ";
  };
  account.plain("");
  const std::string rewarded = outcome.coinsRewarded == 0
                                   ? std::string()
                                   : ", rewards " + std::to_string(outcome.coinsRewarded);
  account.plain("Coins: " + startedWith(outcome.coinsAtStart) + "earned " +
                std::to_string(outcome.coinsEarned) + rewarded + ", spent " +
                std::to_string(outcome.coinsSpent) + " on " +
                std::to_string(outcome.coastersBought.size()) +
                " coasters = " + std::to_string(expected) + "; the saved \"totalMoney\" is " +
                std::to_string(balance));
  const std::string scoreSum =
      outcome.scoreAtStart == 0 ? std::string() : " = " + std::to_string(expectedScore);
  account.plain("Score: " + startedWith(outcome.scoreAtStart) + "earned " +
                std::to_string(outcome.scoreEarned) + scoreSum + "; the saved \"totalScore\" is " +
                std::to_string(total));
  // Coins and score must both match; the result also decides the exit status of the campaign mode.
  const bool agree = expected == balance && expectedScore == total;
  if (!agree) account.plain("The summary and the saved game disagree.");
  return agree;
}

// ---------------------------------------------------------------- the binary's mode

int runAutoplay(const Options& options, AppSettings settings, std::ostream& out,
                std::ostream& err) {
  if (options.verbose) {
    // The sink has to be set before the settings are moved into the app. It holds a reference to
    // `out`, which must stay alive as long as lines are logged.
    settings.logSink = [&out](const Log::Line& line) {
      out << (line.level == Log::Level::Error ? "log ERROR: " : "log: ") << line.text << '\n';
    };
  }
  // Declared before the app, which is given a reference to it, so that it is destroyed after the
  // app.
  HeadlessServices services;
  App app(std::move(settings), services);
  PlayByPlay account(out);
  // The autopilot is switched on first because the next line dereferences it.
  app.setAutopilot(true);
  app.autopilot()->setReporter(account.reporter());
  app.setRecordFile(options.record);
  std::optional<TelemetryFile> telemetry;
  if (!options.telemetry.empty()) telemetry.emplace(options.telemetry);
  // This is the one way a frame is run in either mode, so telemetry samples each frame after the
  // app has finished it.
  const FrameStep step = [&app, &telemetry] {
    app.frame();
    if (telemetry) telemetry->afterFrame(*app.world());
  };
  // The telemetry file is the run's last ride; one that can't be written
  // fails the run.
  const auto finishTelemetry = [&]() {
    std::string error;
    // With no telemetry asked for, this counts as success. The error text is read only when
    // finish() fails.
    if (!telemetry || telemetry->finish(*app.world(), error)) return true;
    err << "coaster: " << error << '\n';
    return false;
  };

  if (options.level > 0) {
    const std::string scene = levelScene(options.level);
    // Checked before launching, so a level number the build doesn't have ends with a message and a
    // failing status.
    if (app.scenes().indexOf(scene) < 0) {
      err << "coaster: the build has no scene " << scene << '\n';
      return kExitExpectationFailed;
    }
    World& world = app.launch(scene);
    // A fresh start of the level, as if chosen on the level selection screen.
    LevelSelection::selectedLevel = options.level;
    const LevelOutcome outcome =
        playLoadedLevel(world, step, options.level, account, kLevelLimitSeconds, &app.ads());
    out.flush();
    // Called on its own line rather than inside the condition below, where a failed ride would
    // skip it through short-circuiting and leave the telemetry unfinished.
    const bool written = finishTelemetry();
    return outcome.completed && written ? kExitSuccess : kExitExpectationFailed;
  }

  World& world = app.launch();
  const CampaignOutcome outcome = playCampaign(world, step, account, &app.ads());
  const bool agree = printCampaignSummary(outcome, world, account);
  out.flush();
  const bool written = finishTelemetry();
  // Success needs all three: the last level completed, totals that match the store, and telemetry
  // written if it was asked for.
  return outcome.finished && agree && written ? kExitSuccess : kExitExpectationFailed;
}

}  // namespace cc
