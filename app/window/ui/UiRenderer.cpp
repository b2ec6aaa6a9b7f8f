/*
 * Draws a laid-out screen as batches of coloured, textured quads. draw takes the widgets in order
 * and hands their components to image, slider, graph or text, which break them into quads; add
 * turns those into vertices already in screen pixels. The vertices gather until use finds that the
 * next quad needs another shader or picture, and then flush draws them, so what comes later lies
 * on top. Impl remembers the shader and picture in use, and these must match the GL state, which
 * draw sets up at its start. init has to succeed before anything is drawn.
 */
#include "app/window/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "app/window/gl/GlObjects.h"
#include "app/window/render/WorldRenderer.h"
#include "app/window/ui/Font.h"
#include "app/window/ui/Pictures.h"
#include "app/window/ui/UiLayout.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LineGraph.h"
#include "platform/ui/RuntimePictures.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toasts.h"

namespace cc {

namespace {

// Positions come in screen pixels with y up and leave in clip space: on a screen 1280 wide, x 320
// becomes -0.5. The locations match the list UiQuads hands to IndexedMesh.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vParams;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vHalf = aHalf;
  vParams = aParams;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Compiled three ways, so that each pixel does only its own kind of work
// (a software renderer runs every branch of a shader): SHAPES (rounded
// panels, their shadows, rings, flat colour), LETTERS (the font's distance
// field) and PICTURES (generated pictures and photographs).
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;

float roundBox(vec2 p, vec2 extent, float radius) {
  vec2 q = abs(p) - extent + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

#ifdef LETTERS
void main() {
  // Letters from the distance field, with a dark outline of vParams.z.
  float d = texture(uTexture, vUv).r;
  float w = max(fwidth(d) * 0.75, 0.01) + vParams.y;
  float fill = smoothstep(0.5 - w, 0.5 + w, d);
  float outline = smoothstep(0.5 - vParams.z - w, 0.5 - vParams.z + w, d) * step(0.001, vParams.z);
  vec3 rgb = mix(vec3(0.05, 0.05, 0.1), vColor.rgb, fill);
  fragColor = vec4(rgb, max(fill, outline * vParams.w) * vColor.a);
}
#endif

#ifdef PICTURES
void main() {
  vec4 p = texture(uTexture, vUv);
  // A generated picture: shade, white and dark layers over the tint; a
  // photograph as it is.
  vec3 rgb = mix(mix(vColor.rgb * p.r * 1.5, vec3(1.0), p.g), vColor.rgb * 0.2, p.b);
  vec4 themed = vec4(rgb, p.a * vColor.a);
  fragColor = vParams.x > 5.5 ? p * vColor : themed;
}
#endif

#ifdef SHAPES
void main() {
  int mode = int(vParams.x + 0.5);
  vec4 color = vColor;
  float radius = min(vParams.y, min(vHalf.x, vHalf.y));
  float d = roundBox(vLocal, vHalf, radius);
  if (mode == 5) {
    float blur = vParams.z;
    fragColor = vec4(color.rgb, color.a * (1.0 - smoothstep(-blur, blur, d)));
    return;
  }
  if (mode == 7) {
    float ring = 1.0 - smoothstep(1.5, 3.0, abs(d + 2.0));
    fragColor = vec4(color.rgb, color.a * ring);
    return;
  }
  float cover = clamp(0.5 - d, 0.0, 1.0);
  float bevel = vParams.z;
  float up = vLocal.y / max(vHalf.y, 1.0);
  vec3 rgb = color.rgb * (1.0 + 0.14 * bevel * up);
  // A darker lip along the bottom edge gives the button its depth.
  float lip = smoothstep(-vHalf.y, -vHalf.y + max(vHalf.y * 0.22, 3.0), vLocal.y);
  rgb *= mix(1.0 - 0.3 * bevel, 1.0, lip);
  // Gloss over the top half, inset from the edge.
  float inner = roundBox(vLocal - vec2(0.0, vHalf.y * 0.04), vHalf * vec2(0.94, 0.9), radius * 0.9);
  float gloss = vParams.w * 0.22 * smoothstep(0.0, 0.9, up) * clamp(0.5 - inner, 0.0, 1.0);
  rgb = mix(rgb, vec3(1.0), gloss);
  if (mode == 4) {
    float line = 1.0 - smoothstep(0.8, 1.8, abs(d + 2.5));
    rgb = mix(rgb, min(color.rgb * 1.8 + 0.25, vec3(1.0)), line * 0.8);
    color.a = max(color.a, line * 0.9 * step(0.01, color.a));
  }
  fragColor = vec4(rgb, color.a * cover);
}
#endif
)";

// The numbers reach the fragment shader in vParams.x, where 4, 5, 7 and the bound 5.5 between
// kThemed and kPhoto are written out; renumbering here means changing the shader too.
enum Mode : int {
  kFlat = 0,
  kLetters = 1,
  kThemed = 2,
  kPanel = 3,
  kBorderedPanel = 4,
  kSoftShadow = 5,
  kPhoto = 6,
  kOutline = 7,
};

// One corner of a quad. position is already transformed, while local and half stay in the widget's
// box, so a corner radius grows and turns with its widget.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec2 local;
  glm::vec2 half;
  // x is the mode; the rest depends on the shader. Shapes read corner radius, bevel (blur for a
  // shadow) and gloss; letters read extra softness, outline width and outline strength.
  glm::vec4 params;
};

// The screens' quads, refilled whenever the painter changes: four corners
// each, with indices made once for as many quads as were ever drawn at once.
class UiQuads : public gl::IndexedMesh {
 public:
  UiQuads()
      : IndexedMesh(GL_STREAM_DRAW, sizeof(UiVertex),
                    {{0, 2, offsetof(UiVertex, position)},
                     {1, 2, offsetof(UiVertex, uv)},
                     {2, 4, offsetof(UiVertex, color)},
                     {3, 2, offsetof(UiVertex, local)},
                     {4, 2, offsetof(UiVertex, half)},
                     {5, 4, offsetof(UiVertex, params)}}) {}

