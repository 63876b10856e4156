// Summoning, control and turning: creatures made from a creature file beside the point in
// the summoner's area, their side, the party's limit of six, their departure and visuals; a
// creature handed to its master; and the outcomes of a turning.
#include "Tarsen/effects/VelkaraCGameEffectSummon.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/VelkaraCGameEffectTurnUndead.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSummonTable.h"
#include "fixtures/CreatureWriter.h"
#include "fixtures/MapWriter.h"
#include "support/ActionWorld.h"
#include "support/EffectWorld.h"

namespace {

constexpr POINT SUMMON_POINT{320, 240}; // cell (20, 20)

struct SummonLay {
    WORD nOpcode = 67;
    LONG nParam1 = 1;
    DWORD dwParam2 = 0;
    LONG nDice = 0, nSides = 0;
    BYTE nTiming = 0; // 0 timed (for nSeconds), 1 permanent
    DWORD nSeconds = 30;
};

// An effect world whose creature file "WOLF" is of side 128, with walls on the cells round
// the summoning point so that the creatures must find the open squares beside them.
struct CSummonWorld {
    CSummonWorld()
        : w({}, [](COverrideApplication& resources) {
              fixtures::CreatureDescription wolf;
              wolf.aFields["allegiance"] = 128;
              wolf.aFields["race"] = 7;
              wolf.aFields["general"] = 2;
              wolf.aFields["hp"] = 12;
              wolf.aFields["maxHp"] = 12;
              EXPECT_TRUE(resources.Add("WOLF.CRE", fixtures::WriteCreature(wolf)));
          })
    {
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(125, 125);
        for (int y = 19; y <= 21; ++y)
            for (int x = 19; x <= 21; ++x)
                grid[y][x] = '0';
        EXPECT_TRUE(w.world.AddSearchMap(w.pArea, grid));
        CSummonTable::GetInstance().Clear();
        // The table keeps no object of id 0, which the world's first creature has.
        nSummoner = w.world.AddCreature(w.pArea, {100, 200}, CAIObjectType(255, 2, 1));
        pSummoner = w.world.Creature(nSummoner);
    }
    ~CSummonWorld() { CSummonTable::GetInstance().Clear(); }

    // The effect of the lay from the summoner, applied to it.
    std::unique_ptr<CGameEffect> Apply(const SummonLay& lay)
    {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, lay.nOpcode);
        record.targetType = 1;
        record.effectAmount = lay.nParam1;
        record.dwFlags = lay.dwParam2;
        record.numDice = lay.nDice;
        record.diceSize = lay.nSides;
        record.durationType = lay.nTiming;
        record.duration = lay.nSeconds;
        CResRef("WOLF").CopyToResRef(record.res);
        std::unique_ptr<CGameEffect> p(
            CGameEffect::CreateFromItemEffect(&record, pSummoner->m_pos, nSummoner, SUMMON_POINT));
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            return p;
        if (lay.nTiming == 0) // a timed effect's end as its start leaves it
            p->m_duration = 1000 + lay.nSeconds * 15;
        p->ApplyEffect(pSummoner);
        EXPECT_TRUE(p->m_done);
        return p;
    }
    // The creatures made from the file, in the area.
    std::vector<CGameSprite*> Wolves()
    {
        std::vector<CGameSprite*> apWolves;
        w.pArea->SortVertLists();
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = w.pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CGameSprite* p = w.world.Creature((LONG)(intptr_t)list.GetNext(pos)); p != nullptr && p->m_resRef == "WOLF")
                    apWolves.push_back(p);
        }
        return apWolves;
    }

    CEffectWorld w;
    LONG nSummoner = -1;
    CGameSprite* pSummoner = nullptr;
};

} // namespace

