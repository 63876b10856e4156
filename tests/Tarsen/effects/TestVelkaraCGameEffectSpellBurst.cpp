// The repeating, aura and spell-burst effects: the copies each member schedules, the bursts
// that reach the creature's neighbours, what a dead carrier stops, the events the periodic
// members leave, and the sample's ring of embers in an area.
#include "Tarsen/effects/VelkaraCGameEffectSpellBurst.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/projectiles/VelkaraCProjectileSpray.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "support/EffectWorld.h"

namespace {

// SPBURST: 5 points of damage; the aura spell of the confusion burst protects from itself.
constexpr const char* BURST_SPELLS = "spell SPBURST level 1 school 2 type 1 effect 12:2:1:5:0:0:0:0\n"
                                     "spell SPIN164 level 1 school 2 type 1 effect 12:2:1:5:0:0:0:0\n";

CEffectWorld BurstWorld()
{
    return CEffectWorld({}, [](COverrideApplication& resources) {
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        EXPECT_TRUE(fixtures::ParseGameFiles(BURST_SPELLS, aFiles, nullptr));
        for (const auto& file : aFiles)
            EXPECT_TRUE(resources.Add(file.first, file.second));
    });
}

void SetBurstSide(CGameSprite* pSprite, BYTE nSide, BYTE nRace = 0)
{
    CAIObjectType type(pSprite->GetAIType());
    type.m_nEnemyAlly = nSide;
    if (nRace != 0)
        type.m_nRace = nRace;
    pSprite->SetTypeAI(type, TRUE, TRUE);
}

// A race whose saving throws never succeed: the burst's save does not decide the case.
constexpr BYTE RACE_NEVER_SAVES = 190;

// The member on the target (the carrier), from the target, through its intake.
CGameEffect* Lay(CEffectWorld& w, WORD nOpcode, LONG nParam1, DWORD dwParam2, const char* pszResource = "SPBURST",
                 DWORD nCasterLevel = 8)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.targetType = 2;
    record.effectAmount = nParam1;
    record.dwFlags = dwParam2;
    record.durationType = 1;
    CResRef(pszResource).CopyToResRef(record.res);
    CGameEffect* p =
        CGameEffect::CreateFromItemEffect(&record, w.pTarget->m_pos, w.pTarget->GetId(), w.pTarget->m_pos);
    if (p == nullptr)
        return nullptr;
    p->m_casterLevel = nCasterLevel;
    w.pTarget->AddEffect(p, 1, TRUE, TRUE);
    return p;
}

// The delays in seconds of the scheduled copies of the opcode, with their param1.
std::vector<std::pair<LONG, LONG>> Copies(CEffectWorld& w, DWORD nOpcode)
{
    std::vector<std::pair<LONG, LONG>> aCopies;
    for (POSITION pos = w.pTarget->m_aEffects.GetHeadPosition(); pos != nullptr;) {
        const CGameEffect* p = static_cast<const CGameEffect*>(w.pTarget->m_aEffects.GetNext(pos));
        if (p->m_opcode == nOpcode && p->GetTimingMode() == CGAMEEFFECT_TIMING_WAIT_PERMANENT)
            aCopies.push_back({(LONG)(p->m_duration - 1000) / 15, p->m_param1});
    }
    return aCopies;
}

// Runs the area until the neighbour's hit points change or nTicks pass.
void RunArea(CEffectWorld& w, DWORD nTicks)
{
    w.world.Reveal(w.pArea);
    w.pArea->m_pGame = &w.world.Game();
    w.pArea->m_bLoaded = TRUE;
    const SHORT nBefore = w.pSource->m_nHitPoints;
    for (DWORD n = 0; n < nTicks && w.pSource->m_nHitPoints == nBefore; ++n) {
        w.world.SetClock(1001 + n);
        ++w.world.App().m_nUpdateCount;
        w.pArea->AIUpdate();
        w.world.Pump();
    }
}

} // namespace

