/*
 * Builds the game's sounds in memory by arithmetic. A sound id, a gun clip name or a work clip
 * name picks a Recipe, which is a list of Layers and a peak level; RenderLayer adds each layer
 * into a float buffer, ToPcm16 scales that buffer to 16-bit samples, and an AudioClip is made from
 * them. The music takes the same path, but its buffer wraps round. Random numbers come from
 * generators seeded by constants, sound indices or name hashes, so no state passes from one sound
 * to the next. OpenDesktopAudio runs the whole: it opens a backend, fills the library, then
 * prepares the clips.
 */
#include "app/desktop/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "game/audio/SingleSound.h"
#include "game/combat/GunData.h"
#include "game/combat/StaffSceneValues.h"

namespace app {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The synth's own noise: xorshift32, seeded per sound, so a clip is the same
// on every run and nothing here draws on the game's generator.
class SynthNoise {
 public:
  // A zero state would stay zero through every shift and xor and give a constant -1, so a zero
  // seed is swapped for a fixed non-zero one.
  explicit SynthNoise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1).
  float Next() {
    // Each step maps a non-zero state to another non-zero state, so the guard in the constructor
    // is enough for the life of the generator.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits are used because a float holds a 24-bit integer exactly. They run from 0 to
    // 16777215; divided by 8388608 that is 0 to just under 2, and taking 1 away gives -1 to just
    // under 1, so rounding can't reach 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // Uniform in [0, 1).
  float Unit() { return 0.5f * (Next() + 1.0f); }

 private:
  std::uint32_t state_;
};

// The wave decides which Layer fields count: Noise reads the low-pass and high-pass fields, the
// others read the pitch and vibrato fields. The envelope fields apply to both.
enum class Wave { Sine, Triangle, Square, Saw, Noise };

// One sounding part of a sound: a tone whose pitch glides from freq to
// freqEnd (exponentially, as the ear hears pitch), or noise shaped by a
// low-pass whose cut-off glides the same way and an optional high-pass.
// Envelope: a linear attack, then exp(-decay * t) (decay 0 holds), and a
// short linear release into the layer's end, so every layer starts and
// stops at zero and no clip clicks.
struct Layer {
  Wave wave = Wave::Sine;
  // Start, length and attack are in seconds. RenderLayer doesn't check for a negative start, which
  // would give a negative buffer index, so recipes must keep it at zero or above.
  float start = 0.0f;
  float length = 0.1f;
  float freq = 440.0f;
  float freqEnd = 0.0f;  // 0: no glide
  // Gain only sets the balance between the layers of one recipe, since ToPcm16 rescales the
  // finished mix: doubling every gain in a recipe changes nothing.
  float gain = 1.0f;
  float attack = 0.002f;
  // Decay is a rate per second: with decay 4 the layer is at exp(-2), about 0.14, after half a
  // second.
  float decay = 0.0f;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the pitch
  float lowpass = 0.0f;       // noise: cut-off at the start, Hz (0: none)
  float lowpassEnd = 0.0f;    // 0: no glide
  float highpass = 0.0f;      // noise: Hz (0: none)
  float duty = 0.5f;          // square
};

struct Recipe {
  std::vector<Layer> layers;
  float level = 0.8f;  // peak of the finished clip, of full scale
};

// Equal temperament with note 69 at 440 Hz, doubling every 12 notes: 81 gives 880 and 57 gives
// 220.
float Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// Moves by equal ratios, not equal steps: from 100 to 400, the halfway point is 200. A target of
// zero or less means "hold", which is how the 0 defaults in Layer switch the glide off; the check
// on `from` also keeps the division below from meeting zero.
float Glide(float from, float to, float fraction) {
  if (to <= 0.0f || to == from || from <= 0.0f) {
    return from;
  }
  return from * std::pow(to / from, fraction);
}

// Smoothing factor of a one-pole filter, between 0 and 1; a higher cut-off gives a factor nearer
// 1, which follows the input more closely. The cut-off is held below the Nyquist limit, so at
// 22050 Hz a layer asking for 12000 Hz gets 9922.5 Hz and a factor of about 0.94.
float OnePoleCoefficient(float cutoff, int sampleRate) {
  const float c = std::min(cutoff, 0.45f * static_cast<float>(sampleRate));
  return 1.0f - std::exp(-kTwoPi * c / static_cast<float>(sampleRate));
}

// Adds one layer into `out`. With `wrap`, samples past the end carry on at
// the start (the music loop); without, the buffer is long enough.
void RenderLayer(const Layer& layer, SynthNoise& noise, int sampleRate, std::vector<float>& out, bool wrap) {
  const auto rate = static_cast<float>(sampleRate);
  // Start and length are rounded to samples separately, so their sum can land one sample past the
  // rounded end time; Render leaves room for that.
  const auto first = static_cast<long>(std::lround(layer.start * rate));
  const auto count = static_cast<long>(std::lround(layer.length * rate));
  const auto size = static_cast<long>(out.size());
  // The fade-out lasts 12 ms, but at most 30 percent of the layer: a 0.1 s layer gets the full 12
  // ms, a 0.015 s tick only 4.5 ms, so a tick isn't all fade.
  const float release = std::min(0.012f, 0.3f * layer.length);
  // Phase is counted in cycles from 0 to 1. It and the two filter memories start fresh for each
  // layer, so layers share nothing but the noise generator and the buffer.
  float phase = 0.0f;
  float low = 0.0f;
  float lowForHigh = 0.0f;
  // The high-pass cut-off doesn't glide, so its factor is worked out once; the low-pass factor has
  // to be found again for every sample.
  const float highCoefficient = layer.highpass > 0.0f ? OnePoleCoefficient(layer.highpass, sampleRate) : 0.0f;
  for (long i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    // Position within the layer, from 0 to just under 1, which drives both the pitch glide and the
    // cut-off glide.
    const float fraction = static_cast<float>(i) / static_cast<float>(std::max<long>(1, count));
    // Attack, decay and release are multiplied together, so in a layer shorter than its attack the
    // fade-out still brings the level down.
    float envelope = layer.attack > 0.0f ? std::min(1.0f, t / layer.attack) : 1.0f;
    if (layer.decay > 0.0f) {
      envelope *= std::exp(-layer.decay * t);
    }
    const float left = layer.length - t;
    if (left < release) {
      envelope *= std::max(0.0f, left / release);
    }
    float value = 0.0f;
    if (layer.wave == Wave::Noise) {
      // One number is drawn for every sample of a noise layer. As all layers of a clip share the
      // generator, changing the length or the order of one noise layer changes the noise in those
      // after it.
      value = noise.Next();
      if (layer.lowpass > 0.0f) {
        low += OnePoleCoefficient(Glide(layer.lowpass, layer.lowpassEnd, fraction), sampleRate) * (value - low);
        value = low;
      }
      if (highCoefficient > 0.0f) {
        // High-pass by subtraction: a second one-pole filter tracks the slow part of the signal,
        // and taking that away leaves the fast part. It runs after the low-pass, so together they
        // keep a band.
        lowForHigh += highCoefficient * (value - lowForHigh);
        value -= lowForHigh;
      }
    } else {
      float f = Glide(layer.freq, layer.freqEnd, fraction);
      if (layer.vibratoHz > 0.0f) {
        f *= 1.0f + layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoHz * t);
      }
      // Phase is summed step by step because the pitch moves. Computing it as pitch times time
      // would apply each new pitch to the whole past and bend the sound wrongly. Dropping the
      // whole cycles keeps the float small and precise in long layers.
      phase += f / rate;
      phase -= std::floor(phase);
      switch (layer.wave) {
        case Wave::Sine:
          value = std::sin(kTwoPi * phase);
          break;
        case Wave::Triangle:
          // Starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The attack ramp is
          // what keeps such a layer from starting with a jump.
          value = 4.0f * std::abs(phase - 0.5f) - 1.0f;
          break;
        case Wave::Square:
          // Square and saw are held to 0.7 because they carry more energy than a sine or triangle
          // of the same height; at equal gain they would dominate the mix.
          value = phase < layer.duty ? 0.7f : -0.7f;
          break;
        case Wave::Saw:
          value = 0.7f * (2.0f * phase - 1.0f);
          break;
        // Noise was handled in the branch above; the case is here so that the switch names every
        // wave.
        case Wave::Noise:
          break;
      }
    }
    long at = first + i;
    if (wrap) {
      // Needs a buffer that isn't empty, or the remainder divides by zero. The music buffer, the
      // one caller with `wrap`, lasts over ten seconds, so it has samples at any positive rate.
      at %= size;
    } else if (at >= size) {
      // Later samples lie further on still, so nothing more of this layer can fit.
      break;
    }
    // Adds rather than assigns, so layers that overlap sound together. The sum may go past 1 here;
    // ToPcm16 brings it back into range.
    out[static_cast<std::size_t>(at)] += layer.gain * envelope * value;
  }
}

