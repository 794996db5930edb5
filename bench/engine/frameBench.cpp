// A full frame at 640 x 1096 for a play-like screen of about 300 nodes: colour layers, sprites
// and labels. "Steady" is a frame where nothing changed; "AllLabelsChanged" changes the text of
// every label before the frame, so each one is laid out and drawn into its texture again.
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/Sprite.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Screen {
    std::vector<Label*> labels;
    size_t nodes = 0;
};

template <class T>
T* place(Node* parent, T* node, float x, float y, Screen& screen)
{
    node->setPosition(x, y);
    parent->addChild(node);
    ++screen.nodes;
    return node;
}

Screen buildScreen(Scene* scene)
{
    Screen screen;
    place(scene, ColorLayer::create(Color4B(250, 250, 245, 255)), 0, 0, screen);
    // The board: 81 masses, each a square with a digit.
    for (int mass = 0; mass < 81; ++mass) {
        float x = 20 + float(mass % 9) * 31, y = 480 - float(mass / 9) * 31;
        place(scene, ColorLayer::create(Color4B(255, 255, 255, 255), 30, 30), x, y, screen);
        auto* digit = Label::createWithSystemFont(std::to_string(mass % 9 + 1), "Helvetica", 20);
        digit->setTextColor(Color4B(30, 30, 30, 255));
        screen.labels.push_back(place(scene, digit, x + 15, y + 15, screen));
    }
    // Memo digits in a third of the masses.
    for (int memo = 0; memo < 60; ++memo) {
        auto* label = Label::createWithSystemFont("1 2 3", "Helvetica", 8);
        screen.labels.push_back(place(scene, label, 30 + float(memo % 9) * 31, 490 - float(memo / 9) * 31, screen));
    }
    // The keyboard and the status line: buttons with titles.
    for (int key = 0; key < 40; ++key) {
        auto* button = NineSliceSprite::create("button.png");
        button->setContentSize(Size(56, 36));
        place(scene, button, 35 + float(key % 5) * 62, 30 + float(key / 5) * 20, screen);
        auto* title = Label::createWithSystemFont("Key " + std::to_string(key), "Helvetica-Bold", 14);
        screen.labels.push_back(place(scene, title, 35 + float(key % 5) * 62, 30 + float(key / 5) * 20, screen));
    }
    auto* clock = Label::createWithSystemFont("00:00", "Arial", 16);
    screen.labels.push_back(place(scene, clock, 280, 530, screen));
    return screen;
}

class FrameFixture {
public:
    FrameFixture()
    {
        auto* director = Director::getInstance();
        director->setView(View::createOffscreen(640, 1096));
        director->getView()->setDesignResolutionSize(320, 548, ResolutionPolicy::ShowAll);
        director->setContentScaleFactor(2);
        director->setAnimationInterval(1.0 / 30);
        FileUtils::getInstance().setResourceRoot(NP_RESOURCES_DIR);
        FileUtils::getInstance().setSearchPaths({"hd"});
        auto* scene = Scene::create();
        screen = buildScreen(scene);
        director->runWithScene(scene);
        director->stepFrame();  // every label drawn once
    }
    ~FrameFixture() { Director::destroyInstance(); }

    Screen screen;
};

void Steady(benchmark::State& state)
{
    FrameFixture fixture;
    for (auto _ : state)
        Director::getInstance()->stepFrame();
    state.counters["nodes"] = double(fixture.screen.nodes);
    state.counters["labels"] = double(fixture.screen.labels.size());
}

void AllLabelsChanged(benchmark::State& state)
{
    FrameFixture fixture;
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (Label* label : fixture.screen.labels)
            label->setString(std::to_string(round % 1000));
        Director::getInstance()->stepFrame();
    }
    state.counters["nodes"] = double(fixture.screen.nodes);
    state.counters["labels"] = double(fixture.screen.labels.size());
}

}  // namespace

BENCHMARK(Steady)->Unit(benchmark::kMillisecond);
BENCHMARK(AllLabelsChanged)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
