#include "shell/localizedString.h"

#include "engine/app/Application.h"
#include "engine/io/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct ParseCase {
    const char* name;
    const char* fileText;
    const char* key;
    const char* expected;  // nullptr: the key has no entry
};

const ParseCase kParseCases[] = {
    {"usual entry", "\"back\" = \"Back\";\n", "back", "Back"},
    {"value keeps later equals signs", "\"k\" = \"a = b = c\";", "k", "a = b = c"},
    {"single quotes stripped", "'k' = 'v';", "k", "v"},
    {"apostrophe inside a value stays", "\"k\" = \"I'm here\";", "k", "I'm here"},
    {"apostrophe ending a value is lost", "\"k\" = \"players'\";", "k", "players"},
    {"first of two entries wins", "\"k\" = \"one\";\n\"k\" = \"two\";", "k", "one"},
    {"comment makes the key unreachable", "/* note */ \"k\" = \"v\";", "k", nullptr},
    {"entry after a commented one is read", "/* note */ \"a\" = \"1\";\n\"b\" = \"2\";", "b", "2"},
    {"empty value is an empty text", "\"k\" = \"\";", "k", ""},
    {"empty value without quotes", "\"k\" =;", "k", ""},
    {"backslash stays as written", "\"k\" = \"a\\nb\";", "k", "a\\nb"},
    {"no separator after the last entry", "\"a\" = \"1\";\n\"b\" = \"2\"", "b", "2"},
    {"runs of separators", ";;\"k\" = \"v\";;;\n", "k", "v"},
    {"entry without equals sign skipped", "\"a\";\n\"b\" = \"2\";", "a", nullptr},
    {"nothing before the equals sign", "= \"v\";", "", nullptr},
    {"inner blanks and quotes kept", "\"k\" = \"say \"hi\" now\";", "k", "say \"hi\" now"},
    {"line breaks inside a value kept", "\"k\" = \"two\nlines\";", "k", "two\nlines"},
};

TEST(LocalizedParse, EntriesOfATableFile)
{
    for (const auto& c : kParseCases) {
        const auto table = LocalizedParse(c.fileText);
        const auto found = table.find(c.key);
        if (c.expected == nullptr) {
            EXPECT_EQ(found, table.end()) << c.name;
        } else {
            ASSERT_NE(found, table.end()) << c.name;
            EXPECT_EQ(found->second, c.expected) << c.name;
        }
    }
}

