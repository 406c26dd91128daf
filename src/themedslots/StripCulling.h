#pragma once
// StripCulling: keeps only the cells of a reel strip near its window active. A strip is
// several times taller than the window and its cells outside it are hidden behind the
// cabinet anyway; inactive, they cost nothing to draw and take no part in the physics, so
// a turning machine draws in a fraction of the time. Cells within `reach` world units of
// the window's middle row stay active, which covers the window and the cells sliding in.

#include "engine/Behaviour.h"

#include <vector>

namespace gild {

class Node;

class StripCulling : public Behaviour {
public:
    /// The strip's cells; their world y against `centreY`.
    std::vector<Node*> cells;
    float centreY = 0;
    float reach = 4.0f;

    void OnWake() override { Cull(); }
    void OnFrame() override { Cull(); }
    void Cull();
};

} // namespace gild
