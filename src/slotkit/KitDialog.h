#pragma once
// The show and hide pattern every kit dialog shares: showing moves the dialog to (0, 0, 0),
// activates it on top of its siblings, raises the kit's modal flag and pops its background
// (1 -> 1.1 -> 1 over 0.1 s); hiding deactivates it and sets the flag from the dialogs
// still open.
//
// The modal flag (`SceneSlotGame::uiState`) is 1 exactly while a kit dialog is open: the
// message box, the result banner, the shop, the options, the pay table or the double-up
// game. It is never counted up and down: every close reads it back from the dialogs, so a
// banner that closes under the shop leaves it at 1.
//
// The keys: every dialog but the banner stands as a navigation layer (`KitDialogLayer`), so
// Escape closes the topmost one and nothing beneath it in the same press.

#include <functional>

namespace gild {
class Behaviour;
class Image;
} // namespace gild

namespace Vexa {

/// Shows the dialog node of `dialog` (its own node) and pops `background`.
void KitDialogShow(gild::Behaviour& dialog, gild::Image* background);
/// Pops `background` without showing (the message box pops as it closes).
void KitDialogPop(gild::Behaviour& dialog, gild::Image* background);
/// Hides the dialog node and sets the modal flag from the dialogs still open.
void KitDialogHide(gild::Behaviour& dialog);

/// True while any kit dialog of the running scene is open.
bool KitDialogOpen();
/// Sets the modal flag from the dialogs open now: 1 when any is, else 0.
void KitModalRecompute();

/// Makes the dialog's node a navigation layer whose back key does `close`.
void KitDialogLayer(gild::Behaviour& dialog, std::function<void()> close);

} // namespace Vexa
