#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"

#include <picojson.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

// The fields of one node object of a scene file, read with their types checked. A field of
// the wrong type is reported (naming the file, the node and the field) and read as absent;
// at the end, fields nobody asked for are reported as unknown.
class SceneFields {
public:
    SceneFields(const picojson::object& fields, std::string origin, std::string nodePath);

    bool has(const std::string& key) const { return fields_.count(key) != 0; }
    std::optional<std::string> text(const std::string& key);
    std::optional<double> number(const std::string& key);
    std::optional<int> integer(const std::string& key);
    std::optional<bool> flag(const std::string& key);
    std::optional<Vec2> point(const std::string& key);
    std::optional<Size> size(const std::string& key);
    std::optional<Rect> rect(const std::string& key);
    std::optional<Color3B> color(const std::string& key);
    // A number for both axes, or [x, y].
    std::optional<Vec2> scale(const std::string& key);
    // One of `choices`; anything else is reported.
    std::optional<std::string> choice(const std::string& key, const std::set<std::string>& choices);
    // The raw value of an array field (for "children", "spriteSheets").
    const picojson::array* array(const std::string& key);

    // Reports every field that was never asked for.
    void reportUnknown() const;
    // Reports a fault of this node.
    void report(const std::string& problem) const;
    const std::string& nodePath() const { return nodePath_; }

private:
    const picojson::value* find(const std::string& key);
    template <class T>
    std::optional<T> plain(const std::string& key, const char* expected);
    std::optional<std::vector<double>> numbers(const std::string& key, size_t count);
    void wrongType(const std::string& key, const std::string& expected) const;

    const picojson::object& fields_;
    std::string origin_;
    std::string nodePath_;
    std::set<std::string> asked_;
};

}  // namespace engine
