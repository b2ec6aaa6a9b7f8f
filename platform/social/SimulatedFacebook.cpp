/*
 * Plays the Facebook client with a delayed start and dialogs shown through OutsideUi. init()
 * gathers listeners until finishInit() runs, and login and sharing are refused with an error
 * result before a start has succeeded. Both then open a dialog whose accept or cancel handler
 * posts the result to the asker through ClientEvents. Around each dialog the hide listener is told
 * that the game is hidden and later shown again.
 */
#include "platform/social/SimulatedFacebook.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"
#include "platform/social/ClientEvents.h"
#include "platform/social/OutsideUi.h"

namespace cc {

namespace {

constexpr const char* kNotInitialised = "The Facebook client is not initialised";
constexpr const char* kDialogInTheWay = "Another dialog is showing";

// Keeps the first of each and the order: a, b, a becomes a, b.
std::vector<std::string> withoutRepeats(std::vector<std::string> items) {
  std::vector<std::string> kept;
  for (std::string& item : items) {
    if (std::find(kept.begin(), kept.end(), item) == kept.end()) kept.push_back(std::move(item));
  }
  return kept;
}

std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

}  // namespace

SimulatedFacebook::SimulatedFacebook(OutsideUi& outside, ClientEvents& events, Log& log)
    : outside_(outside), events_(events), log_(log) {}

void SimulatedFacebook::init(Component& asker, std::function<void()> onInitialised,
                             std::function<void(bool isGameShown)> onHideGame) {
  // A later init with a listener replaces the earlier one and its owner, while an empty one leaves
  // them in place. This happens even when the client is already initialised.
  if (onHideGame) {
    hideListenerOwner_ = &asker;
    onHideGame_ = std::move(onHideGame);
  }
  if (initialised_) {
    if (onInitialised) events_.postTo(asker, std::move(onInitialised));
    return;
  }
  initListeners_.push_back({&asker, std::move(onInitialised)});
  // The start already under way will call this listener too, so no second finishInit() is posted.
  if (initialising_) return;
  initialising_ = true;
  events_.post([this] { finishInit(); }, kInitSeconds);
}

void SimulatedFacebook::finishInit() {
  initialising_ = false;
  // A failed start leaves the client uninitialised; a later init tries again.
  initialised_ = !initFails_;
  // Taken out before the calls, because a listener may call init() again and add to initListeners_
  // while this loop runs. Listeners are called after a failed start as well, so they have to ask
  // isInitialized() for the outcome.
  std::vector<InitListener> listeners = std::move(initListeners_);
  initListeners_.clear();
  for (InitListener& listener : listeners) {
    if (listener.asker && listener.onInitialised) listener.onInitialised();
  }
}

void SimulatedFacebook::activateApp() {
  if (!initialised_) {
    log_.error("facebook: app activation before the client is initialised is lost");
    return;
  }
  ++activations_;
}

template <class Result>
void SimulatedFacebook::answer(const Ref<Component>& asker, std::function<void(const Result&)> done,
                               Result result) {
  // The asker may be gone by the time the player answers, in which case the result is dropped.
  Component* target = asker.get();
  if (!target || !done) return;
  events_.postTo(*target, [done = std::move(done), result = std::move(result)] { done(result); });
}

void SimulatedFacebook::logInWithReadPermissions(Component& asker,
                                                 std::vector<std::string> permissions,
                                                 std::function<void(const LoginResult&)> done) {
  // The handlers outlive this call, so they hold a Ref they can test rather than the plain
  // reference.
  const Ref<Component> askedBy(&asker);
  if (!initialised_) {
    answer(askedBy, std::move(done), LoginResult{false, kNotInitialised});
    return;
  }
  std::vector<std::string> asked = withoutRepeats(std::move(permissions));
  DialogRequest request;
  request.kind = OutsideDialog::FacebookLogin;
  request.title = "Log in with Facebook";
  request.lines = {"Coaster Conductor would like to read: " + joined(asked),
                   std::string("Logging in as ") + kUserName};
  request.acceptLabel = std::string("Continue as ") + kUserName;
  request.cancelLabel = "Cancel";
  request.onAccept = [this, askedBy, done, asked] {
    // The token is set before anything is posted, so the asker's callback finds the user logged
    // in. The hide listener's event is posted ahead of the login result.
    token_ = AccessToken{kUserId, asked};
    dialogClosed();
    answer(askedBy, done, LoginResult{});
  };
  request.onCancel = [this, askedBy, done] {
    dialogClosed();
    answer(askedBy, done, LoginResult{true, ""});
  };
  // The handlers hold copies of `done`, so it is still there to move from when the dialog is
  // refused. Returning here also skips dialogShown(), since the game was not hidden.
  if (!outside_.openDialog(std::move(request))) {
    answer(askedBy, std::move(done), LoginResult{false, kDialogInTheWay});
    return;
  }
  dialogShown();
}

void SimulatedFacebook::shareLink(Component& asker, ShareLink link,
                                  std::function<void(const ShareResult&)> done) {
  const Ref<Component> askedBy(&asker);
  if (!initialised_) {
    answer(askedBy, std::move(done), ShareResult{false, kNotInitialised, ""});
    return;
  }
  // An empty text means the link is acceptable. It is tested before the dialog opens, so the
  // player is not asked about a link that can't be shared.
  if (const std::string problem = webLinkProblem(link.url); !problem.empty()) {
    answer(askedBy, std::move(done),
           ShareResult{false, "The link cannot be shared: " + problem, ""});
    return;
  }
  DialogRequest request;
  request.kind = OutsideDialog::FacebookShare;
  request.title = "Share on Facebook";
  request.lines.push_back(link.url);
  if (!link.title.empty()) request.lines.push_back(link.title);
  if (!link.description.empty()) request.lines.push_back(link.description);
  request.acceptLabel = "Post";
  request.cancelLabel = "Cancel";
  request.onAccept = [this, askedBy, done] {
    dialogClosed();
    // The setting is read when the player posts, so changing it while the dialog is up still takes
    // effect. Without it a successful share carries an empty post id.
    answer(askedBy, done, ShareResult{false, "", postIdOnShare_ ? kPostId : ""});
  };
  request.onCancel = [this, askedBy, done] {
    dialogClosed();
    answer(askedBy, done, ShareResult{true, "", ""});
  };
  if (!outside_.openDialog(std::move(request))) {
    answer(askedBy, std::move(done), ShareResult{false, kDialogInTheWay, ""});
    return;
  }
  dialogShown();
}

// Pairs with dialogClosed(): the listener gets false for a hidden game here and true when the
// dialog is answered.
void SimulatedFacebook::dialogShown() {
  Component* owner = hideListenerOwner_.get();
  if (!owner || !onHideGame_) return;
  // The event carries its own copy of the listener, so a later init() that replaces onHideGame_
  // doesn't alter a call already posted.
  events_.postTo(*owner, [hide = onHideGame_] { hide(false); });
}

void SimulatedFacebook::dialogClosed() {
  Component* owner = hideListenerOwner_.get();
  if (!owner || !onHideGame_) return;
  events_.postTo(*owner, [hide = onHideGame_] { hide(true); });
}

}  // namespace cc
