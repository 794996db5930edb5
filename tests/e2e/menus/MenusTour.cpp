#include "MenusTour.h"

#include <algorithm>
#include <cmath>

#include "store/TableQuestions.h"
#include "store/TableQuestionsData.h"

namespace {

constexpr float kListBottom = 100;
constexpr float kListHeight = 404;
constexpr float kRowHeight = 40;

}  // namespace

void MenusTour::start(const std::string& writableDir, const std::string& language)
{
    HostOptions options;
    options.writableDir = writableDir.empty() ? scratch.path() + "game" + std::to_string(++fresh) + "/" : writableDir;
    options.language = language;
    game = std::make_unique<HeadlessGame>(options);
    run("wait 1");
}

std::string MenusTour::stop()
{
    const std::string directory = game->writableDir();
    game.reset();
    return directory;
}

std::string MenusTour::sceneName() const { return game->dump().get("scene").to_str(); }

std::vector<MenusTour::Shown> MenusTour::nodes() const
{
    std::vector<Shown> result;
    const picojson::value screen = game->dump();
    for (const picojson::value& node : screen.get("nodes").get<picojson::array>()) {
        Shown shown;
        shown.type = node.get("type").to_str();
        shown.name = node.get("name").to_str();
        shown.text = node.get("text").to_str();
        shown.image = node.get("image").to_str();
        shown.x = static_cast<float>(node.get("x").get<double>());
        shown.y = static_cast<float>(node.get("y").get<double>());
        shown.w = static_cast<float>(node.get("w").get<double>());
        shown.h = static_cast<float>(node.get("h").get<double>());
        shown.shown = node.get("shown").get<bool>();
        for (const picojson::value& channel : node.get("color").get<picojson::array>()) {
            shown.color.push_back(static_cast<int>(channel.get<double>()));
        }
        result.push_back(shown);
    }
    return result;
}

std::vector<std::string> MenusTour::texts() const
{
    std::vector<std::string> result;
    for (const Shown& node : nodes()) {
        if (node.shown && !node.text.empty()) {
            result.push_back(node.text);
        }
    }
    return result;
}

bool MenusTour::showsText(const std::string& text) const
{
    const std::vector<std::string> shown = texts();
    return std::find(shown.begin(), shown.end(), text) != shown.end();
}

std::string MenusTour::framedButton() const
{
    const std::vector<Shown> shown = nodes();
    for (size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].name != "keyFocus" || !shown[i].shown)
            continue;
        // The frame is drawn after its button (and the button's own pictures), from its corner.
        for (size_t j = i; j-- > 0;) {
            const Shown& button = shown[j];
            if (button.type == "Button" && button.x == shown[i].x && button.y == shown[i].y)
                return button.text.empty() ? button.name : button.text;
        }
    }
    return "";
}

size_t MenusTour::hostCalls(const std::string& name) const
{
    const std::string prefix = "host: " + name;
    return std::count_if(game->hostLog().begin(), game->hostLog().end(),
                         [&](const std::string& line) { return line == prefix || line.rfind(prefix + " ", 0) == 0; });
}

MenusTour::Shown MenusTour::listContainer() const
{
    const std::vector<Shown> all = nodes();
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        if (all[i].type == "TableView") {
            return all[i + 1];
        }
    }
    ADD_FAILURE() << "no list on the screen " << sceneName();
    return {};
}

float MenusTour::listOffset() const { return listContainer().y - kListBottom; }

int MenusTour::listRows() const { return static_cast<int>(std::lround(listContainer().h / kRowHeight)); }

float MenusTour::rowBottomY(int row) const
{
    const Shown container = listContainer();
    return container.y + container.h - kRowHeight * static_cast<float>(row + 1);
}

float MenusTour::rowCentreY(int row) const { return rowBottomY(row) + kRowHeight / 2; }

std::vector<std::string> MenusTour::rowTexts(int row) const
{
    const float bottom = rowBottomY(row);
    std::vector<std::string> result;
    for (const Shown& node : nodes()) {
        if (node.shown && !node.text.empty() && node.y >= bottom && node.y < bottom + kRowHeight &&
            node.type != "Button") {
            result.push_back(node.text);
        }
    }
    return result;
}

std::string MenusTour::rowStar(int row) const
{
    const float bottom = rowBottomY(row);
    for (const Shown& node : nodes()) {
        if (node.shown && node.image.rfind("star_", 0) == 0 && node.y >= bottom && node.y < bottom + kRowHeight) {
            return node.image;
        }
    }
    return "";
}

void MenusTour::tapRow(int row)
{
    const float y = rowCentreY(row);
    ASSERT_GT(y, kListBottom) << "row " << row << " is below the list";
    ASSERT_LT(y, kListBottom + kListHeight) << "row " << row << " is above the list";
    run("tap 40 " + std::to_string(y));
}

void MenusTour::dragList(float distance)
{
    // Slow steps, then a rest before lifting: the list stops where the finger left it.
    const float from = distance > 0 ? 150 : 450;
    const int steps = 20;
    std::string script = "down 160 " + std::to_string(from) + "\n";
    for (int step = 1; step <= steps; ++step) {
        script += "move 160 " + std::to_string(from + distance * static_cast<float>(step) / steps) + "\n";
    }
    script += "wait 0.3\nup 160 " + std::to_string(from + distance) + "\nwait 1\n";
    run(script);
}

void MenusTour::scrollToRow(int row)
{
    for (int attempt = 0; attempt < 40; ++attempt) {
        const float y = rowCentreY(row);
        if (y - kRowHeight / 2 >= kListBottom && y + kRowHeight / 2 <= kListBottom + kListHeight) {
            return;
        }
        const float middle = kListBottom + kListHeight / 2;
        dragList(std::clamp(middle - y, -280.0f, 280.0f));
    }
    ADD_FAILURE() << "row " << row << " never came into sight";
}

void MenusTour::press(const std::string& title) { run("tap \"" + title + "\"\nwait 0.3"); }

void MenusTour::openCategory(int row)
{
    scrollToRow(row);
    tapRow(row);
    run("wait 1");
    ASSERT_EQ(sceneName(), "QuestionSelect");
}

int MenusTour::questionId(const std::string& key, int row)
{
    return TableQuestions::getQuestionResults(key).value().at(row).id;
}

void MenusTour::createOwnBeginnerQuestions(int count)
{
    for (int i = 0; i < count; ++i) {
        EXPECT_TRUE(
            TableQuestions::addQuestion(TableQuestionsData::getQuestionData("beginner").value().id, "beginner").ok());
    }
}
