// Synthesises the game's sounds and the main music loop from code, so every asset can be
// rebuilt bit for bit: a fixed-seed random generator, no input files, no time stamps.
//
//   SoundSynth SOUNDS_DIR UI_SOUNDS_DIR MUSIC_WAV_DIR
//
// writes Sound_Bite1..4, Sound_Success, Sound_Failure, Sound_Tick, Sound_Sell, Sound_Buy,
// Sound_Unlock (mono 22.05 kHz 16-bit WAV)
// to SOUNDS_DIR, UISound_Click to UI_SOUNDS_DIR, and Music_Main.wav (mono 44.1 kHz) to
// MUSIC_WAV_DIR for make_sounds.sh to encode as MP3. The music is rendered into a circular
// buffer, so tails that ring past the end land at the start and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSoundRate = 22050;
constexpr int kMusicRate = 44100;

// xorshift32: tiny, and the same numbers everywhere.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed != 0 ? seed : 1u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  double Uniform() { return static_cast<double>(Next() >> 8) / 16777216.0; }  // [0, 1)
  double Signed() { return Uniform() * 2.0 - 1.0; }                           // [-1, 1)

 private:
  uint32_t state_;
};

// A mono sample buffer. Circular buffers wrap writes past the end to the start.
struct Track {
  int rate;
  std::vector<double> samples;
  bool circular = false;

  Track(int r, double seconds, bool wrap = false)
      : rate(r), samples(static_cast<size_t>(std::lround(seconds * r)), 0.0), circular(wrap) {}

  void Add(long index, double value) {
    const long n = static_cast<long>(samples.size());
    if (circular) index = ((index % n) + n) % n;
    if (index >= 0 && index < n) samples[static_cast<size_t>(index)] += value;
  }
  long At(double seconds) const { return std::lround(seconds * rate); }
};

// RBJ cookbook biquad (band-pass with constant peak gain, low-pass, high-pass).
class Biquad {
 public:
  enum class Kind { BandPass, LowPass, HighPass };
  Biquad(Kind kind, double rate, double freq, double q) {
    const double w = 2.0 * kPi * freq / rate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double c = std::cos(w);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
      case Kind::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
      case Kind::LowPass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case Kind::HighPass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
    }
    const double a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }
  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_, b1_, b2_, a1_, a2_;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double MidiToHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Attack then exponential decay with time constant `decay`, cut at `length`.
double Env(double t, double attack, double decay, double length) {
  if (t < 0 || t >= length) return 0.0;
  const double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double tail = std::min(1.0, (length - t) / 0.004);  // no click at the cut
  return a * std::exp(-t / decay) * tail;
}

// ---- building blocks ------------------------------------------------------------------

// A filtered noise burst: one crunch grain.
void Grain(Track& out, Rng& rng, double start, double length, double freq, double q, double amp) {
  Biquad band(Biquad::Kind::BandPass, out.rate, freq, q);
  const long first = out.At(start);
  const long n = out.At(length);
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / out.rate;
    out.Add(first + i, amp * band(rng.Signed()) * Env(t, 0.0008, length * 0.35, length));
  }
}

// A sine whose pitch glides exponentially from `from` to `to`: thumps and kicks.
void Sweep(Track& out, double start, double length, double from, double to, double decay,
           double amp) {
  const long first = out.At(start);
  const long n = out.At(length);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / out.rate;
    const double f = to + (from - to) * std::exp(-t / (length * 0.25));
    phase += 2 * kPi * f / out.rate;
    out.Add(first + i, amp * std::sin(phase) * Env(t, 0.001, decay, length));
  }
}

enum class Timbre { Sine, Bell, Triangle, SoftSquare, Lead };

