#pragma once

#include <picojson.h>

#include <string>

namespace engine {

class Node;
class SceneFields;

// Turns the node objects of one scene file into nodes, kind by kind (the format is described
// in SceneLoader.h). Faults are reported and skipped; building never fails.
class SceneNodeBuilder {
public:
    explicit SceneNodeBuilder(std::string origin) : origin_(std::move(origin)) {}

    // The root node with its whole subtree (autoreleased, never null).
    Node* buildRoot(const picojson::value& root);

private:
    // Also gives the node's z-order among its siblings.
    Node* build(const picojson::value& value, const std::string& path, bool isRoot, int& zOrder);
    Node* makeKind(const std::string& kind, SceneFields& fields);
    Node* makeSprite(SceneFields& fields, bool nineSlice);
    Node* makeLabel(SceneFields& fields);
    Node* makeButton(SceneFields& fields);
    Node* makeImageWidget(SceneFields& fields);
    Node* makeTextWidget(SceneFields& fields);
    void applyCommon(Node* node, SceneFields& fields, bool takesSize);
    void addChildren(Node* node, SceneFields& fields, const std::string& path);
    void loadSpriteSheets(SceneFields& fields);

    std::string origin_;
};

}  // namespace engine
