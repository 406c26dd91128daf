#pragma once
// Note names and chord symbols, as sound definitions write them.
//
//   note:   letter, optional accidental, octave: "A4" (440 Hz), "C#5", "Bb2". C4 is MIDI 60.
//   chord:  root, quality, '@', octave of the root: "Dm7@3", "Bbmaj9@2", "G13@2", "C@4".
//           Qualities: "" (major), m, 6, m6, 7, maj7, m7, m7b5, dim, dim7, aug, sus2, sus4,
//           7sus4, 9, maj9, m9, 13. Notes are stacked upward from the root.

#include <optional>
#include <string_view>
#include <vector>

namespace gild::synth {

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz); fractions are allowed.
float NoteFrequency(float midi);
/// The MIDI number of a note name, or none when it is not one.
std::optional<int> ParseNote(std::string_view name);
/// The MIDI numbers of a chord symbol, root first, or none when it is not one.
std::optional<std::vector<int>> ParseChord(std::string_view symbol);

} // namespace gild::synth
