/*
 * Gives the script runner its commands for playing the game: pointer, key and pad input, triggers
 * for ads, reminders and scene changes, and checks of what is on screen. AddPlayCommands registers
 * each one with its argument limits, a handler and, for some, a check of the arguments. Input
 * commands queue events and return a step with a number of frames, so that the engine can take
 * them in; checks look at the node tree at once and return an empty or failed step. Nodes are
 * looked up by path each time, so no command keeps a node pointer for a later one.
 */
#include "app/PlayCommands.h"

#include "app/GameRuntime.h"
#include "economy/AdManager.h"
#include "economy/LoadScene.h"
#include "economy/NotificationManager.h"
#include "engine/Engine.h"
#include "engine/Presentation.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualPad.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/Notifications.h"

#include <charconv>

namespace gild {
namespace {

using Step = ScriptRunner::Step;
using Args = std::vector<std::string>;

// Handlers return this instead of throwing; the message should name the command, since it is what
// the user gets to see.
Step Fail(std::string m) {
    Step s;
    s.kind = Step::Failed;
    s.message = std::move(m);
    return s;
}

// A step that asks for n frames and is otherwise left at its defaults, so it counts as no failure.
Step Frames(int n) {
    Step s;
    s.frames = n;
    return s;
}

// The script's gamepad: a virtual controller on a node that outlives scene switches, so
// it is plugged in until the script pulls it out or the game ends. A press holds the
// button for two frames, then lets go.
class ScriptPad : public Behaviour {
public:
    // Owned here, so destroying the node also destroys the virtual controller.
    std::unique_ptr<VirtualPad> pad;
    // The invalid button means that nothing is held, and the countdown then stands still.
    SDL_GameControllerButton held = SDL_CONTROLLER_BUTTON_INVALID;
    int framesToRelease = 0;

