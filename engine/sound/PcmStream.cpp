/*
 * Turns Ogg Vorbis data, decoded buffers and plain silence into streams of interleaved float
 * frames, and implements the queue that a decoder feeds. Vorbis data reaches libvorbisfile through
 * callbacks over a Source, which hides whether the bytes sit in memory or in a region of a file.
 * DecodeAll drains a stream into a buffer that PlayBuffer can then wrap as often as needed. The
 * file-local streams keep an unlocked read position, so each belongs to one reader at a time;
 * PcmQueue takes its mutex around its changing state.
 */
#include "engine/sound/PcmStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Where libvorbisfile reads from: bytes in memory, or a region of a file
// (a wave inside a wave bank), read through our own callbacks.
struct Source {
    // Used only when file is null; otherwise the bytes come from the file, from base up to base +
    // size.
    std::vector<uint8_t> bytes;
    FILE* file = nullptr;
    uint64_t base = 0;  // the region's start in the file
    uint64_t size = 0;
    // Position within the region, not within the file. It stays between 0 and size, so size - at
    // in ReadCb cannot wrap below zero.
    uint64_t at = 0;
    ~Source() {
        if (file) std::fclose(file);
    }
};

size_t ReadCb(void* ptr, size_t size, size_t count, void* ds) {
    auto* s = static_cast<Source*>(ds);
    uint64_t want = static_cast<uint64_t>(size) * count;
    want = std::min<uint64_t>(want, s->size - s->at);
    if (want == 0) return 0;
    size_t got = 0;
    if (s->file) {
        // The position lives in at, so the file is placed anew before each read.
        if (std::fseek(s->file, static_cast<long>(s->base + s->at), SEEK_SET) != 0) return 0;
        got = std::fread(ptr, 1, want, s->file);
    } else {
        std::memcpy(ptr, s->bytes.data() + s->at, want);
        got = want;
    }
    s->at += got;
    return size == 0 ? 0 : got / size;
}

int SeekCb(void* ds, ogg_int64_t offset, int whence) {
    auto* s = static_cast<Source*>(ds);
    int64_t to = offset;
    if (whence == SEEK_CUR) to += static_cast<int64_t>(s->at);
    else if (whence == SEEK_END) to += static_cast<int64_t>(s->size);
    // Landing exactly on size is allowed, since libvorbisfile seeks to the end to find the length.
    // With size 100 and at 40, SEEK_CUR by 60 passes; by 61 it is refused and at stays 40.
    if (to < 0 || static_cast<uint64_t>(to) > s->size) return -1;
    s->at = static_cast<uint64_t>(to);
    return 0;
}

long TellCb(void* ds) { return static_cast<long>(static_cast<Source*>(ds)->at); }

const char* OvError(int code) {
    switch (code) {
        case OV_EREAD: return "the data cannot be read";
        case OV_ENOTVORBIS: return "not Vorbis data";
        case OV_EVERSION: return "a Vorbis version that is not supported";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EFAULT: return "a fault in the decoder";
        default: return "not an Ogg Vorbis stream";
    }
}

class VorbisStream final : public PcmStream {
public:
    explicit VorbisStream(std::unique_ptr<Source> src) : src_(std::move(src)) {
        // There is no close callback: src_ owns the data and closes the file itself, after
        // ov_clear has run in the destructor body.
        ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
        int rc = ov_open_callbacks(src_.get(), &vf_, nullptr, 0, cb);
        if (rc < 0) throw PcmError(std::string("Ogg Vorbis: ") + OvError(rc));
        open_ = true;
        vorbis_info* vi = ov_info(&vf_, -1);
        if (vi == nullptr || vi->channels <= 0 || vi->rate <= 0) throw PcmError("Ogg Vorbis: no stream information");
        channels_ = vi->channels;
        rate_ = static_cast<int32_t>(vi->rate);
        // Sums all links of a chained stream; the result is negative when the source cannot seek.
        frames_ = ov_pcm_total(&vf_, -1);
        if (frames_ < 0) throw PcmError("Ogg Vorbis: the stream's length cannot be read");
    }
    ~VorbisStream() override {
        if (open_) ov_clear(&vf_);
    }
    int32_t channels() const override { return channels_; }
    int32_t rate() const override { return rate_; }
    int64_t frames() const override { return frames_; }