double Wave(Timbre timbre, double phase, double t) {
  switch (timbre) {
    case Timbre::Sine:
      return std::sin(phase);
    case Timbre::Bell:
      // Upper partials die sooner than the fundamental, like a struck bar.
      return std::sin(phase) + 0.5 * std::exp(-t / 0.12) * std::sin(2 * phase) +
             0.25 * std::exp(-t / 0.06) * std::sin(3.01 * phase) +
             0.12 * std::exp(-t / 0.03) * std::sin(5.4 * phase);
    case Timbre::Triangle:
      return 2.0 / kPi * std::asin(std::sin(phase));
    case Timbre::SoftSquare:
      return std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 6 +
             std::sin(7 * phase) / 12;
    case Timbre::Lead:
      return std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase) +
             0.1 * std::sin(4 * phase);
  }
  return 0.0;
}

struct Note {
  double start;
  double length;
  double hz;
  double amp;
  Timbre timbre = Timbre::Sine;
  double attack = 0.005;
  double decay = 0.3;
  double vibratoDepth = 0.0;  // in semitones
  double glide = 0.0;         // semitones reached by the end of the note
};

void Play(Track& out, const Note& note) {
  const long first = out.At(note.start);
  const long n = out.At(note.length);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / out.rate;
    double semis = note.glide * (t / note.length);
    if (note.vibratoDepth > 0)
      semis += note.vibratoDepth * std::min(1.0, t / 0.15) * std::sin(2 * kPi * 5.5 * t);
    phase += 2 * kPi * note.hz * std::pow(2.0, semis / 12.0) / out.rate;
    out.Add(first + i,
            note.amp * Wave(note.timbre, phase, t) * Env(t, note.attack, note.decay, note.length));
  }
}

// Karplus-Strong string: a noise-filled delay line averaged each pass. Bright, short pluck.
void Pluck(Track& out, Rng& rng, double start, double hz, double amp, double length) {
  const size_t period = static_cast<size_t>(std::max(2.0, out.rate / hz));
  std::vector<double> line(period);
  for (double& s : line) s = rng.Signed();
  const long first = out.At(start);
  const long n = out.At(length);
  size_t pos = 0;
  for (long i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / out.rate;
    const size_t next = (pos + 1) % period;
    const double y = line[pos];
    line[pos] = 0.996 * 0.5 * (line[pos] + line[next]);
    pos = next;
    out.Add(first + i, amp * y * Env(t, 0.0, 10.0, length));
  }
}

// ---- finishing and writing ------------------------------------------------------------

// Scales to the given peak and rounds a soft knee into anything that still sticks out.
std::vector<int16_t> Finish(const Track& track, double peak) {
  double maxAbs = 1e-9;
  for (double s : track.samples) maxAbs = std::max(maxAbs, std::fabs(s));
  const double gain = peak / maxAbs;
  std::vector<int16_t> pcm(track.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    const double s = std::clamp(track.samples[i] * gain, -1.0, 1.0);
    pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0));
  }
  return pcm;
}

