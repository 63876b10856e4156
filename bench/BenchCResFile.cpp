// Archive reading: a compressed archive expanded into the cache beside a plain uncompress of
// the same blocks (the ratio is the cost of files and bookkeeping), 10,000 resource reads
// from an archive, and demand plus release of a loaded resource on one and on two threads.
#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/BiffWriter.h"
#include "sarnic/res/CAliasEntry.h"
#include "sarnic/res/CAliasList.h"
#include "sarnic/res/CDimm.h"
#include "sarnic/res/CRes.h"
#include "sarnic/res/CResCache.h"
#include "sarnic/res/CResFile.h"
#include "sarnic/core/SnUtil.h"
#include "platform/Files.h"
#include "fixtures/KeyFileWriter.h"
#include "support/TempFolder.h"

namespace {

constexpr int BENCH_FILES = 200;
// The expanded size given to the archive writer for its blocks, and the size of the buffers that
// the anchors inflate them into.
constexpr uint32_t BENCH_BLOCK = 64 * 1024;
constexpr int BENCH_READS = 10000;

// The files are repeated table text, which compresses far better than mixed data would;
// BM_SnUncompress and its anchors use a more varied stream.
fixtures::Bytes MakeBiff()
{
    fixtures::BiffManifest manifest;
    for (int i = 0; i < BENCH_FILES; ++i) {
        fixtures::BiffFile file;
        file.nLocator = (uint32_t)i;
        file.nType = 1012;
        // Sizes run from 2,000 to at most 10,999 bytes: file 0 has 2,000, file 1 has 2,337, and
        // file 27 wraps round to 2,099.
        file.data.resize((size_t)(2000 + (i * 337) % 9000));
        // The text has 17 characters without its terminating zero, so the remainder never picks
        // the zero. Adding i shifts the start: file 1 begins with the O of ROW.
        for (size_t k = 0; k < file.data.size(); ++k)
            file.data[k] = (uint8_t)("ROW  VALUE 12 34\n"[(k + (size_t)i) % 17]);
        manifest.aFiles.push_back(file);
    }
    return fixtures::WriteBiff(manifest);
}

// One game-data folder with the archive under hd0: and its compressed copy on cd0:.
struct CBenchArchive {
    // The order of the members matters: they are destroyed from the last to the first, so the
    // aliases outlive the CDimm that points to them and the folder goes last. The compressed copy
    // is built from biff, which must therefore stand before it.
    CTempFolder folder;
    CAliasList aliases;
    CDimm dimm;
    fixtures::Bytes biff = MakeBiff();
    fixtures::Bytes bifc = fixtures::WriteBifc(biff, BENCH_BLOCK);