TEST(VelkaraCGameEffectSpellBurst, RepeatingMembersScheduleTheirCopies)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nParam1;
        std::vector<std::pair<LONG, LONG>> aCopies; // delay in seconds, param1
    };
    const Case aCases[] = {
        {"247 of 3: two more rounds at 7 and 14 s", 247, 3, {{7, 0}, {14, 0}}},
        {"264 of 1 bursts once", 264, 1, {}},
        {"264 of 3: a burst every 70 s", 264, 3, {{70, 0}, {140, 0}}},
        {"265 of 2: a pulse 3 s later", 265, 2, {{3, 0}}},
        {"449 of 2", 449, 2, {{70, 0}}},
        {"the aura comes back a round later", 255, 4, {{7, 4}}},
        {"the confusion aura as well", 256, 6, {{7, 6}}},
        {"the periodic spell as well", 294, 0, {{7, 0}}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w = BurstWorld();
        ASSERT_NE(Lay(w, c.nOpcode, c.nParam1, 0), nullptr);
        EXPECT_EQ(Copies(w, c.nOpcode), c.aCopies);
    }
    // The first round of 247 lands on the carrier now: its rage with its icon. Each allows a
    // fortitude save at the intake, which this carrier fails.
    CEffectWorld w = BurstWorld();
    w.SetRolls(1, 1, 1, 1);
    Lay(w, 247, 3, 0);
    EXPECT_EQ(w.CountTimed(3), 1);
    EXPECT_EQ(w.CountTimed(142), 1);
}

TEST(VelkaraCGameEffectSpellBurst, CopiesFromDataStopAtAHundred)
{
    for (WORD nOpcode : {247, 264, 265}) {
        SCOPED_TRACE(nOpcode);
        CEffectWorld w = BurstWorld();
        Lay(w, nOpcode, 100000, 0);
        EXPECT_EQ(Copies(w, nOpcode).size(), (size_t)VELKARACGAMEEFFECTSPELLBURST_MAX_COPIES);
    }
}

// The carrier's opponent beside it takes the burst's spell; a dead carrier stops the chain
// of the members that check, not the wave.
TEST(VelkaraCGameEffectSpellBurst, BurstsReachTheOpponentsAndADeadCarrierStopsAllButTheWave)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        bool bDead;
        SHORT nLeft; // the neighbour's hit points afterwards
    };
    const Case aCases[] = {
        {"264 bursts", 264, false, 45},
        {"264 on a dead carrier does not", 264, true, 50},
        {"449 on a dead carrier still does", 449, true, 45},
        {"265 pulses its spell", 265, false, 45},
        {"255 burns for param1", 255, false, 49},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w = BurstWorld();
        SetBurstSide(w.pSource, 2);
        if (c.bDead)
            w.pTarget->m_derivedStats.m_generalState |= 0x800;
        ASSERT_NE(Lay(w, c.nOpcode, 1, 0), nullptr);
        RunArea(w, 200);
        EXPECT_EQ(w.pSource->m_nHitPoints, c.nLeft);
    }
}

TEST(VelkaraCGameEffectSpellBurst, TheConfusionAuraConfusesAndProtectsForParam1Seconds)
{
    CEffectWorld w = BurstWorld();
    SetBurstSide(w.pSource, 2, RACE_NEVER_SAVES);
    ASSERT_NE(Lay(w, 256, 6, 0), nullptr);
    RunArea(w, 200);
    for (DWORD n = 0; n < 60 && w.CountTimed(128, w.pSource) == 0; ++n) {
        w.world.SetClock(1300 + n);
        w.pArea->AIUpdate();
        w.world.Pump();
    }
    bool bConfused = false, bProtected = false;
    for (POSITION pos = w.pSource->m_aEffects.GetHeadPosition(); pos != nullptr;) {
        const CGameEffect* p = static_cast<const CGameEffect*>(w.pSource->m_aEffects.GetNext(pos));
        EXPECT_EQ(p->m_parentResource, CResRef("SpIn994")) << p->m_opcode;
        if (p->m_opcode == 128)
            bConfused = p->m_initialDuration == 6;
        if (p->m_opcode == 206 && p->m_param2 == 0)
            bProtected = p->m_initialDuration == 6 && p->m_resource == CResRef("SpIn994");
    }
    EXPECT_TRUE(bConfused);
    EXPECT_TRUE(bProtected);
}

