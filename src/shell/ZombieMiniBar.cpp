/*
 * Gives the bar value shared by the whole program its single definition.
 */
#include "shell/ZombieMiniBar.h"

namespace gild {

float ZombieMiniBar::miniloadvalue = 0.0f;

} // namespace gild
