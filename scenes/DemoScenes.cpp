// A two-scene demonstration that stands in for the game until its own scenes
// exist: the headless play command shows it, and the scenario runner's tests
// play against it. The game's scenes replace this file.
//
//   Start (build position 0): a splash that loads the menu after a second.
//   Menu (build position 1): a title, a countdown that shows itself a second
//   after the menu starts (or when Play is clicked), a shop button that needs
//   the network, a volume slider, a tappable pad and looping music. The back
//   key quits.

#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/services/SystemServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace cc {

namespace {

// Must match the order in addDemoScenes: Start is added first and takes 0, so Menu takes 1.
constexpr int kMenuScene = 1;
constexpr double kMenuMusicSeconds = 60.0;

// The only component of the Start scene. Its start books the scene change as a delayed call, and
// showMenu carries it out.
class DemoSplash : public Component {
  CC_COMPONENT(DemoSplash)

 public:
  static void describe(ClassBuilder<DemoSplash>& c) {
    c.field("menuDelay", &DemoSplash::menuDelay).op("ShowMenu", &DemoSplash::showMenu);
  }

  void awake() override { log().info("Splash awake"); }
  void start() override {
    log().info("Coaster Conductor");
    // The call is booked by operation name, so this string has to match the op in describe, not
    // the C++ method name.
    invoke("ShowMenu", menuDelay);
  }
  void showMenu() {
    log().info("Loading the menu");
    world().loadScene(kMenuScene);
  }

  float menuDelay = 1.0f;
};

// Holds the menu's whole behaviour, while buildMenu creates the objects and fills in the Refs.
// Buttons and timers reach it by the operation names in describe. The countdown runs from
// startCountdown through repeated ticks, with remaining as the state they share.
class DemoMenu : public Component {
  CC_COMPONENT(DemoMenu)

 public:
  // Since the start of this run: a new run counts from 0 again, while the
  // store's "menuVisits" counts across runs.
  static inline int visits = 0;
  // Static like visits, so the choice outlives this component when the menu scene is loaded again.
  static inline std::string lastChoice = "none";

  static void describe(ClassBuilder<DemoMenu>& c) {
    c.staticField("visits", &visits)
        .staticField("lastChoice", &lastChoice)
        .field("greeting", &DemoMenu::greeting)
        .field("autoStartSeconds", &DemoMenu::autoStartSeconds)
        .field("countdownFrom", &DemoMenu::countdownFrom)
        .field("remaining", &DemoMenu::remaining)
        .field("volume", &DemoMenu::volume)
        .field("Title", &DemoMenu::title)
        .field("CountdownLabel", &DemoMenu::countdownLabel)
        .field("ShopButton", &DemoMenu::shopButton)
        .field("Music", &DemoMenu::music)
        .op("StartCountdown", &DemoMenu::startCountdown)
        .op("Tick", &DemoMenu::tick)
        .op("Choose", &DemoMenu::choose)
        .op("OpenShop", &DemoMenu::openShop)
        .op("Pause", &DemoMenu::pause)
        .op("Resume", &DemoMenu::resume)
        .op("StopMusic", &DemoMenu::stopMusic);
  }

  void start() override {
    ++visits;
    KeyValueStore& store = world().store();
    store.setInt("menuVisits", store.getInt("menuVisits") + 1);
    if (Text* label = require(title, "Title")) label->setText(greeting);
    log().info(greeting);
    log().info("Menu visit " + std::to_string(visits) + ", coins " +
               std::to_string(store.getInt("coins")));
    if (Button* shop = require(shopButton, "ShopButton")) {
      // Looked up once, as the menu starts: a connection that comes or goes later leaves the
      // button as it is.
      shop->setInteractable(world().services().reachability() != Reachability::NotReachable);
    }
    // A negative delay turns the automatic start off, leaving the countdown to the Play button;
    // zero still books it.
    if (autoStartSeconds >= 0.0f) invoke("StartCountdown", autoStartSeconds);
  }

  void update() override {
    if (!world().input().backKeyDown()) return;
    log().info("Back pressed: quitting");
    world().quit();
  }

  void startCountdown() {
    // Play may be clicked before the automatic start is due or during a countdown. A start left
    // booked would set the count back again, and a leftover ticker would run beside the new one
    // and count two down each second. Both go before the label is checked, so a missing label
    // leaves no timer behind.
    cancelInvoke("StartCountdown");
    cancelInvoke("Tick");
    Text* label = require(countdownLabel, "CountdownLabel");
    if (!label) return;
    label->gameObject().setActive(true);
    remaining = countdownFrom;
    showRemaining(*label);
    // The first number is already on show, so the first tick waits a full second. From 3 the label
    // reads 3 at once, 2 after one second, 1 after two and Go! after three.
    invokeRepeating("Tick", 1.0, 1.0);
  }

