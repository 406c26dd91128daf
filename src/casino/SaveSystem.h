#pragma once
// SaveSystem: a running gold total kept under "PlayerGold".

#include "engine/Behaviour.h"

namespace gild {

class SaveSystem : public Behaviour {
public:
    static SaveSystem* instance;

    /// Adds `n` to the stored total (saturating at the 32-bit range).
    static void AddGold(int n);
    /// The stored total (0 when never stored).
    static int ReadGold();

    void OnStart() override;
    void OnDestroy() override;
};

} // namespace gild