  // Needs four vertices for each quad. The indices don't depend on what is drawn, so they are
  // remade just when a batch outgrows them, and at least doubled: after 100 quads, a batch of 120
  // makes indices for 200.
  void paint(const std::vector<UiVertex>& vertices) {
    const uint32_t quads = static_cast<uint32_t>(vertices.size() / 4);
    if (quads > quadCapacity_) growTo(std::max(quads, quadCapacity_ * 2));
    fillVertices(vertices.data(), vertices.size() * sizeof(UiVertex));
    IndexedMesh::draw(gl::IndexRange{0, quads * 6});
  }

 private:
  void growTo(uint32_t quads) {
    std::vector<uint32_t> indices;
    indices.reserve(size_t{quads} * 6);
    for (uint32_t q = 0; q < quads; ++q) {
      // Two triangles over the corners 0 1 2 and 0 2 3; quad 1 gets 4 5 6 and 4 6 7. add and
      // stroke must push corners going round the quad for this to fill it.
      indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
    }
    fillIndices(indices);
    quadCapacity_ = quads;
  }

  uint32_t quadCapacity_ = 0;
};

// A rectangle to draw, in a widget's box coordinates.
struct Quad {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};
  // u0 v0 at the top left, u1 v1 at the bottom right.
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec4 color{1.0f};
  Mode mode = kFlat;
  glm::vec3 params{0.0f};
  // The shape the shader measures distances in (defaults to the quad).
  glm::vec2 shapeCenter{0.0f};
  glm::vec2 shapeHalf{0.0f};
  // While this is false, add ignores the two fields above and measures from the quad itself,
  // except for flat colour, which gets a shape of its own there.
  bool explicitShape = false;
  // Matters for picture modes alone; 0 there leaves the bound picture as it is.
  GLuint texture = 0;
};

float luminance(const glm::vec3& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Looks for a button on the object itself, not above it. One that is enabled but takes no input
// loses most of its colour and some opacity: white at full alpha becomes 0.8 grey at 0.75. A
// disabled component leaves the picture as it was.
glm::vec4 buttonTint(const GameObject& object, glm::vec4 color) {
  const Button* button = object.getComponent<Button>();
  if (!button || !button->enabled()) return color;
  if (!button->acceptsInput()) {
    const float grey = luminance(glm::vec3(color));
    return {glm::mix(glm::vec3(color), glm::vec3(grey), 0.7f) * 0.8f, color.a * 0.75f};
  }
  if (button->pressed()) return {glm::vec3(color) * 0.78f, color.a};
  if (button->hovered())
    return {glm::min(glm::vec3(color) * 1.12f + 0.03f, glm::vec3(1.0f)), color.a};
  return color;
}

}  // namespace

// Which of the three shaders draws a kind of quad.
enum class Painter { Shapes, Letters, Pictures };

Painter painterFor(Mode mode) {
  if (mode == kLetters) return Painter::Letters;
  if (mode == kThemed || mode == kPhoto) return Painter::Pictures;
  return Painter::Shapes;
}

struct UiRenderer::Impl {
  gl::Program shapes;
  gl::Program letters;
  gl::Program picturesProgram;
  Painter painter = Painter::Shapes;
  gl::Texture fontTexture;
  FontAtlas font;
  bool hasFont = false;
  UiQuads quads;
  std::vector<UiVertex> vertices;
  // The texture on unit 1 as draw or use last bound it. A stale value here would make use skip a
  // bind that is needed.
  GLuint boundPicture = 0;
  glm::vec2 screen{1.0f};
  float scale = 1.0f;
  // Pictures that arrived while the game runs (downloaded promotions), made
  // into textures when first shown. The copy of the picture holds its pixels,
  // so a new picture under the same name can't be taken for the old one.
  struct RuntimeTexture {
    RgbaImage picture;
    gl::Texture texture;
  };
  std::map<std::string, std::unique_ptr<RuntimeTexture>, std::less<>> runtimeTextures;

