#include "scenes/menus/MenuScreens.h"

#include <string>
#include <string_view>
#include <utility>

#include "menus/CarPriceLabel.h"
#include "menus/CoasterSlection.h"
#include "menus/LoadCurrentCart.h"
#include "platform/core/World.h"
#include "platform/render/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/menus/MenuParts.h"
#include "scenes/menus/MenuScenes.h"

namespace cc::menu {

namespace {

// The browsing list: one card per car along the bottom, between the corner
// buttons. The card of the car in view has a gold frame.
constexpr glm::vec2 kCardSize{118.0f, 96.0f};
constexpr float kCardSpacing = 132.0f;
constexpr float kCardRowY = 66.0f;
constexpr float kFrameWidth = 6.0f;
constexpr glm::vec4 kCardBacking{0.8f, 0.8f, 0.85f, 1.0f};
// The car's name and price, just above the cards.
constexpr float kPriceY = 160.0f;
constexpr float kCarHeading = -25.0f;

Place cardPlace(int number) {
  const float x = (number - (CoasterSlection::kCoasterCount + 1) * 0.5f) * kCardSpacing;
  return {kBottom, {x, kCardRowY}, kCardSize, kScreenLayer};
}

GameObject& addViewpoint(World& world, int number, const glm::vec3& carPosition) {
  GameObject& viewpoint = world.createObject("Char" + std::to_string(number) + "MovePos");
  // Aimed below the car's middle, so that the car stands in the open part of
  // the screen, above the price and the cards.
  const glm::vec3 eye = carPosition + glm::vec3(3.6f, 2.8f, 6.6f);
  viewpoint.transform().setPosition(eye);
  viewpoint.transform().lookAt(carPosition + glm::vec3(0.0f, 0.05f, 0.0f));
  return viewpoint;
}

glm::vec3 garageSpot(int number) {
  return {(number - 1) * 9.0f, 0.0f, 0.0f};
}

void addHallPart(World& world, std::string name, std::string_view colour, const glm::vec3& position,
                 const glm::vec3& size) {
  GameObject& part = world.createObject(std::move(name));
  part.setTag("Primitive:box:" + std::string(colour));
  part.transform().setPosition(position);
  part.transform().setLocalScale(size);
}

// A fitting of the workshop the window draws as its own model; it never
// moves, so it is made once with the hall.
void addFitting(World& world, const std::string& model, const glm::vec3& position,
                float heading = 0.0f) {
  GameObject& fitting = world.createObject("GarageFitting");
  fitting.setTag("Scenery:" + model);
  fitting.transform().setPosition(position);
  fitting.transform().setLocalEulerAngles({0.0f, heading, 0.0f});
}

// Warm light from the tall windows and the lamps, the far end of the hall
// lost in a haze; no ground or trees outside.
void addHallLight(World& world) {
  auto* light = world.createObject("GarageLight").addComponent<Environment>();
  light->sunDirection = {-0.35f, -0.8f, -0.45f};
  light->sunColor = {1.0f, 0.92f, 0.78f};
  light->skyLight = {0.52f, 0.52f, 0.56f};
  light->groundLight = {0.36f, 0.32f, 0.27f};
  light->fogColor = {0.42f, 0.4f, 0.38f};
  light->fogStart = 40.0f;
  light->fogEnd = 160.0f;
  light->terrain = false;
  light->trees = 0;
  light->hills = false;
}

// A workshop hall long enough that the camera never sees past its ends:
// brick below and plaster above, tall windows between steel columns,
// trusses and lamps overhead, and between the turntables the benches, tool
// walls, shelves, tyres and drums of the people who look after the cars.
void addGarageHall(World& world) {
  const float middle = garageSpot(CoasterSlection::kCoasterCount).x * 0.5f;
  const float length = 160.0f;
  addHallLight(world);
  addHallPart(world, "GarageFloor", "#8d8a84", {middle, -0.05f, 0.0f}, {length, 0.1f, 48.0f});
  addHallPart(world, "GarageWall", "#d8d0c0", {middle, 6.0f, -7.0f}, {length, 12.0f, 0.2f});
  addHallPart(world, "GarageWallBrick", "#9a5a40", {middle, 1.2f, -6.88f}, {length, 2.4f, 0.1f});
  addHallPart(world, "GarageWallStripe", "#e0a800", {middle, 2.45f, -6.8f}, {length, 0.18f, 0.1f});
  addHallPart(world, "GarageFloorLine", "#e8c020", {middle, 0.005f, -3.8f}, {length, 0.02f, 0.15f});
  for (int bay = -8; bay <= 14; ++bay) {
    const float x = static_cast<float>(bay) * 4.5f;
    addHallPart(world, "GarageColumn", "#3b4048", {x, 6.0f, -6.6f}, {0.5f, 12.0f, 0.5f});
    if (bay % 2 == 0) {
      addFitting(world, "truss", {x, 10.4f, 5.0f});
      addFitting(world, "hanginglamp", {x + 2.25f, 7.6f, -1.0f});
    } else {
      addFitting(world, "hallwindow", {x, 6.2f, -6.84f});
    }
  }
  // A pale plaster bay on the brick where each car's outline falls as the
  // camera sees it, so that the dark cars stand out against the wall.
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    addHallPart(world, "GarageBayPanel", "#ece6d8", {garageSpot(number).x - 2.4f, 1.17f, -6.82f},
                {7.6f, 2.34f, 0.02f});
  }
  const char* kFittings[] = {"workbench", "toolwall", "shelves", "tyres", "drums"};
  for (int number = 0; number <= CoasterSlection::kCoasterCount; ++number) {
    // Between two turntables, against the wall.
    const float x = garageSpot(number).x + 4.5f;
    const std::string fitting = kFittings[number % 5];
    if (fitting == "toolwall") {
      addFitting(world, "toolwall", {x, 0.0f, -6.75f});
      addFitting(world, "workbench", {x, 0.0f, -6.0f});
    } else {
      addFitting(world, fitting, {x, 0.0f, -5.8f}, fitting == "workbench" ? 0.0f : 15.0f);
    }
  }
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    GameObject& turntable = world.createObject("Turntable" + std::to_string(number));
    turntable.setTag("Primitive:cylinder:#c9ccd3");
    turntable.transform().setPosition(garageSpot(number) + glm::vec3(0.0f, 0.02f, 0.0f));
    turntable.transform().setLocalScale({5.5f, 0.08f, 5.5f});
    GameObject& rim = world.createObject("TurntableRim" + std::to_string(number));
    rim.setTag("Primitive:cylinder:#e0a800");
    rim.transform().setPosition(garageSpot(number) + glm::vec3(0.0f, 0.01f, 0.0f));
    rim.transform().setLocalScale({5.9f, 0.06f, 5.9f});
  }
}

