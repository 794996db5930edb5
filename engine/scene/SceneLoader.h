#pragma once

#include <string>

namespace engine {

class Node;

// Builds a node tree from a scene file: the look of a screen, made outside the code, whose
// nodes the code finds by name ("//timeLabel" searches the whole tree).
//
// A scene file is JSON: one object, the root node. Every node object may hold these fields
// (all optional; design points, origin bottom-left of the parent):
//
//   "kind"      "node" (default), "layer", "colorLayer", "sprite", "nineSliceSprite", "label",
//               "button", "imageWidget", "textWidget"
//   "name"      string, found with "//NAME"
//   "tag"       integer
//   "position"  [x, y] of the anchor point in the parent
//   "anchor"    [x, y], 0..1 (a layer starts at [0, 0], everything else at [0.5, 0.5],
//               a plain node at [0, 0])
//   "size"      [width, height]; an image kind stretches its image to it
//   "scale"     a number, or [scaleX, scaleY]
//   "visible"   true or false
//   "opacity"   0..255
//   "color"     [r, g, b] tint (for a colour layer: its fill)
//   "cascadeOpacity", "cascadeColor"   true or false
//   "zOrder"    integer, among its siblings
//   "children"  array of node objects, drawn in z-order, then in this order
//
// The root may also hold "spriteSheets": sheet files added to the sprite-frame cache before
// any node is built, so that "source": "frame" images below can be found.
//
// Fields of the kinds:
//   sprite, nineSliceSprite, imageWidget
//       "image"      file name (through the search paths) or sprite-frame name
//       "source"     "file" (default) or "frame"
//       "capInsets"  [x, y, width, height] in points of the image (nineSliceSprite, and
//                    imageWidget with "nineSlice"); default: the middle third each way
//       "nineSlice"  true or false (imageWidget)
//   label, textWidget
//       "text", "font" (default "Helvetica"), "fontSize" (default 12),
//       "textColor" [r, g, b] (default white), "textArea" [width, height] (height 0: as tall
//       as the wrapped lines), "align" "left" | "center" | "right",
//       "verticalAlign" "top" | "center" | "bottom"
//   button
//       "normal", "pressed", "disabled"  image names; "source" "file" | "frame"
//       "nineSlice", "capInsets" as above
//       "title", "titleFont", "titleSize", "titleColor" [r, g, b]
//       "enabled"    true or false
//
// An example, a status line and one key:
//
//   {
//     "kind": "layer", "name": "root", "size": [320, 548],
//     "spriteSheets": ["publish/NumberPlaceUi0.plist"],
//     "children": [
//       {"kind": "colorLayer", "name": "paper", "color": [244, 239, 230], "size": [320, 548]},
//       {"kind": "label", "name": "timeLabel", "text": "00:00", "font": "Helvetica-Bold",
//        "fontSize": 16, "textColor": [43, 45, 66], "anchor": [0, 0.5], "position": [12, 530]},
//       {"kind": "button", "name": "Button_1", "tag": 1, "normal": "images/key.png",
//        "source": "frame", "nineSlice": true, "size": [32, 40], "position": [20, 150],
//        "title": "1", "titleFont": "Helvetica", "titleSize": 20, "titleColor": [43, 45, 66]}
//     ]
//   }
//
// Faults never crash and never stop the load: a missing file or bad JSON gives an empty node
// and one message on standard error naming the file; an unknown kind builds a plain node; a
// field of the wrong type, or one the kind does not know, is skipped with a message naming the
// node; a missing image leaves its node showing nothing (the image says so once).
class SceneLoader {
public:
    // `file` is found through the file utility's search paths ("publish/SelectScene.json").
    // Returns an autoreleased node, never null.
    static Node* load(const std::string& file);
    // The same from the text of a scene file; `origin` names it in messages.
    static Node* loadFromString(const std::string& json, const std::string& origin);
};

}  // namespace engine