    // The folders, both archives and the key file must be on disk before LoadKeyTable reads the
    // key at the end.
    CBenchArchive()
    {
        std::string sRoot = folder.Path().string();
        for (std::string sText : {"hd0:=" + sRoot, "cd0:=" + sRoot + "/disc"})
            aliases.AddAlias(new CAliasEntry(sText.c_str()));
        std::filesystem::create_directories(folder.Path() / "disc");
        fixtures::WriteFile(sRoot + "/PLAIN.BIF", biff);
        fixtures::WriteFile(sRoot + "/disc/PACKED.cbf", bifc);
        fixtures::KeyManifest key;
        // The position in this list is the archive's index: PLAIN.BIF is 0, which all resources
        // point into, and PACKED.BIF is 1, the number passed to ExpandArchive. Both are listed
        // with the expanded size, although the file on cd0: is the smaller compressed one.
        key.aArchives = {{"PLAIN.BIF", (uint32_t)biff.size(), 0x0001}, {"PACKED.BIF", (uint32_t)biff.size(), 0x0002}};
        for (int i = 0; i < BENCH_FILES; ++i)
            key.aResources.push_back({"R" + std::to_string(i), 1012, fixtures::ArchiveLocator(0, (uint32_t)i)});
        fixtures::WriteFile(sRoot + "/Sarnic.key", fixtures::WriteKeyFile(key));
        dimm.m_pAliases = &aliases;
        dimm.LoadKeyTable((sRoot + "/Sarnic.key").c_str());
    }
};

// Built by the first caller and then shared by all benchmarks in the process, so each should leave
// the cache folder as it found it. Initialising a local static is thread-safe, which the
// two-thread benchmark relies on.
CBenchArchive& Archive()
{
    static CBenchArchive s_archive;
    return s_archive;
}

// With bFresh no cached copy is there before each expansion, as a first start meets it;
// otherwise each expansion writes over the copy the one before left.
void ExpandArchiveRuns(benchmark::State& state, bool bFresh)
{
    CBenchArchive& a = Archive();
    CResCache* pCache = a.dimm.m_pResCache;
    CString sResolved;
    // Gives the real path behind the alias, which DeleteFileA needs because it knows nothing of
    // hd0:.
    a.dimm.CreateDirectoryPath("hd0:\\cache\\PACKED.BIF", sResolved);
    for (auto _ : state) {
        if (bFresh) {
            // The deletion is kept out of the measured time, so the fresh and the overwriting runs
            // differ only in what the expansion itself meets.
            state.PauseTiming();
            DeleteFileA(sResolved);
            state.ResumeTiming();
        }
        if (!pCache->ExpandArchive(1, "cd0:\\PACKED.cbf", "hd0:\\cache\\PACKED.BIF"))
            state.SkipWithError("expansion failed");
        // InitCache runs between expansions with the clock stopped, so its cost is not part of the
        // result.
        state.PauseTiming();
        pCache->InitCache("");
        state.ResumeTiming();
    }
    // The expanded file is removed so that the next run or benchmark does not start with this
    // one's copy.
    DeleteFileA(sResolved);
    // Counts expanded bytes, as the anchors do, so that the rates compare directly.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)a.biff.size());
}

void BM_ExpandArchive(benchmark::State& state) { ExpandArchiveRuns(state, false); }
BENCHMARK(BM_ExpandArchive)->Unit(benchmark::kMillisecond);

void BM_ExpandArchiveFresh(benchmark::State& state) { ExpandArchiveRuns(state, true); }
BENCHMARK(BM_ExpandArchiveFresh)->Unit(benchmark::kMillisecond);

// The same blocks inflated in memory only; the counter is expansion time over this time.
void BM_UncompressBlocks(benchmark::State& state)
{
    CBenchArchive& a = Archive();
    std::vector<uint8_t> out(BENCH_BLOCK);
    for (auto _ : state) {
        // The blocks start at byte 12. Each has its expanded length and its compressed length,
        // four bytes apiece with the lowest first, and then the compressed data.
        size_t nAt = 12;
        while (nAt + 8 <= a.bifc.size()) {
            // The bytes 00 00 01 00 give 65,536, one full block. The top byte is made unsigned
            // before the shift, as a value of 128 or more would otherwise reach the sign bit of an
            // int.
            uint32_t nExpanded = a.bifc[nAt] | (a.bifc[nAt + 1] << 8) | (a.bifc[nAt + 2] << 16) | ((uint32_t)a.bifc[nAt + 3] << 24);
            uint32_t nCompressed = a.bifc[nAt + 4] | (a.bifc[nAt + 5] << 8) | (a.bifc[nAt + 6] << 16) |
                                   ((uint32_t)a.bifc[nAt + 7] << 24);
            // uncompress reads the room available from nOut and writes the length produced back
            // into it, so it is set anew for each block.
            uLongf nOut = nExpanded;
            uncompress(out.data(), &nOut, a.bifc.data() + nAt + 8, nCompressed);
            benchmark::DoNotOptimize(out.data());
            // Steps over the two lengths and the data: a first block of 500 compressed bytes puts
            // the next one at 12 + 8 + 500 = 520.
            nAt += 8 + nCompressed;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)a.biff.size());
}
BENCHMARK(BM_UncompressBlocks)->Unit(benchmark::kMillisecond);

// The same blocks inflated in memory by libdeflate, each into its stated length.
void BM_LibdeflateBlocks(benchmark::State& state)
{
    CBenchArchive& a = Archive();
    std::vector<uint8_t> out(BENCH_BLOCK);
    // One decompressor serves all blocks and iterations, so its allocation is not measured; it is
    // freed after the loop.
    libdeflate_decompressor* pDecompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        size_t nAt = 12;
        while (nAt + 8 <= a.bifc.size()) {
            uint32_t nExpanded = a.bifc[nAt] | (a.bifc[nAt + 1] << 8) | (a.bifc[nAt + 2] << 16) | ((uint32_t)a.bifc[nAt + 3] << 24);
            uint32_t nCompressed = a.bifc[nAt + 4] | (a.bifc[nAt + 5] << 8) | (a.bifc[nAt + 6] << 16) |
                                   ((uint32_t)a.bifc[nAt + 7] << 24);
            size_t nOut = 0;
            // nExpanded is the limit of what may be written to out, and nOut receives the length
            // actually produced.
            libdeflate_zlib_decompress(pDecompressor, a.bifc.data() + nAt + 8, nCompressed, out.data(), nExpanded,
                                       &nOut);
            benchmark::DoNotOptimize(out.data());
            nAt += 8 + nCompressed;
        }
    }
    libdeflate_free_decompressor(pDecompressor);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)a.biff.size());
}
BENCHMARK(BM_LibdeflateBlocks)->Unit(benchmark::kMillisecond);