// Scales the mix so that its loudest sample lands on `level`. With a peak of 1.6 and a level of
// 0.8 the scale is 0.5, and the loudest sample becomes 26214 of 32767.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& mix, float level) {
  float peak = 0.0f;
  for (const float v : mix) {
    peak = std::max(peak, std::abs(v));
  }
  // A mix that is silent throughout has no peak to divide by, so it is scaled by 0 and stays
  // silent.
  const float scale = peak > 0.0f ? level / peak : 0.0f;
  std::vector<std::int16_t> pcm(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) {
    // Catches rounding, and any level above 1, before the conversion, where a value outside the
    // 16-bit range would not survive.
    const float v = std::clamp(mix[i] * scale, -1.0f, 1.0f);
    pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return pcm;
}

// ---- recipe helpers: small builders that read like a sound designer's notes ----

Layer Tone(Wave wave, float start, float length, float freq, float freqEnd, float gain, float decay = 0.0f) {
  // Fields not set here keep the Layer defaults, among them the 2 ms attack; wrap the result in
  // Soft or Vibrato to change those.
  Layer layer;
  layer.wave = wave;
  layer.start = start;
  layer.length = length;
  layer.freq = freq;
  layer.freqEnd = freqEnd;
  layer.gain = gain;
  layer.decay = decay;
  return layer;
}

// Mind the argument order: the high-pass comes last, after gain and decay, so a layer that wants
// one must also state its decay, even when that is 0.
Layer Noise(float start, float length, float lowpass, float lowpassEnd, float gain, float decay = 0.0f,
            float highpass = 0.0f) {
  Layer layer;
  layer.wave = Wave::Noise;
  layer.start = start;
  layer.length = length;
  layer.lowpass = lowpass;
  layer.lowpassEnd = lowpassEnd;
  layer.highpass = highpass;
  layer.gain = gain;
  layer.decay = decay;
  return layer;
}

// Takes the layer by value and returns the changed copy, so these wrappers can be nested inside a
// layer list. Depth is a share of the pitch: 0.03 on 420 Hz swings it by up to 12.6 Hz either way.
Layer Vibrato(Layer layer, float hz, float depth) {
  layer.vibratoHz = hz;
  layer.vibratoDepth = depth;
  return layer;
}

// Replaces the 2 ms default attack with a longer one, so that the layer swells in instead of
// striking.
Layer Soft(Layer layer, float attack) {
  layer.attack = attack;
  return layer;
}

// A struck bell: the note and its inharmonic partial, both dying away.
void Bell(Recipe& r, float start, float note, float length, float gain) {
  r.layers.push_back(Tone(Wave::Sine, start, length, Hz(note), 0.0f, gain, 4.0f));
  // The partial is shorter and decays more than twice as fast, so the strike is bright and the
  // tail is close to a pure note.
  r.layers.push_back(Tone(Wave::Sine, start, length * 0.6f, Hz(note) * 2.76f, 0.0f, gain * 0.35f, 9.0f));
}

// A plucked note: a bright attack that fades quickly.
void Pluck(Recipe& r, Wave wave, float start, float note, float length, float gain) {
  r.layers.push_back(Tone(wave, start, length, Hz(note), 0.0f, gain, 6.0f));
}

// An explosion: a noise burst darkening as it dies, over a falling thump.
void Boom(Recipe& r, float start, float length, float bright, float thumpHz) {
  // Dividing the decay by the length gives the same shape at any size: the burst has always fallen
  // to exp(-4), about 0.02, at its end. The thump uses 5 over 0.8 of the length, which also comes
  // to 4. The length must be above zero.
  r.layers.push_back(Noise(start, length, bright, 200.0f, 1.0f, 4.0f / length));
  r.layers.push_back(Tone(Wave::Sine, start, length * 0.8f, thumpHz, thumpHz * 0.4f, 0.9f, 5.0f / length));
}

// A footstep: a low thud and a short scuff.
void Step(Recipe& r, float start, float hz, float scuff) {
  // The pitch drops to about half within 0.09 s, which makes the thud; `scuff` is the cut-off of
  // the noise, so a higher value sounds like a harder floor.
  r.layers.push_back(Tone(Wave::Sine, start, 0.09f, hz, hz * 0.55f, 1.0f, 30.0f));
  r.layers.push_back(Noise(start, 0.05f, scuff, scuff * 0.5f, 0.35f, 50.0f));
}

// A hard click (bones, latches): a very short bright tone and noise tick.
void Clack(Recipe& r, float start, float hz) {
  r.layers.push_back(Tone(Wave::Triangle, start, 0.04f, hz, hz * 0.7f, 0.9f, 60.0f));
  r.layers.push_back(Noise(start, 0.025f, 7000.0f, 0.0f, 0.5f, 80.0f, 1500.0f));
}