  void tick() {
    Text* label = require(countdownLabel, "CountdownLabel");
    if (!label) return;
    --remaining;
    // A countdownFrom of 1, 0 or less ends on the first tick, because the count is lowered before
    // it is tested.
    if (remaining > 0) {
      showRemaining(*label);
      return;
    }
    // The ticker repeats until it is cancelled; without this, Go! would be written and logged
    // again every second.
    cancelInvoke("Tick");
    label->setText("Go!");
    log().info("Go!");
  }

  void choose(const std::string& choice) {
    lastChoice = choice;
    log().info("Chose " + choice);
  }

  void openShop() {
    // Android opens market addresses in its store app, here on the page of this application's own
    // id.
    world().services().openUrl("market://details?id=" + world().services().applicationId());
  }
  void pause() { world().time().setTimeScale(0.0f); }
  // Sets plain normal speed rather than the scale from before the pause, so pauses don't nest: one
  // resume ends any number of them.
  void resume() { world().time().setTimeScale(1.0f); }
  void stopMusic() {
    if (AudioSource* source = require(music, "Music")) source->stop();
  }
  // Called directly by the slider's listener in buildMenu, so it needs no operation name in
  // describe.
  void setVolume(float value) {
    volume = value;
    log().info("Volume " + formatNumber(value));
  }

  std::string greeting = "Welcome aboard";
  float autoStartSeconds = 1.0f;
  int countdownFrom = 3;
  int remaining = 0;
  float volume = 1.0f;
  Ref<Text> title;
  Ref<Text> countdownLabel;
  Ref<Button> shopButton;
  Ref<AudioSource> music;

 private:
  // Takes a reference because both callers have already checked that the label exists.
  void showRemaining(Text& label) {
    label.setText(std::to_string(remaining));
    log().info("Countdown " + std::to_string(remaining));
  }
};

// A pad on the platform that answers the player's taps.
class DemoPad : public Component {
  CC_COMPONENT(DemoPad)

 public:
  static void describe(ClassBuilder<DemoPad>& c) { c.field("taps", &DemoPad::taps); }

  bool isTapTarget() const override { return true; }
  void onTap() override {
    ++taps;
    log().info("Pad tapped " + std::to_string(taps));
  }

  // Belongs to the component, so a newly built menu scene starts from 0, unlike the menu's static
  // visits.
  int taps = 0;
};

void buildStart(World& world) {
  world.createObject("Splash").addComponent<DemoSplash>();
}

Text* addLabel(World& world, GameObject& parent, std::string name, std::string text) {
  auto* label = world.createObject(std::move(name), &parent).addComponent<Text>();
  label->setText(std::move(text));
  return label;
}

Button* addButton(World& world, GameObject& parent, std::string name, DemoMenu& menu,
                  std::string operation) {
  auto* button = world.createObject(std::move(name), &parent).addComponent<Button>();
  // The operation is passed as text, so a misspelt name isn't caught by the compiler. It has to be
  // one of the ops that DemoMenu describes.
  button->addListener(Ref<Component>(&menu), std::move(operation));
  return button;
}

void buildMenu(World& world) {
  Audio& audio = world.system<Audio>();
  // Registered before loadClip asks for the same name further down.
  audio.library().add("menuMusic", kMenuMusicSeconds);

  auto* menu = world.createObject("MenuManager").addComponent<DemoMenu>();
  GameObject& canvas = world.createObject("Canvas");
  menu->title = addLabel(world, canvas, "Title", "");
  menu->countdownLabel = addLabel(world, canvas, "Countdown", "");
  // Hidden until startCountdown activates it. The menu keeps its own Ref, so it needs no search to
  // find the inactive label.
  menu->countdownLabel.get()->gameObject().setActive(false);
  addButton(world, canvas, "PlayButton", *menu, "StartCountdown");
  menu->shopButton = addButton(world, canvas, "ShopButton", *menu, "OpenShop");

  auto* slider = world.createObject("VolumeSlider", &canvas).addComponent<Slider>();
  // Set before the listener is added, so this opening value isn't reported to setVolume as if the
  // player had moved the slider.
  slider->setValue(menu->volume);
  // The lambda captures menu as a bare pointer, which is good only as long as that component
  // exists.
  slider->addListener(*menu, [menu](float value) { menu->setVolume(value); });

  world.createObject("Pad").addComponent<DemoPad>();

  auto* music = world.createObject("Music").addComponent<AudioSource>();
  music->setClip(audio.loadClip("menuMusic"));
  music->setLoop(true);
  menu->music = music;
}

}  // namespace

// The order of these calls gives the build positions, so a scene put in front of Menu would also
// mean changing kMenuScene.
void addDemoScenes(SceneRegistry& scenes) {
  scenes.add("Start", buildStart);
  scenes.add("Menu", buildMenu);
}

void registerDemoClasses() {
  registerClass<DemoSplash>();
  registerClass<DemoMenu>();
  registerClass<DemoPad>();
}

}  // namespace cc
