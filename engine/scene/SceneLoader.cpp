#include "engine/scene/SceneLoader.h"

#include "engine/core/Node.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SceneNodeBuilder.h"

#include <picojson.h>

namespace engine {

Node* SceneLoader::load(const std::string& file)
{
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(file)) {
        logError("scene file %s: not found; an empty node stands in", file.c_str());
        return Node::create();
    }
    return loadFromString(files.getStringFromFile(file), file);
}

Node* SceneLoader::loadFromString(const std::string& json, const std::string& origin)
{
    picojson::value root;
    std::string error = picojson::parse(root, json);
    if (!error.empty()) {
        logError("scene file %s: not valid JSON (%s); an empty node stands in", origin.c_str(), error.c_str());
        return Node::create();
    }
    if (!root.is<picojson::object>()) {
        logError("scene file %s: the root is not a node object; an empty node stands in", origin.c_str());
        return Node::create();
    }
    return SceneNodeBuilder(origin).buildRoot(root);
}

} // namespace engine