  // A shader that won't build stops the start with false and an error. A missing or unreadable
  // font gives a warning and true: hasFont stays false and the text methods draw nothing.
  bool init(std::string& error, std::string& warning, const PictureCache& cache, Workers* workers) {
    // The version line must stand before the define, which is why kUiFragment has none of its own.
    const auto build = [&](gl::Program& program, const char* kind) {
      return program.build(kUiVertex,
                           std::string("#version 330 core\n#define ") + kind + " 1\n" + kUiFragment,
                           error);
    };
    if (!build(shapes, "SHAPES") || !build(letters, "LETTERS") ||
        !build(picturesProgram, "PICTURES")) {
      return false;
    }

    const std::string path = findGameFont();
    std::string fontError;
    if (path.empty()) {
      warning = "no DejaVu font found (install fonts-dejavu-core); screens show no text";
    } else if (!font.load(path, fontError, cache, workers)) {
      warning = fontError + "; screens show no text";
    } else {
      fontTexture.upload(font.width(), font.height(), 1, font.pixels().data());
      hasFont = true;
    }
    return true;
  }

  // ---------------------------------------------------------------- batching

  void flush() {
    if (vertices.empty()) return;
    quads.paint(vertices);
    vertices.clear();
  }

  gl::Program& programOf(Painter kind) {
    if (kind == Painter::Letters) return letters;
    return kind == Painter::Pictures ? picturesProgram : shapes;
  }