// Notes in sequence, each `step` apart.
void Arpeggio(Recipe& r, Wave wave, float start, float step, std::initializer_list<float> notes, float length,
              float gain) {
  // `length` is how long each note rings and may be longer than `step`, in which case notes
  // overlap: with a step of 0.13 and a length of 0.35, up to three sound at once.
  float at = start;
  for (const float note : notes) {
    Pluck(r, wave, at, note, length, gain);
    at += step;
  }
}

// Sounds made of plain layers alone, one row each: the id, the finished
// clip's peak, its layers. The rest are built in RecipeFor's switch.
struct PlainRecipe {
  game::SingleSoundFx id;
  float level;
  std::vector<Layer> layers;
};

const std::vector<PlainRecipe>& PlainRecipes() {
  using game::SingleSoundFx;
  // Built once, on the first call, and kept until the program ends, so the reference handed back
  // stays valid. RecipeFor copies a row out of it and never changes the table.
  static const std::vector<PlainRecipe> table{
      {SingleSoundFx::Tap, 0.55f,
       {Tone(Wave::Sine, 0.0f, 0.05f, 1400.0f, 900.0f, 1.0f, 60.0f),
        Noise(0.0f, 0.015f, 8000.0f, 0.0f, 0.3f, 0.0f, 2000.0f)}},
      {SingleSoundFx::CollectCoin, 0.5f,
       {Tone(Wave::Square, 0.0f, 0.07f, Hz(83), 0.0f, 0.8f),
        Tone(Wave::Square, 0.07f, 0.25f, Hz(88), 0.0f, 0.8f, 9.0f)}},
      {SingleSoundFx::GunnerYellowShoot, 0.6f,
       {Noise(0.0f, 0.12f, 7000.0f, 1200.0f, 1.0f, 35.0f),
        Tone(Wave::Square, 0.0f, 0.07f, 320.0f, 110.0f, 0.5f, 40.0f)}},
      {SingleSoundFx::BazookaShoot, 0.8f,
       {Soft(Noise(0.0f, 0.4f, 600.0f, 3500.0f, 0.8f, 5.0f, 150.0f), 0.03f),
        Tone(Wave::Sine, 0.0f, 0.25f, 140.0f, 50.0f, 1.0f, 14.0f)}},
      {SingleSoundFx::ImpostorSurprise, 0.8f,
       {Vibrato(Tone(Wave::Sine, 0.0f, 0.2f, 420.0f, 950.0f, 0.8f), 9.0f, 0.03f),
        Tone(Wave::Triangle, 0.2f, 0.22f, 1100.0f, 1000.0f, 0.6f, 10.0f)}},
      {SingleSoundFx::BatCreepAttack, 0.5f,
       {Vibrato(Tone(Wave::Saw, 0.0f, 0.18f, 1500.0f, 900.0f, 0.7f, 8.0f), 28.0f, 0.05f),
        Noise(0.0f, 0.08f, 6000.0f, 0.0f, 0.25f, 30.0f, 2500.0f)}},
      {SingleSoundFx::SpiderCreepTakeDamage, 0.5f,
       {Noise(0.0f, 0.1f, 2600.0f, 500.0f, 0.9f, 25.0f),
        Tone(Wave::Square, 0.0f, 0.08f, 230.0f, 140.0f, 0.45f, 25.0f)}},
      {SingleSoundFx::BossSpiderHitTrain, 0.8f,
       {Tone(Wave::Sine, 0.0f, 0.45f, 170.0f, 85.0f, 1.0f, 7.0f),
        Tone(Wave::Sine, 0.0f, 0.5f, 523.0f, 0.0f, 0.4f, 6.0f),
        Tone(Wave::Sine, 0.0f, 0.4f, 741.0f, 0.0f, 0.3f, 8.0f),
        Noise(0.0f, 0.2f, 5000.0f, 800.0f, 0.6f, 15.0f)}},
      {SingleSoundFx::SpiderCreepAttackTrain, 0.55f,
       {Noise(0.0f, 0.06f, 8000.0f, 0.0f, 0.6f, 40.0f, 1500.0f),
        Tone(Wave::Triangle, 0.0f, 0.09f, 620.0f, 300.0f, 0.8f, 20.0f)}},
      {SingleSoundFx::SpiderCreepDeath, 0.6f,
       {Tone(Wave::Square, 0.0f, 0.32f, 720.0f, 150.0f, 0.6f, 4.0f),
        Noise(0.05f, 0.3f, 1500.0f, 300.0f, 0.5f, 8.0f)}},
      {SingleSoundFx::ExpSeedMoveToTrain, 0.35f,
       {Tone(Wave::Sine, 0.0f, 0.07f, 1500.0f, 2500.0f, 1.0f, 20.0f)}},
      {SingleSoundFx::TrainTakeDamage, 0.8f,
       {Tone(Wave::Sine, 0.0f, 0.22f, 150.0f, 70.0f, 1.0f, 12.0f),
        Noise(0.0f, 0.15f, 3200.0f, 600.0f, 0.7f, 18.0f),
        Tone(Wave::Square, 0.0f, 0.06f, 330.0f, 0.0f, 0.3f, 30.0f)}},
      {SingleSoundFx::SnapAbility, 0.55f,
       {Noise(0.0f, 0.03f, 9000.0f, 0.0f, 0.8f, 60.0f, 2000.0f),
        Tone(Wave::Triangle, 0.0f, 0.12f, 1000.0f, 1400.0f, 0.7f, 18.0f)}},
      {SingleSoundFx::TrainBreak, 0.8f,
       {Noise(0.0f, 1.1f, 4500.0f, 250.0f, 1.0f, 3.0f),
        Tone(Wave::Sine, 0.0f, 0.9f, 65.0f, 30.0f, 0.9f, 3.0f),
        Tone(Wave::Sine, 0.05f, 0.7f, 410.0f, 380.0f, 0.3f, 5.0f),
        Tone(Wave::Sine, 0.05f, 0.6f, 690.0f, 640.0f, 0.25f, 6.0f)}},
      {SingleSoundFx::RevivePopup, 0.8f,
       {Vibrato(Soft(Tone(Wave::Sine, 0.0f, 0.8f, Hz(72), Hz(74), 0.6f, 2.0f), 0.1f), 5.0f, 0.01f),
        Vibrato(Soft(Tone(Wave::Sine, 0.0f, 0.8f, Hz(79), Hz(81), 0.45f, 2.0f), 0.1f), 5.5f, 0.01f),
        Soft(Noise(0.0f, 0.8f, 10000.0f, 0.0f, 0.08f, 2.5f, 6000.0f), 0.15f)}},
      {SingleSoundFx::WoodDrop, 0.8f,
       {Tone(Wave::Triangle, 0.0f, 0.16f, 230.0f, 110.0f, 1.0f, 18.0f),
        Noise(0.0f, 0.08f, 1300.0f, 500.0f, 0.5f, 30.0f)}},
      {SingleSoundFx::WoodUp, 0.8f,
       {Tone(Wave::Triangle, 0.0f, 0.16f, 150.0f, 310.0f, 1.0f, 14.0f),
        Noise(0.0f, 0.08f, 900.0f, 1600.0f, 0.4f, 25.0f)}},
      {SingleSoundFx::CountdownNormal, 0.5f,
       {Tone(Wave::Square, 0.0f, 0.15f, 880.0f, 0.0f, 0.7f, 6.0f)}},
      {SingleSoundFx::CountdownLast, 0.55f,
       {Tone(Wave::Square, 0.0f, 0.45f, 1320.0f, 0.0f, 0.7f, 3.0f),
        Tone(Wave::Sine, 0.0f, 0.45f, 660.0f, 0.0f, 0.4f, 3.0f)}},
      {SingleSoundFx::Healing, 0.5f,
       {Vibrato(Soft(Tone(Wave::Sine, 0.0f, 0.5f, 520.0f, 1040.0f, 0.7f, 3.0f), 0.05f), 7.0f, 0.02f),
        Soft(Tone(Wave::Triangle, 0.05f, 0.45f, 1040.0f, 2080.0f, 0.3f, 4.0f), 0.05f)}},
      {SingleSoundFx::BatCreepTakeDamage, 0.45f,
       {Tone(Wave::Sine, 0.0f, 0.07f, 1900.0f, 1200.0f, 0.9f, 25.0f),
        Noise(0.0f, 0.04f, 8000.0f, 0.0f, 0.3f, 50.0f, 2500.0f)}},
      {SingleSoundFx::BatCreepDeath, 0.55f,
       {Vibrato(Tone(Wave::Sine, 0.0f, 0.3f, 2100.0f, 420.0f, 0.9f, 5.0f), 22.0f, 0.04f),
        Noise(0.0f, 0.12f, 6000.0f, 1500.0f, 0.3f, 20.0f, 1500.0f)}},
      {SingleSoundFx::AppearBoss, 0.8f,
       {Soft(Tone(Wave::Saw, 0.0f, 1.6f, 55.0f, 52.0f, 0.6f, 1.0f), 0.3f),
        Soft(Tone(Wave::Saw, 0.0f, 1.6f, 58.3f, 55.0f, 0.5f, 1.0f), 0.3f),
        Soft(Noise(0.0f, 1.6f, 220.0f, 120.0f, 0.8f, 1.2f), 0.2f),
        Soft(Tone(Wave::Triangle, 0.3f, 1.2f, Hz(46), Hz(45), 0.4f, 1.5f), 0.2f)}},
      {SingleSoundFx::SpiderCreep2TakeDamage, 0.5f,
       {Noise(0.0f, 0.08f, 1800.0f, 600.0f, 0.9f, 28.0f),
        Tone(Wave::Square, 0.0f, 0.07f, 180.0f, 120.0f, 0.45f, 28.0f)}},
      {SingleSoundFx::SpiderCreep2Death, 0.6f,
       {Vibrato(Tone(Wave::Square, 0.0f, 0.42f, 310.0f, 80.0f, 0.6f, 3.5f), 12.0f, 0.08f),
        Noise(0.0f, 0.3f, 900.0f, 250.0f, 0.4f, 8.0f)}},
      {SingleSoundFx::SpiderCreep2Attack, 0.5f,
       {Noise(0.0f, 0.12f, 5000.0f, 2000.0f, 0.8f, 20.0f, 800.0f),
        Tone(Wave::Sine, 0.0f, 0.06f, 520.0f, 250.0f, 0.6f, 30.0f)}},
      {SingleSoundFx::BossFoot, 0.8f,
       {Tone(Wave::Sine, 0.0f, 0.38f, 62.0f, 34.0f, 1.0f, 8.0f),
        Noise(0.0f, 0.2f, 320.0f, 150.0f, 0.6f, 12.0f)}},
      {SingleSoundFx::HitMedkit, 0.8f,
       {Noise(0.0f, 0.04f, 10000.0f, 0.0f, 0.6f, 50.0f, 3000.0f),
        Soft(Tone(Wave::Sine, 0.02f, 0.25f, 1000.0f, 1550.0f, 0.8f, 8.0f), 0.01f)}},
      {SingleSoundFx::Jump, 0.5f,
       {Tone(Wave::Square, 0.0f, 0.16f, 300.0f, 720.0f, 0.6f, 8.0f)}},
      {SingleSoundFx::PopMini, 0.45f,
       {Tone(Wave::Sine, 0.0f, 0.05f, 620.0f, 1250.0f, 1.0f, 25.0f),
        Noise(0.0f, 0.02f, 9000.0f, 0.0f, 0.3f, 0.0f, 3000.0f)}},
      {SingleSoundFx::ChooseBullet, 0.5f,
       {Tone(Wave::Square, 0.0f, 0.09f, Hz(76), 0.0f, 0.6f, 8.0f),
        Tone(Wave::Square, 0.09f, 0.18f, Hz(83), 0.0f, 0.6f, 8.0f)}},
      {SingleSoundFx::ChooseHealth, 0.55f,
       {Soft(Tone(Wave::Sine, 0.0f, 0.32f, Hz(74), Hz(81), 0.8f, 5.0f), 0.02f),
        Soft(Noise(0.0f, 0.3f, 10000.0f, 0.0f, 0.1f, 6.0f, 6000.0f), 0.03f)}},
      {SingleSoundFx::ChooseElemental, 0.5f,
       {Vibrato(Tone(Wave::Saw, 0.0f, 0.35f, 700.0f, 1050.0f, 0.5f, 5.0f), 14.0f, 0.03f),
        Tone(Wave::Sine, 0.0f, 0.35f, 1400.0f, 2100.0f, 0.3f, 6.0f)}},
      {SingleSoundFx::ChooseExplosive, 0.55f,
       {Noise(0.0f, 0.2f, 3000.0f, 400.0f, 0.7f, 12.0f),
        Tone(Wave::Square, 0.05f, 0.25f, 220.0f, 440.0f, 0.5f, 6.0f)}},
      {SingleSoundFx::MarrowickSpawn, 0.55f,
       {Vibrato(Soft(Tone(Wave::Triangle, 0.0f, 0.5f, 200.0f, 500.0f, 0.7f, 2.0f), 0.08f), 6.0f, 0.05f),
        Soft(Noise(0.0f, 0.5f, 700.0f, 1800.0f, 0.3f, 3.0f), 0.1f)}},
  };
  return table;
}

