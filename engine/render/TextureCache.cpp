/*
 * Maps each resolved path to one shared texture, so two names that resolve to the same file load
 * it once. The cache holds its own reference to each entry until it is emptied.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAll(); }

Texture* TextureCache::addImage(const std::string& file)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logError("missing image %s", file.c_str());
        return nullptr;
    }
    auto found = textures_.find(path);
    if (found != textures_.end())
        return found->second;
    Texture* texture = Texture::createFromFile(path);
    // Failures are not stored, so the next request tries the file again.
    if (!texture)
        return nullptr;
    // The new texture is autoreleased; this reference keeps it alive for the map, and removeAll
    // gives it back.
    texture->retain();
    textures_.emplace(path, texture);
    return texture;
}

void TextureCache::removeAll()
{
    for (auto& [path, texture] : textures_)
        texture->release();
    textures_.clear();
}

}  // namespace engine
