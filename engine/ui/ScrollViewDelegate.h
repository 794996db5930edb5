#pragma once

namespace engine {

class ScrollView;

// Told whenever a scroll view's content offset changes (by a drag, a glide, a spring-back or
// setContentOffset).
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

}  // namespace engine
