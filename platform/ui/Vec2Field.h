#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/ClassInfo.h"

namespace cc {

// Screen-space widgets place themselves with 2D vectors. Scripts see them as
// vec3 values with z = 0 and may write any vec3 (z is dropped).
template <>
struct FieldCodec<glm::vec2> {
  static constexpr Value::Kind kind = Value::Kind::Vec3;
  static Value toValue(const glm::vec2& v) { return Value::of(glm::vec3(v, 0.0f)); }
  static bool fromValue(const Value& v, glm::vec2& out) {
    if (v.kind != Value::Kind::Vec3) return false;
    out = glm::vec2(v.vec3Value);
    return true;
  }
};

}  // namespace cc