TEST(VelkaraCGameEffectSpellBurst, TheSpellProjectileIsTheFactorysNextType)
{
    static std::vector<WORD> s_aAsked;
    s_aAsked.clear();
    VelkaraCGameEffectSpellBurst::s_pfnProjectileHook = [](WORD nType) { s_aAsked.push_back(nType); };
    CEffectWorld w = BurstWorld();
    CGameEffect* p = Lay(w, 430, 0, 41);
    VelkaraCGameEffectSpellBurst::s_pfnProjectileHook = nullptr;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(s_aAsked, (std::vector<WORD>{42}));
}

// 293 sprays "SpIn164" in a wide, short, fast cone toward the point 300 ahead of the carrier's
// facing; its effects name the spell and carry the effect's caster level. A dead carrier sprays
// nothing.
TEST(VelkaraCGameEffectSpellBurst, TheConeGoesAheadOfTheCarrier)
{
    struct Cone {
        LONG nWidth = 0, nLength = 0;
        SHORT nSpeed = 0;
        POINT ptAim{0, 0};
        std::vector<CGameEffect*> aEffects;
    };
    static std::vector<Cone> s_aCones;
    s_aCones.clear();
    VelkaraCGameEffectSpellBurst::s_pfnConeHook = [](const VelkaraCProjectileSpray& cone, const POINT& ptAim) {
        Cone one;
        one.nWidth = cone.itsSprayWidth;
        one.nLength = cone.itsSprayLength;
        one.nSpeed = cone.m_nSpeed;
        one.ptAim = ptAim;
        for (const auto& p : cone.m_aEffects)
            one.aEffects.push_back(p.get());
        s_aCones.push_back(one);
    };
    struct Case {
        const char* pszName;
        SHORT nFacing;
        bool bDead;
        POINT ptAim;
    };
    const Case aCases[] = {
        {"facing +x", 12, false, {440, 100}},
        {"facing down the screen", 0, false, {140, 400}},
        {"a dead carrier", 12, true, {0, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        s_aCones.clear();
        CEffectWorld w = BurstWorld();
        w.pTarget->m_nDirection = c.nFacing;
        if (c.bDead)
            w.pTarget->m_derivedStats.m_generalState |= 0x800;
        CGameEffect* p = Lay(w, 293, 0, 0, "", 9);
        ASSERT_NE(p, nullptr);
        if (c.bDead) {
            EXPECT_TRUE(s_aCones.empty());
            continue;
        }
        ASSERT_EQ(s_aCones.size(), 1u);
        const Cone& cone = s_aCones[0];
        EXPECT_EQ(cone.nWidth, 600);
        EXPECT_EQ(cone.nLength, 300);
        EXPECT_EQ(cone.nSpeed, 5 * VelkaraCProjectileSpray(CResRef(), CResRef()).m_nSpeed);
        EXPECT_EQ(cone.ptAim.x, c.ptAim.x);
        EXPECT_EQ(cone.ptAim.y, c.ptAim.y);
        ASSERT_EQ(cone.aEffects.size(), 1u);
        EXPECT_EQ(cone.aEffects[0]->m_opcode, 12u);
        EXPECT_EQ(cone.aEffects[0]->m_parentResource, CResRef("SpIn164"));
        EXPECT_EQ(cone.aEffects[0]->m_casterLevel, 9u);
    }
    VelkaraCGameEffectSpellBurst::s_pfnConeHook = nullptr;
    // In the area the creature ahead takes the spell; the one behind does not.
    for (bool bAhead : {true, false}) {
        SCOPED_TRACE(bAhead ? "ahead" : "behind");
        CEffectWorld w = BurstWorld();
        w.pTarget->m_nDirection = bAhead ? 12 : 4;
        w.pSource->JumpToPoint(POINT{300, 100});
        ASSERT_NE(Lay(w, 293, 0, 0, ""), nullptr);
        RunArea(w, 200);
        EXPECT_EQ(w.pSource->m_nHitPoints, bAhead ? 45 : 50);
    }
}

TEST(VelkaraCGameEffectSpellBurst, EventMembersAddTheirEventEachPassAndRefuseNoPeriod)
{
    struct Case {
        const char* pszName;
        WORD nOpcode;
        LONG nParam1;
        DWORD dwParam2;
        int nEvents;
    };
    const Case aCases[] = {
        {"416 mode 0", 416, 2, 0, 1},         {"416 mode 2 of 3 s", 416, 3, 2, 1},
        {"416 mode 2 of 0 s", 416, 0, 2, 0},  {"416 mode 7 is no mode", 416, 2, 7, 0},
        {"434 every 2 s", 434, 2, 0, 1},      {"434 of period 0", 434, 0, 0, 0},
        {"434 of period -3", 434, -3, 0, 0},  {"417 mode 1: a burst event", 417, 100, 1, 1},
        {"417 mode 9 does nothing", 417, 100, 9, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w = BurstWorld();
        CGameEffect* p = Lay(w, c.nOpcode, c.nParam1, c.dwParam2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(w.pTarget->m_periodicEvents.GetCount(), c.nEvents);
        EXPECT_FALSE(p->m_done) << "it stays";
    }
}

// The sample's ring of embers, worn in an area: once a round its wearer's neighbour takes the
// aura's 3 points of fire, and the wearer none; taken off, it burns no one.
TEST(VelkaraCGameEffectSpellBurst, TheSampleRingScorchesTheNeighbourOnceARound)
{
    CTestWorld world(2);
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddRunningArea("AR0001", 1600, 1200);
    world.SetClock(1000);
    const LONG nWearer = world.AddCreature(pArea, {500, 500}, CAIObjectType(2, 2, 1));
    const LONG nNeighbour = world.AddCreature(pArea, {540, 500}, CAIObjectType(255, 2, 1));
    for (LONG nId : {nWearer, nNeighbour}) {
        world.Creature(nId)->m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, 60);
        world.Creature(nId)->m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, 60);
        world.Creature(nId)->m_nHitPoints = 60;
    }
    CGameSprite* pWearer = world.Creature(nWearer);
    pWearer->m_equipment.m_items[CGameSpriteEquipment::SLOT_RING_LEFT] =
        new CItem(CResRef("RINGFIRE"), 1, 0, 0, 0, 0);
    pWearer->EquipSlot(CGameSpriteEquipment::SLOT_RING_LEFT);
    pArea->AIUpdate();
    std::vector<DWORD> aHits; // the ticks at which the neighbour lost hit points
    SHORT nLast = world.Creature(nNeighbour)->m_nHitPoints;
    for (DWORD nTick = 1001; nTick <= 1000 + 30 * 15; ++nTick) {
        world.SetClock(nTick);
        ++world.App().m_nUpdateCount;
        pArea->AIUpdate();
        world.Pump();
        const SHORT nNow = world.Creature(nNeighbour)->m_nHitPoints;
        if (nNow != nLast) {
            EXPECT_EQ(nLast - nNow, 3);
            aHits.push_back(nTick);
        }
        nLast = nNow;
    }
    EXPECT_EQ(world.Creature(nWearer)->m_nHitPoints, 60) << "the wearer is warded";
    ASSERT_GE(aHits.size(), 4u);
    EXPECT_LE(aHits.size(), 5u);
    for (size_t i = 1; i < aHits.size(); ++i)
        EXPECT_GE(aHits[i] - aHits[i - 1], 7u * 15) << "never twice in a round";
    // Taken off and out of its slot, the ring burns no more.
    pWearer->UnequipSlot(CGameSpriteEquipment::SLOT_RING_LEFT);
    delete pWearer->m_equipment.m_items[CGameSpriteEquipment::SLOT_RING_LEFT];
    pWearer->m_equipment.m_items[CGameSpriteEquipment::SLOT_RING_LEFT] = nullptr;
    const SHORT nOff = world.Creature(nNeighbour)->m_nHitPoints;
    for (DWORD nTick = 1001 + 30 * 15; nTick <= 1000 + 45 * 15; ++nTick) {
        world.SetClock(nTick);
        ++world.App().m_nUpdateCount;
        pArea->AIUpdate();
        world.Pump();
    }
    EXPECT_EQ(world.Creature(nNeighbour)->m_nHitPoints, nOff);
}
