#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"

// The one way one screen replaces another: a fade of 0.5 s.
void replaceScene(engine::Scene* scene);

// The first node of that name below node, as a widget; null when there is none or it is no
// widget. Names with a leading "//" search the whole subtree ("//Button_1").
engine::Widget* findChildrenFront(engine::Node* node, const std::string& name);