void addGarageCars(World& world, CoasterSlection& garage) {
  Ref<GameObject>* viewpoints[CoasterSlection::kCoasterCount] = {
      &garage.Char1MovePos, &garage.Char2MovePos, &garage.Char3MovePos,
      &garage.Char4MovePos, &garage.Char5MovePos, &garage.Char6MovePos};
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    GameObject& car = addCoasterModel(world, number);
    car.transform().setPosition(garageSpot(number));
    // Turned so that the camera sees it three-quarters on, nose and flank.
    car.transform().setLocalEulerAngles({0.0f, kCarHeading, 0.0f});
    garage.allCarts.push_back(&car);
    *viewpoints[number - 1] = &addViewpoint(world, number, garageSpot(number));
    garage.allCost.push_back(kCoasterCars[number - 1].price);
  }
}

std::string priceWords(const CoasterCar& car) {
  return car.price == 0 ? std::string("free") : std::to_string(car.price) + " coins";
}

// One label per car; the garage shows only the one of the car in view, and
// with it the frame round that car's card.
void addPriceLabels(const UiBuilder& ui, CoasterSlection& garage) {
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const std::string n = std::to_string(number);
    Text& text =
        ui.pill("Price" + n, nullptr, {kBottom, {0.0f, kPriceY}, {600.0f, 56.0f}, kScreenLayer},
                std::string(kCoasterCars[number - 1].name), {30, ui.palette().gold});
    // Its words follow the car's ownership: the price, or "Owned".
    auto* words = text.gameObject().addComponent<CarPriceLabel>();
    words->coaster = number;
    words->carName = kCoasterCars[number - 1].name;
    words->priceWords = priceWords(kCoasterCars[number - 1]);
    words->label = &text;
    Place frame = cardPlace(number);
    frame.size += 2.0f * kFrameWidth;
    frame.layer = kScreenLayer - 1;
    ui.panel("Selected" + n, &text.gameObject(), frame, "level_button", ui.palette().gold);
    garage.PriceTexts.push_back(&text.gameObject());
  }
}

