// The network object's hot paths beside their anchors on the same bytes: the frame CRC beside
// zlib's crc32, the send path (framing, compression, fragments) beside compress2 at level 7,
// and whole messages from one network to another beside uncompress and a copy.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "support/NetworkPair.h"

namespace {

std::vector<BYTE> BenchNetworkBytes(size_t n)
{
    // Half text, half noise: what game messages compress like.
    std::vector<BYTE> a(n);
    DWORD nSeed = 17;
    for (size_t i = 0; i < n; ++i) {
        nSeed = nSeed * 1664525u + 1013904223u;
        // Runs of 64 bytes alternate, text first, so the mix depends on the length: 32 bytes are
        // all text, while 200 bytes hold 128 of text and 72 of noise. The seed steps on text bytes
        // too, and its fixed start gives equal sizes equal bytes.
        a[i] = (i / 64) % 2 == 0 ? (BYTE)('a' + i % 13) : (BYTE)(nSeed >> 24);
    }
    return a;
}

void BM_FrameCrc(benchmark::State& state)
{
    CNetwork network;
    const std::vector<BYTE> aFrame = BenchNetworkBytes(1023);
    for (auto _ : state)
        benchmark::DoNotOptimize(network.FrameCrc(aFrame.data(), (DWORD)aFrame.size()));
    state.SetBytesProcessed((int64_t)state.iterations() * 1023);
}
BENCHMARK(BM_FrameCrc);

void BM_ZlibCrc32(benchmark::State& state)
{
    const std::vector<BYTE> aFrame = BenchNetworkBytes(1023);
    // zlib inverts the CRC on entry and again on exit. Passing all ones therefore starts the
    // register at zero, and the last XOR undoes the final inversion.
    for (auto _ : state)
        benchmark::DoNotOptimize(crc32(0xFFFFFFFFu, aFrame.data(), (uInt)aFrame.size()) ^ 0xFFFFFFFFu);
    state.SetBytesProcessed((int64_t)state.iterations() * 1023);
}
BENCHMARK(BM_ZlibCrc32);

void BM_SendSpecificMessage(benchmark::State& state)
{
    CNetworkPair pair;
    const std::vector<BYTE> aPayload = BenchNetworkBytes((size_t)state.range(0));
    int n = 0;
    for (auto _ : state) {
        pair.Host().SendSpecificMessage("Client", CNetwork::SEND_SPECIFIC_MESSAGE, 'C', 1, aPayload.data(),
                                        (DWORD)aPayload.size());
        // Nothing here calls Settle, so sent messages pile up. Every 64 sends the window is reset
        // with the clock paused, which bounds the queue and keeps the reset out of the timing.
        if (++n % 64 == 0) {
            state.PauseTiming();
            pair.Host().GetWindow(1).Initialize(1); // drops what queued
            state.ResumeTiming();
        }
    }
    // Counts payload bytes before compression, as the compress2 anchor does, so the two rates
    // compare directly.
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_SendSpecificMessage)->Arg(32)->Arg(200)->Arg(2048)->Arg(16384)->Arg(40000);

void BM_Compress2Level7(benchmark::State& state)
{
    const std::vector<BYTE> aPayload = BenchNetworkBytes((size_t)state.range(0));
    std::vector<BYTE> aOut(compressBound((uLong)aPayload.size()));
    for (auto _ : state) {
        // compress2 reads the buffer's capacity from nOut and writes the packed length back, so it
        // is set afresh for each call.
        uLongf nOut = (uLongf)aOut.size();
        benchmark::DoNotOptimize(compress2(aOut.data(), &nOut, aPayload.data(), (uLong)aPayload.size(), 7));
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0));
}
BENCHMARK(BM_Compress2Level7)->Arg(32)->Arg(200)->Arg(2048)->Arg(16384)->Arg(40000);

// 100 messages of 2 KB from the host to the client, sent, carried and fetched.
void BM_MessagesEndToEnd(benchmark::State& state)
{
    CHandClock clock;
    CNetworkPair pair;
    const std::vector<BYTE> aPayload = BenchNetworkBytes(2048);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            pair.Host().SendSpecificMessage("Client", CNetwork::SEND_SPECIFIC_MESSAGE, 'C', 1, aPayload.data(),
                                            (DWORD)aPayload.size());
        // All 100 messages are queued before the pair is settled, so one settling carries the
        // whole batch.
        pair.Settle();
        int nSender = 0, nAddressee = 0;
        DWORD nSize = 0;
        // The loop drains the client until FetchMessage returns null. Each buffer belongs to the
        // caller and is freed with delete[], inside the timing.
        while (BYTE* p = pair.Client().FetchMessage(nSender, nAddressee, nSize))
            delete[] p;
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 100);
}
BENCHMARK(BM_MessagesEndToEnd)->Unit(benchmark::kMicrosecond);

void BM_UncompressAndCopy(benchmark::State& state)
{
    const std::vector<BYTE> aPayload = BenchNetworkBytes(2048);
    std::vector<BYTE> aPacked(compressBound(2048));
    uLongf nPacked = (uLongf)aPacked.size();
    // Packed once, ahead of the timed loop, so this anchor covers only unpacking and copying,
    // without the compression that sending includes. Afterwards nPacked holds the true packed
    // length, which uncompress needs.
    compress2(aPacked.data(), &nPacked, aPayload.data(), 2048, 7);
    std::vector<BYTE> aOut(2048), aCopy(2048);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            // Goes in as the capacity of aOut and comes back as the unpacked length, which then
            // sizes the copy.
            uLongf nOut = 2048;
            uncompress(aOut.data(), &nOut, aPacked.data(), nPacked);
            std::memcpy(aCopy.data(), aOut.data(), nOut);
            benchmark::DoNotOptimize(aCopy.data());
        }
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 100);
}
BENCHMARK(BM_UncompressAndCopy)->Unit(benchmark::kMicrosecond);

} // namespace
