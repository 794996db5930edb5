/*
 * Gives a new layer the director's design size, then runs the node's own init.
 */
#include "engine/render/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init()
{
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

}  // namespace engine
