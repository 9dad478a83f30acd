/*
 * Decodes a movie file with FFmpeg into bottom-up RGBA pictures and stereo float sound. Pump reads
 * one packet at a time; pictures wait in a queue until DecodeTo asks for them, while sound is
 * converted and pushed on at once. DecodeTo drops pictures before the target, takes the first one
 * at or after it, then pumps on so that the sound stays ahead. Decoding only moves forward, and
 * once the file has ended and the queue is empty DecodeTo returns -1.
 */
#include "engine/movie/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <deque>
#include <vector>

#include "engine/sound/Mixer.h"

namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

// How much sound is read ahead of the picture shown.
constexpr double kSoundAhead = 0.25;

}  // namespace

struct MovieDecoder::Impl {
    AVFormatContext* fmt = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoIndex = -1;
    int audioIndex = -1;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    std::deque<AVFrame*> pictures;  // decoded, not shown yet
    double videoTimeBase = 0;
    double frameRate = 30;
    bool eof = false;
    bool videoDrained = false;
    int64_t soundFrames = 0;  // pushed so far
    std::vector<float> soundBuf;

    // The constructor makes Impl before it opens anything, so when a later step throws, this frees
    // whatever exists by then; the null checks cover the rest.
    ~Impl() {
        for (AVFrame* f : pictures) av_frame_free(&f);
        if (frame) av_frame_free(&frame);
        if (packet) av_packet_free(&packet);
        if (sws) sws_freeContext(sws);
        if (swr) swr_free(&swr);
        if (video) avcodec_free_context(&video);
        if (audio) avcodec_free_context(&audio);
        if (fmt) avformat_close_input(&fmt);
    }

    // The caller owns the returned context. On failure the half-made one is freed before the
    // throw, because nothing else holds it yet.
    static AVCodecContext* OpenCodec(AVStream* st, const std::string& path) {
        const AVCodec* codec = avcodec_find_decoder(st->codecpar->codec_id);
        if (codec == nullptr) throw MovieError(path + ": no decoder for " + avcodec_get_name(st->codecpar->codec_id));
        AVCodecContext* c = avcodec_alloc_context3(codec);
        if (c == nullptr) throw MovieError(path + ": out of memory");
        int rc = avcodec_parameters_to_context(c, st->codecpar);
        if (rc >= 0) rc = avcodec_open2(c, codec, nullptr);
        if (rc < 0) {
            avcodec_free_context(&c);
            throw MovieError(path + ": the decoder does not open (" + AvError(rc) + ")");
        }
        return c;
    }

    // Turns a timestamp in stream units into a picture number: with a time base of 1/1000 and 25
    // pictures a second, 80 is 0.08 s and gives 2. Rounding absorbs timestamps cut to whole units.
    // A frame without any timestamp counts as 0.
    int64_t FrameNumber(const AVFrame* f) const {
        int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        if (ts == AV_NOPTS_VALUE) return 0;
        return std::llround(static_cast<double>(ts) * videoTimeBase * frameRate);
    }

    void Sound(const AVFrame* f, PcmQueue* queue) {
        if (queue == nullptr || swr == nullptr) return;
        // An upper bound that includes samples the resampler still holds; the buffer takes two
        // floats for each. swr_convert returns the real count, and only that many are pushed and
        // counted.
        const int out = swr_get_out_samples(swr, f->nb_samples);
        if (out <= 0) return;
        soundBuf.resize(static_cast<size_t>(out) * 2);
        uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(soundBuf.data())};
        int got = swr_convert(swr, dst, out, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
        if (got > 0) {
            queue->Push(soundBuf.data(), got);
            soundFrames += got;
        }
    }

    // Empties the decoder after each packet so that it can take the next one. EAGAIN means it
    // wants more input, EOF that it is fully flushed.
    void Receive(AVCodecContext* c, PcmQueue* queue) {
        while (true) {
            int rc = avcodec_receive_frame(c, frame);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) {
                if (rc == AVERROR_EOF && c == video) videoDrained = true;
                return;
            }
            if (rc < 0) throw MovieError("the movie cannot be decoded (" + AvError(rc) + ")");
            if (c == video) {
                // The clone holds its own reference to the picture data, so the shared frame can
                // be released and reused below.
                pictures.push_back(av_frame_clone(frame));
            } else {
                Sound(frame, queue);
            }
            av_frame_unref(frame);
        }
    }

    // Reads one packet (or, at the end, flushes the decoders).
    void Pump(PcmQueue* queue) {
        if (eof) return;
        int rc = av_read_frame(fmt, packet);
        if (rc < 0) {
            eof = true;
            if (video) {
                // A null packet announces the end of input, which makes the decoder give out the
                // pictures it still holds back.
                avcodec_send_packet(video, nullptr);
                Receive(video, queue);
            }
            if (audio) {
                avcodec_send_packet(audio, nullptr);
                Receive(audio, queue);
            }
            videoDrained = true;
            return;
        }
        AVCodecContext* c = packet->stream_index == videoIndex   ? video
                            : packet->stream_index == audioIndex ? audio
                                                                 : nullptr;
        if (c != nullptr) {
            rc = avcodec_send_packet(c, packet);
            if (rc < 0 && rc != AVERROR(EAGAIN) && rc != AVERROR_EOF)
                throw MovieError("the movie cannot be decoded (" + AvError(rc) + ")");
            Receive(c, queue);
        }
        av_packet_unref(packet);
    }
};

