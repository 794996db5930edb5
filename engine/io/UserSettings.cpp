#include "engine/io/UserSettings.h"

#include "engine/core/decimalText.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"

#include <pugixml.hpp>

#include <sys/stat.h>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {

// The file:
//     <settings>
//       <value key="clearCount" type="int">3</value>
//       <value key="ver" type="double">1</value>
//     </settings>
// Types are "bool" ("true"/"false"), "int", "double" and "string".

namespace {

const char* const kFileName = "UserSettings.xml";

std::unique_ptr<UserSettings>& instance()
{
    static std::unique_ptr<UserSettings> settings;
    return settings;
}

enum class Entry { missing, file, other };

Entry entryAt(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return Entry::missing;
    return S_ISREG(info.st_mode) ? Entry::file : Entry::other;
}

std::string doubleText(double value) { return shortestDecimal(value); }

}  // namespace

UserSettings& UserSettings::getInstance()
{
    if (!instance())
        instance() = std::make_unique<UserSettings>(FileUtils::getInstance().getWritablePath() + kFileName);
    return *instance();
}

void UserSettings::destroyInstance() { instance().reset(); }

void UserSettings::discardInstance()
{
    if (instance())
        instance()->dirty_ = false;
    instance().reset();
}

UserSettings::UserSettings(std::string filePath) : filePath_(std::move(filePath)) { load(); }

UserSettings::~UserSettings()
{
    if (dirty_)
        flush();
}

void UserSettings::load()
{
    const Entry entry = entryAt(filePath_);
    if (entry == Entry::missing)
        return;
    pugi::xml_document document;
    // Only a regular file is parsed: the parser would take a directory's size for a file's.
    // Whitespace-only texts are values too (a string setting of spaces).
    pugi::xml_parse_result parsed;
    if (entry == Entry::file)
        parsed = document.load_file(filePath_.c_str(), pugi::parse_default | pugi::parse_ws_pcdata);
    pugi::xml_node root = document.child("settings");
    if (!parsed || !root) {
        // Keep the damaged file for whoever wants to look, and start from defaults.
        std::string aside = filePath_ + ".damaged";
        const char* problem = entry != Entry::file ? "not a file"
                              : parsed             ? "no settings element"
                                                   : parsed.description();
        logError("stored settings %s are damaged (%s); moved to %s", filePath_.c_str(), problem, aside.c_str());
        std::rename(filePath_.c_str(), aside.c_str());
        return;
    }
    for (pugi::xml_node value : root.children("value")) {
        std::string key = value.attribute("key").value();
        if (!key.empty())
            values_[key] = Value{value.attribute("type").value(), value.text().get()};
    }
}

const UserSettings::Value* UserSettings::find(const std::string& key, const char* type) const
{
    auto found = values_.find(key);
    if (found == values_.end() || found->second.type != type)
        return nullptr;
    return &found->second;
}

bool UserSettings::getBoolForKey(const std::string& key, bool defaultValue) const
{
    const Value* value = find(key, "bool");
    return value ? value->text == "true" : defaultValue;
}

int UserSettings::getIntegerForKey(const std::string& key, int defaultValue) const
{
    const Value* value = find(key, "int");
    int result = defaultValue;
    if (value)
        std::from_chars(value->text.data(), value->text.data() + value->text.size(), result);
    return result;
}

double UserSettings::getDoubleForKey(const std::string& key, double defaultValue) const
{
    const Value* value = find(key, "double");
    if (!value)
        return defaultValue;
    return readDecimal(value->text).value_or(defaultValue);
}

std::string UserSettings::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    const Value* value = find(key, "string");
    return value ? value->text : defaultValue;
}

void UserSettings::set(const std::string& key, const char* type, std::string text)
{
    values_[key] = Value{type, std::move(text)};
    dirty_ = true;
}

void UserSettings::setBoolForKey(const std::string& key, bool value) { set(key, "bool", value ? "true" : "false"); }

void UserSettings::setIntegerForKey(const std::string& key, int value) { set(key, "int", std::to_string(value)); }

void UserSettings::setDoubleForKey(const std::string& key, double value) { set(key, "double", doubleText(value)); }

void UserSettings::setStringForKey(const std::string& key, const std::string& value) { set(key, "string", value); }

bool UserSettings::flush()
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("settings");
    for (const auto& [key, value] : values_) {
        pugi::xml_node node = root.append_child("value");
        node.append_attribute("key") = key.c_str();
        node.append_attribute("type") = value.type.c_str();
        node.text() = value.text.c_str();
    }
    std::ostringstream text;
    document.save(text, "  ");
    if (!FileUtils::replaceFileAtomically(filePath_, text.str()))
        return false;
    dirty_ = false;
    return true;
}

}  // namespace engine