void Put16(std::ofstream& f, uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  f.write(b, 2);
}
void Put32(std::ofstream& f, uint32_t v) {
  Put16(f, static_cast<uint16_t>(v & 0xFFFF));
  Put16(f, static_cast<uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Track& track, double peak) {
  const std::vector<int16_t> pcm = Finish(track, peak);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  const uint32_t dataBytes = static_cast<uint32_t>(pcm.size() * 2);
  f.write("RIFF", 4);
  Put32(f, 36 + dataBytes);
  f.write("WAVEfmt ", 8);
  Put32(f, 16);
  Put16(f, 1);  // PCM
  Put16(f, 1);  // mono
  Put32(f, static_cast<uint32_t>(track.rate));
  Put32(f, static_cast<uint32_t>(track.rate) * 2);
  Put16(f, 2);
  Put16(f, 16);
  f.write("data", 4);
  Put32(f, dataBytes);
  for (int16_t s : pcm) Put16(f, static_cast<uint16_t>(s));
  return static_cast<bool>(f);
}

// ---- the sounds -----------------------------------------------------------------------

struct BiteStyle {
  uint32_t seed;
  double length;
  int grains;
  double grainFreq;  // centre of the crunch band
  double grainQ;     // narrower = more "crisp", wider = more "mushy"
  double spacing;    // seconds between grains
  double thumpHz;    // the jaw's low thud
  double munch;      // level of the soft low-passed chew under the crunch
};

Track Bite(const BiteStyle& style) {
  Track out(kSoundRate, style.length);
  Rng rng(style.seed);
  Sweep(out, 0.0, 0.09, style.thumpHz * 1.8, style.thumpHz, 0.035, 0.55);
  double t = 0.004;
  for (int g = 0; g < style.grains; ++g) {
    const double len = 0.012 + 0.022 * rng.Uniform();
    const double freq = style.grainFreq * (0.7 + 0.7 * rng.Uniform());
    const double amp = (1.0 - 0.55 * g / std::max(1, style.grains)) * (0.7 + 0.3 * rng.Uniform());
    Grain(out, rng, t, len, freq, style.grainQ, amp * 3.0);
    t += style.spacing * (0.6 + 0.8 * rng.Uniform());
  }
  if (style.munch > 0) {
    Biquad low(Biquad::Kind::LowPass, kSoundRate, 700, 0.8);
    const long n = out.At(style.length);
    for (long i = 0; i < n; ++i) {
      const double s = static_cast<double>(i) / kSoundRate;
      // A wobbling chew, two quick squeezes.
      const double squeeze = 0.5 - 0.5 * std::cos(2 * kPi * 9.0 * s);
      out.Add(i, style.munch * low(rng.Signed()) * squeeze * Env(s, 0.01, 0.08, style.length));
    }
  }
  return out;
}

Track Success() {
  Track out(kSoundRate, 1.25);
  Rng rng(5);
  const double arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i)
    Play(out, {0.085 * i, 0.5, MidiToHz(arpeggio[i]), 0.45, Timbre::Bell, 0.003, 0.18});
  for (double m : {84.0, 88.0, 91.0})  // C6 E6 G6, held
    Play(out, {0.34, 0.9, MidiToHz(m), 0.32, Timbre::Bell, 0.004, 0.35});
  for (int i = 0; i < 7; ++i)  // sparkle
    Play(out, {0.36 + 0.07 * i + 0.02 * rng.Uniform(), 0.18, 2600 + 2400 * rng.Uniform(), 0.08,
               Timbre::Sine, 0.001, 0.04});
  return out;
}

Track Failure() {
  Track out(kSoundRate, 1.75);
  const double notes[] = {67, 66, 65};  // G4 F#4 F4, then a long E4
  for (int i = 0; i < 3; ++i)
    Play(out, {0.3 * i, 0.28, MidiToHz(notes[i]), 0.4, Timbre::SoftSquare, 0.02, 0.25});
  Play(out, {0.9, 0.85, MidiToHz(64), 0.42, Timbre::SoftSquare, 0.03, 0.5, 0.35, -0.6});
  // A low-pass softens the square into a muted-trumpet "wah".
  Biquad low(Biquad::Kind::LowPass, kSoundRate, 1500, 0.7);
  for (double& s : out.samples) s = low(s);
  return out;
}

Track Tick() {
  Track out(kSoundRate, 0.08);
  Rng rng(7);
  Play(out, {0.0, 0.08, 1850, 0.6, Timbre::Sine, 0.0005, 0.018});
  Play(out, {0.0, 0.05, 3700, 0.15, Timbre::Sine, 0.0005, 0.008});
  Grain(out, rng, 0.0, 0.004, 4000, 0.8, 1.2);
  return out;
}

Track Click() {
  Track out(kSoundRate, 0.05);
  Rng rng(11);
  Play(out, {0.0, 0.05, 2900, 0.5, Timbre::Sine, 0.0003, 0.007});
  Play(out, {0.0, 0.05, 1300, 0.3, Timbre::Sine, 0.0005, 0.012});
  Grain(out, rng, 0.0, 0.003, 6000, 1.0, 0.8);
  return out;
}

