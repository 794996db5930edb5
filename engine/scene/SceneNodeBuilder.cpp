/*
 * Turns a parsed scene description into a tree of nodes, depth first. build() handles one object:
 * it picks a kind, has a maker create the node from the fields of that kind, lays the common
 * fields over it, then recurses through addChildren(), which attaches the finished child. One
 * SceneFields per object is passed through these steps, and its path text tells reports which node
 * they concern. Sprite sheets named by the root are loaded before any node is made, because nodes
 * can refer to frames by name. A fault costs a field or puts a plain node in place, and the build
 * goes on.
 */
#include "engine/scene/SceneNodeBuilder.h"

#include "engine/core/logging.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/NineSliceSprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/SceneFields.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageWidget.h"
#include "engine/ui/TextWidget.h"

namespace engine {

namespace {

// The gate for "kind" in build(). A new kind needs an entry here and a branch in makeKind():
// without the entry it is reported as unknown, and without the branch it silently becomes a plain
// node, which is how "node" itself is made.
const std::set<std::string> kKinds = {"node",  "layer",  "colorLayer",  "sprite",    "nineSliceSprite",
                                      "label", "button", "imageWidget", "textWidget"};

// A missing "source" means a file, so only an explicit "frame" leads to the sprite-frame cache.
ImageSource readSource(SceneFields& fields)
{
    return fields.choice("source", {"file", "frame"}).value_or("file") == "frame" ? ImageSource::SpriteFrame
                                                                                  : ImageSource::File;
}

// What labels and text widgets share.
struct TextStyle {
    // These initial values double as the defaults of the format: readTextStyle() falls back on
    // them for the font, size and colour.
    std::string text;
    std::string font = "Helvetica";
    float fontSize = 12;
    Color3B color = Color3B::White;
    Size area;
    TextHAlignment align = TextHAlignment::Left;
    TextVAlignment verticalAlign = TextVAlignment::Top;
};

TextStyle readTextStyle(SceneFields& fields)
{
    TextStyle style;
    style.text = fields.text("text").value_or("");
    style.font = fields.text("font").value_or(style.font);
    // A zero or negative size is passed over without a report and leaves the default of 12.
    if (auto size = fields.number("fontSize"); size && *size > 0)
        style.fontSize = float(*size);
    style.color = fields.color("textColor").value_or(style.color);
    style.area = fields.size("textArea").value_or(Size());
    auto align = fields.choice("align", {"left", "center", "right"}).value_or("left");
    style.align = align == "center"  ? TextHAlignment::Center
                  : align == "right" ? TextHAlignment::Right
                                     : TextHAlignment::Left;
    auto verticalAlign = fields.choice("verticalAlign", {"top", "center", "bottom"}).value_or("top");
    style.verticalAlign = verticalAlign == "center"   ? TextVAlignment::Center
                          : verticalAlign == "bottom" ? TextVAlignment::Bottom
                                                      : TextVAlignment::Top;
    return style;
}

}  // namespace

Node* SceneNodeBuilder::buildRoot(const picojson::value& root)
{
    // The root has no siblings, so the z-order that build() hands back is dropped.
    int zOrder = 0;
    return build(root, "root", true, zOrder);
}

// The path grows by child index, and by name where there is one: the first child of the root,
// named "menu", is reported as root/0 "menu", and its third child as root/0 "menu"/2. The node is
// returned unattached, with zOrder set for the caller to use in addChild().
Node* SceneNodeBuilder::build(const picojson::value& value, const std::string& path, bool isRoot, int& zOrder)
{
    // This return leaves zOrder as the caller set it, which is 0 in both callers.
    if (!value.is<picojson::object>()) {
        logError("scene file %s: node %s: not an object; an empty node stands in", origin_.c_str(), path.c_str());
        return Node::create();
    }
    const picojson::object& object = value.get<picojson::object>();
    auto named = object.find("name");
    std::string here = path;
    if (!isRoot && named != object.end() && named->second.is<std::string>())
        here += " \"" + named->second.get<std::string>() + "\"";
    SceneFields fields(object, origin_, here);
    // This must come before makeKind(), since the root or a descendant may name a frame from these
    // sheets.
    if (isRoot)
        loadSpriteSheets(fields);

    std::string kind = fields.text("kind").value_or("node");
    if (!kKinds.count(kind)) {
        fields.report("unknown kind \"" + kind + "\"; a plain node stands in");
        kind = "node";
    }
    // A maker returns null when the engine's create call does; the plain node that replaces it
    // still receives the common fields and the children.
    Node* node = makeKind(kind, fields);
    if (!node) {
        fields.report("could not be made; a plain node stands in");
        node = Node::create();
    }
    // Text kinds take their extent from "textArea", so applyCommon() is told not to apply "size"
    // to them.
    bool textKind = kind == "label" || kind == "textWidget";
    applyCommon(node, fields, !textKind);
    zOrder = fields.integer("zOrder").value_or(0);
    addChildren(node, fields, here);
    // Comes last, once the kind, the common fields, "zOrder" and "children" have been asked for;
    // moved up, it would run before some of them were read.
    fields.reportUnknown();
    return node;
}

// Expects a kind that build() has already checked against kKinds; whatever has no branch here ends
// as a plain node.
Node* SceneNodeBuilder::makeKind(const std::string& kind, SceneFields& fields)
{
    if (kind == "layer")
        return Layer::create();
    if (kind == "colorLayer")
        return ColorLayer::create(Color4B::White);
    if (kind == "sprite" || kind == "nineSliceSprite")
        return makeSprite(fields, kind == "nineSliceSprite");
    if (kind == "label")
        return makeLabel(fields);
    if (kind == "button")
        return makeButton(fields);
    if (kind == "imageWidget")
        return makeImageWidget(fields);
    if (kind == "textWidget")
        return makeTextWidget(fields);
    return Node::create();
}

Node* SceneNodeBuilder::makeSprite(SceneFields& fields, bool nineSlice)
{
    std::string image = fields.text("image").value_or("");
    // Read ahead of the empty-image return, so "source" has been asked for on either path.
    bool frame = readSource(fields) == ImageSource::SpriteFrame;
    // Without an image even a nine-slice sprite becomes an empty plain Sprite, which still takes a
    // position, children and the other common fields.
    if (image.empty()) {
        fields.report("no \"image\"; it shows nothing");
        return Sprite::create();
    }
    if (!nineSlice)
        return frame ? Sprite::createWithSpriteFrameName(image) : Sprite::create(image);
    Rect insets = fields.rect("capInsets").value_or(Rect());
    return frame ? NineSliceSprite::createWithSpriteFrameName(image, insets) : NineSliceSprite::create(image, insets);
}

Node* SceneNodeBuilder::makeLabel(SceneFields& fields)
{
    TextStyle style = readTextStyle(fields);
    Label* label = Label::createWithSystemFont(style.text, style.font, style.fontSize, style.area, style.align,
                                               style.verticalAlign);
    // A null label goes back as it is, and build() reports it and substitutes a node.
    if (label)
        label->setTextColor(Color4B(style.color));
    return label;
}

Node* SceneNodeBuilder::makeButton(SceneFields& fields)
{
    ImageSource source = readSource(fields);
    // Creation loads the images and gives the button the natural size of the normal one. A "size"
    // field is applied later by applyCommon() and then takes over.
    Button* button = Button::create(fields.text("normal").value_or(""), fields.text("pressed").value_or(""),
                                    fields.text("disabled").value_or(""), source);
    if (!button)
        return nullptr;
    // The order of these two calls does not matter, as each setter passes the stored flag and
    // insets together to the three images.
    button->setCapInsets(fields.rect("capInsets").value_or(Rect()));
    button->setNineSliceEnabled(fields.flag("nineSlice").value_or(false));
    button->setTitleText(fields.text("title").value_or(""));
    if (auto font = fields.text("titleFont"))
        button->setTitleFontName(*font);
    // A missing or non-positive size keeps Button::kDefaultTitleFontSize.
    if (auto size = fields.number("titleSize"); size && *size > 0)
        button->setTitleFontSize(float(*size));
    if (auto color = fields.color("titleColor"))
        button->setTitleColor(*color);
    button->setEnabled(fields.flag("enabled").value_or(true));
    return button;
}

Node* SceneNodeBuilder::makeImageWidget(SceneFields& fields)
{
    ImageWidget* widget = ImageWidget::create();
    if (!widget)
        return nullptr;
    widget->setCapInsets(fields.rect("capInsets").value_or(Rect()));
    widget->setNineSliceEnabled(fields.flag("nineSlice").value_or(false));
    std::string image = fields.text("image").value_or("");
    // Loading sets the widget to the image's natural size; a "size" field, applied afterwards in
    // applyCommon(), replaces it.
    widget->loadImage(image, readSource(fields));
    return widget;
}

Node* SceneNodeBuilder::makeTextWidget(SceneFields& fields)
{
    TextStyle style = readTextStyle(fields);
    TextWidget* widget = TextWidget::create(style.text, style.font, style.fontSize);
    if (!widget)
        return nullptr;
    widget->setTextColor(style.color);
    widget->setTextAreaSize(style.area);
    widget->setHorizontalAlignment(style.align);
    widget->setVerticalAlignment(style.verticalAlign);
    return widget;
}

// A field that is absent leaves the node's present value alone, so what the maker or the node's
// own init chose stays in force.
void SceneNodeBuilder::applyCommon(Node* node, SceneFields& fields, bool takesSize)
{
    if (auto name = fields.text("name"))
        node->setName(*name);
    if (auto tag = fields.integer("tag"))
        node->setTag(*tag);
    if (auto anchor = fields.point("anchor"))
        node->setAnchorPoint(*anchor);
    if (auto position = fields.point("position"))
        node->setPosition(*position);
    if (takesSize)
        if (auto size = fields.size("size"))
            node->setContentSize(*size);
    if (auto scale = fields.scale("scale"))
        node->setScale(scale->x, scale->y);
    if (auto visible = fields.flag("visible"))
        node->setVisible(*visible);
    // The range is tested before the cast because a value outside 0..255 does not fit uint8_t.
    // Adding 0.5 rounds to nearest: 127.5 gives 128, and 255 becomes 255.5, which is cut back to
    // 255.
    if (auto opacity = fields.number("opacity"); opacity && *opacity >= 0 && *opacity <= 255)
        node->setOpacity(static_cast<uint8_t>(*opacity + 0.5));
    else if (opacity)
        fields.report("field \"opacity\" should be 0..255; skipped");
    if (auto color = fields.color("color"))
        node->setColor(*color);
    if (auto cascade = fields.flag("cascadeOpacity"))
        node->setCascadeOpacityEnabled(*cascade);
    if (auto cascade = fields.flag("cascadeColor"))
        node->setCascadeColorEnabled(*cascade);
}

// Children are built in file order, each with its whole subtree before it is attached, so the
// recursion goes as deep as the file nests.
void SceneNodeBuilder::addChildren(Node* node, SceneFields& fields, const std::string& path)
{
    const picojson::array* children = fields.array("children");
    if (!children)
        return;
    for (size_t i = 0; i < children->size(); ++i) {
        // Reset for each child, so one that is not an object gets 0 and not its predecessor's
        // value.
        int zOrder = 0;
        Node* child = build((*children)[i], path + "/" + std::to_string(i), false, zOrder);
        node->addChild(child, zOrder);
    }
}

void SceneNodeBuilder::loadSpriteSheets(SceneFields& fields)
{
    const picojson::array* sheets = fields.array("spriteSheets");
    if (!sheets)
        return;
    for (const picojson::value& sheet : *sheets) {
        // One bad entry is reported and skipped; the sheets after it still load.
        if (!sheet.is<std::string>()) {
            fields.report("\"spriteSheets\" should hold file names; one skipped");
            continue;
        }
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet.get<std::string>());
    }
}

}  // namespace engine
