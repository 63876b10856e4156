// Music section reads beside bare acm_read over the same stream in memory (the anchor: the
// table, the read-ahead buffer and the prefix should cost under 5 % on top of decoding);
// backward seeks to 60 s and 180 s and the music voice's largest refill (seven of its 8 × 32 KB
// chunks: the one sounding is never rewritten), beside the 25 ms service period they must
// fit in (a refill well under 1 ms).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/AcmWriter.h"
#include "platform/Timing.h"
#include "sarnic/sound/Acm.h"
#include "sarnic/sound/SectionFile.h"
#include "sarnic/sound/SoundLib.h"
#include "support/StreamBufferDouble.h"

namespace {

constexpr int BENCHSECTION_PIECE = 32768; // the music voice's chunk
constexpr int BENCHSECTION_SECONDS = 200;

// About 200 s of stereo sound at level 7, as the game's music is coded.
const fixtures::Bytes& Stream()
{
    static const fixtures::Bytes s_stream = [] {
        int nRows = 16;
        int nBlocks = BENCHSECTION_SECONDS * 22050 * 2 / (128 * nRows) + 1;
        fixtures::Bytes stream = fixtures::WriteRandomAcm(7, nRows, nBlocks, 11);
        stream[8] = 2; // two channels (the header's channel count, low byte)
        return stream;
    }();
    return s_stream;
}

const std::string& StreamFile()
{
    static const std::string s_sPath = [] {
        std::string sPath = (std::filesystem::temp_directory_path() / "BenchSectionFile.acm").string();
        fixtures::WriteFile(sPath, Stream());
        return sPath;
    }();
    return s_sPath;
}

BOOL Compressed(char*)
{
    return TRUE;
}

struct CMemory {
    const fixtures::Bytes* pData;
    size_t nPosition;
};

int ReadMemory(void* pContext, void* pDest, int nBytes)
{
    auto* p = (CMemory*)pContext;
    size_t nCopy = std::min<size_t>((size_t)nBytes, p->pData->size() - p->nPosition);
    std::memcpy(pDest, p->pData->data() + p->nPosition, nCopy);
    p->nPosition += nCopy;
    return (int)nCopy;
}

void BM_AcmReadInMemory(benchmark::State& state)
{
    std::vector<BYTE> out(BENCHSECTION_PIECE);
    int64_t nBytes = 0;
    for (auto _ : state) {
        CMemory input{&Stream(), 0};
        AcmStream* pStream = acm_open(ReadMemory, &input, nullptr, nullptr, nullptr);
        for (int i = 0; i < 200; ++i)
            nBytes += acm_read(pStream, out.data(), BENCHSECTION_PIECE);
        acm_close(pStream);
    }
    state.SetBytesProcessed(nBytes);
}
BENCHMARK(BM_AcmReadInMemory)->Unit(benchmark::kMillisecond);

void BM_SectionFileRead(benchmark::State& state)
{
    section_files_init(Compressed);
    std::vector<BYTE> out(BENCHSECTION_PIECE);
    int64_t nBytes = 0;
    for (auto _ : state) {
        int nHandle = section_file_open(StreamFile().c_str(), SECTIONFILE_BINARY);
        for (int i = 0; i < 200; ++i)
            nBytes += section_file_read(nHandle, out.data(), BENCHSECTION_PIECE);
        section_file_close(nHandle);
    }
    section_files_free();
    state.SetBytesProcessed(nBytes);
}
BENCHMARK(BM_SectionFileRead)->Unit(benchmark::kMillisecond);

// From the end back to a point: the whole stream up to it is decoded again.
void BM_SectionFileSeekBack(benchmark::State& state)
{
    section_files_init(Compressed);
    int nHandle = section_file_open(StreamFile().c_str(), SECTIONFILE_BINARY);
    LONG nTarget = (LONG)state.range(0) * 22050 * 4;
    for (auto _ : state) {
        state.PauseTiming();
        section_file_seek(nHandle, nTarget + 4096, 0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(section_file_seek(nHandle, nTarget, 0));
    }
    section_file_close(nHandle);
    section_files_free();
}
BENCHMARK(BM_SectionFileSeekBack)->Arg(60)->Arg(180)->Unit(benchmark::kMillisecond);

int OpenGenerator(LPCSTR, int) { return 1; }
LONG GeneratorLength(int) { return 0x7FFFFFFF; }
LONG GeneratorSeek(int, LONG, int) { return 0; }

// The largest refill the sound thread makes: all but the sounding chunk of the music ring,
// read from a section file and copied into the ring.
void BM_MusicRefillOfALap(benchmark::State& state)
{
    CTestSoundDevice device;
    sound_init(nullptr, &device, 16, 8192, 22050);
    section_files_init(Compressed);
    int nHandle = section_file_open(StreamFile().c_str(), SECTIONFILE_BINARY);
    static int s_nHandle;
    s_nHandle = nHandle;
    const SoundFileFunctions functions = {
        OpenGenerator, nullptr,
        [](int, void* pBuffer, int nBytes) {
            int n = section_file_read(s_nHandle, pBuffer, nBytes);
            if (n < nBytes)
                section_file_seek(s_nHandle, 0, 0);
            return n;
        },
        nullptr, GeneratorSeek, nullptr, GeneratorLength};
    SoundVoice* pVoice = sound_create_voice(SOUND_MODE_STREAMED | SOUND_MODE_ENDLESS, SOUND_CREATE_16BIT);
    sound_set_format(pVoice, 3);
    sound_set_chunks(pVoice, 8, 32768);
    sound_set_file_functions(pVoice, &functions);
    sound_open(pVoice, "music");
    sound_play(pVoice, 0);
    CTestStreamBuffer* pBuffer = device.m_aBuffers.back();
    DWORD dwCursor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dwCursor = (dwCursor + 7 * 32768) % (8 * 32768);
        pBuffer->m_dwCursor = dwCursor;
        state.ResumeTiming();
        sound_service();
    }
    sound_shutdown();
    section_file_close(nHandle);
    section_files_free();
}
BENCHMARK(BM_MusicRefillOfALap)->Unit(benchmark::kMicrosecond);

// The anchor: the period the service pass runs in.
void BM_ServicePeriod(benchmark::State& state)
{
    for (auto _ : state)
        Sleep(25);
}
BENCHMARK(BM_ServicePeriod)->Unit(benchmark::kMillisecond);

} // namespace
