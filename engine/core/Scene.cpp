#include "engine/core/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
