/*
 * Counts the owners of an object and deletes it on the last release, after which no member may be
 * touched.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(referenceCount_ > 0);
    ++referenceCount_;
}

void Ref::release()
{
    assert(referenceCount_ > 0);
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace engine
