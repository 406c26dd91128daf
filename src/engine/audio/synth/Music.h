#pragma once
// Music: a small step sequencer for looped background music.
//
// A piece has a tempo, a number of steps per beat (2 = eighth notes), a swing, named
// instruments (tones) and named patterns; the song is a list of pattern names played in
// order, and the whole song is one seamless loop.
//
// A pattern gives each instrument a track: one token per step, separated by spaces.
//   .            rest
//   -            the note before is held one step longer
//   x            a hit at the instrument's own frequency (drums)
//   C4  Eb3      a note (Notes.h)
//   Dm9@3        a chord symbol (Notes.h)
//   C4+E4+A4     several notes at once
//   any of these with ":v" after it plays at velocity v (0..1, default 1): "x:0.4"
// The pattern is as long as its longest track; shorter tracks repeat to fill it.

#include "engine/audio/synth/Tone.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gild::synth {

struct Instrument {
    ToneDef tone;
    float legato = 0.9f; ///< fraction of a note's steps it is held before its release
};

struct NoteEvent {
    int step = 0;           ///< first step, from the start of the pattern
    int steps = 1;          ///< steps it lasts (holds included)
    std::vector<int> notes; ///< MIDI notes; empty = the instrument's frequency
    float velocity = 1.0f;
};

struct Track {
    int steps = 0; ///< tokens in the track
    std::vector<NoteEvent> events;
};

struct Pattern {
    std::map<std::string, Track> tracks; ///< by instrument name
    int Steps() const;
};

struct MusicDef {
    float tempo = 100.0f; ///< beats per minute
    int stepsPerBeat = 2;
    float swing = 0.5f; ///< where the second step of each pair falls: 0.5 even, 0.66 swung
    std::map<std::string, Instrument> instruments;
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> song; ///< pattern names, in order

    double StepSeconds() const { return 60.0 / tempo / stepsPerBeat; }
    /// Seconds of the whole loop.
    double Length() const;
    /// Seconds from the start of the loop to step `step`, swing applied.
    double StepTime(int step) const;
};

/// Reads one track; none with `error` set for a token it does not understand.
std::optional<Track> ParseTrack(std::string_view text, std::string& error);

/// Draws the song into a looping buffer of exactly Length() seconds.
SynthBuffer RenderMusic(const MusicDef& music);

} // namespace gild::synth
