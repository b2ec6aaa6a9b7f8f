#pragma once

#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace cc {

// The primitive solids the window draws scene objects with. Cylinders,
// capsules and cones stand along their y axis (a cone's tip up); a plane
// lies flat in x/z and faces +y.
enum class PrimitiveShape { Box, Cylinder, Sphere, Capsule, Cone, Plane };

std::string_view primitiveShapeName(PrimitiveShape shape);
std::optional<PrimitiveShape> primitiveShapeNamed(std::string_view name);

// An axis-aligned box in an object's own frame, before the object's scale.
struct LocalBounds {
  glm::vec3 center{0.0f};
  glm::vec3 halfExtents{0.5f};
};

// How a world object looks: a lit, shaded primitive of `size` (full extents
// in metres, in the object's frame, then grown by the object's world scale)
// centred at `offset`. An optional picture (one of the window's generated
// pictures, by name) is printed on its faces and tinted by the colour.
// Objects without one are not drawn, which is how trigger volumes stay
// invisible.
class ShapeRenderer : public Component {
  CC_COMPONENT(ShapeRenderer)

 public:
  static void describe(ClassBuilder<ShapeRenderer>& c);

  PrimitiveShape shape() const { return shape_; }
  void setShape(PrimitiveShape shape) { shape_ = shape; }
  std::string shapeName() const { return std::string(primitiveShapeName(shape_)); }
  // For scripts: an unknown name is logged and changes nothing.
  void setShapeName(const std::string& name);

  LocalBounds localBounds() const;

  glm::vec3 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec3 color{0.8f};
  std::string picture;
  // 0 lit by the sun and sky only; 1 glows in its own colour (lamps, flames).
  float emission = 0.0f;

 private:
  PrimitiveShape shape_ = PrimitiveShape::Box;
};

// The look of an object that a scene marks with the tag
// "Primitive:<shape>:<#rrggbb>": the shape's full extents are the object's
// world scale, its colour the tag's.
struct TaggedPrimitive {
  PrimitiveShape shape = PrimitiveShape::Box;
  glm::vec3 color{1.0f};
};
std::optional<TaggedPrimitive> parsePrimitiveTag(std::string_view tag);

// "#rrggbb" (or "rrggbb") as a colour; null for anything else.
std::optional<glm::vec3> parseHexColor(std::string_view text);

}  // namespace cc
