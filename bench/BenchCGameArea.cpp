// The area's drawing-order sort: SortVertLists of 500 front objects on a rebuild tick (the
// visible area, every fifth game tick) with none, 5 and 250 of them moved since the last
// sort, beside std::sort of 500 (y, id) keys with as many out of place. The sort reads each
// object's y through the object table, so it pays a share per object that the anchor does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_OBJECTS = 500;

// Object i stands at y = 10 i; a move puts an object at the other end of the list.
LONG MovedY(int i, int nStep)
{
    return (LONG)((BENCH_OBJECTS - 1 - i) * 10 + (nStep & 1));
}

class CBenchArea {
public:
    CBenchArea()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 8000;
        m_pArea->m_nHeight = 8000;
        m_pGame->AddArea(m_pArea);
        m_pGame->m_pVisibleArea = m_pArea;
        m_pGame->m_worldTime.m_gameTime = 5; // a rebuild tick
        for (int i = 0; i < BENCH_OBJECTS; ++i) {
            CGameObject* pObject = new CGameObject;
            if (m_pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
                delete pObject;
                continue;
            }
            pObject->AddToArea(m_pArea, {40 + (i % 40) * 150, i * 10}, 0, CGameObject::LIST_FRONT);
            m_apObjects.push_back(pObject);
        }
        m_pArea->SortVertLists();
    }
    ~CBenchArea() { m_pGame->m_pVisibleArea = nullptr; }

    // Moves the first nMoved objects (spread over the list) for the step's sort.
    void Move(int nMoved, int nStep)
    {
        if (nMoved == 0)
            return;
        const int nStride = BENCH_OBJECTS / nMoved;
        for (int n = 0; n < nMoved; ++n) {
            const int i = n * nStride;
            m_apObjects[(size_t)i]->GetPosPtr()->y = (nStep & 2) != 0 ? MovedY(i, nStep) : i * 10;
        }
    }

    CGameArea* m_pArea = nullptr;
    std::vector<CGameObject*> m_apObjects;

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
};

void BM_SortVertLists(benchmark::State& state)
{
    CBenchArea area;
    const int nMoved = (int)state.range(0);
    int nStep = 0;
    for (auto _ : state) {
        area.Move(nMoved, nStep++);
        area.m_pArea->SortVertLists();
    }
    state.counters["objects"] = BENCH_OBJECTS;
}
BENCHMARK(BM_SortVertLists)->Arg(0)->Arg(5)->Arg(250)->Unit(benchmark::kMicrosecond);

// The anchor: the same keys in the same order, sorted by std::sort each step.
void BM_StdSort500Keys(benchmark::State& state)
{
    const int nMoved = (int)state.range(0);
    std::vector<std::pair<LONG, LONG>> aSorted;
    for (int i = 0; i < BENCH_OBJECTS; ++i)
        aSorted.emplace_back(i * 10, i);
    std::vector<std::pair<LONG, LONG>> aKeys;
    int nStep = 0;
    for (auto _ : state) {
        aKeys = aSorted;
        if (nMoved != 0) {
            const int nStride = BENCH_OBJECTS / nMoved;
            for (int n = 0; n < nMoved; ++n)
                aKeys[(size_t)(n * nStride)].first = MovedY(n * nStride, nStep | 2);
        }
        ++nStep;
        std::sort(aKeys.begin(), aKeys.end());
        benchmark::DoNotOptimize(aKeys.data());
    }
    state.counters["objects"] = BENCH_OBJECTS;
}
BENCHMARK(BM_StdSort500Keys)->Arg(0)->Arg(5)->Arg(250)->Unit(benchmark::kMicrosecond);

} // namespace
