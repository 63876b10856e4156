// The matchmaking reporter's answers a second with the limiter off and on, beside the rate
// the limiter lets through: the off case is what a host could answer at most, the on case
// what a flood from one source costs when all but the configured few are dropped.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "sarnic/network/CServerListReporter.h"

namespace {

const char* const s_apBenchReplies[] = {
    "\\gamename\\vkr2\\gamever\\0101\\location\\US",
    "\\hostname\\Inn of the Keys\\hostport\\5123\\mapname\\Prologue\\gametype\\cooperative\\numcharacters\\2"
    "\\maxcharacters\\6\\numplayers\\2\\maxplayers\\6\\gamemode\\openplaying",
    "\\PasswordProtection\\0\\FrameRate\\30\\PartyReputation\\Neutral\\DifficultyLevel\\Normal\\Import:XP\\1",
    "\\player_0\\Ana\\team_0\\Host\\race_0\\Human\\class_0\\Fighter\\level_0\\3"
    "\\player_1\\Corin\\team_1\\Aria\\race_1\\Elf\\class_1\\Mage\\level_1\\3",
};

void BenchWire(CServerListReporter& reporter, int64_t& nPackets)
{
    reporter.m_bActive = TRUE;
    reporter.m_fnKey = [](CString& sKey) { sKey = "tK3yq9"; };
    reporter.m_fnReply = [](int nKind, BYTE** ppData, DWORD* pnSize) {
        *pnSize = (DWORD)strlen(s_apBenchReplies[nKind]);
        *ppData = new BYTE[*pnSize];
        memcpy(*ppData, s_apBenchReplies[nKind], *pnSize);
        return TRUE;
    };
    reporter.m_fnSend = [&nPackets](const BYTE* pData, DWORD nLength, DWORD, WORD) {
        benchmark::DoNotOptimize(pData);
        benchmark::DoNotOptimize(nLength);
        ++nPackets;
    };
}

// A validated status query answered each time: the most a single query costs.
void BM_AnswerStatusLimiterOff(benchmark::State& state)
{
    CServerListReporter reporter;
    int64_t nPackets = 0;
    BenchWire(reporter, nPackets);
    reporter.m_nSourceRate = 0;
    reporter.m_nTotalRate = 0;
    const std::string sQuery = "\\status\\\\secure\\ABCDEF";
    for (auto _ : state)
        reporter.AnswerQuery(0x7F000001, 4000, (const BYTE*)sQuery.data(), (DWORD)sQuery.size());
    state.SetItemsProcessed(state.iterations());
    state.counters["packets_per_answer"] = (double)nPackets / (double)state.iterations();
}
BENCHMARK(BM_AnswerStatusLimiterOff);

// The same query in a flood from one source: the limiter drops it before any text is built.
void BM_AnswerStatusLimiterOn(benchmark::State& state)
{
    CServerListReporter reporter;
    int64_t nPackets = 0;
    BenchWire(reporter, nPackets);
    const std::string sQuery = "\\status\\\\secure\\ABCDEF";
    for (auto _ : state)
        reporter.AnswerQuery(0x7F000001, 4000, (const BYTE*)sQuery.data(), (DWORD)sQuery.size());
    state.SetItemsProcessed(state.iterations());
    state.counters["configured_answers_per_second"] = CSERVERLISTREPORTER_SOURCE_RATE;
    state.counters["configured_total_per_second"] = CSERVERLISTREPORTER_TOTAL_RATE;
    state.counters["packets_sent"] = (double)nPackets;
}
BENCHMARK(BM_AnswerStatusLimiterOn);

} // namespace
