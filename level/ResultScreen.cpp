/*
 * Provides the entrance animation and number display used by the result screens. Both helpers look
 * their target up through the screen's require and skip it if it is missing.
 */
#include "level/ResultScreen.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

namespace cc::resultscreen {

namespace {
constexpr double kSwingSeconds = 1.5;
}  // namespace

void swingIn(const Component& screen, std::initializer_list<Entrance> buttons) {
  for (const Entrance& entrance : buttons) {
    GameObject* target = screen.require(entrance.button, entrance.what);
    if (!target) continue;
    // Read before the tween turns the button, as it is both the end pose and the source of z. A
    // button designed at (0, 0, 15) starts at (-90, 0, 15), so its tilt in the plane stays
    // constant.
    const glm::vec3 designed = target->transform().localEulerAngles();
    screen.world()
        .system<Tweens>()
        .rotateLocal(*target, {-90.0f, 0.0f, designed.z}, designed, kSwingSeconds)
        .delay(entrance.delay)
        .ease(Ease::ElasticOut);
  }
}

void showNumber(const Component& screen, const Ref<Text>& label, const char* what, int value) {
  if (Text* text = screen.require(label, what)) text->setText(std::to_string(value));
}

}  // namespace cc::resultscreen
