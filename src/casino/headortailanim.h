#pragma once
// headortailanim: the call buttons' attention animation. A press stops both; it starts
// again whenever the buttons show.

#include "engine/Behaviour.h"

namespace gild {

class Animator;

class headortailanim : public Behaviour {
public:
    Animator* anim1 = nullptr;
    Animator* anim2 = nullptr;

    void onpress();
    void OnEnable() override;
};

} // namespace gild
