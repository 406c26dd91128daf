// Animator: one frame of playback — transitions, events and writing the tracks.

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

namespace gild {
namespace {

// Exit-time transitions between clips of length 0 could otherwise go round forever.
constexpr int kMostEntriesPerFrame = 16;

// Tells whether firing uses the transition up: a trigger is reset by Take, while a bool goes on
// holding.
bool TestsTrigger(const std::vector<Condition>& conditions) {
    return std::any_of(conditions.begin(), conditions.end(),
                       [](const Condition& c) { return c.kind == Condition::Kind::TriggerSet; });
}

const char* NeededFor(TrackProperty property) {
    switch (property) {
    case TrackProperty::Color:
    case TrackProperty::Opacity:
        return "the node has no Graphic";
    case TrackProperty::Sprite:
    case TrackProperty::FillAmount:
        return "the node has no Image";
    default:
        return "the node cannot take it";
    }
}

} // namespace

void Animator::OnFrame() {
    if (current_ < 0) {
        return;
    }
    // Cleared before anything plays, so a default state set by a hook or an event in this frame
    // waits for the next start.
    untouched_ = false;
    TakeTransitionAtFrameStart();
    // Entering a state writes its tracks, and an Active track may have hidden the animator.
    if (!isActiveAndEnabled()) {
        return;
    }
    const float dt = useUnscaledTime ? Time::RealDelta() : Time::Delta();
    Advance(static_cast<double>(dt) * speed_);
}

// The new state is complete before WritePose, whose hooks may call Play and enter yet another one.
// The raised entries_ is how the callers further up notice.
void Animator::Enter(int state) {
    current_ = state;
    elapsed_ = 0;
    fresh_ = true;
    ++entries_;
    WritePose(0);
}

bool Animator::Holds(const Transition& t) const {
    // all_of is true for an empty list, so a transition with just an exit time fires as soon as it
    // is reached.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const Condition& c) {
        return c.kind == Condition::Kind::BoolIs ? params_.GetBool(c.parameter) == c.value
                                                 : params_.IsSet(c.parameter);
    });
}

void Animator::Take(const Transition& t) {
    const int to = t.to;
    // Triggers are reset before Enter, so one set by a hook during the entry is kept for the next
    // transition.
    for (const Condition& c : t.conditions) {
        if (c.kind == Condition::Kind::TriggerSet) {
            params_.ResetTrigger(c.parameter);
        }
    }
    Enter(to);
}

double Animator::ExitPoint(const State& s, float exitTime) const {
    const double length = s.clip.length();
    // A clip played once never gets past its end, so an exit time of 1.5 on a 2 s clip means 2 s.
    // For a loop it means 3 s.
    return (s.clip.loops() ? exitTime : std::min(exitTime, 1.0f)) * length;
}

void Animator::TakeTransitionAtFrameStart() {
    for (const Transition& t : fromAny_) {
        // Otherwise a bool that stays true would restart the state in every frame.
        if (t.to == current_ && !TestsTrigger(t.conditions)) {
            continue;
        }
        if (Holds(t)) {
            Take(t);
            return;
        }
    }
    const State& s = *states_[static_cast<size_t>(current_)];
    for (const Transition& t : s.transitions) {
        // A loop leaves through its exit time only when a pass reaches it (in Advance).
        if (t.exitTime && (s.clip.loops() || elapsed_ < ExitPoint(s, *t.exitTime))) {
            continue;
        }
        if (Holds(t)) {
            Take(t);
            return;
        }
    }
}