    void OnFrame() override {
        // The order of the test matters: the counter only goes down while a button is held.
        // Starting from 2, the first call leaves 1 and the second reaches 0 and releases.
        if (held != SDL_CONTROLLER_BUTTON_INVALID && --framesToRelease <= 0) {
            pad->SetButton(held, false);
            held = SDL_CONTROLLER_BUTTON_INVALID;
        }
    }
};

// Looks at root nodes only, not at their children. Null means that no pad is connected, and the
// pad command relies on that to refuse a second connect.
ScriptPad* FindScriptPad(Engine& engine) {
    for (Node* r : engine.Roots()) {
        if (auto* p = r->Get<ScriptPad>()) {
            return p;
        }
    }
    return nullptr;
}

// An empty result accepts the argument. The pad handler depends on this check: by the time it
// reaches the button case, any other word has been refused.
std::string PadCheck(const Args& a) {
    if (a[0] == "connect" || a[0] == "disconnect" ||
        VirtualPad::ButtonNamed(a[0]) != SDL_CONTROLLER_BUTTON_INVALID) {
        return {};
    }
    return "pad takes connect, disconnect or a button (a, b, x, y, start, back, up, down, left, "
           "right, lb, rb), not '" +
           a[0] + "'";
}

bool ParseFloat(const std::string& s, float& out) {
    return ParseScriptFloat(s, out);
}

// Read-time checks of the commands that take numbers or a truth value.
std::string TapCheck(const Args& a) {
    float x = 0, y = 0;
    return ParseFloat(a[0], x) && ParseFloat(a[1], y)
               ? std::string{}
               : "tap needs two numbers, not '" + a[0] + " " + a[1] + "'";
}
std::string DragCheck(const Args& a) {
    float dx = 0, dy = 0;
    // The command is registered for one to three arguments, so a DX without its DY passes that
    // count and has to be refused here.
    if (a.size() == 2) {
        return "drag takes a node, or a node and DX DY";
    }
    return a.size() == 1 || (ParseFloat(a[1], dx) && ParseFloat(a[2], dy))
               ? std::string{}
               : "drag needs DX DY numbers, not '" + a[1] + " " + a[2] + "'";
}
std::string DrawEveryCheck(const Args& a) {
    int n = 0;
    // Parsing must use up the whole text, so "12x" is refused although it starts with a number.
    // The draw-every handler converts the text without checks of its own and relies on this one.
    const auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
    return ec == std::errc{} && end == a[0].data() + a[0].size() && n >= 1 && n <= 1000
               ? std::string{}
               : "draw-every needs a whole number of frames from 1 to 1000, not '" + a[0] + "'";
}
std::string TruthCheck(const Args& a) {
    // Looks at the second argument; the first is the node path, which can only be resolved when
    // the command runs.
    return a[1] == "true" || a[1] == "false"
               ? std::string{}
               : "expect-active takes true or false, not '" + a[1] + "'";
}

// Gives the text as the player reads it, without formatting tags. A node with neither kind of text
// gives an empty string, the same as a node whose text is empty.
std::string Shown(Node* n) {
    if (auto* t = n->Get<Text>()) {
        return t->PlainText();
    }
    if (auto* m = n->Get<TextMesh>()) {
        std::string out;
        // Only the text of each parsed span is used, so the colour and style passed in do not
        // affect the result.
        for (const auto& s : ParseRichText(m->text, Color::White, false, m->richText)) {
            out += s.text;
        }
        return out;
    }
    return {};
}

} // namespace

// Interface nodes use the middle of their laid-out rectangle, so callers run the layout first.
// Nodes without a RectTransform are placed in the world and go through the main camera.
Vec2 CanvasCentreOf(Node* n) {
    if (auto* r = n->Get<RectTransform>()) {
        return r->canvasRect().PointAt({0.5f, 0.5f});
    }
    return Camera::MainWorldToCanvas(n->WorldPosition());
}

void QueueDrag(Input& input, Vec2 from, Vec2 delta, int steps) {
    input.QueuePointer(from, Input::PointerAction::Move);
    input.QueuePointer(from, Input::PointerAction::Down);
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps up to exactly 1, so the last move lands where the button is let go. A
        // drag of -150 in 6 steps moves 25 at a time. Steps must be at least 1 for there to be any
        // move while the button is down.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        // Each move gets a frame of its own, so each shows as a drag event.
        input.QueuePointer(from + delta * t, Input::PointerAction::Move);
        input.QueueIdleFrame();
    }
    input.QueuePointer(from + delta, Input::PointerAction::Up);
}

Node* NodeAtPath(Engine& engine, const std::string& path) {
    // Splits off the root's name: "Canvas/Panel/Play" looks for roots named Canvas and then for
    // Panel/Play below them. Without a slash the whole path is the root's name.
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    Node* fallback = nullptr;
    for (Node* r : engine.Roots()) {
        if (r->name() != rootName) {
            continue;
        }
        // Several roots can share a name, so the search goes on until it finds a node that is
        // visible.
        Node* n = slash == std::string::npos ? r : r->Find(path.substr(slash + 1));
        if (n && n->activeInHierarchy()) {
            return n;
        }
        // Keeps the first hidden match, so callers can tell a hidden node from a missing one
        // (null). A returned node may therefore be inactive.
        fallback = fallback ? fallback : n;
    }
    return fallback;
}

