/*
 * Gives typed access to one JSON object, returning nothing for a field that is absent or
 * unsuitable and logging the unsuitable ones. The typed readers look fields up through find, which
 * notes the key as asked for; the point, size, rect and color readers build on a shared reader of
 * fixed-length number arrays. The noted keys are what reportUnknown compares against, so it
 * belongs after all other reads.
 */
#include "engine/scene/SceneFields.h"

#include "engine/core/logging.h"

#include <cmath>

namespace engine {

// Only a reference to the fields is kept, so the JSON object must outlive this reader.
SceneFields::SceneFields(const picojson::object& fields, std::string origin, std::string nodePath)
    : fields_(fields), origin_(std::move(origin)), nodePath_(std::move(nodePath))
{
}

const picojson::value* SceneFields::find(const std::string& key)
{
    // Noted even when the field is missing or has the wrong type, so a badly typed field is not
    // reported a second time as unknown.
    asked_.insert(key);
    auto found = fields_.find(key);
    return found == fields_.end() ? nullptr : &found->second;
}

void SceneFields::report(const std::string& problem) const
{
    logError("scene file %s: node %s: %s", origin_.c_str(), nodePath_.c_str(), problem.c_str());
}

void SceneFields::wrongType(const std::string& key, const std::string& expected) const
{
    report("field \"" + key + "\" should be " + expected + "; skipped");
}

// An absent field is silent, since fields are optional; a present one of another type, JSON null
// included, is reported.
template <class T>
std::optional<T> SceneFields::plain(const std::string& key, const char* expected)
{
    const picojson::value* value = find(key);
    if (!value)
        return std::nullopt;
    if (!value->is<T>()) {
        wrongType(key, expected);
        return std::nullopt;
    }
    return value->get<T>();
}

std::optional<std::string> SceneFields::text(const std::string& key) { return plain<std::string>(key, "a string"); }

std::optional<double> SceneFields::number(const std::string& key) { return plain<double>(key, "a number"); }

std::optional<int> SceneFields::integer(const std::string& key)
{
    const picojson::value* value = find(key);
    if (!value)
        return std::nullopt;
    // A value that is not a number becomes NaN, so one test below rejects both wrong types and bad
    // numbers.
    double number = value->is<double>() ? value->get<double>() : NAN;
    // The comparison is negated because every comparison with NaN is false. The limit keeps the
    // cast to int in range: 3.0 passes as 3, while 3.5 and 3000000000 are rejected.
    if (!(std::fabs(number) <= 2147483647.0) || number != std::floor(number)) {
        wrongType(key, "a whole number");
        return std::nullopt;
    }
    return static_cast<int>(number);
}

std::optional<bool> SceneFields::flag(const std::string& key) { return plain<bool>(key, "true or false"); }

std::optional<std::vector<double>> SceneFields::numbers(const std::string& key, size_t count)
{
    const picojson::value* value = find(key);
    if (!value)
        return std::nullopt;
    std::vector<double> result;
    if (value->is<picojson::array>())
        for (const picojson::value& item : value->get<picojson::array>())
            if (item.is<double>())
                result.push_back(item.get<double>());
    // Both sizes are checked because result holds only the numeric items: for a count of 2, [1, 2,
    // "x"] yields two numbers but has three items.
    if (!value->is<picojson::array>() || result.size() != count || value->get<picojson::array>().size() != count) {
        wrongType(key, "an array of " + std::to_string(count) + " numbers");
        return std::nullopt;
    }
    return result;
}

std::optional<Vec2> SceneFields::point(const std::string& key)
{
    auto values = numbers(key, 2);
    if (!values)
        return std::nullopt;
    return Vec2(float((*values)[0]), float((*values)[1]));
}

std::optional<Size> SceneFields::size(const std::string& key)
{
    auto values = numbers(key, 2);
    if (!values)
        return std::nullopt;
    // Zero is allowed; one negative side rejects the whole field.
    if ((*values)[0] < 0 || (*values)[1] < 0) {
        wrongType(key, "two sizes of 0 or more");
        return std::nullopt;
    }
    return Size(float((*values)[0]), float((*values)[1]));
}

std::optional<Rect> SceneFields::rect(const std::string& key)
{
    auto values = numbers(key, 4);
    if (!values)
        return std::nullopt;
    const std::vector<double>& v = *values;
    return Rect(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
}

std::optional<Color3B> SceneFields::color(const std::string& key)
{
    auto values = numbers(key, 3);
    if (!values)
        return std::nullopt;
    // The range is checked before rounding, so the conversion to a byte cannot overflow.
    for (double channel : *values)
        if (channel < 0 || channel > 255) {
            wrongType(key, "[r, g, b] of 0..255");
            return std::nullopt;
        }
    // Fractions round to the nearest whole value, with halves going up: 127.5 becomes 128.
    auto channel = [&values](int i) { return static_cast<uint8_t>(std::lround((*values)[i])); };
    return Color3B{channel(0), channel(1), channel(2)};
}

std::optional<Vec2> SceneFields::scale(const std::string& key)
{
    // The field is looked up directly because going through number would report an [x, y] array as
    // a wrong type. Arrays, absent fields and wrong types are left to point.
    auto found = fields_.find(key);
    if (found != fields_.end() && found->second.is<double>()) {
        // This path bypasses find, so the key has to be noted here or reportUnknown would list it.
        asked_.insert(key);
        float both = float(found->second.get<double>());
        return Vec2(both, both);
    }
    return point(key);
}

std::optional<std::string> SceneFields::choice(const std::string& key, const std::set<std::string>& choices)
{
    auto value = text(key);
    // An empty value passes through as it is: the field was absent, or text has already reported
    // its type.
    if (!value || choices.count(*value))
        return value;
    // The message lists the choices in the set's sorted order, for example "center", "left",
    // "right".
    std::string list;
    for (const std::string& choice : choices)
        list += (list.empty() ? "\"" : ", \"") + choice + "\"";
    report("field \"" + key + "\" should be one of " + list + "; skipped");
    return std::nullopt;
}

// The result points into the JSON object given to the constructor and is valid only while that
// object is.
const picojson::array* SceneFields::array(const std::string& key)
{
    const picojson::value* value = find(key);
    if (!value)
        return nullptr;
    if (!value->is<picojson::array>()) {
        wrongType(key, "an array");
        return nullptr;
    }
    return &value->get<picojson::array>();
}

void SceneFields::reportUnknown() const
{
    // A key that was only tested with has was never noted, so it still counts as unknown here.
    for (const auto& [key, value] : fields_)
        if (!asked_.count(key))
            report("unknown field \"" + key + "\" skipped");
}

}  // namespace engine
