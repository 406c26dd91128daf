// Animator: building the state machine, parameters, and the lifecycle hooks. The frame's
// playback is in AnimatorPlayback.cpp.

#include "engine/anim/Animator.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <cmath>

namespace gild {

namespace {
// defaultState and currentState return references, so "no state" needs a string that outlives the
// call.
const std::string kNoState;
} // namespace

// Reads the node's path at the time of the call. params_.owner is a stored copy of this text,
// which is why the building methods refresh it before they touch the parameters.
std::string Animator::Describe() const {
    return "animator on '" + node().Path() + "'";
}

// States are only appended, so an index found here stays good for default_, current_ and the
// transitions' targets.
int Animator::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i]->clip.name() == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Animator::AddClip(AnimationClip clip) {
    params_.owner = Describe();
    const std::string& name = clip.name();
    if (name.empty() || name == kAnyState || IndexOf(name) >= 0) {
        Log::Error("{}: a clip needs a name of its own, not '{}'", Describe(), name);
        return false;
    }
    // `name` refers into `clip` and must not be used after this move. Each state has its own
    // allocation, so pointers from Clip() and the references held during playback survive the
    // growth of the vector, even when an event adds a clip.
    states_.push_back(std::make_unique<State>(State{std::move(clip), {}}));
    if (default_ < 0) {
        default_ = 0;
        // Added to a running animator that had nothing to play: start it now.
        if (isActiveAndEnabled() && untouched_) {
            Enter(default_);
        }
    }
    return true;
}

AnimationClip* Animator::Clip(std::string_view name) {
    const int i = IndexOf(name);
    return i >= 0 ? &states_[static_cast<size_t>(i)]->clip : nullptr;
}

bool Animator::SetDefaultState(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Error("{}: no clip '{}' to be the default state", Describe(), name);
        return false;
    }
    // Once a frame has played or Play was called, this has no effect until the next StartDefault.
    default_ = i;
    // Set while the scene is built and before the first frame: start in it.
    if (isActiveAndEnabled() && untouched_) {
        Enter(default_);
    }
    return true;
}

const std::string& Animator::defaultState() const {
    return default_ >= 0 ? states_[static_cast<size_t>(default_)]->clip.name() : kNoState;
}

bool Animator::AddTransition(const TransitionDef& def) {
    params_.owner = Describe();
    const bool fromAny = def.from == kAnyState;
    const int from = fromAny ? -1 : IndexOf(def.from);
    const int to = IndexOf(def.to);
    if ((!fromAny && from < 0) || to < 0) {
        Log::Error("{}: transition '{}' -> '{}' names a clip that was not added", Describe(),
                   def.from, def.to);
        return false;
    }
    if (def.conditions.empty() && !def.exitTime) {
        Log::Error("{}: transition '{}' -> '{}' has neither a condition nor an exit time",
                   Describe(), def.from, def.to);
        return false;
    }
    // An exit time is a fraction of the clip being left, so a transition from any state has no
    // length to measure it by. Writing the test as !(x >= 0) also rejects NaN.
    if (def.exitTime && (fromAny || !(*def.exitTime >= 0) || !std::isfinite(*def.exitTime))) {
        Log::Error("{}: transition '{}' -> '{}' needs a state and an exit time of 0 or more",
                   Describe(), def.from, def.to);
        return false;
    }
    for (const Condition& c : def.conditions) {
        // Has comes first because DeclareBool on a known bool would overwrite its start value with
        // false. After DeclareBool("on", true), a transition testing "on" must leave it true. A
        // name already used for the other type fails here.
        const bool declared = c.kind == Condition::Kind::BoolIs
                                  ? (params_.Has(c.parameter, AnimatorParameters::Type::Bool) ||
                                     params_.DeclareBool(c.parameter))
                                  : params_.DeclareTrigger(c.parameter);
        if (!declared) {
            return false;
        }
    }
    Transition t{to, def.conditions, def.exitTime};
    // The source state is not stored in the transition: the list it is put in tells where it
    // starts.
    if (fromAny) {
        fromAny_.push_back(std::move(t));
    } else {
        states_[static_cast<size_t>(from)]->transitions.push_back(std::move(t));
    }
    return true;
}

bool Animator::DeclareBool(const std::string& name, bool initial) {
    params_.owner = Describe();
    return params_.DeclareBool(name, initial);
}

bool Animator::Play(std::string_view name) {
    const int i = IndexOf(name);
    if (i < 0) {
        Log::Warn("{}: no clip '{}' to play", Describe(), name);
        return false;
    }
    Enter(i);
    // From here on a late default no longer replaces the state chosen. A state played while the
    // animator is disabled still gives way to the default one in OnEnable.
    untouched_ = false;
    return true;
}

void Animator::Restart() {
    params_.Reset();
    StartDefault();
}

void Animator::StartDefault() {
    // Without a default state the animator is left with nothing to play, and OnFrame returns
    // early.
    current_ = -1;
    if (default_ >= 0) {
        Enter(default_);
    }
    untouched_ = true;
}

void Animator::SetSpeed(float speed) {
    // NaN fails the comparison as well, so elapsed_ cannot be spoiled by it through the speed.
    if (!GILD_ASSERT(speed >= 0 && std::isfinite(speed), "an animator's speed is 0 or more")) {
        speed = 0;
    }
    speed_ = speed;
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)]->clip.name() : kNoState;
}

float Animator::stateTime() const {
    if (current_ < 0) {
        return 0;
    }
    const AnimationClip& clip = states_[static_cast<size_t>(current_)]->clip;
    const double length = clip.length();
    // At 5 s into a clip of 2 s, a loop gives 1 and a clip played once gives 2.
    return static_cast<float>(clip.loops() ? std::fmod(elapsed_, length)
                                           : std::min(elapsed_, length));
}

float Animator::normalizedTime() const {
    if (current_ < 0) {
        return 0;
    }
    const double length = states_[static_cast<size_t>(current_)]->clip.length();
    // Advance stops elapsed_ at the length of a clip played once, so only loops go above 1.
    return length > 0 ? static_cast<float>(elapsed_ / length) : 1.0f;
}

void Animator::OnEnable() {
    // The first enable keeps the parameters the scene set; showing it again starts over.
    if (enabledBefore_) {
        params_.Reset();
    }
    enabledBefore_ = true;
    StartDefault();
}

void Animator::ReportTrack(const AnimationTrack& track, const char* problem) {
    // Keyed by the track's address: a track is reported once for the animator's life, whatever the
    // problem, since WritePose would otherwise log it every frame.
    if (reported_.insert(&track).second) {
        Log::Warn("{}: clip '{}', {} track of '{}': {}", Describe(), currentState(),
                  TrackPropertyName(track.property()), track.target(), problem);
    }
}

} // namespace gild