TEST(LocalizedSplit, LimitAndEmptyPieces)
{
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(LocalizedSplit("a;b;c", ";", 0), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(LocalizedSplit("a=b=c", "=", 2), (Pieces{"a", "b=c"}));
    EXPECT_EQ(LocalizedSplit("a;b;\n", ";", 0), (Pieces{"a", "b", ""}));
    EXPECT_EQ(LocalizedSplit(";;a", ";", 0), (Pieces{"a"}));
    EXPECT_EQ(LocalizedSplit("a b", "", 0), (Pieces{"a b"}));
    EXPECT_EQ(LocalizedSplit("", ";", 0), (Pieces{}));
    EXPECT_EQ(LocalizedSplit("a,b;c", ",;", 0), (Pieces{"a", "b", "c"}));
}

TEST(LocalizedTrim, BothEndsOnly)
{
    EXPECT_EQ(LocalizedTrim("  \"a b\" \n", " \"\n"), "a b");
    EXPECT_EQ(LocalizedTrim("\"\" ", " \""), "");
    EXPECT_EQ(LocalizedTrim("abc", ""), "abc");
}

TEST(LocalizedFolder, LanguageChoice)
{
    EXPECT_EQ(LocalizedFolder("ja"), "ja.lproj");
    EXPECT_EQ(LocalizedFolder("ko"), "ko.lproj");
    for (const char* other : {"en", "fr", "de", "zh", ""}) {
        EXPECT_EQ(LocalizedFolder(other), "en.lproj") << other;
    }
}

TEST(LocalizedLookup, MissingTableReturnsTheKeyAndRetries)
{
    LocalizedTable cache;
    std::string file;
    int reads = 0;
    const auto read = [&] {
        ++reads;
        return file;
    };
    const char* key = "complete";
    EXPECT_EQ(LocalizedLookup(cache, read, key), key);
    EXPECT_EQ(LocalizedLookup(cache, read, key), key);
    EXPECT_EQ(reads, 2);

    file = "no entry here;";  // entries without "=" leave the cache empty
    EXPECT_EQ(LocalizedLookup(cache, read, key), key);
    EXPECT_EQ(reads, 3);

    file = "\"complete\" = \"Complete!\";";
    EXPECT_STREQ(LocalizedLookup(cache, read, key), "Complete!");
    EXPECT_EQ(reads, 4);
}

TEST(LocalizedLookup, FilledOnceThenFixed)
{
    LocalizedTable cache;
    std::string file = "\"a\" = \"first\";";
    int reads = 0;
    const auto read = [&] {
        ++reads;
        return file;
    };
    const char* first = LocalizedLookup(cache, read, "a");
    file = "\"a\" = \"second\";";  // a later change of language is not seen
    EXPECT_STREQ(LocalizedLookup(cache, read, "a"), "first");
    EXPECT_EQ(LocalizedLookup(cache, read, "a"), first) << "the same cached text, not a copy";
    const char* missing = "missing";
    EXPECT_EQ(LocalizedLookup(cache, read, missing), missing);
    EXPECT_EQ(reads, 1);
}

TEST(LocalizedFill, PlaceholdersMustMatchTheArguments)
{
    struct Case {
        const char* format;
        std::vector<LocalizedArg> args;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"Time %s", {std::string("03:07")}, "Time 03:07"},
        {"No. %d?", {12}, "No. 12?"},
        {"%s in %s", {std::string("Basic"), std::string("01:00")}, "Basic in 01:00"},
        {"100%% done", {}, "100% done"},
        {"no placeholder", {}, "no placeholder"},
        // A table text must never make the filling read past or beside its arguments.
        {"%s and %s", {std::string("one")}, std::nullopt},
        {"%s", {}, std::nullopt},
        {"%d", {std::string("text")}, std::nullopt},
        {"%s", {7}, std::nullopt},
        {"%n%s", {std::string("x")}, std::nullopt},
        {"%x", {7}, std::nullopt},
        {"%02d", {7}, std::nullopt},
        {"%1$s", {std::string("x")}, std::nullopt},
        {"ends in %", {}, std::nullopt},
        {"too few", {std::string("unused")}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalizedFill(c.format, c.args), c.expected) << c.format;
    }
}