// Looks for a row in the table first and falls back to the switch, so an id with both would use
// its row. Cases that don't set a level keep the Recipe default of 0.8.
Recipe RecipeFor(game::SingleSoundFx id, std::uint32_t seed) {
  using game::SingleSoundFx;
  Recipe r;
  // A stream apart from the one Render starts with the plain seed: this one only places and tunes
  // layers, so the timing of a crackle isn't tied to the noise inside it.
  SynthNoise chance(seed ^ 0xa5a5a5a5u);
  auto& L = r.layers;
  for (const PlainRecipe& plain : PlainRecipes()) {
    if (plain.id == id) {
      r.layers = plain.layers;
      r.level = plain.level;
      return r;
    }
  }
  switch (id) {
    case SingleSoundFx::Win:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.13f, {72, 76, 79, 84}, 0.35f, 0.8f);
      // The same run an octave lower and much quieter, which adds body beneath the lead.
      Arpeggio(r, Wave::Square, 0.0f, 0.13f, {60, 64, 67, 72}, 0.3f, 0.25f);
      for (const float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        // The held chord enters at 0.55 s, after the last note of the run has started at 0.39 s,
        // and sets the length of the clip at 1.65 s.
        L.push_back(Soft(Tone(Wave::Triangle, 0.55f, 1.1f, Hz(note), 0.0f, 0.45f, 2.2f), 0.02f));
      }
      L.push_back(Vibrato(Soft(Tone(Wave::Sine, 0.55f, 1.1f, Hz(96), 0.0f, 0.15f, 3.0f), 0.05f), 6.0f, 0.01f));
      break;
    case SingleSoundFx::Lose:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.28f, {67, 66, 65}, 0.3f, 0.8f);
      // The three falling notes take 0.28 s each, so this last, wavering one comes in on the next
      // step, at 0.84 s.
      L.push_back(Vibrato(Tone(Wave::Triangle, 0.84f, 0.9f, Hz(64), Hz(62), 0.8f, 2.0f), 5.0f, 0.02f));
      L.push_back(Tone(Wave::Square, 0.0f, 1.7f, Hz(43), Hz(40), 0.2f, 1.2f));
      break;
    case SingleSoundFx::ChangeGun:
      Clack(r, 0.0f, 900.0f);
      L.push_back(Noise(0.02f, 0.06f, 3000.0f, 1200.0f, 0.4f, 30.0f, 400.0f));
      Clack(r, 0.12f, 1300.0f);
      L.push_back(Tone(Wave::Sine, 0.12f, 0.1f, 160.0f, 90.0f, 0.7f, 25.0f));
      break;
    case SingleSoundFx::Foot:
      Step(r, 0.0f, 95.0f, 700.0f);
      r.level = 0.5f;
      break;
    case SingleSoundFx::TrainMoving:
      for (int i = 0; i < 4; ++i) {
        L.push_back(Noise(0.06f + 0.22f * static_cast<float>(i), 0.14f, 1800.0f, 500.0f, 0.7f, 14.0f, 120.0f));
      }
      L.push_back(Soft(Tone(Wave::Sine, 0.0f, 0.5f, Hz(81), 0.0f, 0.45f, 0.8f), 0.04f));
      L.push_back(Soft(Tone(Wave::Sine, 0.0f, 0.5f, Hz(85), 0.0f, 0.35f, 0.8f), 0.04f));
      L.push_back(Soft(Tone(Wave::Triangle, 0.5f, 0.35f, Hz(78), 0.0f, 0.35f, 3.0f), 0.02f));
      break;
    case SingleSoundFx::UpgradeTrain:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.07f, {72, 76, 79, 84, 88, 91}, 0.3f, 0.7f);
      L.push_back(Soft(Noise(0.0f, 0.6f, 9000.0f, 0.0f, 0.12f, 4.0f, 5000.0f), 0.05f));
      break;
    case SingleSoundFx::GateOpen:
      L.push_back(Vibrato(Soft(Tone(Wave::Saw, 0.0f, 0.65f, 78.0f, 62.0f, 0.6f), 0.05f), 11.0f, 0.06f));
      L.push_back(Soft(Noise(0.0f, 0.65f, 500.0f, 300.0f, 0.5f), 0.05f));
      // The thud lands at 0.62 s, just before the groan ends at 0.65 s, so no gap opens between
      // the two.
      L.push_back(Tone(Wave::Sine, 0.62f, 0.2f, 120.0f, 60.0f, 1.0f, 20.0f));
      Clack(r, 0.62f, 600.0f);
      break;
    case SingleSoundFx::TrainLevelUp:
      Bell(r, 0.0f, 79, 0.6f, 0.6f);
      Bell(r, 0.1f, 84, 0.6f, 0.6f);
      Bell(r, 0.2f, 88, 0.7f, 0.6f);
      Bell(r, 0.3f, 91, 0.8f, 0.7f);
      break;
    case SingleSoundFx::Warning:
      for (int i = 0; i < 3; ++i) {
        const float at = 0.3f * static_cast<float>(i);
        // Two tones of 0.14 s fill 0.28 s of each 0.3 s round, leaving a 20 ms gap before the
        // next.
        L.push_back(Tone(Wave::Square, at, 0.14f, 880.0f, 0.0f, 0.6f));
        L.push_back(Tone(Wave::Square, at + 0.14f, 0.14f, 660.0f, 0.0f, 0.6f));
      }
      r.level = 0.55f;
      break;
    case SingleSoundFx::RollAbility:
      // A reel spinning down: ticks that come closer together, then slow.
      for (float at = 0.0f; at < 2.35f;) {
        // Each tick gets its own pitch between 1400 and 2000 Hz, so the row doesn't sound like one
        // tone repeated.
        const float hz = 1700.0f + 300.0f * chance.Next();
        L.push_back(Tone(Wave::Sine, at, 0.02f, hz, hz * 0.8f, 0.8f, 120.0f));
        L.push_back(Noise(at, 0.012f, 9000.0f, 0.0f, 0.25f, 0.0f, 3000.0f));
        // The gap grows with time, from 0.05 s at the start through 0.07 s halfway to almost 0.09
        // s. It is never below 0.05 s, so the loop is sure to end.
        at += 0.05f + 0.04f * (at / 2.35f);
      }
      r.level = 0.45f;
      break;
    case SingleSoundFx::Firework:
      L.push_back(Soft(Tone(Wave::Sine, 0.0f, 0.5f, 600.0f, 1900.0f, 0.4f), 0.05f));
      L.push_back(Noise(0.5f, 0.5f, 5000.0f, 400.0f, 1.0f, 7.0f));
      for (int i = 0; i < 10; ++i) {
        // Crackles start anywhere from 0.6 to 1.1 s, so a late one can sound after the burst
        // itself has ended at 1.0 s. That makes the clip's length depend on the seed.
        L.push_back(Noise(0.6f + 0.5f * chance.Unit(), 0.015f, 9000.0f, 0.0f, 0.4f, 0.0f, 3000.0f));
      }
      break;
    case SingleSoundFx::ReviveSuccess:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.09f, {72, 79, 84, 88}, 0.4f, 0.7f);
      // Follows the four notes of the run, 0.09 s apart, exactly where a fifth would fall; change
      // that step and this start has to move too.
      Bell(r, 0.36f, 91, 0.7f, 0.6f);
      break;
    case SingleSoundFx::CollectEggSuccess:
      Bell(r, 0.0f, 88, 0.5f, 0.6f);
      Bell(r, 0.1f, 91, 0.5f, 0.6f);
      Bell(r, 0.2f, 96, 0.6f, 0.7f);
      break;
    case SingleSoundFx::BossDefeat:
      Boom(r, 0.0f, 0.9f, 3500.0f, 90.0f);
      Arpeggio(r, Wave::Square, 0.7f, 0.12f, {67, 72, 76}, 0.25f, 0.3f);
      for (const float note : {79.0f, 84.0f, 88.0f}) {
        // Starts at 1.06 s, one step after the last of the three run notes (0.7 s plus three times
        // 0.12 s).
        L.push_back(Soft(Tone(Wave::Triangle, 1.06f, 1.0f, Hz(note), 0.0f, 0.4f, 2.5f), 0.02f));
      }
      break;
    case SingleSoundFx::HitTnt:
      Boom(r, 0.0f, 0.6f, 5000.0f, 80.0f);
      break;
    case SingleSoundFx::FootRight:
      Step(r, 0.0f, 115.0f, 900.0f);
      r.level = 0.5f;
      break;
    case SingleSoundFx::FootLeft:
      Step(r, 0.0f, 102.0f, 800.0f);
      r.level = 0.5f;
      break;
    case SingleSoundFx::ChooseBoost:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.06f, {72, 79, 84}, 0.2f, 0.8f);
      r.level = 0.55f;
      break;
    case SingleSoundFx::ChooseAll:
      Arpeggio(r, Wave::Triangle, 0.0f, 0.05f, {72, 76, 79, 84}, 0.5f, 0.6f);
      for (const float note : {72.0f, 76.0f, 79.0f}) {
        L.push_back(Soft(Tone(Wave::Sine, 0.2f, 0.45f, Hz(note), 0.0f, 0.25f, 3.0f), 0.02f));
      }
      r.level = 0.6f;
      break;
    case SingleSoundFx::MarrowickTakeDamage:
      Clack(r, 0.0f, 950.0f);
      Clack(r, 0.035f, 700.0f);
      r.level = 0.5f;
      break;
    case SingleSoundFx::MarrowickDeath:
      for (int i = 0; i < 6; ++i) {
        // Clacks are 0.07 s apart and shifted by less than 0.03 s, so they sound irregular yet
        // never change order.
        Clack(r, 0.07f * static_cast<float>(i) + 0.03f * chance.Unit(), 600.0f + 500.0f * chance.Unit());
      }
      L.push_back(Tone(Wave::Sine, 0.0f, 0.5f, 110.0f, 60.0f, 0.5f, 5.0f));
      r.level = 0.6f;
      break;
    case SingleSoundFx::MarrowickExplosion:
      Boom(r, 0.0f, 0.5f, 4000.0f, 100.0f);
      r.level = 0.75f;
      break;
    case SingleSoundFx::MarrowickFootL:
      Clack(r, 0.0f, 720.0f);
      Step(r, 0.0f, 130.0f, 1200.0f);
      r.level = 0.4f;
      break;
    // The left and right steps differ slightly in pitch, so a walk alternates instead of repeating
    // one sample.
    case SingleSoundFx::MarrowickFootR:
      Clack(r, 0.0f, 820.0f);
      Step(r, 0.0f, 140.0f, 1300.0f);
      r.level = 0.4f;
      break;
    case SingleSoundFx::RocketBazookaExplision:
      Boom(r, 0.0f, 0.8f, 6000.0f, 85.0f);
      L.push_back(Noise(0.0f, 0.05f, 10000.0f, 0.0f, 0.5f, 40.0f, 2000.0f));
      r.level = 0.85f;
      break;
    case SingleSoundFx::OpenShopGun:
      Clack(r, 0.0f, 1100.0f);
      Bell(r, 0.05f, 88, 0.5f, 0.6f);
      Bell(r, 0.15f, 91, 0.5f, 0.5f);
      r.level = 0.6f;
      break;
    // Ids with a table row have already returned, so an id that gets here has no row and no case.
    // Its recipe stays empty, and Render makes one silent sample of it.
    default:  // a plain recipe, above
      break;
  }
  return r;
}

