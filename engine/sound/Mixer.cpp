/*
 * Sums voices into stereo output, keeping for each a source position, a gain ramp and a state.
 * Render passes the unpaused Playing voices to MixVoice, while Skip moves the same voices on
 * through SkipVoice without output; both advance the rendered frame count. All voices share one
 * scratch buffer, so source reads are cut into chunks of at most kChunk frames. Ended and Error
 * voices stay in the list but are passed over, until Stop or StopAll removes them.
 */
#include "engine/sound/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {
constexpr int64_t kChunk = 1024;
}

// The source may be null or of an unfit format only when the state is Error, which keeps Render
// and Skip from touching it. The step has meaning only while rampLeft is above zero.
struct Mixer::Voice {
    VoiceId id = 0;
    std::shared_ptr<PcmStream> src;
    VoiceParams p;
    VoiceState state = VoiceState::Playing;
    int64_t pos = 0;
    float gain = 1;
    float target = 1;
    float step = 0;
    int64_t rampLeft = 0;

    // Starts from the present gain, so a new ramp can interrupt a running one without a jump. From
    // 1 to 0 over 96 frames the step is about -0.0104.
    void StartRamp(float to, int64_t frames) {
        target = to;
        if (frames <= 0) {
            gain = to;
            rampLeft = 0;
            return;
        }
        rampLeft = frames;
        step = (to - gain) / static_cast<float>(frames);
    }
    void AdvanceRamp(int64_t frames) {
        if (rampLeft <= 0) return;
        // A finished ramp takes the target itself, so rounding in the steps leaves no error
        // behind.
        if (frames >= rampLeft) {
            gain = target;
            rampLeft = 0;
        } else {
            gain += step * static_cast<float>(frames);
            rampLeft -= frames;
        }
    }
    // The frame the loop goes back from (exclusive).
    int64_t LoopEnd() const { return p.loopEnd > 0 ? std::min(p.loopEnd, src->frames()) : src->frames(); }
};

Mixer::Mixer() {
    categoryVolume_.fill(1.0f);
    categoryMute_.fill(false);
    energy_.fill(0.0);
    // Room for a full chunk of eight channels, the widest source Play lets through.
    scratch_.resize(static_cast<size_t>(kChunk) * 8);
}

Mixer::~Mixer() = default;

Mixer::VoiceId Mixer::Play(std::shared_ptr<PcmStream> source, const VoiceParams& params) {
    auto v = std::make_unique<Voice>();
    v->id = nextId_++;
    // When the counter wraps, 0 is passed over, so no voice ever gets that id.
    if (nextId_ == 0) nextId_ = 1;
    v->p = params;
    v->gain = v->target = params.gain;
    v->src = std::move(source);
    // An unfit source still gets a voice and an id; the caller learns of it through state(). The
    // channel limit also keeps reads within the scratch buffer.
    if (!v->src || v->src->rate() != kRate || v->src->channels() <= 0 || v->src->channels() > 8)
        v->state = VoiceState::Error;
    VoiceId id = v->id;
    voices_.push_back(std::move(v));
    return id;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    for (const auto& v : voices_)
        if (v->id == id) return v.get();
    return nullptr;
}

void Mixer::Stop(VoiceId id) {
    std::erase_if(voices_, [id](const std::unique_ptr<Voice>& v) { return v->id == id; });
}

void Mixer::StopAll() { voices_.clear(); }

void Mixer::SetGain(VoiceId id, float gain) {
    // Setting a gain that is already reached does nothing. During a fade, even the same target
    // starts a new ramp, which cuts the rest of the fade to kDeclickFrames.
    if (Voice* v = Find(id); v && (v->target != gain || v->rampLeft > 0)) v->StartRamp(gain, kDeclickFrames);
}

void Mixer::Fade(VoiceId id, float gain, double seconds) {
    // One second is 48000 frames; anything under 96 frames, zero included, is raised to 96 to
    // avoid a click.
    if (Voice* v = Find(id))
        v->StartRamp(gain, std::max<int64_t>(kDeclickFrames, static_cast<int64_t>(std::llround(seconds * kRate))));
}

void Mixer::SetPaused(VoiceId id, bool paused) {
    if (Voice* v = Find(id)) v->p.paused = paused;
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    if (Voice* v = Find(id)) v->p.loop = loop;
}

Mixer::VoiceState Mixer::state(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->state : VoiceState::Gone;
}

int64_t Mixer::position(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->pos : 0;
}

float Mixer::gain(VoiceId id) const {
    const Voice* v = Find(id);
    return v ? v->gain : 0.0f;
}

void Mixer::SetCategoryVolume(int32_t c, float v) {
    if (c >= 0 && c < kCategories) categoryVolume_[static_cast<size_t>(c)] = v;
}

void Mixer::SetCategoryMute(int32_t c, bool mute) {
    if (c >= 0 && c < kCategories) categoryMute_[static_cast<size_t>(c)] = mute;
}

bool Mixer::categoryMuted(int32_t c) const {
    return c >= 0 && c < kCategories && categoryMute_[static_cast<size_t>(c)];
}

float Mixer::CategoryGain(int32_t c) const {
    // A category out of range hears the master volume alone. Mute leaves the stored volume
    // untouched, so unmuting brings it back.
    if (c < 0 || c >= kCategories) return master_;
    if (categoryMute_[static_cast<size_t>(c)]) return 0.0f;
    return master_ * categoryVolume_[static_cast<size_t>(c)];
}

