/*
 * Builds screen widgets from small helpers: widget creates an object with its rectangle, image and
 * text each add a visible component to an existing object, and the rest combine these. A button is
 * a face with a listener, and a face is a widget with an image and a child label one layer up. The
 * builder keeps no record of what it makes, so the returned reference is the caller's handle for
 * later changes.
 */
#include "scenes/UiBuilder.h"

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace cc::ui {

namespace {

// The reference screen only fits inside a window of another shape; a cover
// this much larger reaches past the edges of any window a player can have.
constexpr float kCoverFactor = 4.0f;

// Above this brightness white letters wash out and dark ones read better.
constexpr float kLightFace = 0.6f;

// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored: a see-through face is
// judged as if it were solid.
float luminance(const glm::vec4& colour) {
  return 0.299f * colour.r + 0.587f * colour.g + 0.114f * colour.b;
}

}  // namespace

// Changes its own copy, so the caller's place keeps its layer and can be raised again.
Place raised(Place place, int layers) {
  place.layer += layers;
  return place;
}

GameObject& UiBuilder::widget(std::string name, GameObject* parent, const Place& place) const {
  GameObject& object = world_.createObject(std::move(name), parent);
  auto* rect = object.addComponent<UIRect>();
  rect->setAnchor(place.anchor);
  rect->setPosition(place.position);
  rect->setSize(place.size);
  rect->setLayer(place.layer);
  return object;
}

Image& UiBuilder::image(GameObject& object, std::string picture, const glm::vec4& colour) const {
  auto* image = object.addComponent<Image>();
  image->setPicture(std::move(picture));
  image->setColor(colour);
  return *image;
}

Text& UiBuilder::text(GameObject& object, std::string words, const TextStyle& style) const {
  auto* text = object.addComponent<Text>();
  text->setText(std::move(words));
  text->setFontSize(style.size);
  text->setColor(style.colour);
  text->setAlignment(style.alignment);
  return *text;
}

Image& UiBuilder::panel(std::string name, GameObject* parent, const Place& place,
                        std::string picture, const glm::vec4& colour) const {
  return image(widget(std::move(name), parent, place), std::move(picture), colour);
}

Text& UiBuilder::label(std::string name, GameObject* parent, const Place& place, std::string words,
                       const TextStyle& style) const {
  return text(widget(std::move(name), parent, place), std::move(words), style);
}

Text& UiBuilder::pill(std::string name, GameObject* parent, const Place& place, std::string words,
                      const TextStyle& style) const {
  GameObject& object = widget(std::move(name), parent, place);
  // An image and a text on one object: the renderer draws the image first.
  image(object, "bar_frame", palette_.glass);
  return text(object, std::move(words), style);
}

GameObject& UiBuilder::face(std::string name, GameObject* parent, const Place& place,
                            std::string picture, const glm::vec4& colour, std::string caption,
                            int captionSize) const {
  // Must come before the next line, which moves name away and leaves its content unspecified.
  std::string captionName = name + "Label";
  GameObject& object = widget(std::move(name), parent, place);
  image(object, std::move(picture), colour);
  label(std::move(captionName), &object, raised(place), std::move(caption),
        {captionSize, inkOn(colour)});
  return object;
}

GameObject& UiBuilder::button(std::string name, GameObject* parent, const Place& place,
                              std::string caption, const glm::vec4& colour, Component& target,
                              std::string operation, Value argument, int captionSize) const {
  GameObject& object =
      face(std::move(name), parent, place, "button", colour, std::move(caption), captionSize);
  // The operation is passed as text, so a misspelt name still compiles.
  object.addComponent<Button>()->addListener(Ref<Component>(&target), std::move(operation),
                                             std::move(argument));
  return object;
}

GameObject& UiBuilder::cover(std::string name, GameObject* parent, int layer,
                             const glm::vec4& colour) const {
  // Centred and four times the reference size on both axes, the cover reaches two reference widths
  // and heights from the middle each way.
  GameObject& object =
      widget(std::move(name), parent,
             {kCentre, {0.0f, 0.0f}, UIRect::kReferenceResolution * kCoverFactor, layer});
  image(object, "shade", colour);
  return object;
}

// Gold comes to 0.299 + 0.470 + 0.017 = 0.786 and gets dark ink; go comes to about 0.505 and gets
// light ink. Exactly 0.6 also gets light ink.
glm::vec4 UiBuilder::inkOn(const glm::vec4& face) const {
  return luminance(face) > kLightFace ? palette_.darkInk : palette_.ink;
}

}  // namespace cc::ui
