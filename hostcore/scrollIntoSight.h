#pragma once

namespace engine {
class Node;
}

// Scrolls the list that holds `node` (its nearest scroll view) so that the node stands in the
// middle of it, as far as the list's ends allow: the rows around it come into sight, as they
// do for a reader moving along a list. A node in no list is left alone.
void scrollIntoSight(engine::Node* node);