// The shipped tables: every key the game looks up, with the placeholders its callers fill.
const std::map<std::string, std::vector<LocalizedArg>> kGameKeys = {
    {"beginner", {}},
    {"basic", {}},
    {"standard", {}},
    {"advanced", {}},
    {"expert", {}},
    {"questions", {}},
    {"created_questions", {}},
    {"all_reset_text", {}},
    {"all_reset_confirm", {}},
    {"all_reset", {}},
    {"developer_app", {}},
    {"share", {}},
    {"share_app_text", {}},
    {"review", {}},
    {"back", {}},
    {"edit", {}},
    {"question_create", {}},
    {"question_delete", {}},
    {"question_create_full", {}},
    {"question_create_complete", {}},
    {"question_delete_confirm", {std::string("Basic")}},
    {"delete", {}},
    {"question_delete_complete", {}},
    {"reset", {}},
    {"reset_confirm", {3}},
    {"reset_complete", {}},
    {"review_confirm", {}},
    {"review_text", {}},
    {"review_later", {}},
    {"cancel", {}},
    {"return_confirm", {}},
    {"return", {}},
    {"numberplace_mistake", {}},
    {"share_complete_text", {std::string("Basic"), std::string("03:07")}},
    {"complete", {}},
    {"clear_time", {std::string("03:07")}},
    {"share_text", {}},
    {"notice_save_failed", {}},
    {"notice_save_failed_read_only", {}},
    {"notice_save_failed_disk_full", {}},
    {"notice_save_failed_no_folder", {}},
    {"notice_save_failed_busy", {}},
    {"notice_nothing_saved_read_only", {}},
    {"notice_nothing_saved_disk_full", {}},
    {"notice_already_running", {}},
    {"notice_database_recovered", {}},
    {"notice_database_recovered_partly", {std::string("/home/a/gamedata.db.damaged")}},
    {"notice_progress_set_aside", {std::string("/home/a/gamedata.db.question-7.damaged")}},
    {"progress_damaged", {}},
    {"puzzle_damaged", {}},
    {"start_afresh", {}},
    {"notice_picture_saved", {std::string("~/Pictures/NumberPlace 2026-12-24 03.20.15.jpg")}},
    {"notice_picture_not_saved", {}},
    {"notice_no_opener", {}},
    {"notice_no_browser", {}},
    {"puzzle_open_failed", {std::string("another program is using the saved games.")}},
    {"list_read_failed", {std::string("another program is using the saved games.")}},
    {"list_change_failed", {std::string("the disk is full.")}},
    {"store_failed_busy", {}},
    {"store_failed_read_only", {}},
    {"store_failed_disk_full", {}},
    {"store_failed_no_folder", {}},
    {"store_failed_unreadable", {}},
    {"store_failed", {}},
    // What a screen reader says.
    {"reader_level_row", {std::string("Beginner"), 3, 120}},
    {"reader_question_new", {1}},
    {"reader_question_playing", {1}},
    {"reader_question_cleared", {1, std::string("03:21")}},
    {"reader_mass_number", {1, 2, 5}},
    {"reader_mass_given", {1, 2, 5}},
    {"reader_mass_memo", {1, 2, std::string("3 7")}},
    {"reader_mass_blank", {1, 2}},
    {"reader_blanks", {36}},
    {"reader_erase", {}},
    {"reader_undo", {}},
    {"reader_redo", {}},
    {"reader_memo_switch", {}},
    {"reader_check_sheet", {5}},
    {"reader_check_sheet_check", {5}},
    {"reader_check_sheet_cross", {5}},
};

std::string readShippedTable(const std::string& folder)
{
    std::ifstream in(std::string(NP_TEST_DATA_DIR) + "/../resources/" + folder + "/Localizable.strings",
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ShippedTables, EveryKeyWithItsPlaceholders)
{
    ASSERT_EQ(kGameKeys.size(), 80u);
    for (const char* folder : {"en.lproj", "ja.lproj", "ko.lproj"}) {
        const auto table = LocalizedParse(readShippedTable(folder));
        EXPECT_EQ(table.size(), kGameKeys.size()) << folder << ": only the game's keys";
        for (const auto& [key, args] : kGameKeys) {
            const auto found = table.find(key);
            ASSERT_NE(found, table.end()) << folder << " lacks " << key;
            EXPECT_FALSE(found->second.empty()) << folder << " " << key;
            EXPECT_TRUE(LocalizedFill(found->second, args).has_value())
                << folder << " " << key << ": " << found->second;
        }
    }
}

// LocalizedString keeps its table for the whole process, so each of these runs in a fresh
// copy of the test program (the thread-safe death-test style re-executes it).
class LocalizedStringProcess : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

    // Exits 0 when `check` holds, else 1 saying what went wrong.
    static void exitWith(const std::function<std::string()>& check)
    {
        const auto failure = check();
        std::fprintf(stderr, "%s\n", failure.c_str());
        std::exit(failure.empty() ? 0 : 1);
    }

    // An empty resource root of this process's own, made the file utility's, with empty
    // language folders in it.
    static std::filesystem::path scratchResources(const std::string& name)
    {
        const auto root = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(root / "en.lproj");
        std::filesystem::create_directories(root / "ja.lproj");
        engine::FileUtils::getInstance().setResourceRoot(root.string());
        return root;
    }

    static void writeTable(const std::filesystem::path& root, const char* folder, const std::string& text)
    {
        std::ofstream(root / folder / "Localizable.strings") << text;
    }

    static std::string expectText(const char* key, const std::string& expected)
    {
        const std::string text = LocalizedString(key);
        return text == expected ? "" : std::string(key) + " reads \"" + text + "\", not \"" + expected + "\"";
    }
};

