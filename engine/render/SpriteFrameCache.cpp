/*
 * Reads sprite sheets into a map from frame name to frame, in which each entry holds one
 * reference. Loading resolves the sheet's path, parses the XML, gets the image through the texture
 * cache, then checks each frame against the image size and hands it to addSpriteFrame(). Lookups
 * lend out the stored pointer, so a caller that keeps a frame beyond its replacement or
 * removeAll() has to retain it.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/core/logging.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>

namespace engine {

namespace {

// Keeps the slash, so "publish/a.plist" gives "publish/"; a path without one gives an empty
// prefix.
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance()
{
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeAll(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& file)
{
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (path.empty()) {
        logError("missing sprite sheet %s", file.c_str());
        return false;
    }
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_file(path.c_str());
    pugi::xml_node sheet = document.child("spritesheet");
    if (!parsed || !sheet || !sheet.attribute("image")) {
        logError("sprite sheet %s is damaged: %s", path.c_str(),
                 parsed ? "no spritesheet image" : parsed.description());
        return false;
    }
    Texture* texture = TextureCache::getInstance().addImage(folderOf(path) + sheet.attribute("image").value());
    if (!texture)
        return false;
    for (pugi::xml_node frame : sheet.children("frame")) {
        std::string name = frame.attribute("name").value();
        // A missing x or y becomes -1, which fails the check below like a frame that sticks out: x
        // 88 with width 88 ends at 176, beyond an image 100 wide.
        Rect rect(frame.attribute("x").as_float(-1), frame.attribute("y").as_float(-1),
                  frame.attribute("width").as_float(0), frame.attribute("height").as_float(0));
        bool inside = rect.origin.x >= 0 && rect.origin.y >= 0 && !rect.isEmpty() &&
                      rect.getMaxX() <= texture->getPixelWidth() && rect.getMaxY() <= texture->getPixelHeight();
        if (name.empty() || !inside) {
            logError("sprite sheet %s: frame \"%s\" skipped (no name or outside the image)", path.c_str(),
                     name.c_str());
            continue;
        }
        addSpriteFrame(SpriteFrame::create(texture, rect, name));
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // Retained before the old entry is released, so adding the very frame that is already stored
    // does not destroy it.
    frame->retain();
    auto [place, added] = frames_.emplace(frame->getName(), frame);
    if (!added) {
        place->second->release();
        place->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeAll()
{
    for (auto& [name, frame] : frames_)
        frame->release();
    frames_.clear();
}

}  // namespace engine
