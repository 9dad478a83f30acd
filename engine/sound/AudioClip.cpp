/*
 * Reads the header facts of WAV and MP3 data (channels, rate, sample count) without decoding any
 * audio, and keeps playback state against a clock. The clip readers throw AudioClipError on data
 * they cannot use, and create the asset after parsing has succeeded. An AudioSource registers with
 * the current SoundRuntime and takes its time from there; the position is computed from the clock
 * on request, while MiddlewareUpdate ends clips that have run out. Two pause flags, the source's
 * own and the application's, together decide whether the clock is held.
 */
#include "engine/sound/AudioClip.h"

#include <cmath>
#include <cstring>

namespace {

// Assembles the bytes by hand, so neither alignment nor host byte order matters. The cast on the
// top byte avoids shifting into the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(std::string name) : Asset(AssetType::AudioClip, std::move(name)) {}

// Any type other than MPEG is parsed as WAV.
AssetRef<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, AudioType type, std::string name) {
    return type == AudioType::MPEG ? FromMp3(bytes, std::move(name)) : FromWav(bytes, std::move(name));
}

// Walks the chunks and takes what it needs from the format and data ones, skipping the rest. The
// sample count is worked out after the loop, so the two may come in either order.
AssetRef<AudioClip> AudioClip::FromWav(std::span<const uint8_t> b, std::string name) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw AudioClipError("WAV: not a RIFF/WAVE file");
    int32_t channels = 0, rate = 0, blockAlign = 0;
    int64_t dataBytes = -1;
    size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        uint32_t size = Le32(h + 4);
        size_t body = pos + 8;
        // Compared by subtraction: body is at most b.size() here, so nothing can wrap, whatever
        // size the chunk claims.
        if (size > b.size() - body) {
            if (std::memcmp(h, "data", 4) == 0) throw AudioClipError("WAV: the data chunk is cut short");
            throw AudioClipError("WAV: a chunk runs past the end of the file");
        }
        if (std::memcmp(h, "fmt ", 4) == 0) {
            if (size < 16) throw AudioClipError("WAV: the format chunk is too short");
            uint16_t format = Le16(b.data() + body);
            if (format != 1 && format != 3 && format != 0xFFFE)
                throw AudioClipError("WAV: unsupported sample format " + std::to_string(format));
            channels = Le16(b.data() + body + 2);
            rate = static_cast<int32_t>(Le32(b.data() + body + 4));
            blockAlign = Le16(b.data() + body + 12);
        } else if (std::memcmp(h, "data", 4) == 0) {
            dataBytes = size;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not part of size: a 5-byte
        // chunk takes 6.
        pos = body + size + (size & 1);
    }
    // Also catches a rate too large for int32_t, which turned negative in the cast.
    if (channels <= 0 || rate <= 0 || blockAlign <= 0) throw AudioClipError("WAV: no usable format chunk");
    if (dataBytes < 0) throw AudioClipError("WAV: no data chunk");
    AssetRef<AudioClip> clip = MakeAsset<AudioClip>(std::move(name));
    clip->channels_ = channels;
    clip->frequency_ = rate;
    // Counts sample frames, not single values: 176400 bytes with a blockAlign of 4 are 44100
    // samples. An incomplete last block is dropped by the division.
    clip->samples_ = dataBytes / blockAlign;
    clip->type_ = AudioType::WAV;
    return clip;
}

