#pragma once
// Detector: a symbol detector of the themed slots. A small 2D trigger at a fixed place over
// a reel window; every symbol on a reel strip carries a collider tagged with the symbol's
// name, and the detector remembers the tag of the symbol that lies under it.
//
// Nothing decides a spin's outcome in advance: the pay lines read `BlockName` once the
// strips have stopped, so the result is whatever the physics world reports there.
//
//     Node* d = window->CreateChild("D3");
//     d->Add<BoxCollider2D>(BoxCollider2DDef{{.isTrigger = true}, {0.1f, 0.1f}});
//     Detector* det = d->Add<Detector>();

#include "engine/Behaviour.h"

#include <string>

namespace gild {

class Detector : public Behaviour {
public:
    /// Tag of the last symbol collider reported in contact with the trigger: empty until
    /// the first contact, never cleared (it keeps its tag when nothing touches it any
    /// more). When several symbols touch it, the one reported last wins.
    std::string BlockName;

    void OnTriggerEnter(const Contact2D& contact) override;
    void OnTriggerStay(const Contact2D& contact) override;
};

} // namespace gild