// The arrows step through the list; a card selects its car directly.
void addBrowsingList(const UiBuilder& ui, CoasterSlection& garage) {
  GameObject& row = ui.world().createObject("CartList");
  for (int number = 1; number <= CoasterSlection::kCoasterCount; ++number) {
    const std::string n = std::to_string(number);
    const Place place = cardPlace(number);
    GameObject& entryObject = ui.widget("CartEntry" + n, &row, place);
    ui.image(entryObject, "coaster_thumb" + n, kCardBacking);
    auto* entry = entryObject.addComponent<LoadCurrentCart>();
    entry->currentCart = number;
    entry->cartIndx = number;
    entryObject.addComponent<Button>()->addListener(Ref<Component>(entry), "CheckIndx");

    Place dim = place;
    dim.layer = kOverlayLayer;
    GameObject& lock =
        ui.panel("CartLock" + n, &entryObject, dim, "shade", ui.palette().shade).gameObject();
    entry->lockImg = &lock;
    const Place padlock{kBottom, place.position, {40.0f, 46.0f}, kOverlayLayer + 1};
    garage.allCoasterLocks.push_back(
        &ui.panel("CoasterLock" + n, &lock, padlock, "lock", ui.palette().gold).gameObject());
    garage.curCart.push_back(entry);
  }
}

// A button stacked `above` button rows over a bottom corner.
Place overCorner(Place corner, int above) {
  corner.position.y += above * (kCornerButton.y + 14.0f);
  return corner;
}

void addGarageButtons(const UiBuilder& ui, CoasterSlection& garage) {
  const Palette& colours = ui.palette();
  ui.button("PrevBtn", nullptr, sideArrow(kLeft, 40.0f), "<", colours.blue, garage, "preLevels",
            Value::none(), kHeadingText);
  ui.button("NextBtn", nullptr, sideArrow(kRight, 40.0f), ">", colours.blue, garage, "nextLevels",
            Value::none(), kHeadingText);
  // The right corner goes on: Ride!, and Buy over it for a car not owned.
  garage.continueBtn = &ui.button("ContinueBtn", nullptr, bottomRightCorner(), "Ride!", colours.go,
                                  garage, "ContinueGame", Value::none(), kActionText);
  garage.buyBtn = &ui.button("BuyBtn", nullptr, overCorner(bottomRightCorner(), 1), "Buy",
                             colours.gold, garage, "BuyCoaster", Value::none(), kActionText);
  // The left corner: other games, and the two offers this garage keeps
  // hidden.
  ui.button("MoreGamesBtn", nullptr, bottomLeftCorner(), "More Games", colours.gold, garage,
            "MoreGames");
  garage.watchVideoBtn = &ui.button("WatchVideoBtn", nullptr, overCorner(bottomLeftCorner(), 1),
                                    "Free coins", colours.blue, garage, "MoreGames");
  garage.shareBtn = &ui.button("ShareBtn", nullptr, overCorner(bottomLeftCorner(), 2), "Share",
                               colours.blue, garage, "MoreGames");
  ui.button("BackBtn", nullptr, topBarSlot(0), "Back", colours.neutral, garage,
            "LoadLevelSeletion");
  ui.button("HomeBtn", nullptr, topBarSlot(1), "Home", colours.neutral, garage, "GoToHome");
  ui.button("SettingsBtn", nullptr, topBarSlot(2), "Settings", colours.blue, garage,
            "LoadSettings");
  // Left of the coin balance.
  const glm::vec2 exitSize{120.0f, kTopButton.y};
  ui.button("ExitBtn", nullptr,
            {kTopRight,
             {-kEdgeMargin - kCoinPanel.x - kButtonGap - exitSize.x * 0.5f, kTopBarY},
             exitSize,
             kScreenLayer},
            "Exit", colours.danger, garage, "ExitPageClick");

  GameObject& page =
      addQuestionPage(ui,
                      {"ExitPage", "ExitQuestion", "Quit the game?", "ExitYesBtn", "Exitgame",
                       "ExitNoBtn", "Exitgame", Value::of(true), Value::of(false)},
                      garage);
  page.setActive(false);
  garage.ExitPage = &page;
}

}  // namespace

void buildCoasterSelection(World& world) {
  const UiBuilder ui(world);
  ensureMenuClips(world);
  // The controller first: it makes the free first car owned before the
  // browsing entries read their locks.
  auto* garage = world.createObject("CoasterSelection").addComponent<CoasterSlection>();
  GameObject& camera = addCamera(world, "CameraObj");
  garage->CameraObj = &camera;
  addGarageHall(world);
  addGarageCars(world, *garage);
  camera.transform().setPosition(garage->Char1MovePos.get()->transform().position());
  camera.transform().setRotation(garage->Char1MovePos.get()->transform().rotation());

  ui.label("Title", nullptr, screenTitle(280.0f), "Garage", {kTitleText, ui.palette().ink});
  garage->totalCoinsTxt = &addCoinBalance(ui);
  addPriceLabels(ui, *garage);
  addBrowsingList(ui, *garage);
  addGarageButtons(ui, *garage);
  finishScreen(ui, Music::Plays);
}

}  // namespace cc::menu
