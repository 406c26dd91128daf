#pragma once
// Animator: plays AnimationClips on a node and the nodes below it, driven by a small
// state machine of bool and trigger parameters.
//
//   auto* animator = banner->Add<Animator>();
//   animator->AddClip(idle); // the first clip is the default state
//   animator->AddClip(show);
//   animator->AddTransition({.from = "Idle", .to = "Show",
//                            .conditions = {Condition::IsTrue("on")}});
//   animator->AddTransition({.from = "Show", .to = "Idle", .exitTime = 1.0f});
//   animator->SetBool("on", true); // Show starts in the animator's next frame
//
// Each state is a clip, named after it. Rules, every frame (OnFrame):
//   1. the transitions that may fire at the start of the frame are tried, the ones from
//      kAnyState first, then the current state's, each list in the order added; the first
//      whose conditions hold fires (one per frame). Triggers it tests are reset.
//      A transition from kAnyState does not restart the state it leads to unless it tests a
//      trigger;
//   2. the current state advances by the frame time × speed (scaled game time, or real
//      time with useUnscaledTime). On the way, in time order, the clip's events run (the
//      tracks show the clip at the event's time when they do) and exit-time transitions
//      whose conditions hold fire; the time left over plays in the state entered;
//   3. the tracks are written at the new time.
// Entering a state (a transition, Play, Restart) starts its clip at time 0 and writes its
// tracks at once; events at time 0 run in its first frame of playback. An event that
// plays another state, or hides the animator, ends the frame's playback of the old one.
// A clip that plays once stays on its last frame at its end.
//
// When the animator becomes enabled it starts in the default state from time 0. Showing
// its node again (or enabling the animator again) restarts it the same way, with the
// parameters back to their start values. Hiding leaves the nodes as they were drawn last.

#include "engine/Behaviour.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorParameters.h"
#include "engine/anim/AnimatorTransition.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace gild {

class Animator : public Behaviour {
public:
    /// The `from` of a transition that may fire whatever state is playing.
    static constexpr const char* kAnyState = "*";

    // --- building ----------------------------------------------------------------------
    /// Adds a state playing `clip`. The first clip added is the default state. A name
    /// that is empty, "*" or already used is reported and the clip is not added.
    bool AddClip(AnimationClip clip);
    /// The clip of a state, to add events from scene code; nullptr when there is none.
    AnimationClip* Clip(std::string_view name);
    /// The state entered when the animator starts or restarts.
    bool SetDefaultState(std::string_view name);
    const std::string& defaultState() const;
    /// Adds a transition between clips already added; declares the parameters its
    /// conditions name. Misuse (unknown states, nothing to wait for) is reported and
    /// the transition is not added.
    bool AddTransition(const TransitionDef& def);
    /// Declares a bool with a start value other than false.
    bool DeclareBool(const std::string& name, bool initial);

    // --- parameters --------------------------------------------------------------------
    /// Misuse (a name no transition tests, a trigger used as a bool) is logged once per
    /// name and changes nothing.
    void SetBool(std::string_view name, bool value) { params_.SetBool(name, value); }
    bool GetBool(std::string_view name) const { return params_.GetBool(name); }
    void SetTrigger(std::string_view name) { params_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { params_.ResetTrigger(name); }
    bool IsTriggerSet(std::string_view name) const { return params_.IsSet(name); }

    // --- playback ----------------------------------------------------------------------
    /// Plays the state `name` from its start, also when it is playing already. False (and
    /// a warning) when there is no such state.
    bool Play(std::string_view name);
    /// The default state from time 0, parameters back to their start values.
    void Restart();
    /// Playback rate: 1 normal, 0 freezes (the pose stays, nothing fires). Negative rates
    /// are reported and taken as 0.
    void SetSpeed(float speed);
    float speed() const { return speed_; }
    /// Advance with the real frame time, so the game's time scale does not slow it.
    bool useUnscaledTime = false;

    // --- state -------------------------------------------------------------------------
    /// The playing state's name, or "" before the animator has a state.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    /// Seconds into the playing clip (within the current pass of a loop).
    float stateTime() const;
    /// Time in the state as a fraction of its clip's length, passes of a loop included
    /// (1.5 = halfway through the second pass); 1 for a clip of length 0.
    float normalizedTime() const;

    // --- hooks -------------------------------------------------------------------------
    void OnEnable() override;
    void OnFrame() override;

private:
    struct Transition {
        int to;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
    };
    struct State {
        AnimationClip clip;
        std::vector<Transition> transitions;
    };
    // A point of the clip's timeline reached while advancing: an event or an exit time.
    struct Moment {
        double at;                // state time, passes of a loop included
        int pass;                 // the loop pass it belongs to (0 for a clip played once)
        float clipTime;           // seconds into that pass
        int exit;                 // index of the exit-time transition, or -1 for an event
        size_t order;             // tie-break between moments of the same time
        std::function<void()> fn; // the event's function
    };

    int IndexOf(std::string_view name) const;
    std::string Describe() const;
    void Enter(int state);
    void StartDefault();
    bool Holds(const Transition& t) const;
    void Take(const Transition& t);
    double ExitPoint(const State& s, float exitTime) const;
    void TakeTransitionAtFrameStart();
    void Advance(double amount);
    std::vector<Moment> MomentsBetween(const State& s, double begin, double end,
                                       bool fromBegin) const;
    /// Writes the current clip's tracks at `clipTime`; false when that hid the animator.
    bool WritePose(float clipTime);
    void ReportTrack(const AnimationTrack& track, const char* problem);

    std::vector<std::unique_ptr<State>> states_;
    std::vector<Transition> fromAny_;
    AnimatorParameters params_;
    int default_ = -1;
    int current_ = -1;
    double elapsed_ = 0;     // seconds in the current state, passes of a loop included
    bool fresh_ = true;      // nothing of the current state has played yet
    bool untouched_ = false; // restarted and not played since (a late default applies)
    uint64_t entries_ = 0;   // counts state entries, to notice one made by an event
    float speed_ = 1;
    std::set<const AnimationTrack*> reported_;
    bool reportedHops_ = false;
    bool enabledBefore_ = false;
};

} // namespace gild
