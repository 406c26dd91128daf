/*
 * Turns JSON text into checked sound definitions. ReadSoundFile fetches the text for
 * ParseSoundText, which walks the named sounds and calls ReadSound on each; that descends into
 * ReadLayer and ReadMusic, and both fill their tones through ReadTone. Objects inside a sound get
 * a Fields of their own, which records the keys taken so that leftovers can be refused. A failure
 * travels up as an exception to ParseSoundText, where it costs that one sound and becomes an error
 * line.
 */
#include "engine/audio/synth/SoundFile.h"

#include "engine/ContentFile.h"
#include "engine/audio/synth/Notes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>

namespace gild::synth {
namespace {

using nlohmann::json;

// Thrown by Fields::Fail and caught per sound in ParseSoundText, so a reader can give up at any
// depth without handing an error back.
struct BadSound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fields of one JSON object: typed reads with ranges, and a check that nothing else
// is there.
class Fields {
public:
    // Keeps a reference to the JSON object, so the parsed document must outlive this reader.
    // `where` becomes the prefix of its error messages.
    Fields(const json& j, std::string where) : j_(j), where_(std::move(where)) {
        if (!j_.is_object()) {
            Fail("is not an object");
        }
    }

    bool Has(const char* key) const { return j_.contains(key); }

    // Marks the key as used and returns its value unchecked. A missing key makes at() throw a
    // json::exception, which ParseSoundText also turns into an error; this is how required fields
    // such as "song" are enforced.
    const json& Raw(const char* key) {
        used_.insert(key);
        return j_.at(key);
    }

    float Num(const char* key, float def, float lo, float hi) {
        if (!Has(key)) {
            return def;
        }
        const json& v = Raw(key);
        if (!v.is_number()) {
            Fail(std::string(key) + " is not a number");
        }
        // Compared after narrowing to float, so a limit written in the file is accepted: 0.95
        // narrows to exactly 0.95f, whereas the double 0.95 lies slightly above it.
        const float f = v.get<float>();
        if (f < lo || f > hi) {
            std::ostringstream msg;
            msg << key << " = " << f << " is outside " << lo << ".." << hi;
            Fail(msg.str());
        }
        return f;
    }

    std::string Text(const char* key) {
        const json& v = Raw(key);
        if (!v.is_string()) {
            Fail(std::string(key) + " is not a text");
        }
        return v.get<std::string>();
    }

    // Needs exactly `count` elements, none negative. There is no upper limit here; a caller that
    // has one checks it itself, as ReadTone does for the sustain.
    std::vector<float> Numbers(const char* key, size_t count) {
        const json& v = Raw(key);
        if (!v.is_array() || v.size() != count) {
            Fail(std::string(key) + " is not a list of " + std::to_string(count) + " numbers");
        }
        std::vector<float> out;
        for (const json& e : v) {
            if (!e.is_number() || e.get<float>() < 0) {
                Fail(std::string(key) + " holds something other than numbers ≥ 0");
            }
            out.push_back(e.get<float>());
        }
        return out;
    }

    /// Everything not read is a mistake (most often a misspelt field).
    void RejectUnknown() const {
        // Looks at this object's own keys, not at nested ones. Must run after the last read, since
        // a field not read yet is reported as unknown.
        for (const auto& [key, value] : j_.items()) {
            if (!used_.contains(key)) {
                Fail("unknown field " + key);
            }
        }
    }

