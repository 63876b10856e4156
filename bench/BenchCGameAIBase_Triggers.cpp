// Status triggers in an area of 500 creatures on open ground: seeing one object (0x401C),
// counting the objects of a selector in sight (0x4028) and reading a variable of a table of
// 2,048 slots (0x400F), in ns per evaluation, beside the anchor of matching the selector
// against the same 500 objects (what every area search costs at least).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "fixtures/MapWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

// Times single trigger evaluations by one creature in a populated area. Each benchmark builds its
// own world before the timed loop: the game, an area with a search map, a grid of creatures and a
// filled variable table. It then hands one prepared trigger to one creature again and again. The
// anchor walks the same creatures and matches the selector directly, and one whole walk counts as
// one item, so its time compares with one evaluation.
constexpr int BENCH_OBJECTS = 500;
constexpr int BENCH_VARIABLES = 2048;
constexpr BYTE BENCH_EA_SOUGHT = 150;

class CBenchWorld {
public:
    CBenchWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pGame->InitGame();
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 3200;
        m_pArea->m_nHeight = 2400;
        // The area's size must be set by now, because the search grid is derived from it: 3200 /
        // 16 = 200 by 2400 / 12 = 200 cells.
        AddOpenGround();
        m_pGame->AddArea(m_pArea);
        for (int i = 0; i < BENCH_OBJECTS; ++i) {
            CGameSprite* pSprite = new CGameSprite;
            // Every tenth creature is of the sought kind, 50 of the 500.
            pSprite->SetAIType(CAIObjectType(i % 10 == 0 ? BENCH_EA_SOUGHT : 2, 2, 1));
            if (m_pGame->GetObjectArray().Add(&pSprite->m_id, pSprite, -1) != CGameObjectArray::SUCCESS) {
                // A creature the object array refused is still owned here. It gets no entry in
                // m_apObjects, so the benchmarks' fixed indices count on the adds succeeding.
                delete pSprite;
                continue;
            }
            // 25 columns by 20 rows, from (40, 40) to (2920, 2130), all inside the 3200 x 2400
            // area.
            pSprite->AddToArea(m_pArea, {40 + (i % 25) * 120, 40 + (i / 25) * 110}, 0, CGameObject::LIST_FRONT);
            m_apObjects.push_back(pSprite);
        }
        m_pArea->SortVertLists();
        // Stores 1,536 names, QUEST0 to QUEST1535, each with its own number as the value.
        for (int i = 0; i < BENCH_VARIABLES * 3 / 4; ++i) {
            CVariable variable;
            variable.SetName(("QUEST" + std::to_string(i)).c_str());
            variable.m_intValue = i;
            m_pGame->GetVariables()->Add(&variable);
        }
    }

    std::vector<CGameSprite*> m_apObjects;
    CGameArea* m_pArea = nullptr;

private:
    // Open ground over the area, as the test kit lays it.
    void AddOpenGround()
    {
        fixtures::MapLayout layout;
        layout.grid = fixtures::OpenFieldGrid(m_pArea->m_nWidth / 16, m_pArea->m_nHeight / 12);
        layout.nBitCount = 4;
        const fixtures::Bytes data = fixtures::WriteMap(layout);
        // The bitmap gets its bytes, size and loaded flag by hand, as no resource file stands
        // behind it.
        m_pMap = std::make_unique<CResBitmap>();
        m_pMap->m_pData = new BYTE[data.size() + 1];
        std::memcpy(m_pMap->m_pData, data.data(), data.size());
        m_pMap->m_nResSize = (DWORD)data.size();
        m_pMap->m_dwFlags = CRES_LOADED;
        m_pArea->m_search.SetRes(m_pMap.get());
        m_pArea->m_visibility.InitMap(m_pArea);
        m_pArea->m_search.Init(m_pArea, CResRef());
    }

    // The map's bitmap goes after the application and its areas.
    std::unique_ptr<CResBitmap> m_pMap;
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
};

CScriptTrigger Trigger(SHORT nId, LONG nP1, const CAIObjectType& object, const char* pszS1 = "")
{
    CScriptTrigger trigger(nId, object, nP1);
    trigger.m_sParam1 = pszS1;
    return trigger;
}

void BM_Sees(benchmark::State& state)
{
    CBenchWorld world;
    // Creature 250 stands at (40, 1140), on the left edge half way down. It is of the sought kind
    // itself; the nearest others are creatures 200 and 300, 220 pixels above and below.
    CGameSprite* pActor = world.m_apObjects[BENCH_OBJECTS / 2];
    const CScriptTrigger trigger = Trigger(0x401C, 0, CAIObjectType(BENCH_EA_SOUGHT));
    for (auto _ : state)
        benchmark::DoNotOptimize(pActor->EvaluateTrigger(trigger));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Sees)->Unit(benchmark::kNanosecond);

void BM_NumberInSight(benchmark::State& state)
{
    CBenchWorld world;
    CGameSprite* pActor = world.m_apObjects[BENCH_OBJECTS / 2];
    const CScriptTrigger trigger = Trigger(0x4028, 3, CAIObjectType(BENCH_EA_SOUGHT));
    for (auto _ : state)
        benchmark::DoNotOptimize(pActor->EvaluateTrigger(trigger));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberInSight)->Unit(benchmark::kNanosecond);

void BM_Variable(benchmark::State& state)
{
    CBenchWorld world;
    CGameSprite* pActor = world.m_apObjects[0];
    // QUEST700 is among the stored names and holds 700, so this times a lookup that finds its name
    // and compares equal values.
    const CScriptTrigger trigger = Trigger(0x400F, 700, CAIObjectType(), "GLOBALQUEST700");
    for (auto _ : state)
        benchmark::DoNotOptimize(pActor->EvaluateTrigger(trigger));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Variable)->Unit(benchmark::kNanosecond);

// The anchor: the selector matched against each of the 500 objects once.
void BM_MatchesOverTheArea(benchmark::State& state)
{
    CBenchWorld world;
    const CAIObjectType sought(BENCH_EA_SOUGHT);
    for (auto _ : state) {
        int nMatches = 0;
        for (CGameSprite* pSprite : world.m_apObjects)
            nMatches += pSprite->GetAIType().Matches(sought, FALSE, FALSE);
        benchmark::DoNotOptimize(nMatches);
    }
    // One item is a pass over the whole list, not one match; divide the time by 500 for a single
    // match.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MatchesOverTheArea)->Unit(benchmark::kNanosecond);

} // namespace