// The whole job done by the libraries alone: the compressed file read, its blocks inflated
// by libdeflate and the expanded bytes written to a new file beside the cached copy. What
// the kernel costs to read and write the files is in this anchor as it is in the fresh
// expansion.
void BM_LibdeflateBlocksToFile(benchmark::State& state)
{
    CBenchArchive& a = Archive();
    const std::string sSource = (a.folder.Path() / "disc" / "PACKED.cbf").string();
    const std::string sTarget = (a.folder.Path() / "cache" / "ANCHOR.BIF").string();
    // The cache folder may not exist yet if this benchmark is run on its own, and fopen does not
    // create folders.
    std::filesystem::create_directories(a.folder.Path() / "cache");
    std::vector<uint8_t> in(a.bifc.size());
    std::vector<uint8_t> out(BENCH_BLOCK);
    libdeflate_decompressor* pDecompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        // The old target is removed with the clock stopped, so that each iteration creates its
        // file and does not overwrite one.
        state.PauseTiming();
        std::filesystem::remove(sTarget);
        state.ResumeTiming();
        std::FILE* pIn = std::fopen(sSource.c_str(), "rb");
        std::FILE* pOut = std::fopen(sTarget.c_str(), "wb");
        if (pIn == nullptr || pOut == nullptr || std::fread(in.data(), 1, in.size(), pIn) != in.size()) {
            state.SkipWithError("no files");
            break;
        }
        size_t nAt = 12;
        while (nAt + 8 <= in.size()) {
            uint32_t nExpanded = in[nAt] | (in[nAt + 1] << 8) | (in[nAt + 2] << 16) | ((uint32_t)in[nAt + 3] << 24);
            uint32_t nCompressed = in[nAt + 4] | (in[nAt + 5] << 8) | (in[nAt + 6] << 16) | ((uint32_t)in[nAt + 7] << 24);
            size_t nOut = 0;
            libdeflate_zlib_decompress(pDecompressor, in.data() + nAt + 8, nCompressed, out.data(), nExpanded, &nOut);
            std::fwrite(out.data(), 1, nOut, pOut);
            nAt += 8 + nCompressed;
        }
        // Closing is timed as well, because fclose writes out what is still in the stream's
        // buffer.
        std::fclose(pIn);
        std::fclose(pOut);
    }
    libdeflate_free_decompressor(pDecompressor);
    std::filesystem::remove(sTarget);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)a.biff.size());
}
BENCHMARK(BM_LibdeflateBlocksToFile)->Unit(benchmark::kMillisecond);