// Coins into the purse: a bright two-note "ka-ching" over a little shower of metal.
Track Sell() {
  Track out(kSoundRate, 0.6);
  Rng rng(13);
  for (int i = 0; i < 9; ++i)
    Grain(out, rng, 0.012 * i + 0.01 * rng.Uniform(), 0.02, 5200 + 2600 * rng.Uniform(), 2.5, 0.9);
  Play(out, {0.02, 0.18, MidiToHz(95), 0.4, Timbre::Bell, 0.002, 0.07});    // B6
  Play(out, {0.11, 0.48, MidiToHz(100), 0.45, Timbre::Bell, 0.002, 0.22});  // E7
  return out;
}

// A purchase: a soft pop and two quick rising notes.
Track Buy() {
  Track out(kSoundRate, 0.4);
  Sweep(out, 0.0, 0.07, 900, 260, 0.03, 0.5);
  Play(out, {0.05, 0.14, MidiToHz(79), 0.4, Timbre::Triangle, 0.003, 0.08});   // G5
  Play(out, {0.13, 0.26, MidiToHz(86), 0.42, Timbre::Triangle, 0.003, 0.14});  // D6
  return out;
}

// Something new: a rising whoosh into a quick major arpeggio with sparkle.
Track Unlock() {
  Track out(kSoundRate, 0.95);
  Rng rng(17);
  Sweep(out, 0.0, 0.22, 300, 1400, 0.2, 0.18);
  const double notes[] = {72, 79, 84, 88};  // C5 G5 C6 E6
  for (int i = 0; i < 4; ++i)
    Play(out,
         {0.14 + 0.07 * i, 0.55 - 0.05 * i, MidiToHz(notes[i]), 0.36, Timbre::Bell, 0.003, 0.2});
  for (int i = 0; i < 6; ++i)
    Play(out, {0.35 + 0.06 * i + 0.02 * rng.Uniform(), 0.15, 3000 + 2500 * rng.Uniform(), 0.07,
               Timbre::Sine, 0.001, 0.04});
  return out;
}

// ---- the music ------------------------------------------------------------------------

struct MelodyNote {
  int eighth;  // from the start of its bar
  int length;  // in eighths
  int midi;
};

