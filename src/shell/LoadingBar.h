#pragma once
// LoadingBar: a progress bar that fills from empty to full over `seconds` each time it is
// shown, easing out so it moves briskly and settles as it completes; an optional label
// shows the percentage.

#include "engine/Behaviour.h"

namespace gild {

class Image;
class Text;

class LoadingBar : public Behaviour {
public:
    /// The fill picture (an Image filled horizontally).
    Image* fill = nullptr;
    /// Shows "Loading… 42%"; optional.
    Text* label = nullptr;
    /// Seconds from empty to full.
    float seconds = 3;

    void OnEnable() override;
    void OnFrame() override;

    /// How far the bar is, 0..1.
    float progress() const { return progress_; }

private:
    void Show();
    float elapsed_ = 0;
    float progress_ = 0;
    int shownPercent_ = -1;
};

} // namespace gild