    // Loops because ov_read_float may hand back fewer frames than asked, in one array per channel
    // that holds only until the next decoder call. A decoding error answers -1 even if earlier
    // rounds of the same call wrote frames.
    int64_t Read(float* out, int64_t n) override {
        int64_t done = 0;
        while (done < n) {
            float** pcm = nullptr;
            int bitstream = 0;
            long got = ov_read_float(&vf_, &pcm, static_cast<int>(std::min<int64_t>(n - done, 4096)), &bitstream);
            if (got == 0) break;
            if (got < 0) {
                if (got == OV_HOLE) continue;  // a gap in the data: go on after it
                return -1;
            }
            // A chained stream may change its layout; keep to the first one's.
            vorbis_info* vi = ov_info(&vf_, bitstream);
            // Channels that a later link lacks repeat its last one: a mono link in a stereo stream
            // fills both sides from pcm[0]. Surplus channels are dropped.
            int chans = vi ? vi->channels : channels_;
            for (long f = 0; f < got; ++f)
                for (int c = 0; c < channels_; ++c) out[(done + f) * channels_ + c] = pcm[std::min(c, chans - 1)][f];
            done += got;
        }
        return done;
    }
    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > frames_) return false;
        return ov_pcm_seek(&vf_, frame) == 0;
    }

private:
    std::unique_ptr<Source> src_;
    OggVorbis_File vf_{};
    bool open_ = false;
    int32_t channels_ = 0;
    int32_t rate_ = 0;
    int64_t frames_ = 0;
};

// Each stream has its own at_ over a shared, constant buffer, so several voices can play the same
// samples at different positions. The buffer must not be null.
class BufferStream final : public PcmStream {
public:
    explicit BufferStream(std::shared_ptr<const PcmBuffer> b) : b_(std::move(b)) {}
    int32_t channels() const override { return b_->channels; }
    int32_t rate() const override { return b_->rate; }
    int64_t frames() const override { return b_->frames(); }
    int64_t Read(float* out, int64_t n) override {
        int64_t got = std::min(n, b_->frames() - at_);
        if (got <= 0) return 0;
        std::memcpy(out, b_->samples.data() + at_ * b_->channels, sizeof(float) * got * b_->channels);
        at_ += got;
        return got;
    }
    bool Seek(int64_t frame) override {
        // The end itself is a valid position; the next Read then answers 0.
        if (frame < 0 || frame > b_->frames()) return false;
        at_ = frame;
        return true;
    }

private:
    std::shared_ptr<const PcmBuffer> b_;
    int64_t at_ = 0;
};

// Mono, and holds no samples: Read writes zeros on request and only counts frames.
class SilenceStream final : public PcmStream {
public:
    SilenceStream(int32_t rate, int64_t frames) : rate_(rate), frames_(frames) {}
    int32_t channels() const override { return 1; }
    int32_t rate() const override { return rate_; }
    int64_t frames() const override { return frames_; }
    int64_t Read(float* out, int64_t n) override {
        int64_t got = std::min(n, frames_ - at_);
        if (got <= 0) return 0;
        std::fill(out, out + got, 0.0f);
        at_ += got;
        return got;
    }
    bool Seek(int64_t frame) override {
        if (frame < 0 || frame > frames_) return false;
        at_ = frame;
        return true;
    }

private:
    int32_t rate_;
    int64_t frames_;
    int64_t at_ = 0;
};

}  // namespace

std::unique_ptr<PcmStream> OpenVorbis(std::vector<uint8_t> bytes) {
    auto s = std::make_unique<Source>();
    // Taken before the move empties bytes.
    s->size = bytes.size();
    s->bytes = std::move(bytes);
    return std::make_unique<VorbisStream>(std::move(s));
}

