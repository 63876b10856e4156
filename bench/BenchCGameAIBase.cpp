// Script evaluation and the per-tick AI of 300 scripted objects in one area, each with a
// generated script of 40 blocks of which none holds (the most an idle object evaluates):
// the time of one evaluation and of one area update, in microseconds, beside the frame
// budget of 30 updates a second (33,333 us). The goal is under 1 ms an area update. The
// anchor is the plain interpreter a user writes for the same blocks: each object's own script,
// each block's triggers as records in a vector, tested through one switch against the
// object's state.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/scripts/CScript.h"
#include "fixtures/ScriptWriter.h"
#include "support/GameApp.h"
#include "support/TestApplication.h"

namespace {

constexpr int BENCH_OBJECTS = 300;
constexpr int BENCH_BLOCKS = 40;
constexpr double BENCH_FRAME_BUDGET_US = 1000000.0 / 30;

// Block b: an OR group of an attack by an enemy and a status trigger, then an event with a
// value; two weighted responses of three actions each.
std::string MakeScriptText()
{
    std::string sSource;
    for (int b = 0; b < BENCH_BLOCKS; ++b) {
        sSource += "block\n"
                   "trigger 16521 2 0 0 0 \"\" \"\"\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                   "trigger 2 0 0 0 0 \"\" \"\"\nobject 255 0 0 0 0 0 0 0 0 0 0 0 0\n"
                   "trigger 16432 " + std::to_string(b) + " 0 0 0 \"\" \"\"\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                   "trigger 64 " + std::to_string(b + 1) + " 0 0 0 \"\" \"\"\nobject 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                   "response 60\naction 30 1 0 0 0 0 \"GLOBAL\" \"seen\"\naction 63 3 0 0 0 0 \"\" \"\"\n"
                   "action 36 0 0 0 0 0 \"\" \"\"\n"
                   "response 40\naction 83 15 0 0 0 0 \"\" \"\"\n";
    }
    fixtures::CompiledScript script;
    if (!fixtures::ParseCompiledScript(sSource, script))
        return std::string();
    return fixtures::WriteCompiledScript(script);
}

// An application with its game, one area and the objects in it, each with the script at
// level 1; the clock runs.
class CBenchWorld {
public:
    CBenchWorld()
    {
        CTarsenSarnic& app = static_cast<CTarsenSarnic&>(m_app.App());
        AddGameAndCursor(app);
        m_pGame = app.m_pObjectGame;
        m_pArea = new CGameArea;
        m_pArea->m_resRef = "AR0100";
        m_pArea->m_nWidth = 4000;
        m_pArea->m_nHeight = 3000;
        m_pGame->AddArea(m_pArea);
        m_pGame->m_worldTime.m_active = 1;
        const std::string sText = MakeScriptText();
        for (int i = 0; i < BENCH_OBJECTS; ++i) {
            CGameAIBase* pObject = new CGameAIBase;
            if (m_pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1) != CGameObjectArray::SUCCESS) {
                delete pObject;
                continue;
            }
            pObject->AddToArea(m_pArea, {40 + (i % 20) * 150, 40 + (i / 20) * 150}, 0, CGameObject::LIST_FRONT);
            CScript* pScript = new CScript;
            pScript->Read(sText);
            pObject->SetScript(1, pScript);
            m_apObjects.push_back(pObject);
        }
    }

    std::vector<CGameAIBase*> m_apObjects;

private:
    CTestApplication m_app;
    COrvGame* m_pGame = nullptr;
    CGameArea* m_pArea = nullptr;
};

void BM_CGameAIBaseEvaluateScripts(benchmark::State& state)
{
    CBenchWorld world;
    size_t nNext = 0;
    for (auto _ : state) {
        CGameAIBase* pObject = world.m_apObjects[nNext++ % world.m_apObjects.size()];
        pObject->EvaluateScripts();
        benchmark::DoNotOptimize(pObject->GetActionQueue().GetCount());
    }
    state.counters["frame_budget_us"] = BENCH_FRAME_BUDGET_US;
}
BENCHMARK(BM_CGameAIBaseEvaluateScripts)->Unit(benchmark::kMicrosecond);

