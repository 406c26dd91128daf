#pragma once
// SetSortOrder: puts its node's sprite at sorting order `layerID` when it starts, so the
// wheel's layers draw in the order the scene means.

#include "engine/Behaviour.h"

namespace gild::Vorantis {

class SetSortOrder : public Behaviour {
public:
    int layerID = 8;

    void OnStart() override;
};

} // namespace gild::Vorantis
