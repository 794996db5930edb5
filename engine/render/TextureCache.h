#pragma once

#include <map>
#include <string>

namespace engine {

class Texture;

// Image files loaded once, by full path.
class TextureCache {
public:
    static TextureCache& getInstance();
    ~TextureCache();

    // `file` is a name found through the file utility's search paths, or a full path.
    // Null (with a message) when it is missing or unreadable.
    Texture* addImage(const std::string& file);
    void removeAll();

private:
    std::map<std::string, Texture*> textures_;
};

}  // namespace engine
