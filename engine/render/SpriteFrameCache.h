#pragma once

#include <map>
#include <string>

namespace engine {

class SpriteFrame;

// Sprite frames by name, loaded from sprite sheets.
//
// A sprite sheet is a small XML file next to its PNG, for example
// "publish/NumberPlaceUi0.plist":
//
//     <spritesheet image="NumberPlaceUi0.png">
//       <frame name="key_1.png" x="0" y="0" width="88" height="88"/>
//       <frame name="key_2.png" x="88" y="0" width="88" height="88"/>
//     </spritesheet>
//
// `image` is relative to the sheet's own folder; x, y, width, height are whole pixels of the
// image, origin top-left. Frame names are unique across all loaded sheets (a later sheet wins).
class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    ~SpriteFrameCache();

    // `file` through the file utility's search paths. False (with a message) when the sheet
    // or its image is missing or malformed; frames that lie outside the image are skipped.
    bool addSpriteFramesWithFile(const std::string& file);
    void addSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeAll();

private:
    std::map<std::string, SpriteFrame*> frames_;
};

}  // namespace engine
