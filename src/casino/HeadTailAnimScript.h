#pragma once
// HeadTailAnimScript: the selection banner ("Red Color Selected", "Head Selected"). The
// caller sets `headTailAnimTxt` and plays it; the banner shows for 2.5 s after the last
// play.

#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace gild {

class Animator;
class Text;

class HeadTailAnimScript : public Behaviour {
public:
    static HeadTailAnimScript* instance;

    /// The animator on the banner's node; its bool "IsHeadTail" shows the banner.
    Animator* anim = nullptr;
    Text* headTailAnimTxt = nullptr;

    static constexpr float kShowSeconds = 2.5f;

    void PlayHeadTailAnimation();

    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    Routine HideLater();
    RoutineHandle hide_;
};

} // namespace gild
