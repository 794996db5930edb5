#pragma once

#include <new>
#include <utility>

namespace engine {

// Reference-counted base of every engine object the game makes with a create() factory.
// A new object starts with one reference; autorelease() hands that reference to the
// autorelease pool, which drops it at the end of the frame unless someone retained it.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Gives the caller's reference to the autorelease pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// The usual factory body: allocate, initialise with the given arguments, hand to the pool.
// Returns null (and frees the object) when init() fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with a named initialiser: createAutoreleasedWith<ColorLayer>(&ColorLayer::initWithColor, c).
template <class T, class Init, class... Args>
T* createAutoreleasedWith(Init initialise, Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object && (object->*initialise)(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
