#pragma once

#include <utility>
#include <vector>

namespace engine {

// A copy of a list of reference-counted objects, each held for the life of the copy: a walk
// over it stays safe when a callback removes or destroys what the list held.
template <class T>
class RetainedSnapshot {
public:
    explicit RetainedSnapshot(std::vector<T*> objects) : objects_(std::move(objects))
    {
        for (T* object : objects_)
            object->retain();
    }
    ~RetainedSnapshot()
    {
        for (T* object : objects_)
            object->release();
    }
    RetainedSnapshot(const RetainedSnapshot&) = delete;
    RetainedSnapshot& operator=(const RetainedSnapshot&) = delete;

    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    std::vector<T*> objects_;
};

}  // namespace engine
