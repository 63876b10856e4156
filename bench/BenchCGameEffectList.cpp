// A creature's effect pass (the derived statistics rebuilt, both lists processed, the bonuses
// added) with no effect (what every pass costs before its first effect) and with 50, 100 and
// 200 running timed effects on an active creature, beside a plain loop over the same records
// (a base record copied in, each effect's amount read and added to the field its opcode picks)
// and memcpy of the bytes a full recompute moves (the anchor of BenchCDerivedStats); and
// reading 10,000 saved 264-byte effect records into a list, beside memcpy of the stream; and a
// pass of 100 statistic modifiers, beside a plain loop adding 100 values into the 392-byte
// record; and a pass with the states, the conditional list and the aura, beside the same pass
// without them; and a pass with the sex and animation changes, which build two animations on
// every pass, beside the sex change alone, whose animation stays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectList.h"
#include "Tarsen/game/CDerivedStats.h"
#include "fixtures/EffectRecordWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_RECORDS = 10000;
constexpr int BENCH_SPELLS = 60;
constexpr int BENCH_ENTRIES = 20;
constexpr BYTE BENCH_NEUTRAL = 128;
constexpr BYTE BENCH_HUMANOID = 2;
constexpr BYTE BENCH_HUMAN = 1;
constexpr size_t BENCH_RECOMPUTE_BYTES =
    3 * CDERIVEDSTATS_RECORD_BYTES + 2 * BENCH_SPELLS * CSPELLLISTENTRY_BYTES + BENCH_ENTRIES * 16;

// A creature of the world as its file makes it, its type in all three copies (an effect pass
// puts back the default one); a type left at the inactive one updates no effect.
void MakeActive(CGameSprite& sprite)
{
    CAIObjectType type(BENCH_NEUTRAL, BENCH_HUMANOID, BENCH_HUMAN);
    type.m_nInstance = sprite.GetId();
    sprite.m_defaultTypeAI = type;
    sprite.m_baseTypeAI = type;
    sprite.SetAIType(type, FALSE);
}

struct CEffectWorld {
    CTestApplication app;
    CGameSprite* pSprite = nullptr;

    CEffectWorld()
    {
        AddGameAndCursor(static_cast<CTarsenSarnic&>(app.App()));
        pSprite = new CGameSprite;
        MakeActive(*pSprite);
    }
    ~CEffectWorld() { delete pSprite; }
};

ITEM_EFFECT RunningRecord(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.duration = 0x7FFFFFF;
    return record;
}

void AddRecord(CGameSprite& sprite, ITEM_EFFECT record)
{
    sprite.m_aEffects.AddTail(CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}));
}

// Whether every effect of the creature is still in its list and has been applied: none has
// finished, none was taken by another, and no effect ended a pass early.
BOOL AllRunning(const CGameSprite& sprite, int nCount)
{
    if (sprite.m_aEffects.GetCount() != nCount)
        return FALSE;
    for (POSITION pos = sprite.m_aEffects.GetHeadPosition(); pos != nullptr;)
        if (static_cast<const CGameEffect*>(sprite.m_aEffects.GetNext(pos))->m_firstApplication != 0)
            return FALSE;
    return TRUE;
}

constexpr int BENCH_MOST_EFFECTS = 200;
constexpr int BENCH_SETTLING_PASSES = 3;

std::vector<ITEM_EFFECT> CycledRecords(const std::vector<WORD>& aOpcodes, int nCount)
{
    std::vector<ITEM_EFFECT> aRecords;
    for (size_t n = 0; (int)aRecords.size() < nCount; ++n)
        aRecords.push_back(RunningRecord(aOpcodes[n % aOpcodes.size()]));
    return aRecords;
}

