#pragma once
// Ease: how an animated value moves from one keyframe to the next.

namespace gild {

enum class Ease {
    Linear,      // constant speed (the default)
    Step,        // holds the key's value until the next key, then jumps
    EaseIn,      // starts slowly, ends fast (quadratic)
    EaseOut,     // starts fast, ends slowly (quadratic)
    EaseInOut,   // slow at both ends (smoothstep)
    EaseOutBack, // overshoots a little past the end and settles back (a pop)
};

/// The eased fraction for a linear fraction `t` in 0..1 (values outside are clamped).
/// Step gives 0 everywhere below 1, so the segment keeps its first value.
float ApplyEase(Ease ease, float t);

} // namespace gild
