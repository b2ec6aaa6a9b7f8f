#pragma once

namespace cc {

class GameObject;
namespace ui {
class UiBuilder;
}

// The promotion side of the framework's persistent object: the
// configuration reader, the menu advertisement page and the level-complete
// more-games panel with its tiles. Draws over the screens on `pageLayer`
// and up; the more-games panel sits among a screen's own widgets, on
// `panelLayer`.
void addPromotionPages(const ui::UiBuilder& ui, GameObject& root, int pageLayer, int panelLayer);

// Describes the classes above (and the screens' opener of the panel).
void registerPromotionClasses();

}  // namespace cc