  // Switches shader (and picture) when a quad needs another: what is
  // gathered so far is drawn first, so the screens keep their order.
  void use(Painter kind, GLuint texture) {
    // A picture matters to the Pictures painter alone, so letters or panels between two icons of
    // the atlas cost a shader switch but no new bind.
    const bool newPicture = kind == Painter::Pictures && texture != 0 && texture != boundPicture;
    if (kind == painter && !newPicture) return;
    // Before the program or the picture changes, since the gathered quads are drawn with whatever
    // is set at that moment.
    flush();
    painter = kind;
    gl::Program& program = programOf(kind);
    program.use();
    program.set("uScreen", screen);
    if (kind == Painter::Letters) {
      // Unit 0 holds the font and unit 1 the current picture; draw binds both.
      program.set("uTexture", 0);
    } else if (kind == Painter::Pictures) {
      program.set("uTexture", 1);
      if (newPicture) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, texture);
        boundPicture = texture;
      }
    }
  }

  void add(const glm::mat3& toScreen, const Quad& given) {
    // Left out before use is called, so an invisible quad doesn't break up a batch.
    if (given.color.a <= 0.001f) return;
    Quad q = given;
    if (q.mode == kFlat) {
      // Flat colour is a panel without corners, bulge or gloss.
      q.explicitShape = true;
      q.shapeCenter = (q.min + q.max) * 0.5f;
      // The shape reaches 10,000 pixels past the quad, so its pixels lie deep inside and get full
      // cover: no rounded or softened edge.
      q.shapeHalf = (q.max - q.min) * 0.5f + 1e4f;
      q.params = glm::vec3(0.0f);
    }
    use(painterFor(q.mode), q.texture);
    const glm::vec2 center = q.explicitShape ? q.shapeCenter : (q.min + q.max) * 0.5f;
    const glm::vec2 half = q.explicitShape ? q.shapeHalf : (q.max - q.min) * 0.5f;
    // Counter-clockwise from the bottom left, the order the indices count on.
    const glm::vec2 corners[4] = {q.min, {q.max.x, q.min.y}, q.max, {q.min.x, q.max.y}};
    // The lower corners take the second v, because y runs up the screen while pictures keep their
    // first row at the top.
    const glm::vec2 uvs[4] = {
        {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}, {q.uv.x, q.uv.y}};
    for (int i = 0; i < 4; ++i) {
      UiVertex v;
      // Transformed here and not in the shader, so widgets with different matrices can share a
      // batch.
      v.position = glm::vec2(toScreen * glm::vec3(corners[i], 1.0f));
      v.uv = uvs[i];
      v.color = q.color;
      v.local = corners[i] - center;
      v.half = half;
      v.params = glm::vec4(static_cast<float>(q.mode), q.params);
      vertices.push_back(v);
    }
  }

  // ---------------------------------------------------------------- pictures

  void panel(const glm::mat3& m, glm::vec2 min, glm::vec2 max, const glm::vec4& color,
             const PictureStyle& style, float fill, bool withShadow) {
    const glm::vec2 size = max - min;
    // Taken from the shorter side: a panel of 200 by 60 with a corner of 0.3 is rounded by 18.
    const float radius = style.corner * std::min(size.x, size.y);
    // Added before the body so that it lies beneath. A style with a border counts as a big panel
    // and gets a wider, darker shadow, dropped further.
    if (withShadow && color.a > 0.2f) {
      const bool big = style.border > 0.0f;
      const float blur = (big ? 14.0f : 5.0f) * scale;
      const glm::vec2 drop{0.0f, (big ? -8.0f : -4.0f) * scale};
      Quad shadow;
      // Room around the shape for the fade. At scale 1 a plain panel's shadow quad reaches 5
      // pixels further on each side and moves 4 down.
      shadow.min = min + drop - blur;
      shadow.max = max + drop + blur;
      shadow.color = {0.0f, 0.0f, 0.05f, (big ? 0.45f : 0.32f) * color.a};
      shadow.mode = kSoftShadow;
      shadow.params = {radius + blur, blur, 0.0f};
      shadow.explicitShape = true;
      shadow.shapeCenter = (min + max) * 0.5f + drop;
      shadow.shapeHalf = size * 0.5f + blur * 0.5f;
      add(m, shadow);
    }
    Quad body;
    body.min = min;
    // Cuts the quad but not the shape, which is still that of the whole panel: a bar 200 wide at
    // 0.25 shows its first 50 pixels, round on the left and cut straight on the right.
    body.max = {min.x + size.x * fill, max.y};
    body.color = color;
    body.mode = style.border > 0.0f ? kBorderedPanel : kPanel;
    body.params = {radius, style.bevel, style.gloss};
    body.explicitShape = true;
    body.shapeCenter = (min + max) * 0.5f;
    body.shapeHalf = size * 0.5f;
    add(m, body);
  }

  void icon(const glm::mat3& m, glm::vec2 center, float side, const glm::vec4& rect,
            const glm::vec4& color, GLuint atlas) {
    Quad q;
    q.min = center - side * 0.5f;
    q.max = center + side * 0.5f;
    q.uv = {rect.x, rect.y, rect.x + rect.z, rect.y + rect.w};
    q.color = color;
    q.mode = kThemed;
    q.texture = atlas;
    add(m, q);
  }

  const gl::Texture* runtimeTexture(const World& world, std::string_view name) {
    if (!name.starts_with(RuntimePictures::kPrefix)) return nullptr;
    const RuntimePictures* arrived = world.findSystem<RuntimePictures>();
    const RgbaImage* picture = arrived ? arrived->find(name) : nullptr;
    // Null sends image on to the styles by name, so a picture that hasn't arrived is drawn as one
    // of those.
    if (!picture || picture->empty()) return nullptr;
    std::unique_ptr<RuntimeTexture>& kept = runtimeTextures[std::string(name)];
    // Compares addresses, not contents. It needs a copied RgbaImage to share its pixels with the
    // original; a copy with pixels of its own would never match and would be uploaded each time it
    // is drawn.
    if (!kept || kept->picture.pixels().data() != picture->pixels().data()) {
      kept = std::make_unique<RuntimeTexture>();
      kept->picture = *picture;
      kept->texture.upload(picture->width(), picture->height(), RgbaImage::kChannels,
                           picture->pixels().data());
    }
    return &kept->texture;
  }

  // A picture as it is, fitted into the widget with its own proportions.
  void photo(const glm::mat3& m, glm::vec2 min, glm::vec2 max, const gl::Texture& texture,
             float alpha) {
    const glm::vec2 size = max - min;
    const float aspect = static_cast<float>(texture.width()) / texture.height();
    // The whole picture is shown, so one side may stay partly empty: in a box of 300 by 100, a
    // picture of aspect 1.5 becomes 150 by 100 and one of aspect 4 becomes 300 by 75.
    const glm::vec2 shown = size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y)
                                                     : glm::vec2(size.x, size.x / aspect);
    Quad q;
    q.min = (min + max) * 0.5f - shown * 0.5f;
    q.max = q.min + shown;
    q.color = {1.0f, 1.0f, 1.0f, alpha};
    q.mode = kPhoto;
    q.texture = texture.id();
    add(m, q);
  }

  void image(World& world, const PlacedWidget& widget, const Image& picture, Pictures& pictures,
             WorldRenderer& photos) {
    glm::vec4 color = picture.color();
    color.a *= widget.alpha;
    color = buttonTint(*widget.object, color);
    if (color.a <= 0.001f) return;
    // Arrived pictures go first, and take neither the tint nor the fill, just the alpha.
    if (const gl::Texture* arrived = runtimeTexture(world, picture.picture())) {
      photo(widget.toScreen, widget.box.min, widget.box.max(), *arrived, color.a);
      return;
    }
    const PictureStyle style = pictures.styleOf(picture.picture());
    const float fill = picture.fillMethod() == FillMethod::Horizontal ? picture.fillAmount() : 1.0f;
    if (fill <= 0.0f) return;
    const glm::vec2 min = widget.box.min;
    const glm::vec2 max = widget.box.max();
    const glm::vec2 size = max - min;
    const glm::mat3& m = widget.toScreen;
    const GLuint atlas = pictures.atlas().id();
    switch (style.kind) {
      case PictureKind::Flat: {
        Quad q;
        q.min = min;
        q.max = {min.x + size.x * fill, max.y};
        q.color = color;
        add(m, q);
        return;
      }
      case PictureKind::Panel:
        panel(m, min, max, color, style, fill, true);
        // The symbol is white whatever the button's tint, and sized by the shorter side: 43 pixels
        // on a button of 100 by 60.
        if (style.icon) {
          icon(m, (min + max) * 0.5f, std::min(size.x, size.y) * 0.72f, *style.icon,
               {1.0f, 1.0f, 1.0f, color.a}, atlas);
        }
        return;
      case PictureKind::Icon:
        if (luminance(glm::vec3(color)) < 0.15f) {
          // A dark cover with a pale symbol: something locked away.
          panel(m, min, max, color, {PictureKind::Panel, 0.2f, 0.0f, 0.0f, 0.0f, {}, nullptr, {}},
                1.0f, false);
          // A little more opaque than its cover, up to 1: a cover at 0.6 carries a symbol at 0.84.
          icon(m, (min + max) * 0.5f, std::min(size.x, size.y) * 0.55f, *style.icon,
               {0.9f, 0.9f, 0.92f, std::min(1.0f, color.a * 1.4f)}, atlas);
          return;
        }
        icon(m, (min + max) * 0.5f, std::min(size.x, size.y), *style.icon, color, atlas);
        return;
      case PictureKind::Backdrop: {
        Quad q;
        q.min = min;
        q.max = {min.x + size.x * fill, max.y};
        q.uv = {0.0f, 0.0f, fill, 1.0f};
        q.color = color;
        q.mode = kThemed;
        q.texture = style.texture ? style.texture->id() : 0;
        if (q.texture) add(m, q);
        return;
      }
      case PictureKind::Thumbnail: {
        panel(m, min, max, color,
              {PictureKind::Panel, style.corner, 0.4f, 0.5f, 0.0f, {}, nullptr, {}}, 1.0f, true);
        // draw has already asked for this photograph before it set the window up as the target,
        // because making one changes the render target.
        const gl::Texture* photo = photos.photograph(world, style.subject, pictures);
        const glm::vec2 inset = size * 0.06f;
        if (!photo) {
          if (style.icon) {
            icon(m, (min + max) * 0.5f, std::min(size.x, size.y) * 0.8f, *style.icon,
                 {0.3f, 0.3f, 0.35f, color.a}, atlas);
          }
          return;
        }
        // Fitted into the card with its own proportions.
        const float aspect = static_cast<float>(photo->width()) / photo->height();
        // 6 percent is left free on each side: a card of 200 by 100 has 176 by 88 for the
        // photograph.
        glm::vec2 room = size - 2.0f * inset;
        glm::vec2 shown = room.x / room.y > aspect ? glm::vec2(room.y * aspect, room.y)
                                                   : glm::vec2(room.x, room.x / aspect);
        Quad q;
        q.min = (min + max) * 0.5f - shown * 0.5f;
        q.max = q.min + shown;
        // Render targets keep their first row at the bottom.
        q.uv = {0.0f, 1.0f, 1.0f, 0.0f};
        q.color = {1.0f, 1.0f, 1.0f, color.a};
        q.mode = kPhoto;
        q.texture = photo->id();
        add(m, q);
        return;
      }
    }
  }

  // ---------------------------------------------------------------- sliders

  void slider(const PlacedWidget& widget, const Slider& model) {
    const float a = widget.alpha * (model.acceptsInput() ? 1.0f : 0.6f);
    const float span = model.maxValue() - model.minValue();
    // An empty or reversed range counts as 0, which also avoids dividing by zero; a value outside
    // the range stops at the end.
    const float t =
        span > 0.0f ? std::clamp((model.value() - model.minValue()) / span, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 min = widget.box.min;
    const glm::vec2 size = widget.box.size;
    const glm::mat3& m = widget.toScreen;
    const PictureStyle pill{PictureKind::Panel, 0.5f, 0.6f, 0.8f, 0.0f, {}, nullptr, {}};
    // A negative bevel turns the shading over, darker at the top and lighter along the bottom lip,
    // so the trough looks sunk.
    const PictureStyle trough{PictureKind::Panel, 0.5f, -0.6f, 0.0f, 1.0f, {}, nullptr, {}};
    if (model.direction() == SliderDirection::Vertical) {
      // The speed lever: a trough that warms from green to red as it fills,
      // and a broad grip.
      const float width = size.x * 0.34f;
      const glm::vec2 low{min.x + (size.x - width) * 0.5f, min.y};
      panel(m, low, low + glm::vec2(width, size.y), {0.05f, 0.06f, 0.1f, 0.55f * a}, trough, 1.0f,
            false);
      const glm::vec3 calm{0.2f, 0.8f, 0.35f};
      const glm::vec3 hot{0.95f, 0.25f, 0.15f};
      // Two blends that meet at yellow in the middle: 0.25 is halfway from green to yellow, 0.75
      // halfway from yellow to red.
      const glm::vec3 warm = t < 0.5f
                                 ? glm::mix(calm, glm::vec3(1.0f, 0.82f, 0.1f), t * 2.0f)
                                 : glm::mix(glm::vec3(1.0f, 0.82f, 0.1f), hot, t * 2.0f - 1.0f);
      const float inset = width * 0.18f;
      if (t > 0.0f) {
        // Drawn as a shorter panel of its own and not through fill, so the upper end is rounded
        // too.
        panel(m, low + inset, low + glm::vec2(width - inset, inset + (size.y - 2 * inset) * t),
              {warm, a}, pill, 1.0f, false);
      }
      const float gripHeight = std::max(size.y * 0.08f, 14.0f * scale);
      // The grip travels the height less its own, so it stays inside the box: with a height of 300
      // and a grip of 24, the highest value puts its lower edge at 276.
      const float y = min.y + t * (size.y - gripHeight);
      panel(m, {min.x, y}, {min.x + size.x, y + gripHeight}, {0.92f, 0.93f, 0.96f, a},
            {PictureKind::Panel, 0.35f, 1.0f, 1.0f, 0.0f, {}, nullptr, {}}, 1.0f, true);
      panel(m, {min.x + size.x * 0.2f, y + gripHeight * 0.42f},
            {min.x + size.x * 0.8f, y + gripHeight * 0.58f}, {warm * 0.9f, a}, pill, 1.0f, false);
      return;
    }
    const float height = size.y * 0.36f;
    const glm::vec2 low{min.x, min.y + (size.y - height) * 0.5f};
    panel(m, low, low + glm::vec2(size.x, height), {0.05f, 0.06f, 0.1f, 0.5f * a}, trough, 1.0f,
          false);
    if (t > 0.0f) {
      // At least as long as it is high, since a small value would otherwise leave a thin upright
      // sliver.
      panel(m, low, low + glm::vec2(std::max(size.x * t, height), height), {1.0f, 0.78f, 0.15f, a},
            pill, 1.0f, false);
    }
    const float knob = size.y * 0.9f;
    // The middle of the knob runs over the whole width, so at either end half of it reaches past
    // the box.
    const glm::vec2 at{min.x + t * size.x, min.y + size.y * 0.5f};
    panel(m, at - knob * 0.5f, at + knob * 0.5f, {0.96f, 0.96f, 0.98f, a}, pill, 1.0f, true);
  }

  // ---------------------------------------------------------------- graphs

  // A straight stroke from a to b (box coordinates), `width` screen pixels
  // wide: a quad turned along it, in flat colour.
  void stroke(const glm::mat3& m, glm::vec2 a, glm::vec2 b, float width, const glm::vec4& color) {
    if (color.a <= 0.001f) return;
    // Taken to the screen before the width is applied, so a grown or squeezed widget still gets
    // lines of the same thickness.
    const glm::vec2 from = glm::vec2(m * glm::vec3(a, 1.0f));
    const glm::vec2 to = glm::vec2(m * glm::vec3(b, 1.0f));
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    // Two equal points have no direction and would divide by zero.
    if (length < 1e-4f) return;
    // Lengthened by half the width at each end, so that strokes meet.
    const glm::vec2 dir = along / length;
    const glm::vec2 side = glm::vec2(-dir.y, dir.x) * (width * 0.5f);
    const glm::vec2 start = from - dir * (width * 0.5f);
    const glm::vec2 end = to + dir * (width * 0.5f);
    // Before the vertices are pushed: a switch flushes what is gathered, and these belong to the
    // next batch.
    use(Painter::Shapes, 0);
    const glm::vec2 corners[4] = {start - side, end - side, end + side, start + side};
    for (const glm::vec2& corner : corners) {
      UiVertex v;
      v.position = corner;
      v.uv = glm::vec2(0.0f);
      v.color = color;
      v.local = glm::vec2(0.0f);
      // With local at 0 each pixel counts as the middle of a huge shape and is fully covered.
      v.half = glm::vec2(1e4f);
      v.params = glm::vec4(static_cast<float>(kFlat), 0.0f, 0.0f, 0.0f);
      vertices.push_back(v);
    }
  }

  void graph(const PlacedWidget& widget, const LineGraph& plot) {
    const glm::vec2 size = widget.box.size;
    const glm::vec2 min = widget.box.min;
    // Points run from 0 to 1 with the origin at the bottom left. Those outside are held at the
    // border, so a curve that leaves the plot runs along its edge.
    const auto at = [&](glm::vec2 p) { return min + glm::clamp(p, 0.0f, 1.0f) * size; };
    const float thin = std::max(1.0f, 1.5f * scale);
    for (float guide : plot.guides) {
      glm::vec4 c = plot.guideColour;
      c.a *= widget.alpha;
      stroke(widget.toScreen, at({0.0f, guide}), at({1.0f, guide}), thin, c);
    }
    for (const LineGraph::Mark& mark : plot.marks) {
      glm::vec4 c = mark.colour;
      c.a *= widget.alpha;
      stroke(widget.toScreen, at({mark.x, 0.0f}), at({mark.x, 1.0f}), std::max(thin, 2.0f * scale),
             c);
    }
    for (const LineGraph::Line& line : plot.lines) {
      glm::vec4 c = line.colour;
      c.a *= widget.alpha;
      const float width = std::max(1.0f, line.thickness * scale);
      for (size_t i = 1; i < line.points.size(); ++i) {
        stroke(widget.toScreen, at(line.points[i - 1]), at(line.points[i]), width, c);
      }
    }
  }

  // ---------------------------------------------------------------- text

  void text(const PlacedWidget& widget, const Text& label) {
    if (!hasFont || label.text().empty()) return;
    glm::vec4 color = label.color();
    color.a *= widget.alpha;
    if (color.a <= 0.001f) return;
    const float pixels = static_cast<float>(label.fontSize()) * scale;
    // Also keeps the size away from zero, as it is divided by below.
    if (pixels < 1.0f) return;
    const TextBlock block =
        layoutText(font, label.text(), pixels, widget.box.size, label.alignment());
    // Every text but dark ink gets an outline and a shadow, to stand out on
    // any background.
    const bool light = luminance(glm::vec3(color)) > 0.25f;
    // How wide a couple of screen pixels are in the distance field.
    const float pixelInField = 16.0f / 255.0f * FontAtlas::kBaseSize / pixels;
    // At the base size a screen pixel is 16/255, about 0.063 of the field, and the outline about
    // 0.125; at a third of that size it would be 0.38 and is held to 0.3. The letter's edge is at
    // 0.5, so an outline near that would fill the whole glyph box.
    const float outline = light ? std::min(2.0f * pixelInField, 0.3f) : 0.0f;
    const glm::vec2 origin = widget.box.min;
    const GLuint none = 0;
    if (light) {
      // One pixel right and two down, growing above 28 pixels: letters of 56 get 2 and 4.
      const glm::vec2 drop = glm::vec2(1.0f, -2.0f) * std::max(1.0f, pixels / 28.0f);
      // All the shadows come before the first letter, so none falls on a neighbouring letter.
      for (const PlacedGlyph& g : block.glyphs) {
        Quad shadow;
        shadow.min = origin + g.min + drop;
        shadow.max = origin + g.max + drop;
        shadow.uv = {g.uv.x, g.uv.y, g.uv.x + g.uv.z, g.uv.y + g.uv.w};
        shadow.color = {0.0f, 0.0f, 0.05f, color.a * 0.35f};
        shadow.mode = kLetters;
        shadow.params = {0.12f, 0.0f, 0.0f};
        shadow.texture = none;
        add(widget.toScreen, shadow);
      }
    }
    for (const PlacedGlyph& g : block.glyphs) {
      Quad q;
      q.min = origin + g.min;
      q.max = origin + g.max;
      q.uv = {g.uv.x, g.uv.y, g.uv.x + g.uv.z, g.uv.y + g.uv.w};
      q.color = color;
      q.mode = kLetters;
      q.params = {0.0f, outline, 0.6f};
      add(widget.toScreen, q);
    }
  }

  // ---------------------------------------------------------------- overlays

  void toasts(World& world) {
    const Toasts* shown = world.findSystem<Toasts>();
    if (!shown || shown->shown().empty() || !hasFont) return;
    float y = 110.0f * scale;
    const glm::mat3 identity(1.0f);
    for (auto it = shown->shown().rbegin(); it != shown->shown().rend(); ++it) {
      // Opaque until the last 0.3 seconds, then fading: 0.15 left gives one half.
      const float a = std::clamp(static_cast<float>(it->secondsLeft) / 0.3f, 0.0f, 1.0f);
      const float pixels = 26.0f * scale;
      const TextBlock block = layoutText(font, it->text, pixels, {900.0f * scale, pixels * 1.5f},
                                         TextAlignment::Center);
      const glm::vec2 size{block.width + 56.0f * scale, pixels * 2.0f};
      const glm::vec2 min{(screen.x - size.x) * 0.5f, y};
      panel(identity, min, min + size, {0.1f, 0.1f, 0.12f, 0.86f * a},
            {PictureKind::Panel, 0.5f, 0.0f, 0.0f, 0.0f, {}, nullptr, {}}, 1.0f, true);
      // The letters were centred in a box 900 units wide, so it is that box, not the panel, that
      // is placed here; both share the middle of the screen.
      const glm::vec2 origin{(screen.x - 900.0f * scale) * 0.5f,
                             y + (size.y - pixels * 1.5f) * 0.5f};
      for (const PlacedGlyph& g : block.glyphs) {
        Quad q;
        q.min = origin + g.min;
        q.max = origin + g.max;
        q.uv = {g.uv.x, g.uv.y, g.uv.x + g.uv.z, g.uv.y + g.uv.w};
        q.color = {1.0f, 1.0f, 1.0f, a};
        q.mode = kLetters;
        add(identity, q);
      }
      y += size.y + 12.0f * scale;
    }
  }

  // Boxes come in screen pixels and aren't scaled. The shadow of a raised one still uses scale, as
  // the last draw left it.
  void overlayBox(const OverlayBox& box) {
    const glm::mat3 identity(1.0f);
    const float bevel = box.raised ? 1.0f : 0.0f;
    panel(identity, box.min, box.max, box.color,
          {PictureKind::Panel, box.corner, bevel, bevel, 0.0f, {}, nullptr, {}}, 1.0f, box.raised);
    if (!hasFont || box.text.empty() || box.textPixels < 1.0f) return;
    const glm::vec2 size = box.max - box.min;
    const TextBlock block = layoutText(font, box.text, box.textPixels, size, TextAlignment::Center);
    // Laid out centred in the box.
    const glm::vec2 origin = box.min;
    for (const PlacedGlyph& g : block.glyphs) {
      Quad q;
      q.min = origin + g.min;
      q.max = origin + g.max;
      q.uv = {g.uv.x, g.uv.y, g.uv.x + g.uv.z, g.uv.y + g.uv.w};
      q.color = box.textColor;
      q.mode = kLetters;
      add(identity, q);
    }
  }

  void focusRing(const PlacedWidget& widget) {
    Quad ring;
    const glm::vec2 grow{6.0f * scale};
    ring.min = widget.box.min - grow;
    ring.max = widget.box.max() + grow;
    ring.color = {1.0f, 0.86f, 0.2f, 0.95f};
    ring.mode = kOutline;
    ring.params = {0.3f * std::min(widget.box.size.x, widget.box.size.y), 0.0f, 0.0f};
    add(widget.toScreen, ring);
  }
};

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
// Written here because unique_ptr needs the whole of Impl to destroy it.
UiRenderer::~UiRenderer() = default;

