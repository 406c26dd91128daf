/*
 * Parses text tracks into note events and draws a song of patterns into one looping buffer.
 * ParseTrack counts time in steps; RenderMusic walks the song, its patterns and their repeated
 * tracks, turns steps into seconds with StepTime and lets RenderTone draw each note. The buffer is
 * sized from Length before anything is drawn, so Length and the running offset in RenderMusic must
 * count steps alike.
 */
#include "engine/audio/synth/Music.h"

#include "engine/audio/AudioFormat.h"
#include "engine/audio/synth/Notes.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace gild::synth {
namespace {

// Splits at '+' and gathers the notes of each part, so chords and single notes can be mixed in one
// token. One bad part rejects the whole token; the empty part in "C4++E4" fails as a note, while a
// '+' at either end is refused up front.
std::optional<std::vector<int>> ParsePitches(std::string_view text) {
    if (text.empty() || text.front() == '+' || text.back() == '+') {
        return std::nullopt;
    }
    std::vector<int> notes;
    while (!text.empty()) {
        const size_t plus = text.find('+');
        const std::string_view part = text.substr(0, plus);
        if (part.find('@') != std::string_view::npos) {
            const auto chord = ParseChord(part);
            if (!chord) {
                return std::nullopt;
            }
            notes.insert(notes.end(), chord->begin(), chord->end());
        } else if (const auto note = ParseNote(part)) {
            notes.push_back(*note);
        } else {
            return std::nullopt;
        }
        text = plus == std::string_view::npos ? std::string_view{} : text.substr(plus + 1);
    }
    return notes;
}

std::optional<float> ParseVelocity(std::string_view text) {
    float v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text, so "0.4x" is refused rather than read as 0.4.
    if (ec != std::errc{} || end != text.data() + text.size() || v < 0 || v > 1) {
        return std::nullopt;
    }
    return v;
}

} // namespace

int Pattern::Steps() const {
    int steps = 0;
    for (const auto& [name, track] : tracks) {
        steps = std::max(steps, track.steps);
    }
    return steps;
}

double MusicDef::Length() const {
    int steps = 0;
    for (const std::string& name : song) {
        const auto it = patterns.find(name);
        steps += it == patterns.end() ? 0 : it->second.Steps();
    }
    return steps * StepSeconds();
}

// Steps go in pairs of fixed length and swing moves only the second of each. At tempo 100 with 2
// steps per beat a pair lasts 0.6 s, so with swing 0.66 step 3 falls at 0.6 + 0.396 = 0.996 s.
double MusicDef::StepTime(int step) const {
    const double pair = 2.0 * StepSeconds();
    return (step / 2) * pair + (step % 2 ? swing * pair : 0.0);
}

std::optional<Track> ParseTrack(std::string_view text, std::string& error) {
    Track track;
    std::istringstream in{std::string(text)};
    std::string token;
    for (; in >> token; ++track.steps) {
        if (token == ".") {
            continue;
        }
        if (token == "-") {
            // A hold extends the last event only if that event reaches right up to this step. In
            // "C4 - . -" the first hold makes C4 two steps long; the second follows a rest and
            // passes as a rest itself.
            if (!track.events.empty() &&
                track.events.back().step + track.events.back().steps == track.steps) {
                ++track.events.back().steps;
            }
            continue;
        }
        NoteEvent ev;
        ev.step = track.steps;
        std::string_view body = token;
        const size_t colon = body.find(':');
        if (colon != std::string_view::npos) {
            const auto v = ParseVelocity(body.substr(colon + 1));
            if (!v) {
                error = "bad velocity in '" + token + "'";
                return std::nullopt;
            }
            ev.velocity = *v;
            body = body.substr(0, colon);
        }
        // A hit leaves the notes empty, which RenderMusic takes as the sign to draw the tone once
        // without a note frequency.
        if (body != "x") {
            auto notes = ParsePitches(body);
            if (!notes) {
                error = "'" + token + "' is not a note, a chord or a hit";
                return std::nullopt;
            }
            ev.notes = std::move(*notes);
        }
        track.events.push_back(std::move(ev));
    }
    return track;
}

SynthBuffer RenderMusic(const MusicDef& music) {
    SynthBuffer out(static_cast<int64_t>(std::llround(music.Length() * kMixRate)), true);
    int offset = 0;
    for (const std::string& name : music.song) {
        const auto pit = music.patterns.find(name);
        if (pit == music.patterns.end()) {
            // Skipping without moving the offset matches Length, which counts an unknown pattern
            // as zero steps.
            continue;
        }
        const Pattern& pattern = pit->second;
        const int steps = pattern.Steps();
        for (const auto& [instrumentName, track] : pattern.tracks) {
            const auto iit = music.instruments.find(instrumentName);
            // A track of zero steps must be skipped, as the repeat loop below would never advance.
            if (iit == music.instruments.end() || track.steps == 0) {
                continue;
            }
            ToneDef tone = iit->second.tone;
            // A 3-step track in an 8-step pattern starts at 0, 3 and 6, and its last repeat is cut
            // off at step 8.
            for (int rep = 0; rep < steps; rep += track.steps) {
                for (const NoteEvent& ev : track.events) {
                    const int step = rep + ev.step;
                    // Leaving the loop here relies on events being in ascending step order, as
                    // ParseTrack produces them.
                    if (step >= steps) {
                        break;
                    }
                    // Held time uses the even step length, not the swung one: 2 steps of 0.3 s at
                    // legato 0.9 give 0.54 s.
                    tone.length =
                        static_cast<float>(ev.steps * music.StepSeconds() * iit->second.legato);
                    // Swing goes by the step's place in the song, so after a pattern with an odd
                    // number of steps the long and short steps trade places in the next one.
                    const double at = music.StepTime(offset + step);
                    if (ev.notes.empty()) {
                        RenderTone(tone, at, out, 0.0f, ev.velocity);
                    }
                    for (int note : ev.notes) {
                        RenderTone(tone, at, out, NoteFrequency(static_cast<float>(note)),
                                   ev.velocity);
                    }
                }
            }
        }
        offset += steps;
    }
    return out;
}

} // namespace gild::synth