// One update of every object, as the area's update makes it: each takes its script chance
// on one update in 16, so about 19 of the 300 evaluate their 40 blocks.
void BM_CGameAIBaseAreaUpdate(benchmark::State& state)
{
    CBenchWorld world;
    for (auto _ : state) {
        for (CGameAIBase* pObject : world.m_apObjects)
            pObject->UpdateScripts();
    }
    state.counters["frame_budget_us"] = BENCH_FRAME_BUDGET_US;
}
BENCHMARK(BM_CGameAIBaseAreaUpdate)->Unit(benchmark::kMicrosecond);

struct CPlainTrigger {
    int nOpcode;
    int nValue;
};

struct CPlainEvent {
    int nOpcode;
    int nValue;
};

struct CPlainObject {
    int nLastAttacker = -1;
    int nStatus = 0;
    std::vector<CPlainEvent> aEvents;
    int nTimer = 0;
    std::vector<std::vector<CPlainTrigger>> aBlocks; // its script
};

constexpr int PLAIN_OR = 16521;
constexpr int PLAIN_CREATED = 54;

bool PlainTriggerHolds(const CPlainTrigger& trigger, const CPlainObject& object)
{
    switch (trigger.nOpcode) {
    case 16432:
        return object.nStatus == trigger.nValue;
    default:
        for (const CPlainEvent& event : object.aEvents)
            if (event.nOpcode == trigger.nOpcode && (trigger.nValue == 0 || event.nValue == trigger.nValue))
                return true;
        return false;
    }
}

// Every trigger outside an OR(n) group must hold, one of a group's n; a block stops at its
// first trigger that fails, and a group at its first that holds, as the engine's do.
bool PlainBlockHolds(const std::vector<CPlainTrigger>& aBlock, const CPlainObject& object)
{
    int nGroupLeft = 0;
    bool bHolds = false;
    for (size_t i = 0; i < aBlock.size(); ++i) {
        const CPlainTrigger& trigger = aBlock[i];
        if (nGroupLeft <= 0)
            bHolds = false;
        if (trigger.nOpcode == PLAIN_OR) {
            nGroupLeft = trigger.nValue;
        } else {
            --nGroupLeft;
            bHolds = bHolds || PlainTriggerHolds(trigger, object);
        }
        if (bHolds) {
            if (nGroupLeft > 0)
                i += (size_t)nGroupLeft;
            nGroupLeft = 0;
        } else if (nGroupLeft <= 0) {
            return false;
        }
    }
    return bHolds;
}

// Each object holds its own script, as each scripted object of the engine reads its own, and
// the one event an object of the engine keeps pending while no block of its script holds.
void BM_PlainScriptLoopAnchor(benchmark::State& state)
{
    std::vector<CPlainObject> aObjects(BENCH_OBJECTS);
    for (int i = 0; i < BENCH_OBJECTS; ++i) {
        aObjects[(size_t)i].nStatus = -1 - i;
        aObjects[(size_t)i].aEvents.push_back({PLAIN_CREATED, 0});
        for (int b = 0; b < BENCH_BLOCKS; ++b)
            aObjects[(size_t)i].aBlocks.push_back({{PLAIN_OR, 2}, {2, 0}, {16432, b}, {64, b + 1}});
    }
    size_t nNext = 0;
    for (auto _ : state) {
        const CPlainObject& object = aObjects[nNext++ % aObjects.size()];
        int nHeld = 0;
        for (const std::vector<CPlainTrigger>& aBlock : object.aBlocks)
            if (PlainBlockHolds(aBlock, object))
                ++nHeld;
        benchmark::DoNotOptimize(nHeld);
    }
    state.counters["frame_budget_us"] = BENCH_FRAME_BUDGET_US;
}
BENCHMARK(BM_PlainScriptLoopAnchor)->Unit(benchmark::kMicrosecond);

} // namespace