TEST_F(LocalizedStringProcess, DeviceLanguageChoosesTheTable)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "クリア！"}, {"ko", "클리어!"}, {"en", "Complete!"}, {"fr", "Complete!"}, {"de", "Complete!"},
    };
    for (const auto& [language, complete] : cases) {
        EXPECT_EXIT(exitWith([language = language, complete = complete] {
                        engine::FileUtils::getInstance().setResourceRoot(NP_TEST_DATA_DIR "/../resources");
                        engine::Application::setCurrentLanguageCode(language);
                        return expectText("complete", complete);
                    }),
                    testing::ExitedWithCode(0), "")
            << language;
    }
}

TEST_F(LocalizedStringProcess, LanguageFixedOnceTheTableIsRead)
{
    EXPECT_EXIT(exitWith([] {
                    engine::FileUtils::getInstance().setResourceRoot(NP_TEST_DATA_DIR "/../resources");
                    engine::Application::setCurrentLanguageCode("ja");
                    const char* first = LocalizedString("cancel");
                    engine::Application::setCurrentLanguageCode("en");
                    if (LocalizedString("cancel") != first) {
                        return std::string("a second lookup gave another text than ") + first;
                    }
                    const char* unknown = "no_such_key";
                    return LocalizedString(unknown) == unknown ? expectText("cancel", "キャンセル")
                                                               : std::string("an unknown key came back copied");
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(LocalizedStringProcess, MissingTableGivesKeysUntilItExists)
{
    EXPECT_EXIT(exitWith([] {
                    const auto root = scratchResources("np-strings");
                    engine::Application::setCurrentLanguageCode("en");
                    const char* key = "back";
                    const bool keyReturned = LocalizedString(key) == key && LocalizedString(key) == key;
                    writeTable(root, "en.lproj", "\"back\" = \"Back\";\n");
                    const auto failure = keyReturned ? expectText(key, "Back") : "the key was not returned as given";
                    std::filesystem::remove_all(root);
                    return failure;
                }),
                testing::ExitedWithCode(0), "");
}

TEST_F(LocalizedStringProcess, FormatsFallBackToEnglishThenTheKey)
{
    EXPECT_EXIT(exitWith([] {
                    // A table whose clear_time lost its placeholder and whose reset_confirm asks
                    // for a text instead of a number.
                    const auto root = scratchResources("np-formats");
                    writeTable(root, "ja.lproj",
                               "\"clear_time\" = \"タイム\";\n\"reset_confirm\" = \"%s %s\";\n"
                               "\"question_delete_confirm\" = \"「%s」を削除しますか？\";\n");
                    writeTable(root, "en.lproj", "\"clear_time\" = \"Time %s\";\n\"reset_confirm\" = \"%n\";\n");
                    engine::Application::setCurrentLanguageCode("ja");
                    std::string failure;
                    const auto expect = [&](const std::string& got, const std::string& wanted) {
                        if (got != wanted && failure.empty()) {
                            failure = "got \"" + got + "\", wanted \"" + wanted + "\"";
                        }
                    };
                    expect(LocalizedFormat("question_delete_confirm", {std::string("達人")}),
                           "「達人」を削除しますか？");
                    expect(LocalizedFormat("clear_time", {std::string("03:07")}), "Time 03:07");
                    expect(LocalizedFormat("reset_confirm", {3}), "reset_confirm");
                    expect(LocalizedFormat("share_text", {std::string("x")}), "share_text");
                    std::filesystem::remove_all(root);
                    return failure;
                }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
