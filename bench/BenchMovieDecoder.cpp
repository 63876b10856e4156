// Block-movie decoding of a 640 × 480 frame of every opcode in random turn (4,800 blocks),
// in 8-bit and 16-bit colour, beside memcpy of one frame of the same size (the least any
// decoder that writes the whole frame costs) and beside what a user would pick instead:
// FFmpeg decoding a 640 x 480 intra-coded MPEG-4 frame and swscale turning it into 16-bit
// colour (BM_FfmpegDecodeScale16). Frames per second is items per second; a movie plays at 15 frames a second and needs a wide margin. Audio deltas per
// second beside memcpy of the samples they give.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "fixtures/MovieStreamWriter.h"
#include "sarnic/sound/MovieDecoder.h"

namespace {

// Times movie decoding against plain copies of the same output size. The frame benchmarks for both
// depths share one body, which writes the encoded bands up front, sets the decoder state over two
// frame buffers and decodes once as a check before the timed loop. The FFmpeg run follows the same
// plan: encode once, try one decode, then time the rest. One item is a frame in the video runs and
// a sample in the audio runs, so rates compare only within a kind.
constexpr int BENCHMOVIE_BLOCKS_X = 80;
constexpr int BENCHMOVIE_BLOCKS_Y = 60;
constexpr DWORD BENCHMOVIE_AUDIO_BYTES = 1 << 16;

// A 16-bit frame's main stream is bounded by its 16-bit vector offset: the frame comes in
// bands of 15 block rows, as a movie of this size would send it.
void BenchMovieFrame(benchmark::State& bench, int nDepth)
{
    // 16-bit colour gives 60 / 15 = 4 bands, seeded 11, 26, 41 and 56; 8-bit colour gives one band
    // of all 60 rows.
    const int nBandRows = nDepth == 16 ? 15 : BENCHMOVIE_BLOCKS_Y;
    std::vector<fixtures::MovieStreams> bands;
    for (int y = 0; y < BENCHMOVIE_BLOCKS_Y; y += nBandRows)
        bands.push_back(fixtures::WriteRandomMovieFrame(BENCHMOVIE_BLOCKS_X, nBandRows, nDepth, 11 + (uint32_t)y));
    const DWORD nPitch = BENCHMOVIE_BLOCKS_X * 8 * (DWORD)(nDepth / 8);
    const DWORD nLines = BENCHMOVIE_BLOCKS_Y * 8;
    // The state works on these buffers through raw pointers, so they have to outlive each decode.
    // At 16 bits each holds 1,280 * 480 = 614,400 bytes.
    std::vector<BYTE> current(nPitch * nLines, 1), second(nPitch * nLines, 2);
    MovieDecoderState state;
    if (!MovieSetUpState(state, current.data(), second.data(), (DWORD)current.size(), nPitch, nPitch, nLines, 1,
                         nullptr)) {
        bench.SkipWithError("set-up refused");
        return;
    }
    auto decodeFrame = [&]() {
        bool bClean = true;
        for (size_t i = 0; i < bands.size(); ++i) {
            const MovieStream map{bands[i].map.data(), (DWORD)bands[i].map.size()};
            const MovieStream data{bands[i].data.data(), (DWORD)bands[i].data.size()};
            // Each band lands below the one before it: at 16 bits, band 2 starts at block row 30.
            const int nRow = (int)i * nBandRows;
            const MovieDecodeReport report =
                nDepth == 16 ? MovieDecodeBlocks16(state, map, data, 0, nRow, BENCHMOVIE_BLOCKS_X, nBandRows)
                             : MovieDecodeBlocks(state, map, data, 0, nRow, BENCHMOVIE_BLOCKS_X, nBandRows);
            // The band is decoded before the flag is tested, so one bad band does not cut the
            // frame's work short.
            bClean = bClean && report.Clean();
        }
        return bClean;
    };
    // A frame that stops early would look fast, so one untimed pass has to come out clean first.
    if (!decodeFrame()) {
        bench.SkipWithError("the frame does not decode cleanly");
        return;
    }
    for (auto _ : bench) {
        benchmark::DoNotOptimize(decodeFrame());
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations());
}

void BenchMovieFrameCopy(benchmark::State& bench, int nDepth)
{
    const size_t nBytes = (size_t)BENCHMOVIE_BLOCKS_X * 8 * (size_t)(nDepth / 8) * BENCHMOVIE_BLOCKS_Y * 8;
    std::vector<BYTE> from(nBytes, 3), to(nBytes);
    for (auto _ : bench) {
        std::memcpy(to.data(), from.data(), nBytes);
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations());
}

void BM_MovieDecodeBlocks8(benchmark::State& bench)
{
    BenchMovieFrame(bench, 8);
}
void BM_MovieFrameMemcpy8(benchmark::State& bench)
{
    BenchMovieFrameCopy(bench, 8);
}
void BM_MovieDecodeBlocks16(benchmark::State& bench)
{
    BenchMovieFrame(bench, 16);
}
void BM_MovieFrameMemcpy16(benchmark::State& bench)
{
    BenchMovieFrameCopy(bench, 16);
}

void BM_MovieAudioMono(benchmark::State& bench)
{
    std::vector<BYTE> input(BENCHMOVIE_AUDIO_BYTES);
    // 131 is odd, so each run of 256 inputs holds each byte value once, starting 7, 138, 13; the
    // whole delta range is exercised evenly.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = (BYTE)(i * 131 + 7);
    std::vector<WORD> samples(BENCHMOVIE_AUDIO_BYTES);
    WORD nLast = 0;
    for (auto _ : bench) {
        // The last sample returned seeds the next call, so the deltas run on across iterations as
        // one stream.
        nLast = MovieDecodeAudioMono(samples.data(), input.data(), BENCHMOVIE_AUDIO_BYTES, nLast);
        benchmark::DoNotOptimize(nLast);
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations() * BENCHMOVIE_AUDIO_BYTES);
}

void BM_MovieAudioMemcpy(benchmark::State& bench)
{
    std::vector<WORD> from(BENCHMOVIE_AUDIO_BYTES, 5), to(BENCHMOVIE_AUDIO_BYTES);
    for (auto _ : bench) {
        // Each delta byte yields one 16-bit sample, so the copy moves 131,072 bytes for 65,536
        // items.
        std::memcpy(to.data(), from.data(), from.size() * sizeof(WORD));
        benchmark::ClobberMemory();
    }
    bench.SetItemsProcessed((int64_t)bench.iterations() * BENCHMOVIE_AUDIO_BYTES);
}

// One noisy frame, encoded once, decoded and scaled to RGB565 each iteration.
void BM_FfmpegDecodeScale16(benchmark::State& bench)
{
    const int nWidth = BENCHMOVIE_BLOCKS_X * 8, nHeight = BENCHMOVIE_BLOCKS_Y * 8;
    const AVCodec* pEncoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    const AVCodec* pDecoder = avcodec_find_decoder(AV_CODEC_ID_MPEG4);
    AVCodecContext* pEncode = pEncoder ? avcodec_alloc_context3(pEncoder) : nullptr;
    AVCodecContext* pDecode = pDecoder ? avcodec_alloc_context3(pDecoder) : nullptr;
    AVFrame* pFrame = av_frame_alloc();
    AVPacket* pPacket = av_packet_alloc();
    std::vector<BYTE> out((size_t)nWidth * 2 * nHeight);
    SwsContext* pScale = sws_getContext(nWidth, nHeight, AV_PIX_FMT_YUV420P, nWidth, nHeight, AV_PIX_FMT_RGB565LE,
                                        SWS_POINT, nullptr, nullptr, nullptr);
    // Failures are gathered in bOk instead of returning, so that each path reaches the frees at
    // the end.
    bool bOk = pEncode != nullptr && pDecode != nullptr && pFrame != nullptr && pPacket != nullptr &&
               pScale != nullptr;
    if (bOk) {
        pEncode->width = nWidth;
        pEncode->height = nHeight;
        pEncode->pix_fmt = AV_PIX_FMT_YUV420P;
        pEncode->time_base = AVRational{1, 15};
        // Makes the frame intra-coded, so the same packet can be decoded again and again without a
        // reference frame.
        pEncode->gop_size = 1;
        pEncode->bit_rate = 4000000;
        bOk = avcodec_open2(pEncode, pEncoder, nullptr) == 0 && avcodec_open2(pDecode, pDecoder, nullptr) == 0;
    }
    if (bOk) {
        // av_frame_get_buffer sizes the planes from these three fields, so they are set first.
        pFrame->format = AV_PIX_FMT_YUV420P;
        pFrame->width = nWidth;
        pFrame->height = nHeight;
        bOk = av_frame_get_buffer(pFrame, 0) == 0;
    }
    if (bOk) {
        uint32_t nSeed = 11;
        // Plane 0 is full-size luma; planes 1 and 2 are chroma at 320 x 240.
        for (int p = 0; p < 3; ++p)
            for (int y = 0; y < (p == 0 ? nHeight : nHeight / 2); ++y)
                for (int x = 0; x < (p == 0 ? nWidth : nWidth / 2); ++x) {
                    nSeed = nSeed * 1664525u + 1013904223u;
                    // Rows are stepped by linesize, which may exceed the width. The ramp wraps at
                    // 256: the last luma pixel is 1118 / 4 = 279 plus noise of 0 to 15, stored as
                    // 23 to 38.
                    pFrame->data[p][y * pFrame->linesize[p] + x] = (uint8_t)((x + y) / 4 + (nSeed >> 28));
                }
        pFrame->pts = 0;
        // The null frame starts draining, so the encoder hands over its packet without waiting for
        // more input.
        bOk = avcodec_send_frame(pEncode, pFrame) == 0 && avcodec_send_frame(pEncode, nullptr) == 0 &&
              avcodec_receive_packet(pEncode, pPacket) == 0;
    }
    auto decodeFrame = [&]() {
        // The source picture is no longer needed once encoded, so pFrame is reused;
        // avcodec_receive_frame drops its old contents.
        if (avcodec_send_packet(pDecode, pPacket) != 0 || avcodec_receive_frame(pDecode, pFrame) != 0)
            return false;
        uint8_t* aDest[1] = {out.data()};
        const int aPitch[1] = {nWidth * 2};
        return sws_scale(pScale, pFrame->data, pFrame->linesize, 0, nHeight, aDest, aPitch) == nHeight;
    };
    // The test of bOk comes first, so decodeFrame never runs on a null context.
    if (!bOk || !decodeFrame()) {
        bench.SkipWithError("FFmpeg could not encode and decode the frame");
    } else {
        for (auto _ : bench) {
            benchmark::DoNotOptimize(decodeFrame());
            benchmark::ClobberMemory();
        }
        bench.SetItemsProcessed((int64_t)bench.iterations());
    }
    // These calls accept null, so they also serve a set-up that failed halfway.
    sws_freeContext(pScale);
    av_packet_free(&pPacket);
    av_frame_free(&pFrame);
    avcodec_free_context(&pDecode);
    avcodec_free_context(&pEncode);
}

} // namespace

BENCHMARK(BM_MovieDecodeBlocks8);
BENCHMARK(BM_MovieFrameMemcpy8);
BENCHMARK(BM_MovieDecodeBlocks16);
BENCHMARK(BM_MovieFrameMemcpy16);
BENCHMARK(BM_FfmpegDecodeScale16);
BENCHMARK(BM_MovieAudioMono);
BENCHMARK(BM_MovieAudioMemcpy);