// Collects the events and exit times between two state times, in the order they must happen.
// Conditions are not tested here, because an event that runs first may change them.
std::vector<Animator::Moment> Animator::MomentsBetween(const State& s, double begin, double end,
                                                       bool fromBegin) const {
    std::vector<Moment> out;
    const double length = s.clip.length();
    const bool loops = s.clip.loops();
    // The window leaves out `begin` and includes `end`, so a moment on the border of two frames
    // happens once. Only a state just entered includes `begin`, for moments at time 0.
    auto inWindow = [&](double t) { return (t > begin || (fromBegin && t >= begin)) && t <= end; };

    const auto& events = s.clip.events();
    for (size_t i = 0; i < events.size(); ++i) {
        const double at = events[i].time;
        if (!loops) {
            if (inWindow(at)) {
                out.push_back({at, 0, events[i].time, -1, i, events[i].fn});
            }
            continue;
        }
        // Starts at the last pass whose event is not after `begin`; inWindow drops it if it was
        // already played. With length 2, an event at 0.5 and a window from 3 to 5, k = 1 gives 2.5
        // (dropped) and k = 2 gives 4.5.
        for (double k = std::max(0.0, std::floor((begin - at) / length)); at + k * length <= end;
             ++k) {
            if (inWindow(at + k * length)) {
                out.push_back(
                    {at + k * length, static_cast<int>(k), events[i].time, -1, i, events[i].fn});
            }
        }
    }
    for (size_t i = 0; i < s.transitions.size(); ++i) {
        const Transition& t = s.transitions[i];
        if (!t.exitTime) {
            continue;
        }
        if (!loops) {
            const double at = ExitPoint(s, *t.exitTime);
            if (inWindow(at)) {
                out.push_back({at, 0, static_cast<float>(at), static_cast<int>(i), i, {}});
            }
            continue;
        }
        // Pass j of the loop reaches the exit time at (exitTime + j) × length.
        const double x = *t.exitTime;
        for (double j = std::max(0.0, std::floor(begin / length - x)); (x + j) * length <= end;
             ++j) {
            if (inWindow((x + j) * length)) {
                // An exit on a seam belongs to the pass that ends there: x + j = 1 gives pass 0 at
                // its full length, ahead of the next pass's events at time 0. x + j = 1.5 gives
                // pass 1, halfway.
                const int pass = x + j > 0 ? static_cast<int>(std::ceil(x + j)) - 1 : 0;
                const auto clipTime = static_cast<float>((x + j - pass) * length);
                out.push_back({(x + j) * length, pass, clipTime, static_cast<int>(i), i, {}});
            }
        }
    }
    // Passes follow each other, so (pass, time in the pass) is time order without rounding
    // doubts at the loop seams; at the same time events run before the state is left.
    std::sort(out.begin(), out.end(), [](const Moment& a, const Moment& b) {
        if (a.pass != b.pass) {
            return a.pass < b.pass;
        }
        if (a.clipTime != b.clipTime) {
            return a.clipTime < b.clipTime;
        }
        if ((a.exit >= 0) != (b.exit >= 0)) {
            return a.exit < 0;
        }
        return a.order < b.order;
    });
    return out;
}

// Each round plays one state; a further round follows only when an exit-time transition leaves
// time over.
void Animator::Advance(double amount) {
    for (int entered = 0; amount > 0; ++entered) {
        if (entered == kMostEntriesPerFrame) {
            if (!reportedHops_) {
                reportedHops_ = true;
                Log::Warn("{}: more than {} states entered in one frame; the rest of the frame "
                          "is dropped",
                          Describe(), kMostEntriesPerFrame);
            }
            return;
        }
        const uint64_t entry = entries_;
        const State& s = *states_[static_cast<size_t>(current_)];
        const double begin = elapsed_;
        const double stop = begin + amount;
        const double end = s.clip.loops() ? stop : std::min(stop, double{s.clip.length()});
        const bool fromBegin = fresh_;
        // Cleared before the events run, since one that enters a state sets it again for that
        // state.
        fresh_ = false;
        amount = 0;
        for (const Moment& m : MomentsBetween(s, begin, end, fromBegin)) {
            if (m.exit >= 0) {
                const Transition& t = s.transitions[static_cast<size_t>(m.exit)];
                // Tested at its turn, so parameters set by earlier events in this frame count.
                if (!Holds(t)) {
                    continue;
                }
                elapsed_ = m.at;
                // Nodes the next state does not animate keep this pose, so it must be the one at
                // the exit and not the last frame's.
                if (!WritePose(m.clipTime)) {
                    return;
                }
                // Measured from `stop`, not the clamped `end`. With 0.3 s to play from 0.9 and an
                // exit at 1.0, the next state gets 0.2 s.
                amount = stop - m.at;
                Take(t);
                if (!isActiveAndEnabled()) {
                    return;
                }
                break;
            }
            // Set before the event runs, so stateTime() gives the event's own time inside it.
            elapsed_ = m.at;
            if (!WritePose(m.clipTime)) {
                return;
            }
            m.fn();
            // The entry count also catches an event that plays the same state again, which
            // comparing current_ would miss.
            if (entries_ != entry || !isActiveAndEnabled()) {
                return;
            }
        }
        if (entries_ == entry) {
            elapsed_ = end;
            WritePose(stateTime());
            return;
        }
    }
}

bool Animator::WritePose(float clipTime) {
    // Remembered because a hook may enter another state, whose pose the remaining tracks of this
    // clip would overwrite.
    const uint64_t entry = entries_;
    const State& s = *states_[static_cast<size_t>(current_)];
    for (const AnimationTrack& track : s.clip.tracks()) {
        if (track.keys().empty()) {
            continue;
        }
        // Looked up on every write, so nodes added or removed during playback are taken into
        // account.
        Node* target = node().Find(track.target());
        if (!target) {
            ReportTrack(track, "no such node");
            continue;
        }
        if (!AnimationTrack::Apply(*target, track.property(), track.Sample(clipTime))) {
            ReportTrack(track, NeededFor(track.property()));
            continue;
        }
        // Showing or hiding nodes runs their hooks, which may hide this animator.
        if (track.property() == TrackProperty::Active &&
            (!isActiveAndEnabled() || entries_ != entry)) {
            return false;
        }
    }
    return true;
}

} // namespace gild
