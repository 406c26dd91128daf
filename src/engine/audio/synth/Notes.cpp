/*
 * Turns note names and chord symbols into MIDI note numbers, and those numbers into frequencies.
 * ParseNote and ParseChord share the same readers: ParsePitchClass eats the letter and accidental
 * from the front of the text, and ParseOctave must use up what it is given. Malformed text gives
 * an empty optional.
 */
#include "engine/audio/synth/Notes.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace gild::synth {
namespace {

struct Quality {
    std::string_view name;
    std::vector<int> intervals;
};

// Intervals are semitones above the root. The empty name is the plain major chord, which is what
// remains of a symbol like "C@4" once its pitch is read.
const std::vector<Quality>& Qualities() {
    static const std::vector<Quality> table = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},
        {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},
        {"7", {0, 4, 7, 10}},      {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},     {"m7b5", {0, 3, 6, 10}},
        {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},
        {"aug", {0, 4, 8}},        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},       {"7sus4", {0, 5, 7, 10}},
        {"9", {0, 4, 7, 10, 14}},  {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"13", {0, 4, 10, 14, 21}},
    };
    return table;
}

// Reads the pitch class at the front of `text` ("C", "F#", "Bb"), consuming it.
std::optional<int> ParsePitchClass(std::string_view& text) {
    static constexpr std::array<int, 7> kLetters = {9, 11, 0, 2, 4, 5, 7}; // A..G
    if (text.empty() || text[0] < 'A' || text[0] > 'G') {
        return std::nullopt;
    }
    int pc = kLetters[static_cast<size_t>(text[0] - 'A')];
    text.remove_prefix(1);
    if (!text.empty() && (text[0] == '#' || text[0] == 'b')) {
        // The result is not wrapped into 0..11, so an accidental can cross the octave: Cb4 becomes
        // 59, the same as B3, and B#3 becomes 60, the same as C4.
        pc += text[0] == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    return pc;
}

std::optional<int> ParseOctave(std::string_view text) {
    int octave = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), octave);
    if (ec != std::errc{} || end != text.data() + text.size() || octave < -1 || octave > 9) {
        return std::nullopt;
    }
    return octave;
}

} // namespace

float NoteFrequency(float midi) {
    // Note 69 is A4 at 440 Hz and every 12 notes double the frequency, so 81 gives 880 Hz.
    // Fractional notes fall between the semitones.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

std::optional<int> ParseNote(std::string_view name) {
    const auto pc = ParsePitchClass(name);
    const auto octave = pc ? ParseOctave(name) : std::nullopt;
    if (!octave) {
        return std::nullopt;
    }
    // Octaves start at -1, hence the added one: A4 is (4 + 1) × 12 + 9 = 69.
    return (*octave + 1) * 12 + *pc;
}

std::optional<std::vector<int>> ParseChord(std::string_view symbol) {
    const size_t at = symbol.find('@');
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view head = symbol.substr(0, at);
    const auto pc = ParsePitchClass(head);
    const auto octave = pc ? ParseOctave(symbol.substr(at + 1)) : std::nullopt;
    if (!octave) {
        return std::nullopt;
    }
    for (const Quality& q : Qualities()) {
        // The quality has to match in full, so table order does not matter. For "Dm9@3" the head
        // left is "m9" and the root is 50, giving 50, 53, 57, 60 and 64.
        if (q.name == head) {
            const int root = (*octave + 1) * 12 + *pc;
            std::vector<int> notes;
            for (int i : q.intervals) {
                notes.push_back(root + i);
            }
            return notes;
        }
    }
    return std::nullopt;
}

} // namespace gild::synth
