/*
 * Composes models from a small set of shared unit solids. A ModelKit picks the fine or coarse form
 * of a solid, and place scales, turns and moves a copy of it into the mesh the kit was given. Bars
 * work out their own frame from two end points, and lumps reshape a ball before it is placed.
 * Shading towards the ground is a separate step over a finished mesh, since it works on the final
 * positions and normals.
 */
#include "app/window/render/ModelKit.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "app/window/render/Scenery.h"

namespace cc {

namespace {

// A triangle in x and y drawn out along z, filling the unit box. Corners are not shared between
// faces, which keeps every edge sharp.
MeshData makeWedge() {
  MeshData mesh;
  const glm::vec3 a{-0.5f, -0.5f, 0.0f};
  const glm::vec3 b{0.5f, -0.5f, 0.0f};
  const glm::vec3 top{0.0f, 0.5f, 0.0f};
  const glm::vec3 front{0.0f, 0.0f, 0.5f};
  const auto face = [&](const std::vector<glm::vec3>& corners) {
    // Taken from the first three corners, so the normal and the winding cannot disagree: listing a
    // face the other way round would flip both.
    const glm::vec3 n =
        glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
    const uint32_t first = mesh.nextIndex();
    for (const glm::vec3& c : corners) mesh.vertices.push_back({c, n, glm::vec3(1.0f), {0, 0}});
    if (corners.size() == 3) {
      mesh.triangle(first, first + 1, first + 2);
    } else {
      mesh.quad(first, first + 1, first + 2, first + 3);
    }
  };
  // Each face winds about its outward normal, as the box's do: culling keeps
  // the side turned to the camera, and the light falls on the outside.
  face({b + front, a + front, a - front, b - front});      // floor
  face({a + front, top + front, top - front, a - front});  // left slope
  face({top + front, b + front, b - front, top - front});  // right slope
  face({b + front, top + front, a + front});               // front gable
  face({a - front, top - front, b - front});               // back gable
  return mesh;
}

// Where there are two forms, index 0 is the fine one and 1 the coarse. The two lumps are alike
// here; they part only in lump(), which cuts the fine one into facets.
struct Units {
  MeshData box = makeBox();
  MeshData wedge = makeWedge();
  MeshData cylinder[2] = {makeCylinder(8), makeCylinder(5)};
  MeshData cone[2] = {makeCone(10), makeCone(5)};
  MeshData ball[2] = {makeSphere(4, 8), makeSphere(3, 6)};
  MeshData lump[2] = {makeSphere(3, 5), makeSphere(3, 5)};
  // Wheels are small and mostly hidden under their cars.
  MeshData wheel = makeCylinder(6);
};

const Units& units() {
  static const Units made;
  return made;
}

// Every triangle with corners of its own and the triangle's own normal: the
// chunky, cut look of rocks and leaves.
MeshData faceted(const MeshData& smooth) {
  MeshData cut;
  for (size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
    const MeshVertex& a = smooth.vertices[smooth.indices[i]];
    const MeshVertex& b = smooth.vertices[smooth.indices[i + 1]];
    const MeshVertex& c = smooth.vertices[smooth.indices[i + 2]];
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(n);
    // Triangles at a ball's poles have two corners in one place and no area. They are dropped
    // before the division below, which would give them no usable normal.
    if (length < 1e-9f) continue;
    const uint32_t first = cut.nextIndex();
    for (const MeshVertex* v : {&a, &b, &c}) {
      MeshVertex copy = *v;
      copy.normal = n / length;
      cut.vertices.push_back(copy);
    }
    cut.triangle(first, first + 1, first + 2);
  }
  return cut;
}

}  // namespace

glm::mat4 turned(const glm::vec3& degrees) {
  glm::mat4 m(1.0f);
  // Each rotation is multiplied on the right, so the last one written acts first: x, then y, then
  // z. With {90, 0, 90} the y axis goes to z and stays there; in the opposite order it would end
  // at -x.
  m = glm::rotate(m, glm::radians(degrees.z), glm::vec3(0, 0, 1));
  m = glm::rotate(m, glm::radians(degrees.y), glm::vec3(0, 1, 0));
  m = glm::rotate(m, glm::radians(degrees.x), glm::vec3(1, 0, 0));
  return m;
}

// The kit keeps a reference and adds to the mesh with each call, so the mesh must outlive it.
ModelKit::ModelKit(MeshData& mesh, bool coarse) : mesh_(mesh), coarse_(coarse) {}

void ModelKit::place(const MeshData& unit, const glm::vec3& center, const glm::vec3& size,
                     const glm::vec3& color, const glm::vec3& degrees) {
  // The size applies before the turn, so it is measured along the solid's own axes, not the
  // model's.
  const glm::mat4 frame =
      glm::translate(glm::mat4(1.0f), center) * turned(degrees) * glm::scale(glm::mat4(1.0f), size);
  mesh_.append(unit, frame, color);
}

void ModelKit::box(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                   const glm::vec3& degrees) {
  place(units().box, center, size, color, degrees);
}

void ModelKit::cylinder(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                        const glm::vec3& degrees) {
  place(units().cylinder[coarse_ ? 1 : 0], center, size, color, degrees);
}

void ModelKit::cone(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                    const glm::vec3& degrees) {
  place(units().cone[coarse_ ? 1 : 0], center, size, color, degrees);
}

void ModelKit::ball(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                    const glm::vec3& degrees) {
  place(units().ball[coarse_ ? 1 : 0], center, size, color, degrees);
}

void ModelKit::wedge(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                     const glm::vec3& degrees) {
  place(units().wedge, center, size, color, degrees);
}

void ModelKit::wheel(const glm::vec3& center, float diameter, float width, const glm::vec3& color) {
  // The quarter turn about z lays the cylinder's y axis along x, which is why the width goes in as
  // the y size.
  place(units().wheel, center, {diameter, width, diameter}, color, {0.0f, 0.0f, 90.0f});
}

void ModelKit::bar(const glm::vec3& from, const glm::vec3& to, float radius,
                   const glm::vec3& color) {
  const glm::vec3 along = to - from;
  const float length = glm::length(along);
  // Points this close give no direction, and dividing by their distance would spoil the frame, so
  // nothing is drawn.
  if (length < 1e-5f) return;
  const glm::vec3 y = along / length;
  // The cross product below needs an axis well away from the bar's own. A bar straight up would
  // give zero with (0, 1, 0), so steep ones use x instead.
  const glm::vec3 helper = std::abs(y.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  const glm::vec3 x = glm::normalize(glm::cross(helper, y));
  const glm::vec3 z = glm::cross(x, y);
  glm::mat4 frame(1.0f);
  // The unit cylinder is 1 across, so it is scaled by the diameter: a radius of 0.05 gives 0.1.
  frame[0] = glm::vec4(x * radius * 2.0f, 0.0f);
  frame[1] = glm::vec4(y * length, 0.0f);
  frame[2] = glm::vec4(z * radius * 2.0f, 0.0f);
  frame[3] = glm::vec4((from + to) * 0.5f, 1.0f);
  // The unit cylinder's sides wind outwards only in a right-handed frame.
  if (glm::dot(glm::cross(x, y), z) < 0.0f) frame[2] = -frame[2];
  // Takes the five-sided cylinder whether the kit is fine or coarse.
  mesh_.append(units().cylinder[1], frame, color);
}

void ModelKit::tube(const std::vector<glm::vec3>& points, float radius, const glm::vec3& color) {
  // Neighbouring bars simply meet at their shared point, with no mitre. Fewer than two points draw
  // nothing.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    bar(points[i], points[i + 1], radius, color);
  }
}

void ModelKit::lump(const glm::vec3& center, const glm::vec3& size, const glm::vec3& color,
                    int seed, float roughness) {
  // A copy, because the unit solids are shared by all kits and must keep their shape.
  MeshData shape = units().lump[coarse_ ? 1 : 0];
  for (MeshVertex& v : shape.vertices) {
    const glm::vec3 d =
        glm::length(v.position) > 1e-6f ? glm::normalize(v.position) : glm::vec3(0.0f, 1.0f, 0.0f);
    // The same direction always bulges the same way: seams stay closed.
    const float bulge =
        valueNoise(glm::vec2(d.x * 2.7f + d.y * 1.3f, d.z * 2.7f - d.y * 0.9f), seed) * roughness;
    // A bulge of 0.2 moves a corner from 0.5 to 0.6 out, so a lump can reach beyond the size it is
    // given. Facets are cut after this, as their normals depend on the moved corners.
    v.position = d * 0.5f * (1.0f + bulge);
  }
  // Near, cut into facets; far, smooth, with a quarter of the corners.
  place(coarse_ ? shape : faceted(shape), center, size, color, glm::vec3(0.0f));
}

void shadeTowardsGround(MeshData& mesh, float groundY, float reach, float strength) {
  for (MeshVertex& v : mesh.vertices) {
    // 1 means out of the darkening's reach, 0 at the foot or below it. The lower limit on `reach`
    // avoids dividing by zero.
    const float height = std::clamp((v.position.y - groundY) / std::max(reach, 1e-3f), 0.0f, 1.0f);
    // Faces turned to the ground see even less of the sky.
    const float under = v.normal.y < -0.5f ? 0.35f : 0.0f;
    // With strength 0.3 and reach 1, a side corner 0.25 up loses 0.225 of its colour, and an
    // underside at the foot 0.405. The cap keeps at least a fifth. A second call would darken the
    // mesh again.
    const float dark = std::min((1.0f - height) * strength + under * strength, 0.8f);
    v.color *= 1.0f - dark;
  }
}

}  // namespace cc