// Sizes the buffer by the layer that ends last, not by the last one in the list, as layers may be
// listed in any order.
std::vector<std::int16_t> Render(const Recipe& recipe, std::uint32_t seed, int sampleRate) {
  float end = 0.0f;
  for (const Layer& layer : recipe.layers) {
    end = std::max(end, layer.start + layer.length);
  }
  // The extra sample takes up rounding: a start and a length of 10.5 samples each round to 11 and
  // need 22, while their sum rounds to 21.
  std::vector<float> mix(static_cast<std::size_t>(std::lround(end * static_cast<float>(sampleRate))) + 1, 0.0f);
  SynthNoise noise(seed);
  for (const Layer& layer : recipe.layers) {
    RenderLayer(layer, noise, sampleRate, mix, false);
  }
  return ToPcm16(mix, recipe.level);
}

// ---- the music loop ----
//
// Four bars of 4/4 at 90 beats a minute (a beat is a whole number of samples
// at 22050 and 44100 Hz) over I - vi - IV - V in C: a soft pad, a bass on the
// first and third beats, a plucked melody in eighths and a light kit. The
// pad's tail and the last notes ring over the loop point into the start.

constexpr float kBeatsPerMinute = 90.0f;
// Also the number of rows in the chord and melody tables and the length of the loop, so a change
// here needs new rows in both.
constexpr int kBars = 4;

