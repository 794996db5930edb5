#include "engine/render/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color)
{
    bool (ColorLayer::*initialise)(const Color4B&) = &ColorLayer::initWithColor;
    return createAutoreleasedWith<ColorLayer>(initialise, color);
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    bool (ColorLayer::*initialise)(const Color4B&, float, float) = &ColorLayer::initWithColor;
    return createAutoreleasedWith<ColorLayer>(initialise, color, width, height);
}

bool ColorLayer::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool ColorLayer::initWithColor(const Color4B& color)
{
    if (!Layer::init())
        return false;
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height)
{
    if (!initWithColor(color))
        return false;
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity, Color3B color)
{
    renderer.fillRect(Rect(Vec2(), getContentSize()), toWorld, Color4B(color, opacity));
}

}  // namespace engine
