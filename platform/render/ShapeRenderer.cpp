/*
 * Holds an object's primitive look and turns text into shapes and colours. Scripts set the shape
 * by name through setShapeName, which shares primitiveShapeNamed with the tag parser.
 * parsePrimitiveTag splits a tag and hands its parts to that lookup and to parseHexColor, and it
 * succeeds only when both do. Failed parses return null, while an unknown name given to the
 * component is logged.
 */
#include "platform/render/ShapeRenderer.h"

#include <array>
#include <cstdint>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace cc {

namespace {

// Both lookups read this table, so a new shape needs an entry here and a larger array size;
// without one it would be called "box" and could not be found by name.
constexpr std::array<std::pair<PrimitiveShape, std::string_view>, 6> kShapeNames{{
    {PrimitiveShape::Box, "box"},
    {PrimitiveShape::Cylinder, "cylinder"},
    {PrimitiveShape::Sphere, "sphere"},
    {PrimitiveShape::Capsule, "capsule"},
    {PrimitiveShape::Cone, "cone"},
    {PrimitiveShape::Plane, "plane"},
}};

std::optional<int> hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::string_view primitiveShapeName(PrimitiveShape shape) {
  for (const auto& [kind, name] : kShapeNames) {
    if (kind == shape) return name;
  }
  return "box";
}

std::optional<PrimitiveShape> primitiveShapeNamed(std::string_view name) {
  for (const auto& [kind, known] : kShapeNames) {
    if (known == name) return kind;
  }
  return std::nullopt;
}

void ShapeRenderer::describe(ClassBuilder<ShapeRenderer>& c) {
  c.property("shape", &ShapeRenderer::shapeName)
      .field("size", &ShapeRenderer::size)
      .field("offset", &ShapeRenderer::offset)
      .field("color", &ShapeRenderer::color)
      .field("picture", &ShapeRenderer::picture)
      .field("emission", &ShapeRenderer::emission)
      .op("SetShape", &ShapeRenderer::setShapeName);
}

void ShapeRenderer::setShapeName(const std::string& name) {
  const std::optional<PrimitiveShape> known = primitiveShapeNamed(name);
  if (!known) {
    log().error("ShapeRenderer on '" + gameObject().name() + "': no shape called '" + name + "'");
    return;
  }
  shape_ = *known;
}

LocalBounds ShapeRenderer::localBounds() const {
  // Works on a copy, so flattening a plane leaves the size field alone. A box of size (2, 1, 4)
  // gives half extents (1, 0.5, 2), a plane of that size (1, 0, 2).
  glm::vec3 extents = size;
  // A plane is drawn without thickness but is still something to tap.
  if (shape_ == PrimitiveShape::Plane) extents.y = 0.0f;
  return {offset, extents * 0.5f};
}

std::optional<glm::vec3> parseHexColor(std::string_view text) {
  // Removes one '#' at most; "##ffffff" still has seven characters and is refused by the length
  // check.
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  glm::vec3 color{0.0f};
  for (int channel = 0; channel < 3; ++channel) {
    const std::optional<int> high = hexDigit(text[static_cast<size_t>(channel * 2)]);
    const std::optional<int> low = hexDigit(text[static_cast<size_t>(channel * 2 + 1)]);
    if (!high || !low) return std::nullopt;
    // Two digits make 0..255, scaled to 0..1: "ff8000" becomes about (1, 0.502, 0).
    color[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
  }
  return color;
}

std::optional<TaggedPrimitive> parsePrimitiveTag(std::string_view tag) {
  constexpr std::string_view kPrefix = "Primitive:";
  if (!tag.starts_with(kPrefix)) return std::nullopt;
  tag.remove_prefix(kPrefix.size());
  // The first colon after the prefix ends the shape name and all the rest must be the colour.
  // "Primitive:cone:#ff8000" gives a cone in orange, while a further ":x" at the end fails the
  // colour's length check.
  const size_t colon = tag.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<PrimitiveShape> shape = primitiveShapeNamed(tag.substr(0, colon));
  const std::optional<glm::vec3> color = parseHexColor(tag.substr(colon + 1));
  if (!shape || !color) return std::nullopt;
  return TaggedPrimitive{*shape, *color};
}

}  // namespace cc