// The opcodes from 0 to 99 whose effects keep running pass after pass, alone and all together:
// the factory makes them, none finishes or is taken by another, and none ends a pass early.
// An effect that ends at once (a heal, a cure of what another effect laid) would leave a
// shorter list to measure from the second iteration on.
const std::vector<WORD>& RunningOpcodes()
{
    static const std::vector<WORD> s_aOpcodes = [] {
        constexpr WORD LAST_OPCODE = 99;
        constexpr WORD AFTER = 0; // the armour-class modifier, a plain running effect
        std::vector<WORD> aOpcodes;
        for (WORD nOpcode = 0; nOpcode <= LAST_OPCODE; ++nOpcode) {
            ITEM_EFFECT record = RunningRecord(nOpcode);
            if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}))
                delete pEffect;
            else
                continue;
            CGameSprite sprite;
            MakeActive(sprite);
            AddRecord(sprite, record);
            AddRecord(sprite, RunningRecord(AFTER));
            for (int nPass = 0; nPass < BENCH_SETTLING_PASSES; ++nPass)
                sprite.ApplyEffectPass();
            if (AllRunning(sprite, 2))
                aOpcodes.push_back(nOpcode);
        }
        // Together some take others (a slowing ends a haste): those leave the set until the
        // largest list keeps every effect.
        for (BOOL bDropped = TRUE; bDropped && !aOpcodes.empty();) {
            bDropped = FALSE;
            CGameSprite sprite;
            MakeActive(sprite);
            std::vector<std::pair<const CGameEffect*, WORD>> aAdded;
            for (ITEM_EFFECT record : CycledRecords(aOpcodes, BENCH_MOST_EFFECTS)) {
                CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
                sprite.m_aEffects.AddTail(pEffect);
                aAdded.emplace_back(pEffect, record.effectID);
            }
            for (int nPass = 0; nPass < BENCH_SETTLING_PASSES; ++nPass)
                sprite.ApplyEffectPass();
            std::vector<const CGameEffect*> aLeft;
            for (POSITION pos = sprite.m_aEffects.GetHeadPosition(); pos != nullptr;) {
                const CGameEffect* pEffect = static_cast<const CGameEffect*>(sprite.m_aEffects.GetNext(pos));
                if (pEffect->m_firstApplication == 0)
                    aLeft.push_back(pEffect);
            }
            for (const auto& [pEffect, nOpcode] : aAdded) {
                if (std::find(aLeft.begin(), aLeft.end(), pEffect) != aLeft.end())
                    continue;
                const auto it = std::find(aOpcodes.begin(), aOpcodes.end(), nOpcode);
                if (it != aOpcodes.end()) {
                    aOpcodes.erase(it);
                    bDropped = TRUE;
                }
            }
        }
        return aOpcodes;
    }();
    return s_aOpcodes;
}

// nCount running effects, the running opcodes in turn.
std::vector<ITEM_EFFECT> RunningRecords(int nCount)
{
    return CycledRecords(RunningOpcodes(), nCount);
}

void BM_ApplyEffectPass(benchmark::State& state)
{
    CEffectWorld world;
    for (const ITEM_EFFECT& record : RunningRecords((int)state.range(0)))
        AddRecord(*world.pSprite, record);
    // The first pass fixes the end times; the measured passes are the steady ones.
    world.pSprite->ApplyEffectPass();
    if (!AllRunning(*world.pSprite, (int)state.range(0))) {
        state.SkipWithError("an effect finished or was not applied");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pSprite->ApplyEffectPass());
    if (!AllRunning(*world.pSprite, (int)state.range(0)))
        state.SkipWithError("an effect finished or was not applied");
    state.counters["opcodes"] = (double)RunningOpcodes().size();
}
BENCHMARK(BM_ApplyEffectPass)->Arg(0)->Arg(50)->Arg(100)->Arg(200);

// What a user writes for the same job: the record rebuilt from a base copy, then every effect
// record read and its amount added to the field its opcode picks.
void BM_ApplyEffectPass_PlainLoopAnchor(benchmark::State& state)
{
    // The running effects are chosen by laying them on a creature of a world.
    const std::vector<ITEM_EFFECT> aRecords = [&] {
        CEffectWorld world;
        return RunningRecords((int)state.range(0));
    }();
    std::vector<SHORT> aBase(CDERIVEDSTATS_RECORD_BYTES / 2, 3);
    std::vector<SHORT> aLive(aBase.size());
    for (auto _ : state) {
        aLive = aBase;
        for (const ITEM_EFFECT& record : aRecords)
            if (record.duration != 0 && record.effectID < aLive.size())
                aLive[record.effectID] = (SHORT)(aLive[record.effectID] + record.effectAmount);
        benchmark::DoNotOptimize(aLive.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ApplyEffectPass_PlainLoopAnchor)->Arg(0)->Arg(50)->Arg(100)->Arg(200);


// The pass of 50 running effects with (1) and without (0) one each of the conditional list
// (402), the named states (244, 403, 408, 421, 422), the all-saves modifier (238) and the
// damage aura (255), whose copy waits in the list: the pass should cost about the same.
void BM_ApplyEffectPassWithStates(benchmark::State& state)
{
    constexpr WORD aSpecial[] = {402, 244, 403, 408, 421, 422, 238, 255};
    CEffectWorld world;
    for (const ITEM_EFFECT& record : RunningRecords(50))
        AddRecord(*world.pSprite, record);
    if (state.range(0) != 0) {
        for (WORD nOpcode : aSpecial) {
            ITEM_EFFECT record;
            CGameEffect::ClearItemEffect(&record, nOpcode);
            record.duration = 0x7FFFFFF;
            record.effectAmount = 1;
            if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}))
                world.pSprite->m_aEffects.AddTail(pEffect);
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pSprite->ApplyEffectPass());
}
BENCHMARK(BM_ApplyEffectPassWithStates)->Arg(0)->Arg(1);

