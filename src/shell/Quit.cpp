/*
 * Polls the back key each frame and quits on a press.
 */
#include "shell/Quit.h"

#include "engine/Time.h"
#include "engine/input/Input.h"

namespace gild {

void Quit::OnFrame() {
    if (Input::BackPressed()) {
        Application::Quit();
    }
}

} // namespace gild
