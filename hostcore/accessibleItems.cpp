#include "hostcore/accessibleItems.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using engine::AccessibleRole;

struct Found {
    AccessibleItem item;
    std::vector<Found> inside;
};

bool holdsOthers(AccessibleRole role) { return role == AccessibleRole::Dialog || role == AccessibleRole::Grid; }

// The first text shown in the node or under it, as a button's title or a row's labels.
std::string shownTextOf(engine::Node* node)
{
    std::string text;
    node->walkInDrawingOrder([&](engine::Node* part) {
        if (text.empty() && part->isShown())
            text = part->shownText();
    });
    return text;
}

// Rows of a screen line up to the point; within a row, left to right.
void sortForReading(std::vector<Found>& found)
{
    auto key = [](const Found& one) {
        const engine::Rect& box = one.item.box;
        return std::make_pair(-std::lround(box.getMaxY()), std::lround(box.getMinX()));
    };
    std::stable_sort(found.begin(), found.end(), [&](const Found& a, const Found& b) { return key(a) < key(b); });
}

// Collects the accessible nodes at and under `node` into `into`; `sight` is the part of the
// screen the clipping nodes above it leave in view.
void collect(engine::Node* node, engine::Rect sight, std::vector<Found>& into)
{
    if (!node->isVisible())
        return;
    const engine::Rect box = node->getWorldBoundingBox();
    if (node->isClippingToBounds())
        sight = sight.intersection(box);
    const engine::Accessible& accessible = node->getAccessible();
    std::vector<Found>* children = &into;
    if (accessible.role != AccessibleRole::None && sight.containsPoint(box.getCenter()) &&
        node->getDisplayedOpacity() > 0) {
        // A dialog is named by its question; a grid, only by the screen.
        const bool namedByText = accessible.role != AccessibleRole::Grid;
        std::string name = accessible.name.empty() && namedByText ? shownTextOf(node) : accessible.name;
        if (holdsOthers(accessible.role)) {
            into.push_back({{node, accessible.role, std::move(name), accessible.on, box, -1}, {}});
            children = &into.back().inside;
        } else {
            // A button, a row or a cell speaks for everything drawn on it.
            if (!name.empty())
                into.push_back({{node, accessible.role, std::move(name), accessible.on, box, -1}, {}});
            return;
        }
    }
    for (engine::Node* child : node->getChildren())
        collect(child, sight, *children);
}

// The front-most dialog, searched in drawing order: the last one found.
const Found* frontDialog(const std::vector<Found>& found)
{
    const Found* front = nullptr;
    for (const Found& one : found) {
        if (one.item.role == AccessibleRole::Dialog)
            front = &one;
        if (const Found* inner = frontDialog(one.inside))
            front = inner;
    }
    return front;
}

void flatten(const std::vector<Found>& found, int parent, std::vector<AccessibleItem>& items)
{
    std::vector<Found> ordered = found;
    sortForReading(ordered);
    for (Found& one : ordered) {
        one.item.parent = parent;
        items.push_back(one.item);
        flatten(one.inside, int(items.size()) - 1, items);
    }
}

}  // namespace

std::vector<AccessibleItem> accessibleItems(engine::Scene* scene)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    const engine::Rect screen(0, 0, window.width, window.height);
    std::vector<Found> found;
    if (scene)
        collect(scene, screen, found);
    if (director->getOverlay())
        collect(director->getOverlay(), screen, found);
    std::vector<AccessibleItem> items;
    if (const Found* dialog = frontDialog(found))
        flatten({*dialog}, -1, items);
    else
        flatten(found, -1, items);
    return items;
}
