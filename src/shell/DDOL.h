#pragma once
// DDOL: keeps its object alive through every later scene load ("don't destroy on load").
// Persistence belongs to a root: placed on a child, it keeps the child's whole root.

#include "engine/Behaviour.h"

namespace gild {

class DDOL : public Behaviour {
public:
    /// Makes the node persistent when its scene starts.
    void OnStart() override;
};

} // namespace gild
