/*
 * Draws a node tree into an SDL target texture and reads it back as an Image or saves it to a
 * file. Saving takes two steps: saveToFile checks the name, notes the request and registers with
 * the director, and writePendingFile later reads the pixels and writes them. The texture belongs
 * to the renderer that made it, so that renderer's serial is compared before drawing or reading;
 * under another renderer render does nothing and readPixels returns an empty Image.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Renderer* currentRenderer()
{
    View* view = Director::getInstance()->getView();
    return view ? &view->getRenderer() : nullptr;
}

// Blending onto a transparent picture leaves every colour multiplied by its alpha; an Image
// holds the colour itself beside its alpha.
void undoAlphaMultiplication(Image& image)
{
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        unsigned alpha = image.rgba[i + 3];
        // Alpha 0 has no colour to recover and would divide by zero; at 255 the colour is already
        // right.
        if (alpha == 0 || alpha == 255)
            continue;
        // A stored 100 at alpha 128 becomes (25500 + 64) / 128 = 199. The limit catches a colour
        // slightly above its alpha, which would otherwise pass 255 and wrap around.
        for (size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = uint8_t(std::min(255u, (image.rgba[i + c] * 255u + alpha / 2) / alpha));
    }
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height) { return createAutoreleased<RenderTexture>(width, height); }

bool RenderTexture::init(int width, int height)
{
    Renderer* renderer = currentRenderer();
    float scale = Director::getInstance()->getContentScaleFactor();
    // The size is given in points: 100 at a content scale of 1.5 makes 150 pixels.
    pixelWidth_ = int(std::lround(width * scale));
    pixelHeight_ = int(std::lround(height * scale));
    if (!renderer || pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        logError("cannot make a %dx%d picture without a view", width, height);
        return false;
    }
    texture_ = SDL_CreateTexture(renderer->sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth_,
                                 pixelHeight_);
    if (!texture_) {
        logError("cannot make a picture: %s", SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    rendererSerial_ = renderer->getSerial();
    return true;
}

RenderTexture::~RenderTexture()
{
    // SDL frees a renderer's textures together with it, so the texture is destroyed here only
    // while its renderer still exists.
    if (texture_ && Renderer::isAlive(rendererSerial_))
        SDL_DestroyTexture(texture_);
}

void RenderTexture::render(Node* node)
{
    Renderer* renderer = currentRenderer();
    if (!node || !renderer || renderer->getSerial() != rendererSerial_)
        return;
    renderer->beginTarget(texture_, pixelHeight_, Director::getInstance()->getContentScaleFactor());
    // Each call starts from a fully transparent picture, so nothing of an earlier render remains.
    renderer->clear(Color4B(0, 0, 0, 0));
    // The node lands where it is on the screen, with what its ancestors pass down to it.
    AffineTransform parentToWorld =
        node->getParent() ? node->getParent()->getNodeToWorldTransform() : AffineTransform();
    node->visit(*renderer, parentToWorld, 255, Color3B::White);
    renderer->endTarget();
}

// True means the request was accepted, not that the file exists. A second call before the write
// replaces the path, format and callback of the first.
bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, bool, SavedCallback callback)
{
    // Without a slash or a dot name the file lands directly in the writable folder.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == "..") {
        logError("a picture is saved under a plain file name, not \"%s\"", fileName.c_str());
        return false;
    }
    pendingPath_ = FileUtils::getInstance().getWritablePath() + fileName;
    pendingFormat_ = format;
    pendingCallback_ = std::move(callback);
    Director::getInstance()->addPendingRenderTexture(this);
    return true;
}

Image RenderTexture::readPixels() const
{
    Renderer* renderer = currentRenderer();
    Image image;
    if (!renderer || renderer->getSerial() != rendererSerial_)
        return image;
    image.width = pixelWidth_;
    image.height = pixelHeight_;
    image.rgba.resize(size_t(pixelWidth_) * pixelHeight_ * 4);
    // SDL reads from the current target, so the texture has to be set as the target first;
    // endTarget follows before the result is checked, so a failure also leaves the target
    // restored.
    renderer->beginTarget(texture_, pixelHeight_, Director::getInstance()->getContentScaleFactor());
    int result =
        SDL_RenderReadPixels(renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pixelWidth_ * 4);
    renderer->endTarget();
    if (result != 0) {
        logError("cannot read a picture: %s", SDL_GetError());
        return Image();
    }
    undoAlphaMultiplication(image);
    return image;
}

void RenderTexture::writePendingFile()
{
    if (pendingPath_.empty())
        return;
    std::string path;
    // The request is taken out before the callback runs, so the callback may call saveToFile again
    // without its new request being erased.
    path.swap(pendingPath_);
    SavedCallback callback = std::move(pendingCallback_);
    pendingCallback_ = nullptr;
    Image image = readPixels();
    // If reading failed the image is empty, and saving it logs an error and returns false, so the
    // callback is not called.
    bool saved = pendingFormat_ == ImageFormat::Jpeg ? image.saveJpeg(path) : image.savePng(path);
    if (saved && callback)
        callback(this, path);
}

}  // namespace engine