std::unique_ptr<PcmStream> OpenVorbisFile(const std::string& path, uint64_t offset, uint64_t size) {
    auto s = std::make_unique<Source>();
    s->file = std::fopen(path.c_str(), "rb");
    if (s->file == nullptr) throw PcmError("cannot open \"" + path + "\"");
    s->base = offset;
    s->size = size;
    // The Source owns the file handle, so it is closed even when the VorbisStream constructor
    // throws.
    return std::make_unique<VorbisStream>(std::move(s));
}

// Decodes from the stream's current position up to the first Read that answers 0. On a fed queue 0
// can also mean that nothing is waiting yet, so the result would stop there.
std::shared_ptr<const PcmBuffer> DecodeAll(PcmStream& stream) {
    auto b = std::make_shared<PcmBuffer>();
    b->channels = stream.channels();
    b->rate = stream.rate();
    if (stream.frames() > 0) b->samples.reserve(static_cast<size_t>(stream.frames() * b->channels));
    std::vector<float> chunk(4096 * static_cast<size_t>(b->channels));
    while (true) {
        int64_t got = stream.Read(chunk.data(), 4096);
        if (got < 0) throw PcmError("Ogg Vorbis: the stream breaks off while decoding");
        if (got == 0) break;
        b->samples.insert(b->samples.end(), chunk.begin(), chunk.begin() + got * b->channels);
    }
    return b;
}

std::unique_ptr<PcmStream> PlayBuffer(std::shared_ptr<const PcmBuffer> buffer) {
    return std::make_unique<BufferStream>(std::move(buffer));
}

std::unique_ptr<PcmStream> Silence(int32_t rate, int64_t frames) {
    return std::make_unique<SilenceStream>(rate, frames);
}

// pushed_ counts the frames of every Push, including those already read or cleared, so it gives
// the full length once Finish has been called.
int64_t PcmQueue::frames() const {
    std::lock_guard lock(mutex_);
    return finished_ ? pushed_ : -1;
}

bool PcmQueue::complete() const {
    std::lock_guard lock(mutex_);
    return finished_;
}

int64_t PcmQueue::queued() const {
    std::lock_guard lock(mutex_);
    // readAt_ counts floats, not frames, hence the division; channels_ must be above 0.
    return static_cast<int64_t>((data_.size() - readAt_) / static_cast<size_t>(channels_));
}

void PcmQueue::Push(const float* interleaved, int64_t n) {
    std::lock_guard lock(mutex_);
    // Drop what has been read before growing.
    if (readAt_ > 0 && readAt_ * 2 >= data_.size()) {
        // Waiting until at least half is read means an erase moves no more floats than it frees.
        // With 8192 floats and readAt_ at 4096, the last 4096 move to the front.
        data_.erase(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(readAt_));
        readAt_ = 0;
    }
    data_.insert(data_.end(), interleaved, interleaved + n * channels_);
    pushed_ += n;
}

void PcmQueue::Finish() {
    std::lock_guard lock(mutex_);
    finished_ = true;
}

// Drops the waiting frames only; finished_ and pushed_ stay as they are.
void PcmQueue::Clear() {
    std::lock_guard lock(mutex_);
    data_.clear();
    readAt_ = 0;
}

int64_t PcmQueue::Read(float* out, int64_t n) {
    std::lock_guard lock(mutex_);
    // Worked out here instead of calling queued(), which would lock the non-recursive mutex a
    // second time.
    int64_t have = static_cast<int64_t>((data_.size() - readAt_) / static_cast<size_t>(channels_));
    int64_t got = std::min(n, have);
    // An answer of 0 can mean the end or just that the decoder is behind; complete() tells the two
    // apart.
    if (got <= 0) return 0;
    std::memcpy(out, data_.data() + readAt_, sizeof(float) * got * channels_);
    readAt_ += static_cast<size_t>(got * channels_);
    return got;
}