// The sex change (71) alone (0) keeps the animation it built on its first pass; with the
// animation change (53) beside it (1) the two want different animations, so each replaces the
// object on every pass: the difference is what two animations built and destroyed cost a pass.
void BM_ApplyEffectPassAnimationChanges(benchmark::State& state)
{
    CEffectWorld world;
    AddRecord(*world.pSprite, RunningRecord(71));
    if (state.range(0) != 0)
        AddRecord(*world.pSprite, RunningRecord(53));
    const int nCount = 1 + (int)state.range(0);
    world.pSprite->ApplyEffectPass();
    if (!AllRunning(*world.pSprite, nCount)) {
        state.SkipWithError("an effect finished or was not applied");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pSprite->ApplyEffectPass());
    if (!AllRunning(*world.pSprite, nCount))
        state.SkipWithError("an effect finished or was not applied");
}
BENCHMARK(BM_ApplyEffectPassAnimationChanges)->Arg(0)->Arg(1);

// Worn modifiers of strength, resistances, saving throws, to-hit and skills, all increments.
std::vector<ITEM_EFFECT> ModifierRecords()
{
    constexpr WORD aOpcodes[] = {44, 30, 28, 33, 34, 54, 93, 90, 59, 0};
    std::vector<ITEM_EFFECT> aRecords;
    for (int n = 0; n < 100; ++n) {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, aOpcodes[n % 10]);
        record.effectAmount = 1 + n % 3;
        record.durationType = CGAMEEFFECT_TIMING_WHILE_EQUIPPED;
        aRecords.push_back(record);
    }
    return aRecords;
}

void BM_ModifierPass100(benchmark::State& state)
{
    CEffectWorld world;
    for (ITEM_EFFECT record : ModifierRecords())
        world.pSprite->m_equippedEffects.AddTail(
            CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}));
    for (auto _ : state)
        benchmark::DoNotOptimize(world.pSprite->ApplyEffectPass());
}
BENCHMARK(BM_ModifierPass100);

// The same 100 records read one by one, each amount added to the field its opcode picks, in a
// record rebuilt from its base copy first, as the pass rebuilds it.
void BM_ModifierPass100_PlainLoopAnchor(benchmark::State& state)
{
    const std::vector<ITEM_EFFECT> aRecords = ModifierRecords();
    std::vector<SHORT> aBase(CDERIVEDSTATS_RECORD_BYTES / 2, 3);
    std::vector<SHORT> aLive(aBase.size());
    for (auto _ : state) {
        aLive = aBase;
        for (const ITEM_EFFECT& record : aRecords)
            if (record.effectID < aLive.size())
                aLive[record.effectID] = (SHORT)(aLive[record.effectID] + record.effectAmount);
        benchmark::DoNotOptimize(aLive.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ModifierPass100_PlainLoopAnchor);

void BM_FullRecompute_MemcpyAnchor(benchmark::State& state)
{
    std::vector<BYTE> aFrom(BENCH_RECOMPUTE_BYTES, 7);
    std::vector<BYTE> aTo(BENCH_RECOMPUTE_BYTES);
    for (auto _ : state) {
        std::memcpy(aTo.data(), aFrom.data(), aFrom.size());
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRecompute_MemcpyAnchor);

fixtures::Bytes SavedStream()
{
    std::vector<fixtures::EffectFields> aEffects((size_t)BENCH_RECORDS);
    for (int n = 0; n < BENCH_RECORDS; ++n) {
        aEffects[(size_t)n].nOpcode = (uint32_t)(n % 100);
        aEffects[(size_t)n].nTiming = 4096;
        aEffects[(size_t)n].nDuration = 5000;
    }
    return fixtures::WriteEffectStream(aEffects, true);
}

void BM_Unmarshal10000(benchmark::State& state)
{
    CEffectWorld world;
    const fixtures::Bytes stream = SavedStream();
    for (auto _ : state) {
        CGameEffectList list;
        list.Unmarshal(stream.data(), (DWORD)stream.size(), world.pSprite, TRUE);
        benchmark::DoNotOptimize(list.GetCount());
    }
}
BENCHMARK(BM_Unmarshal10000);

void BM_Unmarshal10000_MemcpyAnchor(benchmark::State& state)
{
    const fixtures::Bytes stream = SavedStream();
    std::vector<BYTE> aTo(stream.size());
    for (auto _ : state) {
        std::memcpy(aTo.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(aTo.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Unmarshal10000_MemcpyAnchor);

} // namespace
