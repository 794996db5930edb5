#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

// The player's stored settings: typed values by key in one file in the writable directory
// ("UserSettings.xml"). Setters change memory only; flush() replaces the file atomically, so a
// crash during a flush leaves the previous settings intact. A damaged file is moved aside to
// "UserSettings.xml.damaged" and the game starts from defaults.
class UserSettings {
public:
    static UserSettings& getInstance();
    // Forgets the instance (flushing unsaved changes); the next getInstance() reads the file
    // again, as a restart would.
    static void destroyInstance();
    // Forgets the instance and its unsaved changes, writing nothing.
    static void discardInstance();

    explicit UserSettings(std::string filePath);
    ~UserSettings();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    bool hasKey(const std::string& key) const { return values_.count(key) != 0; }

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // False when the file could not be written (the values stay in memory).
    bool flush();

private:
    struct Value {
        std::string type;
        std::string text;
    };
    void load();
    void set(const std::string& key, const char* type, std::string text);
    const Value* find(const std::string& key, const char* type) const;

    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