    [[noreturn]] void Fail(const std::string& what) const { throw BadSound(where_ + ": " + what); }
    const std::string& where() const { return where_; }

private:
    const json& j_;
    std::string where_;
    std::set<std::string> used_;
};

float NoteHz(Fields& f, const std::string& name) {
    const auto midi = ParseNote(name);
    if (!midi) {
        f.Fail("'" + name + "' is not a note");
    }
    return NoteFrequency(static_cast<float>(*midi));
}

// Shared by layers and instruments, whose tone fields sit beside their own in the same object. It
// therefore leaves RejectUnknown to the caller, which still has fields to read.
void ReadTone(Fields& f, ToneDef& t) {
    if (f.Has("wave")) {
        const std::string name = f.Text("wave");
        const auto wave = ParseWave(name);
        if (!wave) {
            f.Fail("unknown wave " + name);
        }
        t.wave = *wave;
    }
    t.frequency = f.Num("freq", t.frequency, 1, 20000);
    // A note wins over "freq", but "freq" has been range-checked by then: with both given, a
    // "freq" of 0 still fails the sound.
    if (f.Has("note")) {
        t.frequency = NoteHz(f, f.Text("note"));
    }
    t.slide = f.Num("slide", 0, -60, 60);
    t.slideTime = f.Num("slideTime", 0, 0, 30);
    t.duty = f.Num("duty", 0.5f, 0.05f, 0.95f);
    t.fmRatio = f.Num("fmRatio", 1, 0, 32);
    t.fmIndex = f.Num("fmIndex", 0, 0, 50);
    t.fmDecay = f.Num("fmDecay", 0, 0, 30);
    if (f.Has("vibrato")) {
        const auto v = f.Numbers("vibrato", 2);
        t.vibratoRate = v[0];
        t.vibratoDepth = v[1];
    }
    t.length = f.Num("length", t.length, 0, 60);
    if (f.Has("env")) {
        const auto e = f.Numbers("env", 4);
        // Numbers has ruled out negatives. The sustain is a level, not a time, so it has an upper
        // limit as well: [0.001, 0.02, 0, 0.01] passes with a sustain of 0.
        if (e[2] > 1) {
            f.Fail("env sustain is above 1");
        }
        t.envelope = {e[0], e[1], e[2], e[3]};
    }
    t.gain = f.Num("gain", t.gain, 0, 1);
    t.pan = f.Num("pan", 0, -1, 1);
    t.lowpass = f.Num("lowpass", 0, 0, 22050);
    t.lowpassTo = f.Num("lowpassTo", 0, 0, 22050);
    t.highpass = f.Num("highpass", 0, 0, 22050);
    t.seed = static_cast<uint32_t>(f.Num("seed", 1, 1, 1e9f));
}

LayerDef ReadLayer(const json& j, const std::string& where) {
    Fields f(j, where);
    LayerDef layer;
    ReadTone(f, layer.tone);
    if (f.Has("notes")) {
        const json& notes = f.Raw("notes");
        if (!notes.is_array()) {
            f.Fail("notes is not a list");
        }
        for (const json& n : notes) {
            if (!n.is_string()) {
                f.Fail("notes holds something other than note names");
            }
            layer.frequencies.push_back(NoteHz(f, n.get<std::string>()));
        }
    }
    // Chord notes are appended after those of "notes", so a layer with both holds the two lists
    // together.
    if (f.Has("chord")) {
        const std::string symbol = f.Text("chord");
        const auto chord = ParseChord(symbol);
        if (!chord) {
            f.Fail("'" + symbol + "' is not a chord symbol");
        }
        for (int midi : *chord) {
            layer.frequencies.push_back(NoteFrequency(static_cast<float>(midi)));
        }
    }
    layer.start = f.Num("at", 0, 0, 60);
    layer.arpeggio = f.Num("arp", 0, 0, 10);
    // The cast drops the fraction: 2.9 gives 2. The lower limit of 1 keeps the result from
    // becoming 0.
    layer.repeat = static_cast<int>(f.Num("repeat", 1, 1, 200));
    layer.every = f.Num("every", 0.1f, 0, 10);
    layer.everyGrowth = f.Num("everyGrowth", 1, 0.1f, 10);
    layer.repeatPitch = f.Num("repeatPitch", 0, -24, 24);
    layer.jitter = f.Num("jitter", 0, 0, 1);
    layer.seed = layer.tone.seed;
    f.RejectUnknown();
    return layer;
}

// Reads instruments, then patterns, then the song, because patterns are checked against the
// instruments and the song against the patterns. All three fields are required.
MusicDef ReadMusic(const json& j, const std::string& where) {
    Fields f(j, where);
    MusicDef m;
    m.tempo = f.Num("tempo", m.tempo, 20, 300);
    m.stepsPerBeat = static_cast<int>(f.Num("stepsPerBeat", 2, 1, 8));
    m.swing = f.Num("swing", 0.5f, 0.5f, 0.8f);
    for (const auto& [name, def] : f.Raw("instruments").items()) {
        Fields inst(def, where + " instrument " + name);
        Instrument instrument;
        ReadTone(inst, instrument.tone);
        instrument.legato = inst.Num("legato", 0.9f, 0.05f, 4);
        inst.RejectUnknown();
        m.instruments[name] = instrument;
    }
    for (const auto& [name, def] : f.Raw("patterns").items()) {
        Fields pat(def, where + " pattern " + name);
        Pattern pattern;
        for (const auto& [instrument, steps] : def.items()) {
            if (!m.instruments.contains(instrument)) {
                pat.Fail("no instrument " + instrument);
            }
            std::string error;
            // Text throws on a value that is not a text, so the type is tested first. `error` then
            // stays empty, which selects the generic message below.
            const auto track =
                steps.is_string() ? ParseTrack(pat.Text(instrument.c_str()), error) : std::nullopt;
            if (!track) {
                pat.Fail(instrument + ": " + (error.empty() ? "not a text of steps" : error));
            }
            pattern.tracks[instrument] = *track;
        }
        if (pattern.Steps() % 2 != 0) {
            pat.Fail("has an odd number of steps (swing pairs steps)");
        }
        m.patterns[name] = pattern;
    }
    const json& song = f.Raw("song");
    if (!song.is_array() || song.empty()) {
        f.Fail("song is not a list of pattern names");
    }
    for (const json& name : song) {
        if (!name.is_string() || !m.patterns.contains(name.get<std::string>())) {
            f.Fail("song names a pattern that does not exist: " + name.dump());
        }
        m.song.push_back(name.get<std::string>());
    }
    if (m.Length() <= 0) {
        f.Fail("the song has no steps");
    }
    f.RejectUnknown();
    return m;
}

SoundDef ReadSound(const json& j, const std::string& where) {
    Fields f(j, where);
    SoundDef s;
    s.gain = f.Num("gain", 1, 0, 1);
    if (f.Has("loop")) {
        const json& loop = f.Raw("loop");
        if (!loop.is_boolean()) {
            f.Fail("loop is not true or false");
        }
        s.loop = loop.get<bool>();
    }
    s.length = f.Num("length", 0, 0, 120);
    if (f.Has("echo")) {
        // Even an empty "echo" object sets s.echo, with EchoDef's defaults.
        Fields e(f.Raw("echo"), where + " echo");
        EchoDef echo;
        echo.delay = e.Num("delay", echo.delay, 0.001f, 2);
        echo.feedback = e.Num("feedback", echo.feedback, 0, 0.95f);
        echo.mix = e.Num("mix", echo.mix, 0, 1);
        e.RejectUnknown();
        s.echo = echo;
    }
    if (f.Has("layers")) {
        const json& layers = f.Raw("layers");
        if (!layers.is_array()) {
            f.Fail("layers is not a list");
        }
        for (size_t i = 0; i < layers.size(); ++i) {
            s.layers.push_back(ReadLayer(layers[i], where + " layer " + std::to_string(i)));
        }
    }
    if (f.Has("music")) {
        s.music = ReadMusic(f.Raw("music"), where + " music");
    }
    // An empty "layers" list counts as none, so it needs music beside it.
    if (s.layers.empty() && !s.music) {
        f.Fail("has neither layers nor music");
    }
    // A loop made of layers must state its length; with music the length may stay 0.
    if (s.loop && !s.music && s.length <= 0) {
        f.Fail("loops but has no length");
    }
    f.RejectUnknown();
    return s;
}

} // namespace

SoundFile ParseSoundText(std::string_view text, std::string_view origin) {
    SoundFile file;
    std::string why;
    const auto parsed = ContentFile::ParseObject(text, origin, why);
    if (!parsed) {
        file.errors.push_back(why + " (not a JSON object of sounds)");
        return file;
    }
    const json& doc = *parsed;
    for (const auto& [name, def] : doc.items()) {
        try {
            // The sound is added after ReadSound has returned, so a failed one leaves nothing
            // half-read in the list.
            file.sounds.push_back({name, ReadSound(def, std::string(origin) + " sound " + name)});
        } catch (const BadSound& e) {
            file.errors.emplace_back(e.what());
        } catch (const json::exception& e) {
            // BadSound already names the file and the sound; the JSON library's exceptions do not,
            // so the location is put in front here.
            file.errors.push_back(std::string(origin) + " sound " + name + ": " + e.what());
        }
    }
    return file;
}

// An unreadable file gives no sounds and one error, the same shape as any other result.
SoundFile ReadSoundFile(const std::filesystem::path& path) {
    std::string why;
    const auto text = ContentFile::ReadText(path, why);
    if (!text) {
        SoundFile file;
        file.errors.push_back(why);
        return file;
    }
    return ParseSoundText(*text, path.string());
}

} // namespace gild::synth