TEST(VelkaraCGameEffectSummon, MakesParamOnePlusTheDiceOfCreaturesOnOpenSquares)
{
    for (UINT nRound = 0; nRound < 6; ++nRound) {
        SCOPED_TRACE(nRound);
        CSummonWorld s;
        s.Apply({67, 2, 0, 1, 4});
        const std::vector<CGameSprite*> apWolves = s.Wolves();
        EXPECT_GE(apWolves.size(), 3u);
        EXPECT_LE(apWolves.size(), 6u);
        for (CGameSprite* p : apWolves) {
            EXPECT_NE(s.w.pArea->m_search.GetTerrainCode(p->m_pos.x / 16, p->m_pos.y / 12), 0) << "on a wall";
            EXPECT_NE(p->m_baseStats.GetStateFlags() & 0x10000000, 0u) << "the summoned mark";
            EXPECT_EQ(p->GetAIType().m_nEnemyAlly, 128) << "67 keeps the file's side";
        }
    }
    // Counts from data are held to twenty.
    CSummonWorld s;
    s.Apply({67, 1000000, 0, 0x7FFFFFFF, 0x7FFFFFFF});
    EXPECT_EQ(s.Wolves().size(), (size_t)VELKARACGAMEEFFECTSUMMON_MAX_COUNT);
    CSummonWorld none;
    none.Apply({67, -5, 0, -3, 4});
    EXPECT_TRUE(none.Wolves().empty());
}

TEST(VelkaraCGameEffectSummon, SidesByOpcodeAndSummoner)
{
    struct Case {
        WORD nOpcode;
        BYTE nSummonerSide;
        BYTE nSide;
        bool bPartySummon;
    };
    const Case aCases[] = {
        {410, 2, 4, true}, {410, 255, 255, false}, {411, 2, 255, false}, {411, 255, 4, true}, {67, 2, 128, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nOpcode) + " by " + std::to_string(c.nSummonerSide));
        CSummonWorld s;
        CAIObjectType type(s.pSummoner->GetAIType());
        type.m_nEnemyAlly = c.nSummonerSide;
        s.pSummoner->SetTypeAI(type, TRUE, TRUE);
        s.Apply({c.nOpcode, 1});
        const std::vector<CGameSprite*> apWolves = s.Wolves();
        ASSERT_EQ(apWolves.size(), 1u);
        EXPECT_EQ(apWolves[0]->GetAIType().m_nEnemyAlly, c.nSide);
        EXPECT_EQ(apWolves[0]->m_baseTypeAI.m_nEnemyAlly, c.nSide);
        EXPECT_EQ(s.w.world.Game().AddPartySummon(apWolves[0]->GetId()) == 0, c.bPartySummon);
        // Only the party's summoner enters its creatures in the table.
        EXPECT_EQ(CSummonTable::GetInstance().Find(apWolves[0]->GetId()) != nullptr, c.nSummonerSide == 2);
    }
}

TEST(VelkaraCGameEffectSummon, APartySummonerStopsAtTheTablesLimitAndSaysSoOnce)
{
    CSummonWorld s;
    CAIObjectType type(s.pSummoner->GetAIType());
    type.m_nEnemyAlly = 2;
    s.pSummoner->SetTypeAI(type, TRUE, TRUE);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(CSummonTable::GetInstance().AddEntry(900 + i, s.nSummoner, 2, 0));
    const int nShownBefore = s.pSummoner->m_nRollFeedbackShown;
    s.Apply({67, 3});
    EXPECT_EQ(s.Wolves().size(), 1u);
    EXPECT_EQ(CSummonTable::GetInstance().GetCount(), 6);
    EXPECT_EQ(s.pSummoner->m_nRollFeedbackShown - nShownBefore, 1);
    EXPECT_EQ(s.pSummoner->m_nLastRollFeedback, 50);
}