bool UiRenderer::init(std::string& error, std::string& warning, const PictureCache& cache,
                      Workers* workers) {
  return impl_->init(error, warning, cache, workers);
}

// Says yes when a single opaque image fills the screen on its own; several that cover it together
// give no. Only flat colour and backdrops count, since a panel's rounded corners, for one, leave
// what lies behind in view.
bool UiRenderer::coversScreen(const ScreenLayout& layout, Pictures& pictures) const {
  const glm::vec2 screen = layout.screen;
  for (const PlacedWidget& widget : layout.widgets) {
    if (widget.alpha < 0.999f) continue;
    for (const Image* picture : widget.object->getComponents<Image>()) {
      if (!picture->enabled() || picture->alpha() < 0.999f) continue;
      if (picture->fillMethod() == FillMethod::Horizontal && picture->fillAmount() < 1.0f) continue;
      const PictureKind kind = pictures.styleOf(picture->picture()).kind;
      if (kind != PictureKind::Flat && kind != PictureKind::Backdrop) continue;
      glm::vec2 low{1e9f};
      glm::vec2 high{-1e9f};
      bool square = true;
      for (int i = 0; i < 4; ++i) {
        const glm::vec2 c = widget.corner(i);
        low = glm::min(low, c);
        high = glm::max(high, c);
      }
      // Only an upright rectangle fills what its corners span.
      const glm::vec2 edge = widget.corner(1) - widget.corner(0);
      // The bottom edge must be level to half a pixel; a tilted widget can span the screen and
      // still leave its corners bare.
      square = std::abs(edge.y) < 0.5f;
      if (square && low.x <= 0.5f && low.y <= 0.5f && high.x >= screen.x - 0.5f &&
          high.y >= screen.y - 0.5f) {
        return true;
      }
    }
  }
  return false;
}

