#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Image.h"

#include <functional>
#include <string>

struct SDL_Texture;

namespace engine {

class Node;

enum class ImageFormat { Jpeg, Png };

// An offscreen picture of nodes. render() draws a node (with its subtree, at its world place)
// at once, so what it shows is what the node showed at that moment; saveToFile() writes the
// picture into the writable directory during the next drawn frame and then calls back with
// the file's full path.
class RenderTexture : public Ref {
public:
    using SavedCallback = std::function<void(RenderTexture*, const std::string& fullPath)>;

    // Width and height in design points; the picture has content-scale pixels per point.
    static RenderTexture* create(int width, int height);
    bool init(int width, int height);
    ~RenderTexture() override;

    // Clears the picture to transparent and draws `node`. Needs the director's view.
    void render(Node* node);
    // `fileName` is a plain file name ("screenshot.jpg"); no callback when writing fails.
    bool saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA = true, SavedCallback callback = {});
    Image readPixels() const;

    // Writes the file and calls back; the director calls it after the next frame.
    void writePendingFile();

private:
    SDL_Texture* texture_ = nullptr;
    unsigned rendererSerial_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    std::string pendingPath_;
    ImageFormat pendingFormat_ = ImageFormat::Jpeg;
    SavedCallback pendingCallback_;
};

}  // namespace engine