TEST(VelkaraCGameEffectSummon, TimedSummonsLeaveAndTheVisualsFollowParamTwo)
{
    struct Case {
        const char* pszName;
        SummonLay lay;
        int nUnsummons;                  // UNSUMMON effects on the creature
        std::vector<std::string> asSent; // projectile types announced, in order
    };
    const Case aCases[] = {
        {"timed", {67, 1, 0, 0, 0, 0, 30}, 1, {}},
        {"permanent", {67, 1, 0, 0, 0, 1}, 0, {}},
        {"visual only", {67, 1, 7, 0, 0, 1}, 0, {"projectile 4117 "}},
        {"visual and animation", {67, 1, 1, 0, 0, 1}, 0, {"projectile 4117 ", "projectile 288 "}},
        {"animation 6", {67, 1, 6, 0, 0, 1}, 0, {"projectile 4117 ", "projectile 360 "}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSummonWorld s;
        s.w.world.ClearMessages();
        s.Apply(c.lay);
        const std::vector<CGameSprite*> apWolves = s.Wolves();
        ASSERT_EQ(apWolves.size(), 1u);
        EXPECT_EQ(s.w.CountTimed(68, apWolves[0]), c.nUnsummons);
        std::vector<std::string> asTypes;
        for (const std::string& sSent : s.w.Sent("CMessageFireProjectile"))
            asTypes.push_back(sSent.substr(sSent.find("projectile "), sSent.find(" point") - sSent.find("projectile ") + 1));
        EXPECT_EQ(asTypes, c.asSent);
        EXPECT_EQ(s.w.Sent("CMessageAddSummon").size(), 1u);
    }
}

TEST(VelkaraCGameEffectControl, TakesOnlyItsGeneralAndGivesTheMastersSide)
{
    struct Case {
        LONG nGeneral;  // param1
        DWORD dwParam2;
        BYTE nTiming;
        BYTE nMasterSide;
        int nSide;      // -1: untouched
        BOOL bDone;
    };
    const Case aCases[] = {
        {4, 0, 0, 2, -1, TRUE},   // the target's General is 2
        {0, 0, 0, 2, 7, FALSE},   {2, 0, 1, 2, 7, TRUE}, {0, 0, 0, 255, 254, FALSE},
        {0, 2, 0, 2, 5, FALSE},   {0, 4, 0, 255, 255, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nGeneral << " " << c.dwParam2 << " " << (int)c.nMasterSide);
        CEffectWorld w;
        CSummonTable::GetInstance().Clear();
        // The table keeps no object of id 0, which the world's first creature has.
        const LONG nMaster = w.world.AddCreature(w.pArea, {100, 200}, CAIObjectType(c.nMasterSide, 2, 1));
        const BYTE nBefore = w.pTarget->GetAIType().m_nEnemyAlly;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(263, c.nGeneral, c.dwParam2, c.nTiming, nMaster));
        p->OnAddSpecific(w.pTarget);
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(p->m_done, c.bDone);
        EXPECT_EQ(w.pTarget->GetAIType().m_nEnemyAlly, c.nSide < 0 ? nBefore : c.nSide);
        if (c.nSide >= 0) {
            EXPECT_NE(w.pTarget->m_derivedStats.m_generalState & 0x2000, 0u);
            EXPECT_EQ(p->m_diceCount, c.nSide) << "the decision is kept";
            EXPECT_EQ(CSummonTable::GetInstance().Find(w.nTarget) != nullptr, c.nMasterSide == 2);
        }
        CSummonTable::GetInstance().Clear();
    }
}

TEST(VelkaraCGameEffectTurnUndead, DecidesByLevelAgainstTheCasterLevel)
{
    struct Case {
        BYTE nCasterLevel;
        BYTE nTurnerAlignment;
        DWORD dwParam2;       // the outcome decided
        size_t nDeaths, nControls;
    };
    const Case aCases[] = {
        {13, 0x11, 2, 1, 0}, // a level-6 creature against 13 > 12 is destroyed
        {12, 0x11, 3, 0, 0}, // frightened
        {13, 0x13, 0, 0, 1}, // an evil turner takes control
        {12, 0x13, 1, 0, 0}, // rebuked
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << (int)c.nCasterLevel << " " << (int)c.nTurnerAlignment);
        CEffectWorld w;
        w.pTarget->m_derivedStats.m_nLevel = 6;
        CAIObjectType type(w.pSource->GetAIType());
        type.m_nAlignment = c.nTurnerAlignment;
        w.pSource->SetTypeAI(type, TRUE, TRUE);
        // A turning base well above the creature's level: the roll cannot fail it.
        w.pSource->m_derivedStats.SetClassLevel(3, 20);
        ASSERT_GT(VelkaraCGameEffectTurnUndead::RollTurningLevel(w.pSource, 0), 6);
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(280, 0, 4, 0, w.nSource));
        p->m_diceCount = w.nSource;
        p->m_casterLevel = c.nCasterLevel;
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(p->m_param2, c.dwParam2);
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(67));
        size_t nDeaths = 0, nControls = 0;
        for (const std::string& s : w.Sent("CMessageAddEffect")) {
            nDeaths += s.find("opcode 13 ") != std::string::npos;
            nControls += s.find("opcode 263 ") != std::string::npos;
        }
        EXPECT_EQ(nDeaths, c.nDeaths);
        EXPECT_EQ(nControls, c.nControls);
        EXPECT_EQ(p->m_done, c.dwParam2 == 2);
    }
}