// A resource of a megabyte as game data mix it: rows of words and numbers, and 8-bit
// pixels with runs and noise; compressed once at the default level.
struct CBenchStream {
    std::vector<BYTE> aPlain;
    std::vector<BYTE> aPacked;
    // The first half is words and numbers, the second half pixels. Each loop can run a little past
    // its mark with its last word or run, so the benchmarks use aPlain.size() and not a fixed
    // megabyte.
    CBenchStream()
    {
        const char* const apszWords[] = {"SPWI", "ITEM", "DAMAGE", "*", "ROW", "NAME", "SOUND", "0", "12", "-1"};
        uint32_t nSeed = 2026;
        // A linear congruential generator that wraps at 32 bits. Only the upper 16 bits are
        // returned, since the low bits of such a generator repeat after short periods.
        auto Next = [&] { return nSeed = nSeed * 1103515245u + 12345u, nSeed >> 16; };
        while (aPlain.size() < 512 * 1024) {
            // About one word in eight ends its row; the others are followed by a tab.
            std::string sWord = apszWords[Next() % 10] + std::to_string(Next() % 500) + (Next() % 8 ? "\t" : "\r\n");
            aPlain.insert(aPlain.end(), sWord.begin(), sWord.end());
        }
        while (aPlain.size() < 1024 * 1024) {
            BYTE nIndex = (BYTE)Next();
            // About one draw in four makes a run of 1 to 40 equal pixels, and the rest give single
            // pixels as noise.
            size_t nRun = Next() % 4 == 0 ? 1 + Next() % 40 : 1;
            aPlain.insert(aPlain.end(), nRun, nIndex);
        }
        // compressBound gives the worst case, which compress2 needs as room; it then sets nPacked
        // to the real length, and the second resize cuts the buffer to it.
        uLongf nPacked = compressBound((uLong)aPlain.size());
        aPacked.resize(nPacked);
        compress2(aPacked.data(), &nPacked, aPlain.data(), (uLong)aPlain.size(), Z_DEFAULT_COMPRESSION);
        aPacked.resize(nPacked);
    }
};

// The stream is made and compressed on the first call, ahead of the timed loops, and the three
// benchmarks that use it inflate the very same bytes.
const CBenchStream& Stream()
{
    static const CBenchStream s_stream;
    return s_stream;
}

void BM_SnUncompress(benchmark::State& state)
{
    const CBenchStream& stream = Stream();
    std::vector<BYTE> aOut(stream.aPlain.size());
    for (auto _ : state) {
        // The length goes in as the room available and is passed by address, so it is set again
        // before every call.
        DWORD nOut = (DWORD)aOut.size();
        benchmark::DoNotOptimize(SnUncompress(aOut.data(), &nOut, stream.aPacked.data(), (DWORD)stream.aPacked.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aOut.size());
}
BENCHMARK(BM_SnUncompress)->Unit(benchmark::kMillisecond);

void BM_ZlibUncompress(benchmark::State& state)
{
    const CBenchStream& stream = Stream();
    std::vector<BYTE> aOut(stream.aPlain.size());
    for (auto _ : state) {
        uLongf nOut = aOut.size();
        benchmark::DoNotOptimize(uncompress(aOut.data(), &nOut, stream.aPacked.data(), (uLong)stream.aPacked.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aOut.size());
}
BENCHMARK(BM_ZlibUncompress)->Unit(benchmark::kMillisecond);

void BM_LibdeflateUncompress(benchmark::State& state)
{
    const CBenchStream& stream = Stream();
    std::vector<BYTE> aOut(stream.aPlain.size());
    libdeflate_decompressor* pDecompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        size_t nOut = 0;
        benchmark::DoNotOptimize(libdeflate_zlib_decompress(pDecompressor, stream.aPacked.data(), stream.aPacked.size(),
                                                            aOut.data(), aOut.size(), &nOut));
        benchmark::ClobberMemory();
    }
    libdeflate_free_decompressor(pDecompressor);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)aOut.size());
}
BENCHMARK(BM_LibdeflateUncompress)->Unit(benchmark::kMillisecond);

// Each iteration times one expansion and one plain pass back to back, so a change in the machine's
// speed tends to touch both halves of the ratio. The benchmark's own time is the sum of the two.
void BM_ExpandOverUncompress(benchmark::State& state)
{
    // Both measured here once per iteration so the ratio is a counter of one benchmark.
    CBenchArchive& a = Archive();
    CResCache* pCache = a.dimm.m_pResCache;
    CString sResolved;
    a.dimm.CreateDirectoryPath("hd0:\\cache\\PACKED.BIF", sResolved);
    double dExpand = 0, dPlain = 0;
    std::vector<uint8_t> out(BENCH_BLOCK);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        pCache->ExpandArchive(1, "cd0:\\PACKED.cbf", "hd0:\\cache\\PACKED.BIF");
        auto t1 = std::chrono::steady_clock::now();
        for (size_t nAt = 12; nAt + 8 <= a.bifc.size();) {
            uint32_t nCompressed = a.bifc[nAt + 4] | (a.bifc[nAt + 5] << 8) | (a.bifc[nAt + 6] << 16) |
                                   ((uint32_t)a.bifc[nAt + 7] << 24);
            // The whole buffer is offered as room, so the block's expanded length need not be read
            // here.
            uLongf nOut = BENCH_BLOCK;
            uncompress(out.data(), &nOut, a.bifc.data() + nAt + 8, nCompressed);
            nAt += 8 + nCompressed;
        }
        auto t2 = std::chrono::steady_clock::now();
        dExpand += std::chrono::duration<double>(t1 - t0).count();
        dPlain += std::chrono::duration<double>(t2 - t1).count();
        state.PauseTiming();
        pCache->InitCache("");
        state.ResumeTiming();
    }
    DeleteFileA(sResolved);
    // This is a ratio of total times, not a mean of ratios: 30 ms of expansion over 20 ms of plain
    // inflating gives 1.5. With no plain time measured the counter is 0 and nothing is divided by
    // zero.
    state.counters["expand_over_uncompress"] = dPlain > 0 ? dExpand / dPlain : 0;
}
BENCHMARK(BM_ExpandOverUncompress)->Unit(benchmark::kMillisecond);