// Only lists the layers; SynthesiseBgMusic renders them. Layers of the last bar may run past the
// end of the loop, since they are rendered with `wrap`.
void AddMusic(std::vector<Layer>& out, SynthNoise& chance) {
  // A beat is two thirds of a second, which is 14700 samples at 22050 Hz, and a bar is about 2.67
  // s.
  const float beat = 60.0f / kBeatsPerMinute;
  const float bar = 4.0f * beat;
  // Root of each bar's chord and its two upper notes.
  const float chords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // The melody: one note per eighth (0: rest), two bars repeated with a new ending.
  const float melody[kBars][8] = {{76, 0, 79, 76, 74, 0, 72, 0},
                                  {72, 0, 76, 72, 69, 0, 67, 69},
                                  {69, 0, 72, 69, 77, 76, 74, 72},
                                  {71, 0, 74, 79, 77, 74, 71, 67}};
  for (int b = 0; b < kBars; ++b) {
    const float at = bar * static_cast<float>(b);
    // Each pad note lasts a tenth longer than its bar, so chords cross over for about 0.27 s under
    // the slow attack instead of leaving a dip at the bar line.
    for (const float note : chords[b]) {
      out.push_back(Soft(Tone(Wave::Triangle, at, bar * 1.1f, Hz(note), 0.0f, 0.16f, 0.6f), 0.25f));
    }
    for (int half = 0; half < 2; ++half) {
      const float t = at + 2.0f * beat * static_cast<float>(half);
      // The bass sits two octaves below the chord's root (60 becomes 36), with a faint triangle
      // one octave above it, which keeps the line audible on small speakers.
      out.push_back(Tone(Wave::Sine, t, beat * 1.6f, Hz(chords[b][0] - 24.0f), 0.0f, 0.5f, 2.0f));
      out.push_back(Tone(Wave::Triangle, t, beat * 1.2f, Hz(chords[b][0] - 12.0f), 0.0f, 0.12f, 3.0f));
    }
    for (int e = 0; e < 8; ++e) {
      const float note = melody[b][e];
      // A rest has to be skipped here: as a note number, 0 would be a real tone of about 8 Hz.
      if (note > 0.0f) {
        Layer pluck = Tone(Wave::Triangle, at + 0.5f * beat * static_cast<float>(e), beat * 0.9f, Hz(note), 0.0f,
                           0.28f, 4.0f);
        pluck.attack = 0.004f;
        out.push_back(pluck);
        // A quiet, shorter tone an octave up gives the pluck its bright start; it reuses the start
        // of the pluck so the two can't drift apart.
        out.push_back(Tone(Wave::Sine, pluck.start, beat * 0.5f, Hz(note + 12.0f), 0.0f, 0.05f, 8.0f));
      }
    }
    for (int k = 0; k < 4; ++k) {
      const float t = at + beat * static_cast<float>(k);
      // Counting from zero, even beats are the first and third of the bar and odd ones the second
      // and fourth.
      if (k % 2 == 0) {
        out.push_back(Tone(Wave::Sine, t, 0.25f, 130.0f, 45.0f, 0.55f, 14.0f));  // kick
      } else {
        out.push_back(Noise(t, 0.16f, 3500.0f, 1500.0f, 0.16f, 22.0f, 600.0f));  // brushed snare
      }
      // Hats on the off-beats, a touch uneven like a player.
      out.push_back(Noise(t + 0.5f * beat + 0.004f * chance.Next(), 0.05f, 12000.0f, 0.0f, 0.07f, 60.0f, 7000.0f));
    }
  }
}

}  // namespace

