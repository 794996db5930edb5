#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The player's texts, looked up by key in the string table of the device language
// ("<lang>.lproj/Localizable.strings": entries "key" = "value"; separated by ";").

// Text of `key` in the device language, or `key` itself (the very pointer passed) when the
// table has no text for it. The table is read once, at the first call that finds it.
// `comment` is only for the reader of the calling code.
const char* LocalizedString(const char* key, const char* comment = nullptr);

// Pieces of `text` between characters of `delimiters`, each trimmed of blanks and quotes.
// Runs of delimiters make no empty pieces. With a `limit` above 0, at most limit - 1 pieces are
// cut off and the rest of the text, delimiters and all, is the last piece.
std::vector<std::string> LocalizedSplit(std::string text, std::string delimiters, int limit);

// `text` without the leading and trailing characters found in `characters`.
std::string LocalizedTrim(const std::string& text, const char* characters);

// One table: key to text, the first entry of a key winning (looked up without copying the key).
using LocalizedTable = std::map<std::string, std::string, std::less<>>;

// The entries of a table file's text; pieces without a key and a "=" are skipped.
LocalizedTable LocalizedParse(const std::string& fileText);

// The table folder of a two-letter language code: "ja.lproj", "ko.lproj", else "en.lproj".
std::string LocalizedFolder(const std::string& languageCode);

// Looks `key` up in `cache`, filling it first from `readTable()` while it is empty. A table
// text that yields no entry leaves the cache empty, so the next call reads again.
const char* LocalizedLookup(LocalizedTable& cache, const std::function<std::string()>& readTable, const char* key);

// An argument of a localized format: a text for "%s" or a whole number for "%d".
using LocalizedArg = std::variant<std::string, int>;

// `format` with its placeholders filled from `args`, or nothing when the placeholders ("%s",
// "%d", and "%%" for a percent sign) do not match the arguments one for one, in kind and count.
std::optional<std::string> LocalizedFill(const std::string& format, const std::vector<LocalizedArg>& args);

// The localized format of `key` filled with `args`. Table texts come from files, so one whose
// placeholders do not match the arguments is never used: the English text takes its place,
// and failing that the key.
std::string LocalizedFormat(const char* key, const std::vector<LocalizedArg>& args);
