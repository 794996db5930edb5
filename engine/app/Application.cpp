#include "engine/app/Application.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

Application* instance = nullptr;
std::string languageOverride;

// "ja_JP.UTF-8" -> "ja"; "C" and "POSIX" say nothing.
std::string languageOfLocale(const char* locale)
{
    if (!locale || !*locale)
        return "";
    std::string name = locale;
    if (name == "C" || name.rfind("C.", 0) == 0 || name == "POSIX")
        return "";
    std::string code;
    for (char c : name) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return code.size() == 2 ? code : "";
}

}  // namespace

Application::Application() { instance = this; }

Application::~Application()
{
    if (instance == this)
        instance = nullptr;
}

Application* Application::getInstance() { return instance; }

std::string Application::getCurrentLanguageCode()
{
    if (!languageOverride.empty())
        return languageOverride;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return languageOfLocale(value).empty() ? "en" : languageOfLocale(value);
    }
    return "en";
}

void Application::setCurrentLanguageCode(const std::string& code) { languageOverride = languageOfLocale(code.c_str()); }

}  // namespace engine
