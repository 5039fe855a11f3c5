#pragma once
#include <memory>

namespace engine {

class GameObject;

// Deep-copies an object tree with its component settings. The copy is built
// outside any scene and has had no creation step; references that point
// inside the original tree point at the copies, all others stay as they are.
// Run-time state is not copied: each component starts from its defaults plus
// the copied settings.
std::unique_ptr<GameObject> cloneTree(const GameObject& original);

}  // namespace engine
