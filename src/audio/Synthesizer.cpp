/*
 * Makes the game's sounds by calculation instead of loading them. A name leads to a recipe, the
 * recipe's family draws into a Canvas, and the result is folded into a loop or faded at its ends,
 * scaled to a fixed peak and turned into 16-bit samples. The families share the Canvas buffer,
 * mixing layers into it, and its random generator, so adding or reordering random draws changes
 * the sound that follows. The generator is seeded from the name, which gives a sound the same
 * noise each time it is made.
 */
#include "audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

#include "audio/SoundBook.h"

namespace audio {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kLoopCrossfade = 0.25f;  // seconds an effect loop's tail is folded into its head
constexpr float kMusicCrossfade = 3.0f;  // the same for the music
// In seconds; at 44.1 kHz this is 176 samples at each end.
constexpr float kEdgeFade = 0.004f;
// The music is made at a quarter of the rate (11 kHz at 44.1 kHz): its pads, bells and wind lie
// below 4 kHz, and a minute of it then costs a quarter of the time and memory to make.
constexpr size_t kMusicStep = 4;  // fade at both ends of a one-shot against clicks

// Deterministic noise: xorshift32.
class Rng {
  public:
    // Xorshift can never leave a state of 0, so a zero seed is swapped for a fixed nonzero one;
    // otherwise every number would be 0.
    explicit Rng(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result
    // is 16777215/16777216, so 1 is never reached.
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Signed() { return Unit() * 2 - 1; }
    float Range(float a, float b) { return a + (b - a) * Unit(); }
    // Spreads values evenly by ratio, as the ear hears pitch: with 500 and 2000, half the results
    // lie below 1000. Both bounds must be above zero.
    float LogRange(float a, float b) { return a * std::pow(b / a, Unit()); }

  private:
    std::uint32_t state;
};

// State-variable filter (trapezoidal): low, band and high pass from one state.
class Svf {
  public:
    Svf(float rate, float freq, float q) : rate(rate) { Tune(freq, q); }
    // Recomputes the coefficients and leaves the integrators ic1 and ic2 alone, so a filter can be
    // swept while it runs without restarting. q must not be zero.
    void Tune(float freq, float q) {
        // The tangent grows without bound towards half the sample rate, so the cutoff is held at
        // 45% of the rate; at 44.1 kHz that is 19845 Hz.
        const float g = std::tan(kPi * std::clamp(freq, 10.0f, rate * 0.45f) / rate);
        k = 1 / q;
        a1 = 1 / (1 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    // Advances the filter by one sample and leaves all three outputs ready. Low, Band and High
    // each call it, so use one of them per input sample; calling two would run the filter twice as
    // fast.
    void Step(float x) {
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    float Low(float x) { return Step(x), low; }
    float Band(float x) { return Step(x), band; }
    float High(float x) { return Step(x), high; }

  private:
    float rate, k = 1, a1 = 0, a2 = 0, a3 = 0, ic1 = 0, ic2 = 0;
    float low = 0, band = 0, high = 0;
};

// A straight ramp from 0 to 1 over `attack` seconds; an attack of 0 gives full level at once and
// avoids the division.
float Attack(float t, float attack) {
    return attack > 0 && t < attack ? t / attack : 1.0f;
}

// Quick rise, exponential fall.
float Strike(float t, float attack, float decay) {
    // `decay` is the time to fall to about 37%: with attack 0.001 and decay 0.03, the level is 1
    // at 0.001 s and 0.37 at 0.031 s.
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// Rises over `fade`, holds, falls over `fade` to silence at `length`.
float Swell(float t, float length, float fade) {
    // A fade longer than half the sound is cut to half, so rise and fall meet in the middle at
    // full level: length 0.16 with fade 0.1 rises and falls over 0.08.
    const float f = std::min(fade, length * 0.5f);
    return std::clamp(std::min(t, length - t) / f, 0.0f, 1.0f);
}

// The buffer a family draws into, with the tools the families share.
struct Canvas {
    std::vector<float> s;
    float rate;
    Rng rng;

    // Starts silent and holds at least one sample, so code that takes a remainder by the buffer's
    // size or reads its first sample has something to work on.
    Canvas(float seconds, float rate, std::uint32_t seed)
        : s(static_cast<size_t>(std::max(1.0f, seconds * rate))), rate(rate), rng(seed) {}
    float Seconds() const { return static_cast<float>(s.size()) / rate; }
    // Turns seconds into a sample index held within the buffer: negative times give 0 and late
    // times give the size. The drawing tools rely on this, as a layer that starts past the end
    // then has an empty loop instead of writing outside.
    size_t At(float t) const {
        return std::min(s.size(), static_cast<size_t>(std::max(0.0f, t) * rate));
    }

    // Damped partials at f times each ratio; higher partials fade faster when dull.
    void Modes(float at, float f, std::initializer_list<float> ratios, float decay, float gain,
               float bright) {
        int i = 0;
        for (float ratio : ratios) {
            const float freq = f * ratio;
            // `i` is the partial's place in the list. At bright 0.5 the factor is 0.6, giving
            // gains of 1, 0.6 and 0.36; at bright 1 it is 0.85, so the upper partials stay strong.
            const float amp = gain * std::pow(0.35f + 0.5f * bright, static_cast<float>(i));
            // At bright 0.5 the second partial's decay is divided by 1.7 and the third's by 2.4,
            // so the ring grows purer as it fades.
            const float d = decay / (1 + static_cast<float>(i) * (1.2f - bright));
            ++i;
            // A partial near or above half the sample rate would fold back as a false lower tone,
            // so it is left out.
            if (freq >= rate * 0.45f) continue;
            const float w = kTwoPi * freq / rate;
            // Sine and cosine are worked out once per partial and then turn the phasor by
            // multiplication, which spares a sine call per sample. r is chosen so that the level
            // falls to 1/e after d seconds.
            const float c = std::cos(w), sn = std::sin(w), r = std::exp(-1 / (d * rate));
            float x = 0, y = 1;  // a rotating phasor, shrinking by r each sample
            // x and y keep unit length; the fading level is carried apart from them in e.
            float e = amp;
            // After nine decay times the level is about 0.0001 of its start, so stopping there
            // saves work without an audible cut.
            const size_t end = std::min(s.size(), At(at) + static_cast<size_t>(d * 9 * rate));
            for (size_t n = At(at), k = 0; n < end; ++n, ++k) {
                const float t = static_cast<float>(k) / rate;
                s[n] += x * e * Attack(t, 0.0008f);
                const float nx = x * c + y * sn;
                y = y * c - x * sn;
                x = nx;
                e *= r;
            }
        }
    }

    // Band-passed noise under an envelope that is a function of the time since `at`.
    template <class Envelope>
    void Noise(float at, float length, float freq, float q, float gain, Envelope envelope) {
        // A new filter per call starts at rest, so layers don't disturb one another. The envelope
        // gets time counted from the layer's own start, not from the start of the sound.
        Svf f(rate, freq, q);
        const size_t end = std::min(s.size(), At(at + length));
        for (size_t n = At(at), k = 0; n < end; ++n, ++k)
            s[n] += f.Band(rng.Signed()) * gain * envelope(static_cast<float>(k) / rate);
    }
    // A short tick of noise: the contact of two hard things.
    void Click(float at, float freq, float length, float gain) {
        // Six decay times bring the tick down to about 0.25%, low enough to stop.
        Noise(at, length * 6, freq, 0.8f, gain,
              [&](float t) { return Strike(t, 0.0003f, length); });
    }
    // Low noise shaped like a blow.
    void Thump(float at, float freq, float decay, float gain) {
        // A q of 0.7 keeps the low pass free of a ringing peak, so a thump has weight but no clear
        // note.
        Svf f(rate, freq, 0.7f);
        const size_t end = std::min(s.size(), At(at + decay * 8));
        for (size_t n = At(at), k = 0; n < end; ++n, ++k)
            s[n] +=
                f.Low(rng.Signed()) * gain * Strike(static_cast<float>(k) / rate, 0.002f, decay);
    }
    // A gas bubble in water: a sine that rises in pitch as it dies away.
    void Bubble(float at, float f0, float decay, float gain) {
        // The pitch moves, so the phase is summed step by step; multiplying the current frequency
        // by the time would bend the pitch too far. A 1000 Hz bubble has reached 1200 Hz after
        // 0.05 s.
        float phase = 0;
        const size_t end = std::min(s.size(), At(at + decay * 6));
        for (size_t n = At(at), k = 0; n < end; ++n, ++k) {
            const float t = static_cast<float>(k) / rate;
            phase += kTwoPi * f0 * (1 + 4 * t) / rate;
            s[n] += std::sin(phase) * gain * Strike(t, 0.001f, decay);
        }
    }
    void Bubbles(float from, float to, float perSecond, float lo, float hi, float decay,
                 float gain) {
        // Draws random gaps whose average is close to 1 / perSecond, as for independent events:
        // 140 per second gives gaps near 7 ms, some far shorter or longer. The factor 0.999 keeps
        // the logarithm's argument above zero, which limits a gap to about seven averages.
        for (float t = from; t < to; t += -std::log(1 - rng.Unit() * 0.999f) / perSecond)
            Bubble(t, rng.LogRange(lo, hi), decay * rng.Range(0.5f, 1.5f),
                   gain * rng.Range(0.3f, 1));
    }
    // Stick-slip friction: a pulse train at a wavering rate through three formants.
    void Friction(float at, float length, float pulseRate, float waver,
                  std::array<float, 3> formants, float q, float gain, float jitter) {
        // The three filters hear the same pulses and act as the resonances of the creaking body,
        // so `pulseRate` sets the roughness and `formants` set the tone.
        std::array<Svf, 3> f{Svf(rate, formants[0], q), Svf(rate, formants[1], q),
                             Svf(rate, formants[2], q)};
        float phase = 0, drift = 0, pulse = 0;
        const size_t end = std::min(s.size(), At(at + length));
        for (size_t n = At(at), k = 0; n < end; ++n, ++k) {
            const float t = static_cast<float>(k) / rate;
            // A random walk that is pulled slowly back towards 0, so the rate wanders over
            // thousands of samples but does not run away.
            drift = drift * 0.9995f + rng.Signed() * 0.0005f * 40;
            const float r = pulseRate * (1 + waver * std::sin(kTwoPi * 0.6f * t) + 0.15f * drift);
            // The phase counts pulses: at 260 per second and 44.1 kHz one falls due about every
            // 170 samples. The floor of 5 keeps it moving forward when waver and drift pull the
            // rate down.
            phase += std::max(5.0f, r) / rate;
            float x = 0;
            if (phase >= 1) {
                // Subtracting 1 rather than setting 0 carries the leftover fraction over, which
                // keeps the average pulse rate exact.
                phase -= 1;
                pulse = 1 + jitter * rng.Signed();
                x = pulse;
            }
            const float y = f[0].Band(x) + 0.7f * f[1].Band(x) + 0.4f * f[2].Band(x);
            s[n] += y * gain * Swell(t, length, 0.12f);
        }
    }
    // A frequency-modulated tone: bells (inharmonic ratio) and brass (ratio 1).
    void Fm(float at, float length, float f, float ratio, float index, float attack, float decay,
            float gain) {
        // The phases grow for the whole tone without being wrapped, so they are doubles; floats
        // would lose accuracy as the numbers rise.
        double pc = 0, pm = 0;
        const size_t end = std::min(s.size(), At(at + length));
        for (size_t n = At(at), k = 0; n < end; ++n, ++k) {
            const float t = static_cast<float>(k) / rate;
            // The second factor forces silence at `length`, so a note cut off before its decay has
            // run out ends without a click.
            const float env = Strike(t, attack, decay) * Swell(t, length, 0.01f);
            // The modulation shrinks with the envelope, so a note starts bright and turns towards
            // a plain sine as it dies.
            const float mod = index * env * static_cast<float>(std::sin(pm));
            s[n] += static_cast<float>(std::sin(pc + mod)) * env * gain;
            pc += kTwoPi * f / rate;
            pm += kTwoPi * f * ratio / rate;
        }
    }
};

constexpr std::initializer_list<float> kMetal = {1.0f, 1.51f, 2.24f, 2.76f, 3.51f, 4.37f, 5.40f};
constexpr std::initializer_list<float> kWood = {1.0f, 2.57f, 4.19f, 6.46f};
constexpr std::initializer_list<float> kGlass = {1.0f, 2.32f, 4.25f, 6.63f, 9.38f};

// Times of `count` events spread over `span` seconds, a little irregular.
std::vector<float> Times(Canvas& c, int count, float span) {
    std::vector<float> t;
    // The span is divided by the count, not by the gaps, so the last event keeps a step to ring
    // in: 3 events over 0.9 s fall near 0, 0.3 and 0.6, each up to 0.045 off. A single event gets
    // step 0 and lands exactly at 0.
    const float step = count > 1 ? span / static_cast<float>(count) : 0;
    for (int i = 0; i < count; ++i)
        t.push_back(std::max(0.0f, step * (static_cast<float>(i) + c.rng.Range(-0.15f, 0.15f))));
    return t;
}

void MetalHit(Canvas& c, const Recipe& r) {
    const float f = 420 * r.pitch;
    // More than four strikes are taken as many small pieces and not one struck object: each gets
    // its own pitch and a short fixed ring. At pitch 3 they spread from 1008 to 1638 Hz. With four
    // or fewer the pitch is shared and the ring grows with the sound's length.
    const bool jingle = r.count > 4;
    for (float t : Times(c, r.count, c.Seconds() * (jingle ? 0.5f : 0.6f))) {
        const float fi = jingle ? f * c.rng.Range(0.8f, 1.3f) : f;
        const float decay = jingle ? 0.12f : c.Seconds() * 0.3f;
        c.Modes(t, fi, kMetal, decay, 0.5f, r.bright);
        c.Click(t, 4000, 0.002f, 0.6f * r.bright);
    }
}

// The clunks follow at random gaps of 0.08 to 0.15 s instead of being spread over the sound, so
// four of them start within 0.45 s however long the recipe is.
void MetalRattle(Canvas& c, const Recipe& r) {
    float t = 0;
    for (int i = 0; i < r.count; ++i) {
        c.Modes(t, 140 * r.pitch * c.rng.Range(0.95f, 1.05f), {1, 2.3f, 3.9f, 5.2f}, 0.1f, 0.6f,
                r.bright);
        c.Noise(t, 0.12f, 900, 1.5f, 0.8f, [](float x) { return Strike(x, 0.001f, 0.03f); });
        c.Thump(t, 180, 0.04f, 1.0f);
        t += c.rng.Range(0.08f, 0.15f);
    }
}

void MetalCreak(Canvas& c, const Recipe& r) {
    // Here the count is a switch: above 0, the squeal stops at 80% of the length and a clunk
    // follows, at 1.28 s of 1.6 s; at 0 the squeal fills the whole sound.
    const bool clunk = r.count > 0;
    const float length = c.Seconds() * (clunk ? 0.8f : 1.0f);
    const float p = r.pitch;
    c.Friction(0, length, 260 * p, 0.35f, {1100 * p, 2300 * p, 3700 * p}, 14, 0.25f, 0.3f);
    if (clunk) {
        c.Modes(length, 110, {1, 2.3f, 3.9f, 5.2f}, 0.2f, 0.6f, 0.3f);
        c.Thump(length, 150, 0.06f, 1.2f);
    }
}

void Latch(Canvas& c, const Recipe& r) {
    // Clicks stay within the first 0.4 s or 70% of the sound, whichever is shorter, which leaves
    // the final one time to ring.
    const auto times = Times(c, r.count, std::min(0.4f, c.Seconds() * 0.7f));
    for (size_t i = 0; i < times.size(); ++i) {
        const float t = times[i];
        c.Click(t, 3500 * r.pitch, 0.0015f, 1.0f);
        c.Modes(t, 2200 * r.pitch, {1, 1.7f, 2.9f}, 0.02f + 0.03f * r.bright, 0.4f, r.bright);
        // The last click alone gets a lower, longer body, so the mechanism is heard to come to
        // rest.
        if (i + 1 == times.size()) c.Modes(t, 600 * r.pitch, {1, 2.4f}, 0.05f, 0.5f, 0.3f);
    }
}

void Button(Canvas& c, const Recipe& r) {
    for (int i = 0; i < r.count; ++i) {
        const float t = 0.11f * static_cast<float>(i);
        // A press sounds twice, going down and, 0.06 s later, coming back at half strength. With
        // count 2 the contacts fall at 0, 0.06, 0.11 and 0.17 s.
        for (float release : {0.0f, 0.06f}) {
            const float g = release > 0 ? 0.5f : 1.0f;
            c.Click(t + release, 2500 * r.pitch, 0.001f, 0.7f * g);
            c.Modes(t + release, 1400 * r.pitch, {1, 2.1f}, 0.012f, 0.5f * g, r.bright);
            c.Thump(t + release, 400, 0.01f, 0.6f * g);
        }
    }
}

// One knock on wood: its partials, the blow and the contact.
void Knock(Canvas& c, float at, float f, float gain, float bright) {
    // The pitch is shifted by up to 3% at random so that repeated knocks don't sound like copies.
    c.Modes(at, f * c.rng.Range(0.97f, 1.03f), kWood, 0.05f + 0.05f * bright, 0.6f * gain, bright);
    c.Thump(at, f * 1.7f, 0.025f, 1.2f * gain);
    c.Click(at, 2000, 0.001f, 0.3f * gain);
}

void WoodKnock(Canvas& c, const Recipe& r) {
    // Four knocks land at 0, 0.28, 0.476 and about 0.613 s, with strengths 1, 0.75, 0.56 and 0.42.
    float t = 0, gap = 0.28f, g = 1;
    for (int i = 0; i < r.count; ++i) {
        Knock(c, t, 220 * r.pitch, g, r.bright);
        t += gap;  // a falling thing bounces ever quicker and softer
        gap *= 0.7f;
        g *= 0.75f;
    }
}

void WoodCreak(Canvas& c, const Recipe& r) {
    const float p = r.pitch;
    // At about 55 pulses a second, against 260 for metal, the slips stay rough and grainy; the low
    // q keeps the resonances short and woody, and the strong jitter makes the slips uneven.
    c.Friction(0, c.Seconds() * 0.9f, 55 * p, 0.5f, {420 * p, 900 * p, 1700 * p}, 5, 0.5f, 0.7f);
}

void WoodBreak(Canvas& c, const Recipe& r) {
    c.Noise(0, 0.1f, 2500, 0.5f, 1.2f, [](float t) { return Strike(t, 0.0005f, 0.015f); });
    c.Modes(0, 180 * r.pitch, kWood, 0.08f, 0.8f, r.bright);
    for (int i = 0; i < 30; ++i) {
        // The power crowds the splinters towards the start: a draw of 0.5 lands at 0.14 s, not at
        // 0.25. The times here are fixed, so the recipe's length does not stretch them.
        const float t = 0.5f * std::pow(c.rng.Unit(), 1.8f);
        c.Click(t, c.rng.LogRange(900, 4500), c.rng.Range(0.001f, 0.004f), c.rng.Range(0.2f, 0.7f));
        c.Modes(t, c.rng.Range(300, 900), {1, 2.57f}, 0.02f, 0.15f, r.bright);
    }
    c.Thump(0.55f, 160, 0.05f, 0.9f);
}

void DrawerSlide(Canvas& c, const Recipe& r) {
    const float length = c.Seconds() * 0.85f;
    float grain = 1;
    // Both filters take the same noise sample, so the rough surface and the hollow body swell and
    // scrape as one object.
    Svf rough(c.rate, 700 * r.pitch, 1.5f), body(c.rate, 240 * r.pitch, 2);
    const size_t end = c.At(length);
    for (size_t n = 0; n < end; ++n) {
        // A new level every 8 ms, 352 samples at 44.1 kHz, makes the slide uneven; changing it per
        // sample would just be more noise.
        if (n % static_cast<size_t>(c.rate * 0.008f) == 0) grain = c.rng.Range(0.3f, 1.2f);
        const float t = static_cast<float>(n) / c.rate;
        const float x = c.rng.Signed();
        c.s[n] += (rough.Band(x) * 0.8f + body.Band(x) * 0.6f) * grain * Swell(t, length, 0.08f);
    }
    // Placed at 85% of the length, where the slide has faded out, so the rest of the buffer holds
    // the knock.
    Knock(c, length, 290 * r.pitch, 0.6f, 0.4f);  // the drawer stops
}

void StoneScrape(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    float grain = 1;
    Svf grit(c.rate, 350 * r.pitch, 1.2f), rumble(c.rate, 90, 0.7f);
    for (size_t n = 0; n < c.s.size(); ++n) {
        if (n % static_cast<size_t>(c.rate * 0.004f) == 0) grain = c.rng.Range(0.1f, 1.3f);
        const float t = static_cast<float>(n) / c.rate;
        const float x = c.rng.Signed();
        // The grain shakes the grit but not the rumble, so the stone's weight stays steady under
        // the scraping.
        c.s[n] += (grit.Band(x) * grain + rumble.Low(x) * 1.5f) * Swell(t, length, 0.35f);
    }
}

void StoneThud(Canvas& c, const Recipe& r) {
    float phase = 0;
    for (size_t n = 0; n < c.s.size(); ++n) {
        const float t = static_cast<float>(n) / c.rate;
        // The tone drops from 90 towards 45 Hz at pitch 1 and has reached about 62 Hz after 0.05
        // s. Summing the phase keeps the wave unbroken while the pitch falls.
        phase += kTwoPi * r.pitch * (45 + 45 * std::exp(-t / 0.05f)) / c.rate;
        c.s[n] += std::sin(phase) * Strike(t, 0.002f, 0.09f);
    }
    c.Thump(0, 350 * r.pitch, 0.05f, 1.5f);
    c.Click(0, 3000, 0.003f, 0.3f * r.bright);
}

void StoneBreak(Canvas& c, const Recipe& r) {
    // Builds on the plain thud, so the recipe's pitch sets the depth of the blow, while the
    // cracking layers after it keep their own frequencies.
    StoneThud(c, r);
    c.Noise(0, 0.3f, 2200, 0.4f, 1.4f, [](float t) { return Strike(t, 0.0005f, 0.04f); });
    c.Modes(0, 1800, {1, 1.6f, 2.7f}, 0.05f, 0.4f, r.bright);
    for (int i = 0; i < 70; ++i) {  // falling gravel
        // In a 1.4 s sound a draw of 0.5 lands at about 0.25 s, so roughly half the pieces fall in
        // the first quarter second and the rest trickle out.
        const float t = 0.02f + (c.Seconds() - 0.1f) * std::pow(c.rng.Unit(), 2.5f);
        c.Click(t, c.rng.LogRange(1500, 5500), c.rng.Range(0.001f, 0.005f),
                c.rng.Range(0.05f, 0.4f));
    }
}

void WaterPour(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    // No bubble starts in the last 0.1 s, where the closing fade would swallow it.
    c.Bubbles(0, length - 0.1f, 140, 400 * r.pitch, 1600 * r.pitch, 0.015f, 0.25f);
    c.Noise(0, length, 1200, 0.8f, 0.5f, [&](float t) { return Swell(t, length, 0.3f); });
    // Scales what is already in the buffer, so it has to stay the last step; a layer added after
    // it would miss the fade.
    for (size_t n = 0; n < c.s.size(); ++n)
        c.s[n] *= Swell(static_cast<float>(n) / c.rate, length, 0.1f);
}

void WaterStream(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    c.Bubbles(0, length, 220, 500 * r.pitch, 2500 * r.pitch, 0.012f, 0.18f);
    // The noise holds a constant level with no fade at either end, because a loop needs full sound
    // on both sides of its join. In a loop, the length here includes the extra tail that is folded
    // in later.
    c.Noise(0, length, 2000, 0.6f, 0.35f, [](float) { return 1.0f; });
    c.Noise(0, length, 300, 0.7f, 0.3f, [](float) { return 1.0f; });
}

void WaterRipple(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    c.Bubbles(0, length, 14, 200 * r.pitch, 650 * r.pitch, 0.04f, 0.4f);
    // The swell takes 2 s, so a 4 s loop holds exactly two of them and the tail meets the start at
    // the same level.
    c.Noise(0, length, 260, 0.7f, 0.12f,
            [](float t) { return 0.6f + 0.4f * std::sin(kTwoPi * 0.5f * t); });
}

void Splash(Canvas& c, const Recipe& r) {
    Svf f(c.rate, 5000, 0.7f);
    for (size_t n = 0; n < c.At(0.5f); ++n) {
        const float t = static_cast<float>(n) / c.rate;
        // The cutoff falls from 5000 towards 900 Hz, passing about 2400 Hz after 0.08 s, so the
        // splash opens bright and closes dull. It is retuned for every sample to keep the sweep
        // smooth.
        f.Tune(900 + 4100 * std::exp(-t / 0.08f), 0.7f);
        c.s[n] += f.Low(c.rng.Signed()) * Strike(t, 0.003f, 0.12f);
    }
    c.Bubbles(0.05f, c.Seconds() * 0.8f, 60, 300 * r.pitch, 1400 * r.pitch, 0.02f, 0.3f);
}

void Wading(Canvas& c, const Recipe& r) {
    for (float t : Times(c, r.count, c.Seconds())) {
        // The slow 0.06 s rise makes water being pushed aside; a fast one would turn the step into
        // a hit.
        c.Noise(t, 0.5f, 1100 * r.pitch, 0.6f, 1.0f,
                [](float x) { return Strike(x, 0.06f, 0.15f); });
        c.Bubbles(t + 0.03f, t + 0.35f, 70, 250 * r.pitch, 1100 * r.pitch, 0.02f, 0.25f);
    }
}

void Fire(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    c.Noise(0, length, 160, 0.7f, 0.8f,
            [](float t) { return 0.7f + 0.3f * std::sin(kTwoPi * 0.37f * t); });
    c.Noise(0, length, 3500, 0.5f, 0.05f, [](float) { return 1.0f; });
    // Gaps are random with an average near 0.05 s, or about 20 crackles a second, drawn the same
    // way as the bubbles' gaps.
    for (float t = 0; t < length; t += -std::log(1 - c.rng.Unit() * 0.999f) / 20) {
        // Squaring the draw makes faint crackles common and loud ones rare: 0.5 gives a gain of
        // 0.35 where the top is 1.4.
        const float a = c.rng.Unit();
        c.Click(t, c.rng.LogRange(1500, 6000) * r.pitch, c.rng.Range(0.0005f, 0.003f),
                a * a * 1.4f);
        // About one crackle in ten also gets a short woody ring, like a log shifting.
        if (c.rng.Unit() < 0.1f) c.Modes(t, c.rng.Range(700, 1100), {1, 2.57f}, 0.01f, 0.3f, 0.5f);
    }
}

void Hiss(Canvas& c, const Recipe& r) {
    const float length = c.Seconds();
    c.Noise(0, length, 5500 * r.pitch, 0.9f, 1.0f, [&](float t) {
        // The hiss starts within 0.08 s but dies over the last 0.4 s, and a flutter of 7 cycles a
        // second moves it between 70% and 100%.
        return Swell(t, length, 0.08f) * std::min(1.0f, (length - t) / 0.4f) *
               (0.85f + 0.15f * std::sin(kTwoPi * 7 * t));
    });
}

void Spray(Canvas& c, const Recipe& r) {
    // Each puff gets an equal share of the length, so the count must be at least 1. Two puffs in
    // 0.6 s get 0.3 s each: 0.24 s of spray, then 0.06 s of quiet.
    const float each = c.Seconds() / static_cast<float>(r.count);
    for (int i = 0; i < r.count; ++i) {
        const float t = each * static_cast<float>(i);
        c.Click(t, 1800, 0.002f, 0.6f);
        c.Noise(t, each * 0.8f, 3200 * r.pitch, 0.5f, 0.9f,
                [&](float x) { return Swell(x, each * 0.8f, 0.01f); });
    }
}

void Cloth(Canvas& c, const Recipe& r) {
    const float each = c.Seconds() / static_cast<float>(r.count);
    Svf f(c.rate, 1800 * r.pitch, 0.7f);
    float grain = 1;
    for (size_t n = 0; n < c.s.size(); ++n) {
        if (n % static_cast<size_t>(c.rate * 0.015f) == 0) grain = c.rng.Range(0.4f, 1.2f);
        // Time starts again with each rub, and the sine arch is near zero at both ends, so the
        // rubs join without clicks. As the share comes from a division, the count must be at least
        // 1.
        const float t = std::fmod(static_cast<float>(n) / c.rate, each);
        c.s[n] += f.Band(c.rng.Signed()) * grain * std::pow(std::sin(kPi * t / each), 1.5f);
    }
}

void Paper(Canvas& c, const Recipe& r) {
    // Crinkles: bursts of sharp crackles with quiet gaps between them, over a faint rustle.
    const float length = c.Seconds();
    c.Noise(0, length, 1200 * r.pitch, 0.8f, 0.06f,
            [&](float t) { return Swell(t, length, 0.1f); });
    // The crackles of a burst start within 0.04 s and the next burst comes at least 0.08 s after
    // the last began, which keeps the gaps clear.
    for (float burst = 0; burst < length - 0.08f; burst += c.rng.Range(0.08f, 0.2f))
        for (int i = 0; i < 8; ++i)
            c.Click(burst + c.rng.Range(0, 0.04f), c.rng.LogRange(4000, 9000) * r.pitch,
                    c.rng.Range(0.0003f, 0.0012f), c.rng.Range(0.2f, 1));
}

void Glass(Canvas& c, const Recipe& r) {
    for (int i = 0; i < r.count; ++i) {
        // Touches follow after 0.07 s, well inside the ring of the one before, so a lid is heard
        // to settle as one object.
        const float t = 0.07f * static_cast<float>(i);
        c.Modes(t, 1800 * r.pitch, kGlass, 0.35f, 0.4f, r.bright);
        c.Click(t, 5000, 0.001f, 0.5f);
    }
}

void RopeCut(Canvas& c, const Recipe& r) {
    Svf f(c.rate, 3000, 1.0f);
    for (size_t n = 0; n < c.At(0.15f); ++n) {
        const float t = static_cast<float>(n) / c.rate;
        // The band slides from 3000 down to 800 Hz at pitch 1 over the 0.15 s of sawing.
        f.Tune(r.pitch * (800 + 2200 * (1 - t / 0.15f)), 1.0f);
        c.s[n] += f.Band(c.rng.Signed()) * 0.6f * Swell(t, 0.15f, 0.03f);
    }
    // The snap falls where the sawing begins its last 0.03 s of fade, so the two overlap and leave
    // no hole.
    const float snap = 0.12f;
    c.Noise(snap, 0.05f, 3000, 0.3f, 2.0f, [](float t) { return Strike(t, 0.0002f, 0.004f); });
    for (int i = 0; i < 10; ++i)
        c.Click(snap + c.rng.Range(0, 0.1f), c.rng.LogRange(2000, 6000), 0.001f, 0.3f);
}

void PickUp(Canvas& c, const Recipe& r) {
    // Frequency ratios of a rising chord. Three notes at pitch 1 give 880, about 1109 and 1320 Hz;
    // a fifth note would start again at the first ratio.
    constexpr std::array kSteps = {1.0f, 1.26f, 1.5f, 2.0f};
    for (int i = 0; i < r.count; ++i)
        c.Fm(0.08f * static_cast<float>(i), 0.4f, 880 * r.pitch * kSteps[i % 4], 2, 1.2f, 0.004f,
             0.12f, 0.5f);
}

void Chime(Canvas& c, const Recipe& r) {
    constexpr std::array kSteps = {1.0f, 1.25f, 1.5f, 2.0f};
    for (int i = 0; i < r.count; ++i) {
        const float t = 0.12f * static_cast<float>(i);
        // A note lasts to the end of the sound rather than for its own beat, so the notes pile up
        // into a ringing chord.
        c.Fm(t, c.Seconds() - t, 660 * r.pitch * kSteps[i % 4], 3.5f, 1.5f, 0.003f, 0.45f, 0.4f);
    }
}

void Bell(Canvas& c, const Recipe& r) {
    for (int i = 0; i < r.count; ++i) {
        // Strokes are a fixed 1.3 s apart. In a 3.5 s sound the second has 2.2 s left, over which
        // Fm brings it to silence.
        const float t = 1.3f * static_cast<float>(i);
        c.Fm(t, c.Seconds() - t, 196 * r.pitch, 1.4f, 3, 0.002f, 1.1f, 0.5f);
        c.Fm(t, c.Seconds() - t, 98 * r.pitch, 1, 0.3f, 0.01f, 1.6f, 0.3f);  // the hum
    }
}

void Fanfare(Canvas& c, const Recipe& r) {
    const float f = 392 * r.pitch;
    struct Note {
        float at, length, ratio;
    };
    // Three short notes lead to a long one an octave above the first. The last ends at 3.14 s, so
    // the recipe must be longer than that to hold the whole tune.
    constexpr std::array kTune = {Note{0, 0.16f, 1}, Note{0.18f, 0.16f, 1.25f},
                                  Note{0.36f, 0.16f, 1.5f}, Note{0.54f, 2.6f, 2}};
    for (const Note& n : kTune) c.Fm(n.at, n.length, f * n.ratio, 1, 2.2f, 0.03f, 1.2f, 0.35f);
    // A softer chord enters together with the long note and lasts as long.
    for (float ratio : {1.0f, 1.25f, 1.5f})
        c.Fm(0.54f, 2.6f, f * ratio, 1, 1.2f, 0.08f, 1.5f, 0.18f);
    // Chime takes its length from the canvas, so the 0 given for seconds has no effect; pitch 2
    // starts its notes at 1320 Hz.
    Chime(c, {Family::Chime, 0, 2, 4, 0.6f});
}

// Sine by table: the music needs millions of oscillator samples.
class SineTable {
  public:
    // Fills one entry more than a full cycle, so that reading between the last step and the next
    // needs no wrap.
    SineTable() {
        for (size_t i = 0; i < table.size(); ++i)
            table[i] = std::sin(kTwoPi * static_cast<float>(i) / static_cast<float>(kSize));
    }
    // Takes cycles, not radians, and uses their fraction: 2.25 cycles gives position 512 of 2048,
    // the top of the wave. The argument is a double because after a minute the whole cycles run
    // into the thousands and a float would blur the fraction.
    float operator()(double cycles) const {
        const double x = (cycles - std::floor(cycles)) * kSize;
        const auto i = static_cast<size_t>(x);
        const auto w = static_cast<float>(x - static_cast<double>(i));
        return table[i] + (table[i + 1] - table[i]) * w;
    }

  private:
    static constexpr size_t kSize = 2048;
    std::array<float, kSize + 1> table{};
};

// A small room reverb: four combs into two all-passes.
class Reverb {
  public:
    explicit Reverb(float rate) {
        // The delays have no simple common multiple, so the echoes of the four combs rarely fall
        // together and blend into a room rather than a beat.
        for (float ms : {29.7f, 37.1f, 41.1f, 43.7f}) combs.emplace_back(Delay(rate, ms));
        for (float ms : {5.0f, 1.7f}) passes.emplace_back(Delay(rate, ms));
    }
    // Handles one sample and remembers the past in its delay lines, so feed it each sample once
    // and in order.
    float operator()(float x) {
        float y = 0;
        for (auto& c : combs) {
            const float out = c.buf[c.pos];
            // Each trip through the comb comes back at 82%; at 1 or above the echoes would never
            // die out.
            c.buf[c.pos] = x + out * 0.82f;
            if (++c.pos == c.buf.size()) c.pos = 0;
            y += out;
        }
        y *= 0.25f;
        for (auto& a : passes) {
            const float out = a.buf[a.pos];
            a.buf[a.pos] = y + out * 0.5f;
            if (++a.pos == a.buf.size()) a.pos = 0;
            y = out - y * 0.5f;
        }
        return y;
    }

  private:
    struct Delay {
        // The added sample keeps the buffer from being empty at low rates. At 11025 Hz, 29.7 ms
        // gives 328 samples.
        Delay(float rate, float ms) : buf(static_cast<size_t>(rate * ms / 1000) + 1) {}
        std::vector<float> buf;
        size_t pos = 0;
    };
    std::vector<Delay> combs, passes;
};

// The ambient piece: a drone on D, a slow cycle of eight pad chords, sparse bell notes on a
// pentatonic scale, wind, and a room around them. Chords repeat every eight bars, so the piece
// past its end continues the way it began.
void Music(Canvas& c, const Recipe& r) {
    // Built on the first call and shared by later ones.
    static const SineTable sine;
    constexpr float kChord = 8;  // seconds per chord
    // Semitones over D3 of the four pad notes of each chord.
    constexpr std::array<std::array<int, 4>, 8> kChords = {{{0, 3, 7, 14},
                                                            {-4, 0, 3, 10},
                                                            {-2, 3, 7, 12},
                                                            {-5, 2, 5, 9},
                                                            {0, 5, 7, 14},
                                                            {-4, 3, 7, 12},
                                                            {-7, 0, 5, 9},
                                                            {-5, 2, 7, 10}}};
    constexpr std::array kScale = {0, 3, 5, 7, 10, 12, 15, 17};
    const float base = 146.83f * r.pitch;  // D3
    const auto semis = [&](int s) { return base * std::pow(2.0f, static_cast<float>(s) / 12); };
    // The 32 pad frequencies are worked out ahead, which keeps the power function out of the
    // sample loop.
    std::array<std::array<float, 4>, kChords.size()> pads{};
    for (size_t k = 0; k < kChords.size(); ++k)
        for (size_t i = 0; i < 4; ++i) pads[k][i] = semis(kChords[k][i]);
    Svf wind(c.rate, 500, 0.8f);
    Reverb room(c.rate);
    const float inv = 1 / c.rate;
    for (size_t n = 0; n < c.s.size(); ++n) {
        const float t = static_cast<float>(n) * inv;
        // The oscillators use this double time: multiplied by a frequency it gives large cycle
        // counts whose fraction must stay exact late in the piece.
        const double td = static_cast<double>(n) / c.rate;
        // The drone is the D an octave below the base and the A a fifth above that, at 0.5 and
        // 0.75 of its frequency.
        float v = 0.18f * sine(td * base / 2) + 0.08f * sine(td * base * 0.75);
        v *= 0.8f + 0.2f * sine(td / 11);
        const int chord = static_cast<int>(t / kChord);
        for (int k : {chord - 1, chord}) {  // the chord sounding and the one fading out
            if (k < 0) continue;
            const float local = t - static_cast<float>(k) * kChord;
            // Rises over 2.5 s and falls over the 2.5 s after the chord's eight, so neighbours
            // cross evenly: at 9 s chord 1 is at 0.4 and chord 0 at 0.6.
            const float env = std::min(1.0f, local / 2.5f) *
                              std::clamp((kChord + 2.5f - local) / 2.5f, 0.0f, 1.0f);
            if (env <= 0) continue;
            // The remainder makes chord 8, which begins at 64 s, the first chord again; the tail
            // of a 64 s loop therefore plays the same harmony as the opening it is folded into.
            // Two voices 0.3% above and below each note beat slowly against each other.
            for (float f : pads[static_cast<size_t>(k) % kChords.size()])
                v += env * 0.05f * (sine(td * f * 1.003) + sine(td * f * 0.997));
        }
        // The wind's pitch moves over 13 s, so retuning once in 64 samples is smooth enough and
        // saves most of the tangent calls.
        if (n % 64 == 0) wind.Tune(420 + 260 * sine(td / 13), 0.8f);
        v += wind.Band(c.rng.Signed()) * 0.07f * (0.6f + 0.4f * sine(td / 7 + 0.3));
        // This assigns where other families add, so the pass has to run before the bells are drawn
        // or it would wipe them out.
        c.s[n] = v;
    }
    Rng melody(0x51f15eedu);  // the same tune for every seed
    for (float t = 1.5f; t < c.Seconds() - 0.5f; t += melody.Range(1.6f, 4.2f)) {
        // Picks one of eight scale steps and lifts it an octave, which sets the bells above the
        // pads.
        const int s = kScale[melody.Next() % kScale.size()] + 12;
        c.Fm(t, std::min(4.0f, c.Seconds() - t), semis(s), 3.5f, 0.6f, 0.004f, 1.2f, 0.08f);
    }
    // Runs last so that the room takes in the bells as well, and in sample order because the
    // reverb remembers what it has heard.
    for (size_t n = 0; n < c.s.size(); ++n) c.s[n] = c.s[n] * 0.75f + room(c.s[n]) * 0.5f;
}

void Draw(Canvas& c, const Recipe& r) {
    // There is no default case, so a compiler that checks enum switches can report a family that
    // has no routine. Such a family would draw nothing and stay silent.
    switch (r.family) {
        case Family::MetalHit:
            return MetalHit(c, r);
        case Family::MetalRattle:
            return MetalRattle(c, r);
        case Family::MetalCreak:
            return MetalCreak(c, r);
        case Family::Latch:
            return Latch(c, r);
        case Family::WoodKnock:
            return WoodKnock(c, r);
        case Family::WoodCreak:
            return WoodCreak(c, r);
        case Family::WoodBreak:
            return WoodBreak(c, r);
        case Family::DrawerSlide:
            return DrawerSlide(c, r);
        case Family::StoneScrape:
            return StoneScrape(c, r);
        case Family::StoneThud:
            return StoneThud(c, r);
        case Family::StoneBreak:
            return StoneBreak(c, r);
        case Family::WaterPour:
            return WaterPour(c, r);
        case Family::WaterStream:
            return WaterStream(c, r);
        case Family::WaterRipple:
            return WaterRipple(c, r);
        case Family::Splash:
            return Splash(c, r);
        case Family::Wading:
            return Wading(c, r);
        case Family::Fire:
            return Fire(c, r);
        case Family::Hiss:
            return Hiss(c, r);
        case Family::Spray:
            return Spray(c, r);
        case Family::Cloth:
            return Cloth(c, r);
        case Family::Paper:
            return Paper(c, r);
        case Family::Glass:
            return Glass(c, r);
        case Family::RopeCut:
            return RopeCut(c, r);
        case Family::Button:
            return Button(c, r);
        case Family::PickUp:
            return PickUp(c, r);
        case Family::Chime:
            return Chime(c, r);
        case Family::Bell:
            return Bell(c, r);
        case Family::Fanfare:
            return Fanfare(c, r);
        case Family::Music:
            return Music(c, r);
    }
}

// Folds the `fade` seconds past the loop's end into its start: the last sample then leads
// into the first as the rendered sound would have gone on.
void FoldLoop(std::vector<float>& s, size_t length) {
    // `length` must not be more than the samples drawn, and the surplus must be no longer than the
    // loop itself.
    const size_t fade = s.size() - length;
    for (size_t i = 0; i < fade; ++i) {
        // The start comes in by sine while the tail goes out by cosine; their squares add up to 1,
        // which keeps the loudness even through the blend. At i = 0 the result is purely
        // s[length], the sample that followed the loop's last one.
        const float a = kPi * 0.5f * static_cast<float>(i) / static_cast<float>(fade);
        s[i] = s[i] * std::sin(a) + s[length + i] * std::cos(a);
    }
    s.resize(length);
}

void FadeEdges(std::vector<float>& s, float rate) {
    // Capped at half the sound so the two ramps never overlap. The first and last samples become
    // exactly 0; a sound of one sample is left as it is.
    const size_t fade = std::min(s.size() / 2, static_cast<size_t>(kEdgeFade * rate));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void Normalize(std::vector<float>& s, float peak) {
    // Finds the largest swing in either direction and scales everything by one factor: a peak of
    // 1.7 with a target of 0.85 halves the sound.
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // A silent buffer would lead to a division by zero, so it is left alone.
    if (m <= 0) return;
    for (float& v : s) v *= peak / m;
}

std::uint32_t Seed(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    // Reading the name as unsigned bytes gives the same hash whether or not plain char is signed;
    // the multiplication wraps at 32 bits, as the hash intends.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return h;
}

// A rendered sound: samples at the rate divided by `step`, read at the full rate by
// interpolation.
struct Drawn {
    std::vector<float> s;
    size_t step = 1;
    size_t frames = 0;  // at the full rate
    float At(size_t i) const {
        if (step == 1) return s[i];
        // With step 4, frame 6 lies halfway between samples 1 and 2. The remainder lets the last
        // sample run on into the first, which keeps a loop joined between rendered samples too.
        const size_t a = (i / step) % s.size(), b = (a + 1) % s.size();
        const float w = static_cast<float>(i % step) / static_cast<float>(step);
        return s[a] + (s[b] - s[a]) * w;
    }
};

Drawn DrawRecipe(const Recipe& recipe, int rate, bool loop, std::uint32_t seed) {
    const bool music = recipe.family == Family::Music;
    // A seam is folded when the caller wants a loop and the family is made for it; asking for a
    // looped knock still gives faded ends.
    const bool seamless = loop && Loops(recipe.family);
    Drawn d;
    d.step = music ? kMusicStep : 1;
    const float drawRate = static_cast<float>(rate) / static_cast<float>(d.step);
    // A looped sound is drawn longer to have a tail to fold: 4 s of fire is drawn as 4.25 s and
    // cut back to 4.
    const float extra = seamless ? (music ? kMusicCrossfade : kLoopCrossfade) : 0;
    Canvas c(recipe.seconds + extra, drawRate, seed);
    Draw(c, recipe);
    if (seamless)
        FoldLoop(c.s, static_cast<size_t>(recipe.seconds * drawRate));
    else
        FadeEdges(c.s, drawRate);
    // Comes after the fold, since blending two stretches can raise the peak. Music is held to 0.6
    // so that it stays under the effects at equal volume.
    Normalize(c.s, music ? 0.6f : 0.85f);
    // Counted at the full rate: 64 s at 44.1 kHz is 2822400 frames, though 705600 samples are
    // stored. For effects the two are equal, and the size must be read before the buffer is moved
    // away.
    d.frames = music ? static_cast<size_t>(recipe.seconds * static_cast<float>(rate)) : c.s.size();
    d.s = std::move(c.s);
    return d;
}

}  // namespace

std::vector<float> Render(const Recipe& recipe, int rate, bool loop, std::uint32_t seed) {
    Drawn d = DrawRecipe(recipe, rate, loop, seed);
    // The samples are a member of d, so a plain return would copy them; the explicit move hands
    // the buffer over.
    if (d.step == 1) return std::move(d.s);
    std::vector<float> out(d.frames);
    for (size_t i = 0; i < d.frames; ++i) out[i] = d.At(i);
    return out;
}

// The same reading in whole numbers: samples 100 and 200 with step 4 give 125 at the frame after
// the first. The samples must not be empty, since the wrap takes a remainder by their count.
std::int16_t DrawnPcm::At(std::size_t i) const {
    if (step == 1) return samples[i];
    const size_t a = (i / step) % samples.size(), b = (a + 1) % samples.size();
    const int w = static_cast<int>(i % step), n = static_cast<int>(step);
    return static_cast<std::int16_t>((samples[a] * (n - w) + samples[b] * w) / n);
}

// Through 16 bits at the rendered rate: the float samples go before any full-rate samples are
// made (the music is minutes of memory otherwise).
DrawnPcm DrawnSoundPcm(std::string_view name, int rate, bool loop) {
    const Recipe* recipe = FindRecipe(name);
    // An unknown name or a rate of 0 or less gives an empty result, which SoundPcm tests for.
    if (!recipe || rate <= 0) return {};
    const Drawn d = DrawRecipe(*recipe, rate, loop, Seed(name));
    DrawnPcm pcm;
    pcm.samples.resize(d.s.size());
    // Full level maps to 32767 on both sides, so -32768 is never made. An effect's peak of 0.85
    // becomes 27852.
    for (size_t i = 0; i < d.s.size(); ++i)
        pcm.samples[i] =
            static_cast<std::int16_t>(std::lround(std::clamp(d.s[i], -1.0f, 1.0f) * 32767));
    pcm.step = d.step;
    pcm.frames = d.frames;
    return pcm;
}

std::vector<std::int16_t> SoundPcm(std::string_view name, int rate, int channels, bool loop) {
    if (channels <= 0) return {};
    DrawnPcm drawn = DrawnSoundPcm(name, rate, loop);
    if (drawn.samples.empty()) return {};
    // One channel at the full rate is already in its final form, so the buffer is passed on
    // without a copy.
    if (drawn.step == 1 && channels == 1) return std::move(drawn.samples);
    // Channels are interleaved and carry the same value: in stereo, frame 3 fills places 6 and 7.
    std::vector<std::int16_t> out(drawn.frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < drawn.frames; ++i)
        std::fill_n(out.begin() + static_cast<long>(i) * channels, channels, drawn.At(i));
    return out;
}

// Changes the pitch by reading the samples faster or slower, so the length changes with it: pitch
// 2 sounds an octave higher and lasts about half as long. `channels` must be above 0.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& samples, int channels,
                                   float pitch) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    // With fewer than two frames there is nothing to read between, and a pitch of 0 or less has no
    // length, so both get the input back.
    if (frames < 2 || pitch <= 0) return samples;
    // Counts the steps that fit between the first and last frame, plus the first one: 101 frames
    // give 51 at pitch 2 and 201 at pitch 0.5.
    const auto outFrames = static_cast<size_t>(static_cast<double>(frames - 1) / pitch) + 1;
    std::vector<std::int16_t> out(outFrames * static_cast<size_t>(channels));
    for (size_t i = 0; i < outFrames; ++i) {
        // Worked out from the index instead of adding the pitch each time, so rounding errors
        // don't build up over a long sound.
        const double src = static_cast<double>(i) * pitch;
        const size_t a = std::min(static_cast<size_t>(src), frames - 1);
        // At the last frame there is no next one, so it is paired with itself.
        const size_t b = std::min(a + 1, frames - 1);
        const double w = src - static_cast<double>(a);
        for (size_t ch = 0; ch < static_cast<size_t>(channels); ++ch) {
            const double v = samples[a * static_cast<size_t>(channels) + ch] * (1 - w) +
                             samples[b * static_cast<size_t>(channels) + ch] * w;
            // The blend lies between two 16-bit values, so rounding it cannot overflow.
            out[i * static_cast<size_t>(channels) + ch] = static_cast<std::int16_t>(std::lround(v));
        }
    }
    return out;
}

}  // namespace audio
