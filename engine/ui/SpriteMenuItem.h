#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by nodes (usually sprites) the caller made: the normal one, the selected
// one while the finger is on the item, the disabled one while disabled (each falls back to
// the normal one when not given). The item takes the normal node's size; the nodes become its
// children, placed at its lower-left corner.
class SpriteMenuItem : public MenuItem {
public:
    static SpriteMenuItem* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = {});
    bool initWithSprites(Node* normal, Node* selected, Node* disabled, Callback callback);

    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void adopt(Node* image);
    void showCurrentImage();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
