#include "engine/ui/TableViewCell.h"

namespace engine {

TableViewCell* TableViewCell::create() { return createAutoreleased<TableViewCell>(); }

bool TableViewCell::init() { return Node::init(); }

}  // namespace engine