MovieDecoder::MovieDecoder(const std::string& path) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    int rc = avformat_open_input(&m.fmt, path.c_str(), nullptr, nullptr);
    if (rc < 0) throw MovieError(path + ": not a movie (" + AvError(rc) + ")");
    rc = avformat_find_stream_info(m.fmt, nullptr);
    if (rc < 0) throw MovieError(path + ": no stream information (" + AvError(rc) + ")");
    m.videoIndex = av_find_best_stream(m.fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (m.videoIndex < 0) throw MovieError(path + ": the movie has no picture");
    AVStream* vs = m.fmt->streams[m.videoIndex];
    m.video = Impl::OpenCodec(vs, path);
    AVRational rate = vs->avg_frame_rate.num > 0 ? vs->avg_frame_rate : vs->r_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) throw MovieError(path + ": the movie has no frame rate");
    m.frameRate = av_q2d(rate);
    m.videoTimeBase = av_q2d(vs->time_base);
    info_.frameRate = m.frameRate;
    info_.width = m.video->width;
    info_.height = m.video->height;
    if (info_.width <= 0 || info_.height <= 0) throw MovieError(path + ": the picture has no size");
    // The stream's own duration is preferred; the container's is in AV_TIME_BASE units. The
    // seconds matter only when the stream states no picture count: 4 s at 25 pictures a second
    // gives 100.
    double seconds = 0;
    if (vs->duration != AV_NOPTS_VALUE && vs->duration > 0)
        seconds = static_cast<double>(vs->duration) * m.videoTimeBase;
    else if (m.fmt->duration != AV_NOPTS_VALUE && m.fmt->duration > 0)
        seconds = static_cast<double>(m.fmt->duration) / AV_TIME_BASE;
    if (vs->nb_frames > 0) info_.frameCount = static_cast<int32_t>(vs->nb_frames);
    else info_.frameCount = static_cast<int32_t>(std::llround(seconds * m.frameRate));
    if (info_.frameCount <= 0) throw MovieError(path + ": the movie's length is unknown");

    // Sound is optional: without a stream, audio stays null and the later steps skip it. Passing
    // videoIndex prefers sound that belongs with the chosen picture stream.
    m.audioIndex = av_find_best_stream(m.fmt, AVMEDIA_TYPE_AUDIO, -1, m.videoIndex, nullptr, 0);
    if (m.audioIndex >= 0) {
        m.audio = Impl::OpenCodec(m.fmt->streams[m.audioIndex], path);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        rc = swr_alloc_set_opts2(&m.swr, &stereo, AV_SAMPLE_FMT_FLT, Mixer::kRate, &m.audio->ch_layout,
                                 m.audio->sample_fmt, m.audio->sample_rate, 0, nullptr);
        if (rc < 0 || swr_init(m.swr) < 0) throw MovieError(path + ": the movie's sound cannot be converted");
        info_.hasSound = true;
    }
    m.packet = av_packet_alloc();
    m.frame = av_frame_alloc();
    if (!m.packet || !m.frame) throw MovieError(path + ": out of memory");
}

// Defined here because unique_ptr needs the complete Impl to delete it.
MovieDecoder::~MovieDecoder() = default;

int64_t MovieDecoder::DecodeTo(int64_t target, PixelBuffer& out) {
    Impl& m = *impl_;
    AVFrame* shown = nullptr;
    while (shown == nullptr) {
        while (!m.pictures.empty() && m.FrameNumber(m.pictures.front()) < target) {
            // Keep the last picture in case nothing follows it.
            if (m.pictures.size() == 1 && m.videoDrained) break;
            AVFrame* f = m.pictures.front();
            m.pictures.pop_front();
            av_frame_free(&f);
        }
        // Past the end, the last picture is shown although its number is below the target: with
        // pictures 0 to 9 and target 12, one call returns 9 and the next -1.
        if (!m.pictures.empty() && (m.FrameNumber(m.pictures.front()) >= target || m.videoDrained)) {
            shown = m.pictures.front();
            m.pictures.pop_front();
            break;
        }
        if (m.eof && m.pictures.empty()) return -1;
        m.Pump(sound_.get());
    }
    // Sound is read up to the end of this picture plus the lead: picture 24 at 25 a second asks
    // for 1.25 s. Pictures met on the way stay queued for the next call.
    const int64_t number = m.FrameNumber(shown);
    // Sound a little ahead of the picture.
    const double until = (static_cast<double>(number + 1) / m.frameRate + kSoundAhead) * Mixer::kRate;
    while (m.audio && !m.eof && static_cast<double>(m.soundFrames) < until) m.Pump(sound_.get());

    const int w = info_.width, h = info_.height;
    m.sws = sws_getCachedContext(m.sws, shown->width, shown->height, static_cast<AVPixelFormat>(shown->format), w, h,
                                 AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m.sws == nullptr) {
        av_frame_free(&shown);
        throw MovieError("the movie's picture cannot be converted");
    }
    if (out.width != w || out.height != h) out = PixelBuffer(w, h);
    // Row 0 of the buffer is the bottom: write from the last row up.
    uint8_t* dst[4] = {reinterpret_cast<uint8_t*>(out.pixels.data()) + static_cast<size_t>(h - 1) * w * 4, nullptr,
                       nullptr, nullptr};
    // The negative stride makes the scaler step backwards: a picture of 4 by 3 pixels starts at
    // byte 32 and moves by -16 to 0.
    int stride[4] = {-w * 4, 0, 0, 0};
    sws_scale(m.sws, shown->data, shown->linesize, 0, shown->height, dst, stride);
    av_frame_free(&shown);
    return number;
}

// Reads the rest of a movie that has sound, for the sound alone. Pictures are freed after each
// packet so they do not pile up, which leaves none for a later DecodeTo.
void MovieDecoder::DrainSound() {
    Impl& m = *impl_;
    while (m.audio && !m.eof) {
        m.Pump(sound_.get());
        for (AVFrame* f : m.pictures) av_frame_free(&f);
        m.pictures.clear();
    }
}
