#pragma once
// Prints the node tree of the running engine: one node a line with its path, whether it
// is hidden, its tag and its behaviours (--list-nodes).

#include <ostream>

namespace gild {

class Engine;

void PrintNodeTree(const Engine& engine, std::ostream& out);

} // namespace gild
