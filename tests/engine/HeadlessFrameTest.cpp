#include "EngineTest.h"

#include "engine/core/ScaleTo.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

#include <SDL_image.h>

#include <filesystem>

using namespace engine;

namespace {

// A screen with every kind of drawn node, a little animated.
void buildScreen(Scene* scene)
{
    scene->addChild(ColorLayer::create(Color4B(240, 240, 230, 255)));
    auto* block = Sprite::create("block.png");
    block->setPosition(160, 400);
    block->runAction(ScaleTo::create(0.3, 2.0f));
    scene->addChild(block);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("publish/sheet.plist");
    auto* frame = Sprite::createWithSpriteFrameName("yellow.png");
    frame->setPosition(40, 40);
    scene->addChild(frame);
    auto* panel = NineSliceSprite::create("block.png");
    panel->setContentSize(Size(200, 60));
    panel->setPosition(160, 200);
    scene->addChild(panel);
    auto* text = Label::createWithSystemFont("Clear! クリア", "Helvetica-Bold", 20);
    text->setTextColor(Color4B(20, 20, 20, 255));
    text->setPosition(160, 300);
    scene->addChild(text);
}

Image runAndShoot(Director* director)
{
    auto* scene = Scene::create();
    buildScreen(scene);
    director->runWithScene(scene);
    for (int i = 0; i < 5; ++i)
        director->stepFrame();
    return director->getView()->readPixels();
}

// The pixel at design point (x, y).
const uint8_t* pixelAt(const Image& image, float x, float y)
{
    int px = int(x * 2);
    int py = image.height - 1 - int(y * 2);
    return &image.rgba[(size_t(py) * image.width + px) * 4];
}

}  // namespace

using HeadlessFrames = EngineTest;

TEST_F(HeadlessFrames, TwoRunsOfTheSameScreenGiveIdenticalPixels)
{
    Image first = runAndShoot(director());
    Director::destroyInstance();
    SetUp();
    Image second = runAndShoot(director());
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 1096);
    EXPECT_TRUE(first.rgba == second.rgba);

    // Halfway through its scaling (1.56 of 20 points wide): left half red, right half blue.
    EXPECT_EQ(pixelAt(first, 160 - 15, 400)[0], 255);
    EXPECT_EQ(pixelAt(first, 160 + 15, 400)[2], 255);
    EXPECT_EQ(pixelAt(first, 160 + 17, 400)[2], 230);
    const uint8_t* yellow = pixelAt(first, 40, 40);
    EXPECT_EQ(yellow[0], 255);
    EXPECT_EQ(yellow[1], 255);
    EXPECT_EQ(yellow[2], 0);
    const uint8_t* background = pixelAt(first, 5, 540);
    EXPECT_EQ(background[0], 240);
}

TEST_F(HeadlessFrames, SpriteSheetFramesAndMissingImagesFallBackQuietly)
{
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("publish/sheet.plist"));
    auto& frames = SpriteFrameCache::getInstance();
    ASSERT_NE(frames.getSpriteFrameByName("green.png"), nullptr);
    EXPECT_EQ(frames.getSpriteFrameByName("outside.png"), nullptr);  // lies beyond the image
    EXPECT_FALSE(frames.addSpriteFramesWithFile("publish/none.plist"));

    auto* fromFrame = Sprite::createWithSpriteFrameName("green.png");
    EXPECT_EQ(fromFrame->getContentSize(), Size(4, 4));
    EXPECT_EQ(fromFrame->shownImage(), "green.png");
    auto* missing = Sprite::create("nothing.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size());
    EXPECT_EQ(Sprite::create("block.png")->getContentSize(), Size(20, 10));
}

TEST_F(HeadlessFrames, ScreenshotIsWrittenAfterTheNextFrameAndReportsItsFullPath)
{
    auto* scene = Scene::create();
    buildScreen(scene);
    director()->runWithScene(scene);
    frames(1);

    auto* capture = RenderTexture::create(320, 548);
    ASSERT_NE(capture, nullptr);
    EXPECT_FALSE(capture->saveToFile("../elsewhere.jpg", ImageFormat::Jpeg));  // only plain names
    capture->render(scene);
    std::string reported;
    ASSERT_TRUE(capture->saveToFile("screenshot.jpg", ImageFormat::Jpeg, true,
                                    [&reported](RenderTexture*, const std::string& path) { reported = path; }));
    std::string expected = (writableDir_ / "screenshot.jpg").string();
    EXPECT_FALSE(std::filesystem::exists(expected));
    frames(1);
    EXPECT_EQ(reported, expected);
    SDL_Surface* written = IMG_Load(expected.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->w, 640);
    EXPECT_EQ(written->h, 1096);
    SDL_FreeSurface(written);
}

TEST_F(HeadlessFrames, TranslucentPartsOfAPictureLookAsOnTheScreen)
{
    // Half-transparent white over nothing: the screen shows it over black as mid grey.
    auto* scene = Scene::create();
    auto* veil = ColorLayer::create(Color4B(255, 255, 255, 128), 40, 40);
    scene->addChild(veil);
    director()->runWithScene(scene);
    frames(1);
    uint8_t onScreen = pixelAt(director()->getView()->readPixels(), 20, 20)[0];
    EXPECT_NEAR(onScreen, 128, 1);

    auto* capture = RenderTexture::create(40, 40);
    ASSERT_NE(capture, nullptr);
    capture->render(veil);
    Image picture = capture->readPixels();
    const uint8_t* pixel = &picture.rgba[(size_t(40) * picture.width + 40) * 4];
    EXPECT_NEAR(pixel[0], 255, 1);  // the colour itself, with its alpha beside it
    EXPECT_NEAR(pixel[3], 128, 1);

    ASSERT_TRUE(capture->saveToFile("veil.jpg", ImageFormat::Jpeg));
    frames(1);
    SDL_Surface* written = IMG_Load((writableDir_ / "veil.jpg").string().c_str());
    ASSERT_NE(written, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(written, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(written);
    ASSERT_NE(rgba, nullptr);
    uint8_t inFile = static_cast<const uint8_t*>(rgba->pixels)[40 * rgba->pitch + 40 * 4];
    SDL_FreeSurface(rgba);
    EXPECT_NEAR(inFile, onScreen, 3);
}

TEST_F(HeadlessFrames, NineSliceStretchesItsMiddleAndIsComposedOncePerChange)
{
    auto* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color4B(0, 0, 0, 255)));
    // block.png is 20 x 10 points, red on the left half and blue on the right.
    auto* panel = NineSliceSprite::create("block.png");
    panel->setAnchorPoint(Vec2());
    panel->setContentSize(Size(200, 60));
    scene->addChild(panel);
    director()->runWithScene(scene);
    frames(3);
    Image frame = director()->getView()->readPixels();
    struct Case {
        float x;
        bool red;
    } cases[] = {{1, true}, {50, true}, {99, true}, {101, false}, {150, false}, {199, false}};
    for (const Case& c : cases) {
        const uint8_t* pixel = pixelAt(frame, c.x, 30);
        EXPECT_EQ(pixel[0], c.red ? 255 : 0) << c.x;
        EXPECT_EQ(pixel[2], c.red ? 0 : 255) << c.x;
    }
    EXPECT_EQ(pixelAt(frame, 201, 30)[0], 0);  // nothing beyond its size
    EXPECT_EQ(panel->getComposeCount(), 1u);
    panel->setContentSize(Size(100, 60));
    frames(2);
    EXPECT_EQ(panel->getComposeCount(), 2u);
}