Track Music() {
  constexpr double kBpm = 144.0;
  constexpr int kBars = 8;
  constexpr double kEighth = 60.0 / kBpm / 2.0;
  constexpr double kBar = kEighth * 8;
  Track out(kMusicRate, kBar * kBars, true);
  Rng rng(1);

  // I V vi IV  I V IV V, in C major; the last G leads back to the first C.
  const int roots[kBars] = {48, 43, 45, 41, 48, 43, 41, 43};
  const int chords[kBars][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65},
                                {60, 64, 67}, {59, 62, 67}, {57, 60, 65}, {59, 62, 67}};
  const std::vector<MelodyNote> melody[kBars] = {
      {{0, 1, 76}, {2, 1, 79}, {4, 2, 84}, {6, 1, 79}, {7, 1, 76}},
      {{0, 2, 74}, {2, 2, 79}, {4, 1, 83}, {6, 1, 81}, {7, 1, 79}},
      {{0, 1, 81}, {2, 1, 84}, {4, 2, 81}, {6, 1, 76}},
      {{0, 2, 77}, {2, 2, 81}, {4, 2, 84}, {6, 1, 81}},
      {{0, 1, 79}, {1, 1, 76}, {2, 1, 79}, {3, 1, 76}, {4, 3, 84}},
      {{0, 1, 83}, {1, 1, 81}, {2, 1, 79}, {3, 1, 81}, {4, 2, 83}, {6, 1, 86}},
      {{0, 2, 84}, {2, 2, 81}, {4, 1, 77}, {6, 1, 81}},
      {{0, 4, 79}, {4, 1, 74}, {6, 1, 71}},
  };

  for (int bar = 0; bar < kBars; ++bar) {
    const double barStart = bar * kBar;
    // Bass: a bouncing root with its octave and fifth.
    const int bassSteps[][2] = {{0, 0}, {2, 12}, {3, 0}, {4, 0}, {6, 12}, {7, 7}};
    for (const auto& step : bassSteps)
      Play(out, {barStart + step[0] * kEighth, kEighth * 1.4, MidiToHz(roots[bar] - 12 + step[1]),
                 0.55, Timbre::Triangle, 0.004, 0.16});
    // Chords plucked on the off-beats.
    for (int e = 1; e < 8; e += 2)
      for (int n = 0; n < 3; ++n)
        Pluck(out, rng, barStart + e * kEighth + 0.004 * n, MidiToHz(chords[bar][n]), 0.12,
              kEighth * 1.2);
    // Lead.
    for (const MelodyNote& m : melody[bar])
      Play(out, {barStart + m.eighth * kEighth, m.length * kEighth * 0.95, MidiToHz(m.midi), 0.26,
                 Timbre::Lead, 0.008, 0.25 + 0.1 * m.length, 0.12});
    // Drums: kick on 1 and 3, snare on 2 and 4, hats on every eighth.
    for (int beat : {0, 4}) Sweep(out, barStart + beat * kEighth, 0.2, 160, 48, 0.09, 0.9);
    for (int beat : {2, 6}) {
      Grain(out, rng, barStart + beat * kEighth, 0.14, 1800, 0.6, 1.1);
      Play(out, {barStart + beat * kEighth, 0.08, 190, 0.25, Timbre::Sine, 0.001, 0.03});
    }
    for (int e = 0; e < 8; ++e)
      Grain(out, rng, barStart + e * kEighth, 0.03, 8000, 1.2, (e % 2 == 1) ? 0.35 : 0.18);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SOUNDS_DIR UI_SOUNDS_DIR MUSIC_WAV_DIR\n", argv[0]);
    return 2;
  }
  const std::string sounds = argv[1];
  const std::string ui = argv[2];
  const std::string music = argv[3];

  const BiteStyle bites[] = {
      // seed  len   grains freq  Q    spacing thump munch
      {101, 0.22, 3, 2600, 1.6, 0.030, 120, 0.0},   // crisp: a clean snap
      {202, 0.32, 6, 1900, 1.2, 0.028, 105, 0.15},  // crunchy: a long crackle
      {303, 0.30, 2, 950, 0.7, 0.050, 85, 0.45},    // munchy: soft and chewy
      {404, 0.20, 4, 3300, 2.2, 0.018, 140, 0.05},  // snappy: quick and bright
  };

  struct Output {
    std::string path;
    Track track;
    double peak;
  };
  std::vector<Output> outputs;
  for (int i = 0; i < 4; ++i)
    outputs.push_back(
        {sounds + "/Sound_Bite" + std::to_string(i + 1) + ".wav", Bite(bites[i]), 0.7});
  outputs.push_back({sounds + "/Sound_Success.wav", Success(), 0.7});
  // Sustained notes: a lower peak keeps it as loud as the others to the ear.
  outputs.push_back({sounds + "/Sound_Failure.wav", Failure(), 0.4});
  outputs.push_back({sounds + "/Sound_Tick.wav", Tick(), 0.6});
  outputs.push_back({sounds + "/Sound_Sell.wav", Sell(), 0.6});
  outputs.push_back({sounds + "/Sound_Buy.wav", Buy(), 0.6});
  outputs.push_back({sounds + "/Sound_Unlock.wav", Unlock(), 0.6});
  outputs.push_back({ui + "/UISound_Click.wav", Click(), 0.5});
  outputs.push_back({music + "/Music_Main.wav", Music(), 0.8});

  for (const Output& o : outputs) {
    if (!WriteWav(o.path, o.track, o.peak)) {
      std::fprintf(stderr, "cannot write %s\n", o.path.c_str());
      return 1;
    }
    std::printf("%s  %.2f s\n", o.path.c_str(),
                static_cast<double>(o.track.samples.size()) / o.track.rate);
  }
  return 0;
}
