#pragma once

#include <functional>

namespace cc {

class Component;

// The handlers that sit on a button: `listener` runs on every click of the
// button on the owner's own object, while the owner lives. A missing button
// is a scene error, reported by the owner.
void listenToOwnButton(Component& owner, std::function<void()> listener);

}  // namespace cc
