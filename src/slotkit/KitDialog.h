#pragma once
// The show and hide pattern every kit dialog shares: showing moves the dialog to (0, 0, 0),
// activates it, raises the kit's modal flag and pops its background (1 -> 1.1 -> 1 over
// 0.1 s); hiding deactivates it and clears the flag.

namespace gild {
class Behaviour;
class Image;
} // namespace gild

namespace Vexa {

/// Shows the dialog node of `dialog` (its own node) and pops `background`.
void KitDialogShow(gild::Behaviour& dialog, gild::Image* background);
/// Pops `background` without showing (the message box pops as it closes).
void KitDialogPop(gild::Behaviour& dialog, gild::Image* background);
/// Hides the dialog node and clears the modal flag.
void KitDialogHide(gild::Behaviour& dialog);

} // namespace Vexa
