/*
 * Reads a scene file's text, parses it and passes the root object to SceneNodeBuilder, which makes
 * the nodes. Loading by name is a thin step in front of loading from text, so both share the same
 * checks. Each check that fails logs the origin and returns a fresh empty node instead of going on
 * to the builder.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/Node.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/SceneNodeBuilder.h"

#include <picojson.h>

#include <stdexcept>

namespace engine {

namespace {

// picojson's error text, or its own words for a number beyond a double (which picojson throws
// for instead of reporting).
std::string parseJson(picojson::value& root, const std::string& json)
{
    // An empty result means success, so the caught case has to return some text to count as a
    // failure.
    try {
        return picojson::parse(root, json);
    } catch (const std::overflow_error&) {
        return "a number out of range";
    }
}

}  // namespace

Node* SceneLoader::load(const std::string& file)
{
    FileUtils& files = FileUtils::getInstance();
    // Checked first so that a missing file gets its own message and never reaches the parser.
    if (!files.isFileExist(file)) {
        logError("scene file %s: not found; an empty node stands in", file.c_str());
        return Node::create();
    }
    return loadFromString(files.getStringFromFile(file), file);
}

Node* SceneLoader::loadFromString(const std::string& json, const std::string& origin)
{
    picojson::value root;
    std::string error = parseJson(root, json);
    if (!error.empty()) {
        logError("scene file %s: not valid JSON (%s); an empty node stands in", origin.c_str(), error.c_str());
        return Node::create();
    }
    // Valid JSON may also be an array or a bare value, which has no fields to build a node from.
    if (!root.is<picojson::object>()) {
        logError("scene file %s: the root is not a node object; an empty node stands in", origin.c_str());
        return Node::create();
    }
    return SceneNodeBuilder(origin).buildRoot(root);
}

}  // namespace engine
