#include "arcade/ArcadeScenes.h"

namespace gild {

void BuildBalloon(Engine&) {}

} // namespace gild
