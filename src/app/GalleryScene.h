#pragma once
// The style gallery: every control and picture of the house style on one screen, for
// designers checking the look and for scripted checks of the UI.

namespace gild {

class Engine;

void BuildStyleGallery(Engine& engine);

} // namespace gild
