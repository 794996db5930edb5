#include "shell/sceneSwitching.h"

#include "engine/core/Director.h"
#include "engine/core/FadeTransition.h"

namespace {

constexpr float fadeSeconds = 0.5f;

}  // namespace

void replaceScene(engine::Scene* scene)
{
    engine::Director::getInstance()->replaceScene(engine::FadeTransition::create(fadeSeconds, scene));
}

engine::Widget* findChildrenFront(engine::Node* node, const std::string& name)
{
    return node ? dynamic_cast<engine::Widget*>(node->findChild(name)) : nullptr;
}