double Mixer::categoryEnergy(int32_t c) const {
    if (c < 0 || c >= kCategories) return energy_[kCategories];
    return energy_[static_cast<size_t>(c)];
}

void Mixer::ResetEnergy() { energy_.fill(0.0); }

void Mixer::Render(float* out, int64_t frames) {
    std::fill(out, out + frames * kChannels, 0.0f);
    for (auto& v : voices_) {
        // A paused voice is skipped whole, so its gain ramp stands still along with its position.
        if (v->state != VoiceState::Playing || v->p.paused) continue;
        MixVoice(*v, out, frames, CategoryGain(v->p.category));
    }
    rendered_ += frames;
}

void Mixer::MixVoice(Voice& v, float* out, int64_t frames, float cg) {
    PcmStream& src = *v.src;
    const int32_t ch = src.channels();
    const size_t slot = v.p.category >= 0 && v.p.category < kCategories ? static_cast<size_t>(v.p.category)
                                                                        : static_cast<size_t>(kCategories);
    double energy = 0;
    int64_t done = 0;
    while (done < frames && v.state == VoiceState::Playing) {
        int64_t want = std::min(frames - done, kChunk);
        // A source that reports no positive length cannot loop, as there is no known end to go
        // back from.
        const bool loops = v.p.loop && src.frames() > 0;
        if (loops) {
            const int64_t end = v.LoopEnd();
            // Reached when looping is switched on past the loop end, or from the early wrap below.
            // The position moves only after the seek has worked.
            if (v.pos >= end) {
                if (!src.Seek(v.p.loopStart)) {
                    v.state = VoiceState::Error;
                    break;
                }
                v.pos = v.p.loopStart;
                continue;
            }
            // Stops the read at the loop end, so frames beyond it are never heard.
            want = std::min(want, end - v.pos);
        }
        const int64_t got = src.Read(scratch_.data(), want);
        if (got < 0) {
            v.state = VoiceState::Error;
            break;
        }
        if (got == 0) {
            if (!src.complete()) break;  // a fed stream with nothing yet: silence until it has
            // A looping source ran dry before its stated end, so the position is pushed to the
            // loop end to force a wrap. A loop start at or past the source's end would have
            // nothing to play, and the voice ends instead.
            if (loops && v.p.loopStart < src.frames()) {
                v.pos = v.LoopEnd();  // wraps on the next round
                continue;
            }
            v.state = VoiceState::Ended;
            break;
        }
        const float* s = scratch_.data();
        float* o = out + done * kChannels;
        for (int64_t f = 0; f < got; ++f) {
            if (v.rampLeft > 0) {
                v.gain += v.step;
                // Landing on the target exactly removes the rounding gathered over the steps.
                if (--v.rampLeft == 0) v.gain = v.target;
            }
            const float g = v.gain * cg;
            const float l = s[f * ch] * g;
            // Mono goes to both sides; channels past the second are not mixed.
            const float r = (ch > 1 ? s[f * ch + 1] : s[f * ch]) * g;
            o[f * 2] += l;
            o[f * 2 + 1] += r;
            // Measured after voice, category and master gain, so a muted category adds nothing.
            energy += std::fabs(l) + std::fabs(r);
        }
        v.pos += got;
        done += got;
        // Ended as soon as the last frame is out, not one render later; a
        // loop goes back at once, so its position stays inside the loop.
        if (!loops && src.complete() && v.pos >= src.frames()) v.state = VoiceState::Ended;
        if (loops && v.pos >= v.LoopEnd()) {
            if (!src.Seek(v.p.loopStart)) v.state = VoiceState::Error;
            v.pos = v.p.loopStart;
        }
    }
    energy_[slot] += energy;
}

void Mixer::Skip(int64_t frames) {
    for (auto& v : voices_)
        if (v->state == VoiceState::Playing && !v->p.paused) SkipVoice(*v, frames);
    rendered_ += frames;
}

void Mixer::SkipVoice(Voice& v, int64_t frames) {
    v.AdvanceRamp(frames);
    PcmStream& src = *v.src;
    // A negative length marks a fed stream, which is moved on by reading and not by seeking. If it
    // runs dry the voice stays Playing.
    if (src.frames() < 0) {
        // Fed: drop what would have been heard.
        for (int64_t left = frames; left > 0;) {
            int64_t got = src.Read(scratch_.data(), std::min(left, kChunk));
            if (got <= 0) break;
            left -= got;
            v.pos += got;
        }
        return;
    }
    int64_t to = v.pos + frames;
    if (v.p.loop) {
        const int64_t end = v.LoopEnd();
        const int64_t span = end - v.p.loopStart;
        if (to >= end) {
            // An empty loop would make the remainder below divide by zero.
            if (span <= 0) {
                v.state = VoiceState::Ended;
                return;
            }
            // Whole turns of the loop drop out: with a loop from 100 to 500, position 450 and 1000
            // frames to skip, to is 1450, and 950 % 400 = 150 gives frame 250.
            to = v.p.loopStart + (to - end) % span;
        }
    } else if (to >= src.frames()) {
        v.pos = src.frames();
        v.state = VoiceState::Ended;
        return;
    }
    if (!src.Seek(to)) {
        v.state = VoiceState::Error;
        return;
    }
    v.pos = to;
}
