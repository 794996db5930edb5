#include "shell/localizedString.h"

#include "engine/app/Application.h"
#include "engine/io/FileUtils.h"

namespace {

// Blanks and both kinds of quote: what surrounds a key or a text in a table file.
const char* const kTrimSet = " \t\v\r\n\"'";

std::string readTableOf(const std::string& folder)
{
    auto& files = engine::FileUtils::getInstance();
    const auto path = files.fullPathForFilename(folder + "/Localizable.strings");
    return path.empty() ? std::string() : files.getStringFromFile(path);
}

bool hasKeyBeforeEquals(const std::string& entry)
{
    const auto equals = entry.find('=');
    return equals != std::string::npos && equals > 0;
}

}  // namespace

std::string LocalizedTrim(const std::string& text, const char* characters)
{
    const auto first = text.find_first_not_of(characters);
    if (first == std::string::npos) {
        return "";
    }
    const auto last = text.find_last_not_of(characters);
    return text.substr(first, last - first + 1);
}

std::vector<std::string> LocalizedSplit(std::string text, std::string delimiters, int limit)
{
    std::vector<std::string> pieces;
    int cut = 0;
    while (!text.empty() && !delimiters.empty()) {
        const auto at = text.find_first_of(delimiters);
        if (at == std::string::npos) {
            break;
        }
        if (at > 0) {
            ++cut;
            if (limit != 0 && cut >= limit) {
                break;
            }
            pieces.push_back(LocalizedTrim(text.substr(0, at), kTrimSet));
        }
        text.erase(0, at + 1);
    }
    if (!text.empty()) {
        pieces.push_back(LocalizedTrim(text, kTrimSet));
    }
    return pieces;
}

LocalizedTable LocalizedParse(const std::string& fileText)
{
    LocalizedTable table;
    for (const auto& entry : LocalizedSplit(fileText, ";", 0)) {
        const auto parts = LocalizedSplit(entry, "=", 2);
        if (parts.size() >= 2) {
            table.emplace(parts[0], parts[1]);
        } else if (parts.size() == 1 && hasKeyBeforeEquals(entry)) {
            // "key" = ""; loses its quotes with the entry's trim: the text is empty.
            table.emplace(parts[0], "");
        }
    }
    return table;
}

std::string LocalizedFolder(const std::string& languageCode)
{
    if (languageCode == "ja" || languageCode == "ko") {
        return languageCode + ".lproj";
    }
    return "en.lproj";
}

const char* LocalizedLookup(LocalizedTable& cache, const std::function<std::string()>& readTable, const char* key)
{
    if (cache.empty()) {
        const auto text = readTable();
        if (text.empty()) {
            return key;
        }
        cache = LocalizedParse(text);
    }
    const auto found = cache.find(std::string_view(key));
    return found == cache.end() ? key : found->second.c_str();
}

std::optional<std::string> LocalizedFill(const std::string& format, const std::vector<LocalizedArg>& args)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i == format.size()) {
            return std::nullopt;
        }
        const char kind = format[i];
        if (kind == '%') {
            out += '%';
        } else if (kind == 's' && next < args.size() && std::holds_alternative<std::string>(args[next])) {
            out += std::get<std::string>(args[next++]);
        } else if (kind == 'd' && next < args.size() && std::holds_alternative<int>(args[next])) {
            out += std::to_string(std::get<int>(args[next++]));
        } else {
            return std::nullopt;
        }
    }
    if (next != args.size()) {
        return std::nullopt;
    }
    return out;
}

const char* LocalizedString(const char* key, const char* /*comment*/)
{
    static LocalizedTable cache;
    // The language is asked each time the table is read, so it is fixed once the cache fills.
    const auto readDeviceTable = [] {
        return readTableOf(LocalizedFolder(engine::Application::getCurrentLanguageCode()));
    };
    return LocalizedLookup(cache, readDeviceTable, key);
}

std::string LocalizedFormat(const char* key, const std::vector<LocalizedArg>& args)
{
    if (auto filled = LocalizedFill(LocalizedString(key), args)) {
        return *filled;
    }
    static LocalizedTable english;
    const auto readEnglishTable = [] { return readTableOf(LocalizedFolder("en")); };
    if (auto filled = LocalizedFill(LocalizedLookup(english, readEnglishTable, key), args)) {
        return *filled;
    }
    return key;
}
