#pragma once

#include "engine/core/Accessible.h"
#include "engine/core/Rect.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine

// One thing a screen reader can reach: a node with a role, shown, its centre in sight.
struct AccessibleItem {
    engine::Node* node = nullptr;
    engine::AccessibleRole role = engine::AccessibleRole::None;
    std::string name;  // never empty but for a dialog or a grid
    bool on = false;   // a switch turned on, a cell selected
    engine::Rect box;  // in world design points
    int parent = -1;   // the index of the dialog or grid holding it, -1 when none
};

// What the player sees on `scene` and the notices over it, in reading order: top to bottom,
// then left to right, each dialog or grid followed by what it holds. While a dialog shows,
// only the front-most one, as nothing behind it can be touched.
std::vector<AccessibleItem> accessibleItems(engine::Scene* scene);
