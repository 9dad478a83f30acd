// The sound and movie backend's costs:
//  - the mixer summing 32 looping voices of 48 kHz stereo, in 10 ms blocks,
//    beside a plain loop summing the same samples with the same gains (the
//    peer); "core_share" is the mixer's time over the sound's play time,
//    the share of one core mixing takes (aim: under 0.02);
//  - decoding the sample movie picture by picture at its frame rate into
//    RGBA (with its sound into a queue), beside a bare decode of the same
//    file's packets with libavcodec and no conversion (the peer);
//    "of_play_time" is the decode time over the movie's length (aim: under
//    0.25).
#include <benchmark/benchmark.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "PairedRatio.h"
#include "engine/movie/MovieDecoder.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/PcmStream.h"

namespace {

constexpr int kVoices = 32;
constexpr int64_t kBlock = 480;  // 10 ms

std::shared_ptr<const PcmBuffer> Tone(int i) {
    auto b = std::make_shared<PcmBuffer>();
    b->channels = 2;
    b->rate = Mixer::kRate;
    const int64_t frames = Mixer::kRate + 97 * i;  // loops that do not line up
    b->samples.resize(static_cast<size_t>(frames * 2));
    for (int64_t f = 0; f < frames; ++f) {
        const float v = 0.05f * std::sin(static_cast<float>(f) * (0.01f + 0.001f * static_cast<float>(i)));
        b->samples[static_cast<size_t>(f * 2)] = v;
        b->samples[static_cast<size_t>(f * 2 + 1)] = -v;
    }
    return b;
}

void MixThirtyTwoVoices(benchmark::State& state) {
    std::vector<std::shared_ptr<const PcmBuffer>> tones;
    Mixer mixer;
    for (int i = 0; i < kVoices; ++i) {
        tones.push_back(Tone(i));
        mixer.Play(PlayBuffer(tones.back()),
                   {.gain = 0.5f + 0.01f * static_cast<float>(i), .category = i % 3, .loop = true});
    }
    std::vector<float> out(static_cast<size_t>(kBlock * 2));
    std::vector<float> plain(static_cast<size_t>(kBlock * 2));
    std::vector<int64_t> at(kVoices, 0);
    double mixing = 0;  // seconds spent in Render
    auto ours = [&] {
        const auto start = std::chrono::steady_clock::now();
        mixer.Render(out.data(), kBlock);
        mixing += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(out.data());
    };
    auto peer = [&] {
        std::fill(plain.begin(), plain.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const PcmBuffer& b = *tones[static_cast<size_t>(v)];
            const float g = 0.5f + 0.01f * static_cast<float>(v);
            int64_t p = at[static_cast<size_t>(v)];
            for (int64_t f = 0; f < kBlock; ++f) {
                plain[static_cast<size_t>(f * 2)] += b.samples[static_cast<size_t>(p * 2)] * g;
                plain[static_cast<size_t>(f * 2 + 1)] += b.samples[static_cast<size_t>(p * 2 + 1)] * g;
                if (++p == b.frames()) p = 0;
            }
            at[static_cast<size_t>(v)] = p;
        }
        benchmark::DoNotOptimize(plain.data());
    };
    constexpr int kBatch = 100;  // one second of sound
    RunPaired(state, kBatch, peer, ours);
    // Time per iteration is ours for kBatch blocks, i.e. one second of sound.
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(kBatch * kBlock) / Mixer::kRate,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["voices"] = kVoices;
}
BENCHMARK(MixThirtyTwoVoices)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

const std::string kMovie = std::string(APP_SOURCE_DIR) + "/fixtures/resources/cri_usm/tutorial_op_01.usm";

// The peer: every packet of the file through libavcodec, pictures and sound
// decoded and dropped.
void BareDecode() {
    AVFormatContext* fmt = nullptr;
    if (avformat_open_input(&fmt, kMovie.c_str(), nullptr, nullptr) < 0) return;
    avformat_find_stream_info(fmt, nullptr);
    std::vector<AVCodecContext*> ctx(fmt->nb_streams, nullptr);
    for (unsigned i = 0; i < fmt->nb_streams; ++i) {
        const AVCodec* c = avcodec_find_decoder(fmt->streams[i]->codecpar->codec_id);
        if (!c) continue;
        ctx[i] = avcodec_alloc_context3(c);
        avcodec_parameters_to_context(ctx[i], fmt->streams[i]->codecpar);
        avcodec_open2(ctx[i], c, nullptr);
    }
    AVPacket* pkt = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (av_read_frame(fmt, pkt) >= 0) {
        if (AVCodecContext* c = ctx[static_cast<size_t>(pkt->stream_index)]) {
            avcodec_send_packet(c, pkt);
            while (avcodec_receive_frame(c, frame) >= 0) av_frame_unref(frame);
        }
        av_packet_unref(pkt);
    }
    av_frame_free(&frame);
    av_packet_free(&pkt);
    for (AVCodecContext*& c : ctx)
        if (c) avcodec_free_context(&c);
    avformat_close_input(&fmt);
}

void DecodeTheSampleMovieAtItsFrameRate(benchmark::State& state) {
    double seconds = 0;   // the movie's length
    double decoding = 0;  // seconds spent decoding it
    auto ours = [&] {
        const auto start = std::chrono::steady_clock::now();
        MovieDecoder d(kMovie);
        d.SetSoundQueue(std::make_shared<PcmQueue>(2, Mixer::kRate));
        PixelBuffer pic;
        for (int64_t f = 0; f < d.info().frameCount; ++f) d.DecodeTo(f, pic);
        seconds = d.info().frameCount / d.info().frameRate;
        decoding += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(pic.pixels.data());
    };
    RunPaired(state, 1, BareDecode, ours);
    const double played = static_cast<double>(state.iterations()) * seconds;
    state.counters["of_play_time"] = played > 0 ? decoding / played : 0;
}
BENCHMARK(DecodeTheSampleMovieAtItsFrameRate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