// Walks the file frame by frame from header to header and adds up their samples, so a variable
// bitrate is counted correctly where an estimate from file size would not be.
AssetRef<AudioClip> AudioClip::FromMp3(std::span<const uint8_t> b, std::string name) {
    size_t pos = 0;
    // An ID3v2 tag: "ID3", version, flags, a 28-bit size in 7-bit bytes.
    if (b.size() >= 10 && std::memcmp(b.data(), "ID3", 3) == 0) {
        size_t tag =
            (static_cast<size_t>(b[6] & 0x7F) << 21) | ((b[7] & 0x7F) << 14) | ((b[8] & 0x7F) << 7) | (b[9] & 0x7F);
        // The tag size leaves out the 10-byte header, and the footer if its flag is set. Size
        // bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the search starts at 267 without a footer.
        pos = 10 + tag + ((b[5] & 0x10) ? 10 : 0);
    }
    static const int kBitrates[2][3][16] = {
        // MPEG-1: layer I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
        // MPEG-2 and 2.5
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}},
    };
    static const int kRates[3] = {44100, 48000, 32000};
    int64_t samples = 0;
    int32_t rate = 0, channels = 0, frames = 0;
    while (pos + 4 <= b.size()) {
        const uint8_t* h = b.data() + pos;
        if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) {
            if (frames > 0) break;  // trailing tags or junk after the frames
            ++pos;                  // look for the first frame
            continue;
        }
        int version = (h[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
        int layer = (h[1] >> 1) & 3;    // 1: III, 2: II, 3: I
        int bitrateIndex = h[2] >> 4;
        int rateIndex = (h[2] >> 2) & 3;
        int padding = (h[2] >> 1) & 1;
        // Reserved values, the free bitrate and the invalid one give no frame length. Before the
        // first frame this counts as a false sync and the search moves on by one byte.
        if (version == 1 || layer == 0 || rateIndex == 3 || bitrateIndex == 0 || bitrateIndex == 15) {
            if (frames > 0) break;
            ++pos;
            continue;
        }
        bool v1 = version == 3;
        int li = 3 - layer;  // 0: I, 1: II, 2: III
        int kbps = kBitrates[v1 ? 0 : 1][li][bitrateIndex];
        // MPEG-2 halves the MPEG-1 rates and 2.5 quarters them, so 44100 becomes 22050 or 11025.
        int sr = kRates[rateIndex] / (version == 3 ? 1 : version == 2 ? 2 : 4);
        int perFrame = li == 0 ? 384 : (li == 1 || v1) ? 1152 : 576;
        // Integer division drops the fraction as the format expects. Layer III of MPEG-1 at 128
        // kbps and 44100 Hz gives 144 * 128000 / 44100 = 417 bytes, or 418 with padding.
        size_t length = li == 0 ? static_cast<size_t>((12 * kbps * 1000 / sr + padding) * 4)
                                : static_cast<size_t>(perFrame / 8 * kbps * 1000 / sr + padding);
        if (length < 4) throw AudioClipError("MP3: a frame header is damaged");
        if (pos + length > b.size()) {
            if (frames == 0) throw AudioClipError("MP3: the first frame is cut short");
            break;  // a cut last frame is dropped
        }
        rate = sr;
        channels = ((h[3] >> 6) & 3) == 3 ? 1 : 2;
        samples += perFrame;
        ++frames;
        pos += length;
    }
    if (frames == 0) throw AudioClipError("MP3: no audio frame found");
    AssetRef<AudioClip> clip = MakeAsset<AudioClip>(std::move(name));
    clip->channels_ = channels;
    clip->frequency_ = rate;
    clip->samples_ = samples;
    clip->type_ = AudioType::MPEG;
    return clip;
}

AudioSource::AudioSource() : runtime_(SoundRuntime::current()) {
    if (runtime_) {
        runtime_->AddClient(this);
        appPaused_ = runtime_->applicationPaused();
    }
}

AudioSource::~AudioSource() {
    if (runtime_) runtime_->RemoveClient(this);
}

// Restarts from the beginning even when already playing, and clears an earlier Pause(). If the
// application is paused, the clock is held from the start.
void AudioSource::Play() {
    if (!runtime_ || !clip_.IsAlive()) {
        playing_ = false;
        return;
    }
    clock_.Start(runtime_->now());
    paused_ = false;
    clock_.Pause(appPaused_, runtime_->now());
    playing_ = true;
}

void AudioSource::Stop() { playing_ = false; }

void AudioSource::Pause() {
    if (!runtime_ || !playing_) return;
    paused_ = true;
    clock_.Pause(true, runtime_->now());
}

void AudioSource::UnPause() {
    if (!runtime_ || !paused_) return;
    paused_ = false;
    // Passes appPaused_ rather than false, so the clock stays held while the application is
    // paused.
    clock_.Pause(appPaused_, runtime_->now());
}

// A looping clip wraps, while a one-shot is clamped to its length, which covers the time between
// its end and the next MiddlewareUpdate.
float AudioSource::time() const {
    if (!runtime_ || !playing_ || !clip_.IsAlive()) return 0;
    double t = clock_.Elapsed(runtime_->now());
    double len = clip_->length();
    if (loop && len > 0) t = std::fmod(t, len);
    return static_cast<float>(std::min(t, len));
}

void AudioSource::MiddlewareUpdate(double now) {
    if (!playing_) return;
    if (!clip_.IsAlive()) {
        playing_ = false;
        return;
    }
    if (!loop && clock_.Elapsed(now) >= clip_->length()) playing_ = false;
}

// When the application resumes, a source paused by its own Pause() stays paused.
void AudioSource::MiddlewarePause(bool paused, double now) {
    appPaused_ = paused;
    clock_.Pause(paused || paused_, now);
}