void UiRenderer::draw(World& world, const ScreenLayout& layout, Pictures& pictures,
                      WorldRenderer& photos, const GameObject* focused) {
  Impl& r = *impl_;
  r.screen = layout.screen;
  r.scale = layout.scale;
  // Photographs first: they draw into their own targets.
  for (const PlacedWidget& widget : layout.widgets) {
    for (const Image* picture : widget.object->getComponents<Image>()) {
      if (picture->enabled() && picture->picture().starts_with("coaster_thumb")) {
        photos.photograph(world, pictures.styleOf(picture->picture()).subject, pictures);
      }
    }
  }
  // Back to the window, as a photograph may have left another target and viewport.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(layout.screen.x), static_cast<GLsizei>(layout.screen.y));
  // Nothing is tested by depth, so the drawing order alone decides what lies on top. Culling is
  // off because a negative scale turns a quad's winding round.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
  // = 1, where the colour's factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  r.fontTexture.bind(0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, pictures.atlas().id());
  // Must agree with the bind above, as painter must with the program set below, or use would skip
  // a switch that is needed.
  r.boundPicture = pictures.atlas().id();
  r.painter = Painter::Shapes;
  r.shapes.use();
  r.shapes.set("uScreen", layout.screen);

  for (const PlacedWidget& widget : layout.widgets) {
    if (widget.alpha <= 0.001f) continue;
    // On one object pictures lie lowest, then sliders, graphs and text; the focus ring comes last.
    for (const Image* picture : widget.object->getComponents<Image>()) {
      if (picture->enabled()) r.image(world, widget, *picture, pictures, photos);
    }
    // A disabled slider still shows where it stands; it only stops taking
    // the player's drags (and is drawn dimmed).
    for (const Slider* model : widget.object->getComponents<Slider>()) r.slider(widget, *model);
    for (const LineGraph* plot : widget.object->getComponents<LineGraph>()) {
      if (plot->enabled()) r.graph(widget, *plot);
    }
    for (const Text* label : widget.object->getComponents<Text>()) {
      if (label->enabled()) r.text(widget, *label);
    }
    if (focused == widget.object) r.focusRing(widget);
  }
  r.toasts(world);
  // The last batch has had no switch to send it out.
  r.flush();
  glDisable(GL_BLEND);
}

// Draws boxes with the shapes and letters shaders alone, so the picture on unit 1 isn't set up
// here. Boxes later in the list lie on top.
void UiRenderer::drawOverlay(const OverlayPicture& picture, const glm::vec2& screen) {
  if (picture.empty()) return;
  Impl& r = *impl_;
  r.screen = screen;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  r.fontTexture.bind(0);
  r.painter = Painter::Shapes;
  r.shapes.use();
  r.shapes.set("uScreen", screen);
  for (const OverlayBox& box : picture) r.overlayBox(box);
  r.flush();
  glDisable(GL_BLEND);
}

}  // namespace cc