void BM_ReadEntries(benchmark::State& state)
{
    CBenchArchive& a = Archive();
    CResFile* pFile = a.dimm.GetArchive(0);
    // The archive is opened once, before the timing, and closed after it, so the loop measures the
    // reads and size lookups alone.
    pFile->Open();
    // Large enough for any entry, as the longest that MakeBiff can write has 10,999 bytes.
    std::vector<BYTE> buffer(16384);
    for (auto _ : state) {
        for (int i = 0; i < BENCH_READS; ++i) {
            // 7919 shares no factor with 200, so any 200 reads in a row visit each entry once, in
            // jumps of 119: 0, 119, 38, 157. The 10,000 reads thus take every entry 50 times, and
            // the largest product, about 79 million, fits an int.
            DWORD nLocator = (DWORD)((i * 7919) % BENCH_FILES);
            benchmark::DoNotOptimize(pFile->ReadEntry(nLocator, buffer.data(), pFile->GetEntrySize(nLocator), 0));
        }
    }
    pFile->Close();
    state.SetItemsProcessed((int64_t)state.iterations() * BENCH_READS);
}
BENCHMARK(BM_ReadEntries)->Unit(benchmark::kMillisecond);

void BM_DemandLoaded(benchmark::State& state)
{
    // Static so that all threads of a run work on one resource; only thread 0 sets it.
    static CRes* s_pRes = nullptr;
    CBenchArchive& a = Archive();
    // The library starts the timed loop only when all threads have reached it, so the other thread
    // does not use the pointer before thread 0 has set it.
    if (state.thread_index() == 0) {
        s_pRes = a.dimm.GetResObject(CResRef("R7"), 1012, FALSE);
        s_pRes->Demand(); // held for the whole run, so every demand below finds it loaded
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(s_pRes->Demand());
        s_pRes->Release();
    }
    // The threads also wait for each other at the end of the loop, so nobody still uses the
    // resource here. Thread 0 first gives up its own demand and then returns the object.
    if (state.thread_index() == 0) {
        s_pRes->Release();
        a.dimm.ReleaseResObject(s_pRes);
    }
}
// The second run has two threads demanding and releasing the same resource at once, which shows
// what sharing adds to the cost of the first.
BENCHMARK(BM_DemandLoaded)->Threads(1)->Threads(2);

} // namespace
