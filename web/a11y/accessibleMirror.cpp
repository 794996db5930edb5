#include "web/a11y/accessibleMirror.h"

#include "engine/app/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/render/View.h"
#include "hostcore/accessibleItems.h"
#include "hostcore/nodeLookup.h"
#include "hostcore/scrollIntoSight.h"
#include "shell/localizedString.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A page without the layer's script is told nothing.
EM_JS(void, jsBegin, (const char* language), {
    if (window.numberplaceAccessible)
        window.numberplaceAccessible.begin(UTF8ToString(language));
});
EM_JS(void, jsItem, (int id, const char* role, const char* name, int on, int parent, int top), {
    if (window.numberplaceAccessible)
        window.numberplaceAccessible.item(id, UTF8ToString(role), UTF8ToString(name), !!on, parent, top);
});
EM_JS(void, jsEnd, (), {
    if (window.numberplaceAccessible)
        window.numberplaceAccessible.end();
});

// A finger of its own, so the player's real finger is told apart.
constexpr SDL_FingerID kReaderFinger = 0x7ea0;

const char* roleWord(engine::AccessibleRole role)
{
    switch (role) {
        case engine::AccessibleRole::Button:
            return "button";
        case engine::AccessibleRole::Switch:
            return "switch";
        case engine::AccessibleRole::ListRow:
            return "row";
        case engine::AccessibleRole::Cell:
            return "cell";
        case engine::AccessibleRole::Text:
            return "text";
        case engine::AccessibleRole::Heading:
            return "heading";
        case engine::AccessibleRole::Timer:
            return "timer";
        case engine::AccessibleRole::Grid:
            return "grid";
        case engine::AccessibleRole::Dialog:
            return "dialog";
        case engine::AccessibleRole::None:
            break;
    }
    return "";
}

// What the page was told: an element for each, by id.
struct Told {
    int id;
    engine::AccessibleRole role;
    std::string name;
    bool on;
    int parent;
    int top;  // the top edge, in design points: what stands on one line of the screen
    bool operator==(const Told&) const = default;
};

// Ids follow their nodes from one update to the next, so the page keeps an element (and the
// reader's focus on it) while its node stays.
std::unordered_map<engine::Node*, int> idOfNode;
std::vector<Told> told;
int nextId = 1;

engine::Director* director() { return engine::Director::getInstance(); }

// The language the game's texts are in: the name of their table's folder.
std::string textLanguage()
{
    const std::string folder = LocalizedFolder(engine::Application::getCurrentLanguageCode());
    return folder.substr(0, folder.find('.'));
}

void tell(const std::vector<Told>& now)
{
    jsBegin(textLanguage().c_str());
    for (const Told& one : now)
        jsItem(one.id, roleWord(one.role), one.name.c_str(), one.on, one.parent, one.top);
    jsEnd();
}

void pushFinger(Uint32 type, engine::Vec2 designPoint)
{
    engine::View* view = director()->getView();
    const engine::Rect viewport = view->getViewport();
    const engine::Size frame = view->getFrameSize();
    const float scale = view->getViewScale();
    if (frame.width <= 0 || frame.height <= 0)
        return;
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = kReaderFinger;
    event.tfinger.x = (viewport.origin.x + designPoint.x * scale) / frame.width;
    event.tfinger.y = (viewport.origin.y + viewport.size.height - designPoint.y * scale) / frame.height;
    SDL_PushEvent(&event);
}

// The item of element `id` among what can be reached now (put in `items`, which the answer
// points into), or null when its node is gone: a node the page names is looked for, never
// trusted blindly.
const AccessibleItem* reachableItem(int id, std::vector<AccessibleItem>& items)
{
    items = accessibleItems(sceneOnScreen());
    for (const AccessibleItem& item : items) {
        auto known = idOfNode.find(item.node);
        if (known != idOfNode.end() && known->second == id)
            return &item;
    }
    return nullptr;
}

}  // namespace

namespace accessibleMirror {

void update()
{
    if (director()->isInTransition())
        return;
    const std::vector<AccessibleItem> items = accessibleItems(sceneOnScreen());
    std::unordered_map<engine::Node*, int> ids;
    std::vector<Told> now;
    for (const AccessibleItem& item : items) {
        auto known = idOfNode.find(item.node);
        const int id = known != idOfNode.end() ? known->second : nextId++;
        ids[item.node] = id;
        now.push_back({id, item.role, item.name, item.on, item.parent < 0 ? 0 : now[size_t(item.parent)].id,
                       int(std::lround(item.box.getMaxY()))});
    }
    idOfNode = std::move(ids);
    if (now != told) {
        told = std::move(now);
        tell(told);
    }
}

}  // namespace accessibleMirror

extern "C" {

// The reader activated element `id`: a tap at the centre of its node.
EMSCRIPTEN_KEEPALIVE void np_activate(int id)
{
    std::vector<AccessibleItem> items;
    if (const AccessibleItem* item = reachableItem(id, items)) {
        pushFinger(SDL_FINGERDOWN, item->box.getCenter());
        pushFinger(SDL_FINGERUP, item->box.getCenter());
    }
}

// The reader's focus came to element `id`: a row of a list comes to the middle of it, so the
// rows around it can be reached next.
EMSCRIPTEN_KEEPALIVE void np_reveal(int id)
{
    std::vector<AccessibleItem> items;
    if (const AccessibleItem* item = reachableItem(id, items))
        scrollIntoSight(item->node);
}

}  // extern "C"