engine::AudioClip SynthesiseSoundFx(game::SingleSoundFx id, int sampleRate) {
  // The range is checked before any work, and a bad id or rate gives a clip made without samples.
  // The index also makes the seed, so moving an enumerator changes the noise in its sound; the
  // added 1 keeps the first sound from getting a seed of zero.
  const int index = static_cast<int>(id);
  if (index < 0 || index >= game::kSingleSoundFxCount || sampleRate <= 0) {
    return engine::AudioClip(std::string(game::SingleSoundFxName(id)), 0.0f);
  }
  // Distinct, fixed seeds per sound: changing one recipe never changes another's noise.
  const auto seed = static_cast<std::uint32_t>(0x2545f491u * static_cast<std::uint32_t>(index + 1));
  // RecipeFor and Render get the same seed: the first alters it for its placements, the second
  // uses it as it is for the noise.
  const Recipe recipe = RecipeFor(id, seed);
  return engine::AudioClip::FromPcm(std::string(game::SingleSoundFxName(id)), sampleRate, 1,
                                    Render(recipe, seed, sampleRate));
}

engine::AudioClip SynthesiseBgMusic(int sampleRate, std::string_view clipName) {
  if (sampleRate <= 0) {
    return engine::AudioClip(std::string(clipName), 0.0f);
  }
  const double seconds = static_cast<double>(kBars) * 4.0 * 60.0 / kBeatsPerMinute;
  // No spare sample here, unlike in Render: the buffer must last exactly four bars, 235200 samples
  // at 22050 Hz, or each repeat would be late by the excess.
  std::vector<float> ring(static_cast<std::size_t>(std::llround(seconds * sampleRate)), 0.0f);
  SynthNoise chance(0x6d757369u);
  std::vector<Layer> layers;
  AddMusic(layers, chance);
  // The noise has a generator of its own, so the number of draws AddMusic makes for its hats has
  // no effect on it.
  SynthNoise noise(0x6c6f6f70u);
  for (const Layer& layer : layers) {
    RenderLayer(layer, noise, sampleRate, ring, true);
  }
  return engine::AudioClip::FromPcm(std::string(clipName), sampleRate, 1, ToPcm16(ring, 0.55f));
}

