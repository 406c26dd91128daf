#pragma once
// The script commands that play the game through its screen: click, tap, drag, key,
// type, pad, expect-text, expect-active, expect-focus, shot and draw-every.
//
//   click PATH             press and release at the centre of the node at PATH
//                          ("Canvas/Menu/CasinoButton"); fails when it is hidden, covered,
//                          or when the press did not reach it (a pop-up took it)
//   tap X Y                press and release at canvas point (X, Y): pixels from the
//                          top-left of the 1280x720 canvas
//   drag PATH [DX DY]      press at the node's centre, move by (DX, DY) canvas pixels
//                          (default 0 -150: upwards) over a few frames, release
//   key NAME               press and release a key ("Escape", "Space", "Return", "A")
//   type TEXT              type text into the focused input field
//   expect-text PATH TEXT  the node's Text (or TextMesh) shows TEXT (tags stripped)
//   expect-active PATH true|false
//   pad connect|disconnect plug a virtual game controller in, or pull it out
//   pad BUTTON             press and release a pad button: a, b, x, y, start, back,
//                          up, down, left, right (the D-pad), lb, rb
//   expect-focus PATH|none the focus ring marks the node at PATH (or nothing)
//   shot FILE.png          write the next frame, as the player sees it
//   draw-every N           headless: draw only one frame in N from here on (and every frame
//                          a shot asks for), for long runs audited from the log; 1 again
//                          draws every frame

#include "app/Script.h"
#include "engine/Math.h"

namespace gild {

class Node;
class Presentation;
class Input;

void AddPlayCommands(ScriptRunner& runner, Engine& engine, Presentation& presentation);

/// Where a node is on the canvas: the centre of its UI rect, or its world position seen
/// through the main camera.
Vec2 CanvasCentreOf(Node* node);

/// Queues a drag as a hand makes it: press at `from`, move by `delta` (canvas pixels) in
/// `steps` frames, release. Takes steps + 3 frames.
void QueueDrag(Input& input, Vec2 from, Vec2 delta, int steps = 6);

/// The node at a path from a root ("Canvas/Menu/Play"), hidden or not; nullptr if none.
Node* NodeAtPath(Engine& engine, const std::string& path);

} // namespace gild