// The sample's summoning in an area: a party member casts SPWI124; after the area's updates
// two wolves stand on open squares beside it, in the summon table and on the party's side,
// and when their half minute is over both are gone and the table is empty.
TEST(VelkaraCGameEffectSummon, TheSampleSummoningBringsTwoWolvesForHalfAMinute)
{
    CTestWorld world(2);
    ASSERT_TRUE(world.UseSampleData());
    CSummonTable::GetInstance().Clear();
    CGameArea* pArea = world.AddRunningArea("AR0001", 1600, 1200);
    world.SetClock(1000);
    world.AddCreature(pArea, {900, 900}, CAIObjectType(128, 2, 1)); // the table keeps no id 0
    const LONG nCaster = world.AddCreature(pArea, {300, 300});
    world.AddPartyMember(nCaster);
    CGameSprite* pCaster = world.Creature(nCaster);
    pArea->AIUpdate(); // the first step after entering
    auto wolves = [&]() {
        std::vector<CGameSprite*> apWolves;
        pArea->SortVertLists();
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = pArea->GetVertList(nList);
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (CGameSprite* p = world.Creature((LONG)(intptr_t)list.GetNext(pos)); p != nullptr && p->m_resRef == "WOLF")
                    apWolves.push_back(p);
        }
        return apWolves;
    };
    CScriptAction cast = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_OBJECT_AT_ONCE, "SPWI124", 1);
    CActionWorld::Aim(cast, nCaster);
    pCaster->SetCurrentAction(cast);
    EXPECT_EQ(pCaster->ExecuteAction(), CGameAIBase::ACTION_STATUS_COMPLETED);
    pCaster->SetCurrentAction(CScriptAction()); // cast once
    DWORD nTick = 1001;
    for (DWORD nEnd = nTick + 150; nTick < nEnd && wolves().size() < 2; ++nTick) {
        world.SetClock(nTick);
        ++world.App().m_nUpdateCount;
        pArea->AIUpdate();
        world.Pump();
    }
    const std::vector<CGameSprite*> apWolves = wolves();
    ASSERT_EQ(apWolves.size(), 2u);
    for (CGameSprite* p : apWolves) {
        EXPECT_NE(pArea->m_search.GetTerrainCode(p->m_pos.x / 16, p->m_pos.y / 12), 0);
        EXPECT_LE(std::abs(p->m_pos.x - 300) + std::abs(p->m_pos.y - 300), 120) << "beside the caster";
        EXPECT_EQ(p->GetAIType().m_nEnemyAlly, 4) << "on the party's side";
        EXPECT_NE(CSummonTable::GetInstance().Find(p->GetId()), nullptr);
    }
    EXPECT_EQ(CSummonTable::GetInstance().GetCount(), 2);
    // Half a minute of updates later both have gone.
    for (DWORD nEnd = nTick + 30 * 15 + 60; nTick < nEnd && !wolves().empty(); ++nTick) {
        world.SetClock(nTick);
        ++world.App().m_nUpdateCount;
        pArea->AIUpdate();
        world.Pump();
    }
    EXPECT_TRUE(wolves().empty());
    EXPECT_EQ(CSummonTable::GetInstance().GetCount(), 0);
    EXPECT_GE(nTick, 1000u + 30 * 15) << "not before their time";
    CSummonTable::GetInstance().Clear();
}