engine::AudioClip SynthesiseGunShot(std::string_view clipName, int sampleRate) {
  if (sampleRate <= 0 || clipName.empty()) {
    return engine::AudioClip(std::string(clipName), 0.0f);
  }
  // FNV-1a of the name: the same gun sounds the same on every run.
  std::uint32_t hash = 2166136261u;
  for (const char c : clipName) {
    // The cast to unsigned matters because plain char is signed on some platforms: a byte above
    // 127 would be sign-extended and give another hash, and so another sound. The product wraps at
    // 32 bits, as the hash expects.
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  SynthNoise chance(hash);
  // Between 0.8 and just under 1.2, so guns of the same family still differ from each other.
  const float pitch = 0.8f + 0.4f * chance.Unit();
  const auto has = [&](std::string_view word) { return clipName.find(word) != std::string_view::npos; };
  Recipe r;
  // "largecannon" contains "cannon", so this test has to come before the next one. The matching is
  // case-sensitive and finds the word anywhere in the name.
  if (has("launcher") || has("largecannon")) {
    Boom(r, 0.0f, 0.45f, 3500.0f * pitch, 70.0f * pitch);
    r.layers.push_back(Noise(0.0f, 0.04f, 9000.0f, 0.0f, 0.5f, 50.0f, 1500.0f));
    r.level = 0.6f;
  } else if (has("cannon")) {
    Boom(r, 0.0f, 0.3f, 4500.0f * pitch, 95.0f * pitch);
    r.level = 0.55f;
  } else if (has("gatling") || has("gatlin")) {
    r.layers.push_back(Noise(0.0f, 0.06f, 8000.0f * pitch, 2500.0f, 1.0f, 55.0f, 600.0f));
    r.layers.push_back(Tone(Wave::Square, 0.0f, 0.04f, 420.0f * pitch, 200.0f, 0.35f, 60.0f));
    r.level = 0.4f;
  } else {
    // Rifles and the rest: a bright crack over a short body.
    const float body = 0.08f + 0.06f * chance.Unit();
    r.layers.push_back(Noise(0.0f, body + 0.04f, 9000.0f * pitch, 1400.0f, 1.0f, 30.0f));
    r.layers.push_back(Tone(Wave::Square, 0.0f, body, 360.0f * pitch, 120.0f * pitch, 0.45f, 35.0f));
    r.layers.push_back(Tone(Wave::Sine, 0.0f, body, 160.0f * pitch, 70.0f, 0.5f, 25.0f));
    r.level = 0.45f;
  }
  return engine::AudioClip::FromPcm(std::string(clipName), sampleRate, 1, Render(r, hash, sampleRate));
}

void AddGunShotSounds(engine::AudioClipLibrary& library, const game::GunData& guns, int sampleRate) {
  for (const game::GunInfo& gun : guns.guns) {
    const std::string& clip = gun.shootSound.clip;
    // Several guns may name the same clip, which is then made once. A clip already in the library
    // under that name is kept, not replaced.
    if (!clip.empty() && !library.Has(clip)) {
      library.Add(SynthesiseGunShot(clip, sampleRate));
    }
  }
}

engine::AudioClip SynthesiseWorkSound(std::string_view clipName, int sampleRate) {
  if (sampleRate <= 0 || clipName.empty()) {
    return engine::AudioClip(std::string(clipName), 0.0f);
  }
  std::uint32_t hash = 2166136261u;
  for (const char c : clipName) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  SynthNoise chance(hash);
  // Half the spread used for guns, 0.9 to just under 1.1, so a tool stays recognisable.
  const float pitch = 0.9f + 0.2f * chance.Unit();
  const auto has = [&](std::string_view word) { return clipName.find(word) != std::string_view::npos; };
  Recipe r;
  // The words are capitalised here and case counts: a name with "wrench" in lower case would fall
  // through to the hammer at the end.
  if (has("Wrench")) {
    // A ratchet: four quick clicks over a dull turn of the nut.
    for (int i = 0; i < 4; ++i) {
      // Each click is a little higher than the one before: 1700, 1820, 1940 and 2060 Hz before the
      // pitch is applied.
      Clack(r, 0.045f * static_cast<float>(i), (1700.0f + 120.0f * static_cast<float>(i)) * pitch);
    }
    r.layers.push_back(Noise(0.0f, 0.2f, 1200.0f * pitch, 600.0f, 0.25f, 12.0f, 150.0f));
    r.level = 0.45f;
  } else if (has("Weld")) {
    // A torch: a steady hiss with crackles scattered through it.
    r.layers.push_back(Soft(Noise(0.0f, 0.5f, 9000.0f, 6000.0f, 0.45f, 2.5f, 2500.0f), 0.02f));
    for (int i = 0; i < 7; ++i) {
      // Crackles start before 0.45 s and last 0.015 s, so all are over before the hiss ends and
      // the clip is 0.5 s long for every name.
      r.layers.push_back(Noise(0.45f * chance.Unit(), 0.015f, 11000.0f, 0.0f, 0.7f, 120.0f, 3000.0f));
    }
    r.level = 0.35f;
  } else if (has("Hose") || has("Fire")) {
    // Water: a rushing, darkening noise that swells and falls away.
    r.layers.push_back(Soft(Noise(0.0f, 0.7f, 3200.0f * pitch, 1800.0f, 0.8f, 2.0f, 250.0f), 0.08f));
    r.layers.push_back(Soft(Noise(0.05f, 0.5f, 7000.0f, 4000.0f, 0.25f, 3.0f, 1800.0f), 0.05f));
    r.level = 0.35f;
  } else {
    // A hammer on steel: a bright clang with a ringing overtone over a thud.
    r.layers.push_back(Tone(Wave::Triangle, 0.0f, 0.35f, 1250.0f * pitch, 0.0f, 0.6f, 14.0f));
    r.layers.push_back(Tone(Wave::Sine, 0.0f, 0.4f, 3120.0f * pitch, 0.0f, 0.25f, 10.0f));
    r.layers.push_back(Noise(0.0f, 0.03f, 9000.0f, 0.0f, 0.7f, 90.0f, 1200.0f));
    r.layers.push_back(Tone(Wave::Sine, 0.0f, 0.12f, 140.0f, 80.0f, 0.6f, 30.0f));
    r.level = 0.5f;
  }
  return engine::AudioClip::FromPcm(std::string(clipName), sampleRate, 1, Render(r, hash, sampleRate));
}

void AddWorkSounds(engine::AudioClipLibrary& library, const std::vector<game::StaffSceneValues>& staffs,
                   int sampleRate) {
  for (const game::StaffSceneValues& staff : staffs) {
    const std::string& clip = staff.fixSound.clip;
    // Staff members who share a tool share its clip, so it is made for the first and skipped for
    // the rest.
    if (!clip.empty() && !library.Has(clip)) {
      library.Add(SynthesiseWorkSound(clip, sampleRate));
    }
  }
}

void AddSynthesisedSounds(engine::AudioClipLibrary& library, int sampleRate, std::string_view musicClip) {
  for (int i = 0; i < game::kSingleSoundFxCount; ++i) {
    // Relies on the enum running from 0 to the count without gaps. There is no check for an
    // existing name here, so this is meant for a library that doesn't hold these clips yet.
    library.Add(SynthesiseSoundFx(static_cast<game::SingleSoundFx>(i), sampleRate));
  }
  // An empty name falls back to the default one; the name changes only what the clip is called,
  // not how it sounds.
  library.Add(SynthesiseBgMusic(sampleRate, musicClip.empty() ? kBgMusicClipName : musicClip));
}

DesktopAudio OpenDesktopAudio(const DesktopAudioSettings& settings) {
  DesktopAudio out;
  if (settings.isSilent) {
    out.backend = std::make_unique<engine::NullAudioBackend>();
  } else {
    engine::SdlAudioBackend::Settings device;
    device.driver = std::string(settings.driver);
    // The backend is used right below without a null check, so this call must hand back an object
    // even when no device opens.
    out.backend = engine::SdlAudioBackend::OpenOrNull(device);
  }
  // Asks the backend that was really made, not the settings, so a run that wanted sound but got
  // another backend reports false.
  out.isDevice = out.backend->Name() == "sdl";
  out.clips = std::make_unique<engine::AudioClipLibrary>();
  // The game sounds and the music go in first, so a gun or staff clip with one of their names is
  // skipped by the checks in the calls below.
  AddSynthesisedSounds(*out.clips, kSynthSampleRate, settings.bgMusicClip);
  // Guns and staffs are optional: a null pointer leaves out their sounds and nothing else.
  if (settings.guns != nullptr) {
    AddGunShotSounds(*out.clips, *settings.guns);
  }
  if (settings.staffs != nullptr) {
    AddWorkSounds(*out.clips, *settings.staffs);
  }
  // Comes after all the additions, because clips added later would not be covered by this call.
  out.clips->PrepareAll(*out.backend);
  engine::Log::Info("audio: {} sounds on the {} backend", out.clips->Count(), out.backend->Name());
  return out;
}

}  // namespace app