void AddPlayCommands(ScriptRunner& runner, Engine& engine, Presentation& presentation) {
    // The handlers below capture these by reference, so the presentation and the engine must
    // outlive every use of the runner.
    Input& input = presentation.input();
    UiSystem& ui = presentation.ui();

    runner.Add("click", 1, 1, [&engine, &input, &ui](const Args& a) {
        Node* n = NodeAtPath(engine, a[0]);
        if (!n) {
            return Fail("click " + a[0] + ": no such node");
        }
        // Needed because NodeAtPath falls back to hidden nodes; it also gives a clearer message
        // than "no such node".
        if (!n->activeInHierarchy()) {
            return Fail("click " + a[0] + ": the node is hidden");
        }
        // Only a control can be refused here. A node without a Selectable is let through and
        // judged by where the press lands.
        if (auto* s = n->Get<Selectable>(); s && !s->IsInteractable()) {
            return Fail("click " + a[0] + ": the control is not interactable");
        }
        // Brings the rectangles up to date, since the click point is taken from them on the next
        // line.
        ui.LayoutAll();
        const Vec2 p = CanvasCentreOf(n);
        // What a press there would go to: a control, or a bare picture over it (a pop-up's
        // backdrop), which stops the press as well.
        Node* target = ui.PointerTargetAt(p);
        if (!target) {
            if (Graphic* hit = ui.Raycast(p)) {
                target = &hit->node();
            }
        }
        if (target && target != n) {
            bool inside = false;
            // Walks up from what would be hit. A child of the wanted node counts as the node
            // itself, such as the label on a button; anything else covers it.
            for (Node* t = target; t; t = t->parent()) {
                inside = inside || t == n;
            }
            if (!inside) {
                return Fail("click " + a[0] + ": covered by " + target->Path());
            }
        }
        // The pointer is moved there first, then pressed and released at the same point, which
        // makes a click and not a drag.
        input.QueuePointer(p, Input::PointerAction::Move);
        input.QueuePointer(p, Input::PointerAction::Down);
        input.QueuePointer(p, Input::PointerAction::Up);
        Step step = Frames(3);
        // The press is checked once it happened: a pop-up that opened in between, or a
        // modal blocker, takes it and the control never hears it.
        step.then = [&ui, path = n->Path(), name = a[0], before = ui.record().clicks] {
            // Runs after the frames have passed, when the clicked node may be gone, for example
            // because it changed the scene. That is why the path was copied and no node pointer is
            // kept.
            const UiSystem::PointerRecord& r = ui.record();
            const auto within = [&path](const std::string& at) {
                // The slash keeps similar names apart: "Canvas/Play" accepts "Canvas/Play/Icon"
                // but not "Canvas/PlayAgain".
                return at == path || at.rfind(path + "/", 0) == 0;
            };
            // The count must have grown since the command was issued, or an earlier click on the
            // same node would pass for this one.
            if (r.clicks > before && within(r.clickedPath)) {
                return std::string{};
            }
            std::string took = "nothing";
            // Names the first place outside the node that took the press or the release. If
            // neither did, the message says "nothing".
            for (const std::string* at : {&r.pressedPath, &r.releasedPath}) {
                if (!at->empty() && !within(*at)) {
                    took = *at;
                    break;
                }
            }
            return "click " + name + ": the press did not reach it (taken by " + took + ")";
        };
        return step;
    });
    runner.Add(
        "tap", 2, 2,
        [&input](const Args& a) {
            float x = 0, y = 0;
            if (!ParseFloat(a[0], x) || !ParseFloat(a[1], y)) {
                return Fail("tap needs two numbers, not '" + a[0] + " " + a[1] + "'");
            }
            // Unlike click, tap takes bare canvas coordinates and does not ask what lies there, so
            // hitting nothing is no failure.
            input.QueuePointer({x, y}, Input::PointerAction::Move);
            input.QueuePointer({x, y}, Input::PointerAction::Down);
            input.QueuePointer({x, y}, Input::PointerAction::Up);
            return Frames(3);
        },
        TapCheck);
    runner.Add(
        "drag", 1, 3,
        [&engine, &input, &ui](const Args& a) {
            Node* n = NodeAtPath(engine, a[0]);
            if (!n || !n->activeInHierarchy()) {
                return Fail("drag " + a[0] + ": " + (n ? "the node is hidden" : "no such node"));
            }
            // The distance used when only a node is given: 150 along negative y with no sideways
            // movement.
            float dx = 0, dy = -150;
            if (a.size() == 3 && (!ParseFloat(a[1], dx) || !ParseFloat(a[2], dy))) {
                return Fail("drag needs DX DY numbers");
            }
            ui.LayoutAll();
            constexpr int kSteps = 6;
            QueueDrag(input, CanvasCentreOf(n), {dx, dy}, kSteps);
            // QueueDrag uses an idle frame for each of its 6 moves; the 4 extra frames leave room
            // for the press and the release around them.
            return Frames(kSteps + 4);
        },
        DragCheck);
    runner.Add("key", 1, 1, [&input](const Args& a) {
        // Press and release are queued together, so the key is not left held for later commands.
        input.QueueKey(a[0], true);
        input.QueueKey(a[0], false);
        return Frames(2);
    });
    runner.Add("type", 1, 1, [&input](const Args& a) {
        input.QueueText(a[0]);
        return Frames(1);
    });
    runner.Add("expect-text", 2, 2, [&engine](const Args& a) {
        Node* n = NodeAtPath(engine, a[0]);
        if (!n) {
            return Fail("expect-text " + a[0] + ": no such node");
        }
        // The node may be hidden: this compares its text alone, and expect-active is the check for
        // visibility.
        const std::string shown = Shown(n);
        if (shown == a[1]) {
            return Step{};
        }
        return Fail("expect-text " + a[0] + ": wanted \"" + a[1] + "\", found \"" + shown + "\"");
    });
    runner.Add(
        "expect-active", 2, 2,
        [&engine](const Args& a) {
            if (a[1] != "true" && a[1] != "false") {
                return Fail("expect-active takes true or false, not '" + a[1] + "'");
            }
            Node* n = NodeAtPath(engine, a[0]);
            // A missing node counts as inactive, so expecting false passes both for a hidden node
            // and for one that does not exist.
            const bool active = n && n->activeInHierarchy();
            if (active == (a[1] == "true")) {
                return Step{};
            }
            return Fail("expect-active " + a[0] + ": wanted " + a[1] + ", found " +
                        (n ? (active ? "true" : "false") : "no such node"));
        },
        TruthCheck);
    // Stand-ins for the game's own triggers, for scripts of the services: a reminder S
    // seconds ahead, and an ad request as a watch-video or home button makes it.
    runner.Add("notify-in", 3, 3, [](const Args& a) {
        int64_t seconds = 0;
        const auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), seconds);
        // Allows 0 up to 366 days, which is 31,622,400 seconds. Trailing characters are refused,
        // so "10s" is an error and not 10.
        if (ec != std::errc() || end != a[0].data() + a[0].size() || seconds < 0 ||
            seconds > 366 * 24 * 3600) {
            return Fail("notify-in needs whole seconds from now, not '" + a[0] + "'");
        }
        Notifications* n = Notifications::Current();
        if (!n) {
            return Fail("notify-in: reminders are off this run");
        }
        // The due time is absolute. It comes from the same LocalSecondsNow that GameRuntime gives
        // the reminder store as its clock, so the two can be compared.
        n->Send({a[1], a[2], GameRuntime::LocalSecondsNow() + seconds, "icon_0",
                 NotificationManager::RegularNotificationChannelId});
        return Step{};
    });
    runner.Add("show-ad", 1, 1, [](const Args& a) {
        AdManager* ads = AdManager::Instance;
        if (!ads) {
            return Fail("show-ad: no advertising service this run");
        }
        // Only starts the request; whether an ad is shown is not checked by this command.
        if (a[0] == "rewarded") {
            ads->ShowRewardedAd();
        } else if (a[0] == "interstitial") {
            ads->ShowInterstitialAd();
        } else {
            return Fail("show-ad takes rewarded or interstitial, not '" + a[0] + "'");
        }
        return Frames(1);
    });
    // A home or navigation button with the ad-aware scene changer, as the slot screens
    // place it: banner, the interstitial on the way home, "lastscene", the load.
    runner.Add("load-new-scene", 1, 1, [&engine](const Args& a) {
        int scene = -1;
        const auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), scene);
        // The index is checked against the scene registry here, so an unknown scene fails the
        // script before anything is created. The initial -1 is never used as an index when parsing
        // fails, because the error is tested first.
        if (ec != std::errc() || end != a[0].data() + a[0].size() ||
            !engine.registry().ByIndex(scene)) {
            return Fail("load-new-scene needs the build index of a scene, not '" + a[0] + "'");
        }
        // The scene changer is a behaviour and needs a node to live on, so each use makes a new
        // one.
        Node* button = engine.CreateNode("LoadSceneButton");
        button->Add<LoadScene>()->LoadNewScene(scene);
        return Frames(1);
    });
    runner.Add(
        "pad", 1, 1,
        [&engine, &input](const Args& a) {
            ScriptPad* sp = FindScriptPad(engine);
            if (a[0] == "connect") {
                if (sp) {
                    return Fail("pad connect: a pad is connected already");
                }
                // Reading gamepads is switched on before the virtual one is created, and a failure
                // here leaves no node behind.
                if (!input.EnableGamepads()) {
                    return Fail("pad connect: the game cannot read gamepads");
                }
                Node* n = engine.CreateNode("ScriptPad");
                // Without this a scene switch would take the node away and unplug the pad in the
                // middle of a script.
                n->Persist();
                sp = n->Add<ScriptPad>();
                sp->pad = std::make_unique<VirtualPad>();
                if (!sp->pad->attached()) {
                    // The reason is copied before Destroy, because the pad that holds it belongs
                    // to the node. Removing the node also lets a later connect try again.
                    const std::string why = sp->pad->error();
                    n->Destroy();
                    return Fail("pad connect: " + why);
                }
                return Frames(3);
            }
            if (!sp) {
                return Fail("pad " + a[0] + ": no pad connected (pad connect)");
            }
            if (a[0] == "disconnect") {
                sp->node().Destroy();
                return Frames(3);
            }
            // The handler presses at once and ScriptPad::OnFrame releases when the countdown ends.
            // Waiting 5 frames covers the 2 of the hold, so the button is up before the next press
            // replaces the held one.
            sp->held = VirtualPad::ButtonNamed(a[0]);
            sp->framesToRelease = 2;
            sp->pad->SetButton(sp->held, true);
            return Frames(5);
        },
        PadCheck);
    runner.Add("expect-focus", 1, 1, [&engine](const Args& a) {
        FocusRing* ring = FocusRing::Current();
        // With no ring at all the focus counts as nothing, so "none" passes and every path fails.
        Node* focused = ring ? ring->focused() : nullptr;
        if (a[0] == "none") {
            return focused ? Fail("expect-focus: wanted no ring, found it on " + focused->Path())
                           : Frames(0);
        }
        Node* n = NodeAtPath(engine, a[0]);
        if (!n) {
            return Fail("expect-focus " + a[0] + ": no such node");
        }
        // Compares the very node: a ring on a parent or child of it does not count.
        if (focused != n) {
            return Fail("expect-focus " + a[0] + ": the ring is on " +
                        (focused ? focused->Path() : std::string("nothing")));
        }
        return Frames(0);
    });
    runner.Add(
        "draw-every", 1, 1,
        [&presentation](const Args& a) {
            // The plain conversion would throw on bad text, but DrawEveryCheck has already limited
            // it to 1 to 1000.
            presentation.renderer().SetDrawEvery(std::stoi(a[0]));
            return Step{};
        },
        DrawEveryCheck);
    runner.Add("shot", 1, 1, [&presentation](const Args& a) {
        // This only files the request; the frame asked for below gives the renderer a chance to
        // carry it out before the script goes on.
        presentation.renderer().RequestScreenshot(a[0]);
        return Frames(1);
    });
}

} // namespace gild
