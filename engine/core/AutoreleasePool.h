#pragma once

#include <vector>

namespace engine {

class Ref;

// Holds the references given up by autorelease() until the director drains it once per frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object);
    // Releases every object added so far; objects added while draining wait for the next drain.
    void drain();

private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
