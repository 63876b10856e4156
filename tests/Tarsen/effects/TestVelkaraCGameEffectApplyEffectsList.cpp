// The conditional effect list: which creatures a list lands on by its condition, where its
// self-targeted effects go, and what stops a list that applies itself.
#include "Tarsen/effects/VelkaraCGameEffectApplyEffectsList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "fixtures/GameFileWriter.h"
#include "support/ActionWorld.h"
#include "support/EffectWorld.h"

namespace {

// A portrait icon for a minute on the target (SPLIST1) or on the caster (SPLIST2); SPLOOP
// adds the icon and then applies itself again.
constexpr const char* LIST_SPELLS = "spell SPLIST1 level 1 school 2 type 1 effect 142:2:0:0:62:0:0:0:60\n"
                                    "spell SPLIST2 level 1 school 2 type 1 effect 142:1:0:0:62:0:0:0:60\n"
                                    "spell SPLOOP level 1 school 2 type 1 effect "
                                    "142:2:0:0:62:0:0:0:60,402:2:1:0:0:0:0:0:0:SPLOOP\n";

CEffectWorld ListWorld()
{
    return CEffectWorld({}, [](COverrideApplication& resources) {
        std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
        EXPECT_TRUE(fixtures::ParseGameFiles(LIST_SPELLS, aFiles, nullptr));
        for (const auto& file : aFiles)
            EXPECT_TRUE(resources.Add(file.first, file.second));
    });
}

// A list of the spell with the condition, from the source, applied to the target.
void ApplyList(CEffectWorld& w, DWORD nCondition, const char* pszSpell, LONG nSourceId, LONG nThreshold = 0)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, 402);
    record.targetType = 2;
    record.dwFlags = nCondition;
    record.effectAmount = nThreshold;
    record.durationType = 1;
    CResRef(pszSpell).CopyToResRef(record.res);
    std::unique_ptr<CGameEffect> p(CGameEffect::CreateFromItemEffect(&record, POINT{100, 100}, nSourceId, POINT{140, 100}));
    ASSERT_NE(p, nullptr);
    p->m_casterLevel = 1;
    p->ApplyEffect(w.pTarget);
    EXPECT_TRUE(p->m_done) << "instantaneous";
}

void SetSide(CGameSprite* pSprite, BYTE nSide)
{
    CAIObjectType type(pSprite->GetAIType());
    type.m_nEnemyAlly = nSide;
    pSprite->SetTypeAI(type, TRUE, TRUE);
}

} // namespace

TEST(VelkaraCGameEffectApplyEffectsList, ConditionsChooseTheCreaturesItLandsOn)
{
    struct Case {
        const char* pszName;
        DWORD nCondition;
        bool bFromTarget; // the target is its own caster
        BYTE nCasterSide, nTargetSide;
        SHORT nHitPoints;
        LONG nThreshold;
        int nIcons; // on the target
    };
    const Case aCases[] = {
        {"0 applies to anyone", 0, false, 255, 255, 50, 0, 1},
        {"43 on its own source", 43, true, 255, 255, 50, 0, 1},
        {"43 on another", 43, false, 255, 255, 50, 0, 0},
        {"44 on its own source", 44, true, 255, 255, 50, 0, 0},
        {"44 on another", 44, false, 255, 255, 50, 0, 1},
        {"71 at the threshold", 71, false, 255, 255, 20, 20, 0},
        {"72 at the threshold", 72, false, 255, 255, 20, 20, 0},
        {"71 above it", 71, false, 255, 255, 21, 20, 1},
        {"72 below it", 72, false, 255, 255, 19, 20, 1},
        {"49 of sides 2 and 10", 49, false, 2, 10, 50, 0, 1},
        {"49 of sides 2 and 20", 49, false, 2, 20, 50, 0, 0},
        {"50 of sides 2 and 20", 50, false, 2, 20, 50, 0, 1},
        {"51 of sides 2 and 255", 51, false, 2, 255, 50, 0, 1},
        {"5 on a General 2", 5, false, 255, 255, 50, 0, 0},
        {"7 on a General 2", 7, false, 255, 255, 50, 0, 1},
        {"93 is past the table", 93, false, 255, 255, 50, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w = ListWorld();
        SetSide(w.pSource, c.nCasterSide);
        SetSide(w.pTarget, c.nTargetSide);
        w.pTarget->m_nHitPoints = c.nHitPoints;
        ApplyList(w, c.nCondition, "SPLIST1", c.bFromTarget ? w.nTarget : w.nSource, c.nThreshold);
        EXPECT_EQ(w.CountTimed(142), c.nIcons);
        EXPECT_EQ(w.CountTimed(142, w.pSource), 0);
    }
}

TEST(VelkaraCGameEffectApplyEffectsList, SelfTargetedEffectsGoToACreatureCasterOnly)
{
    CEffectWorld w = ListWorld();
    ApplyList(w, 0, "SPLIST2", w.nSource);
    EXPECT_EQ(w.CountTimed(142, w.pSource), 1) << "on the caster";
    EXPECT_EQ(w.CountTimed(142), 0);
    // A caster that is no creature: the self-targeted effect lands nowhere.
    CEffectWorld door = ListWorld();
    const LONG nObject = door.world.AddObject(door.pArea, {60, 60});
    ApplyList(door, 0, "SPLIST2", nObject);
    EXPECT_EQ(door.CountTimed(142), 0);
    EXPECT_EQ(door.CountTimed(142, door.pSource), 0);
    // A caster that is gone: nothing at all.
    CEffectWorld gone = ListWorld();
    ApplyList(gone, 0, "SPLIST1", 0x7FFF0001);
    EXPECT_EQ(gone.CountTimed(142), 0);
}

TEST(VelkaraCGameEffectApplyEffectsList, AListThatAppliesItselfStopsAtTheDepthGuard)
{
    CEffectWorld w = ListWorld();
    ApplyList(w, 0, "SPLOOP", w.nSource);
    EXPECT_EQ(w.CountTimed(142), VELKARACGAMEEFFECTAPPLYEFFECTSLIST_MAX_DEPTH);
    // The guard is per creature and per chain: a later list starts afresh.
    ApplyList(w, 0, "SPLIST1", w.nSource);
    EXPECT_EQ(w.CountTimed(142), VELKARACGAMEEFFECTAPPLYEFFECTSLIST_MAX_DEPTH + 1);
}

// The sample's wild ward in an area: a creature casts SPPR201 at a point between a wolf and a
// human; after the burst has delivered and the area has run, only the wolf has lost hit points.
TEST(VelkaraCGameEffectApplyEffectsList, TheSampleWardBurnsTheWolfAndSparesTheHuman)
{
    CTestWorld world(2);
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddRunningArea("AR0001", 1600, 1200);
    world.SetClock(1000);
    const LONG nCaster = world.AddCreature(pArea, {300, 500}, CAIObjectType(255, 2, 1));
    const LONG nWolf = world.AddCreature(pArea, {560, 300}, CAIObjectType(255, 2, 0));
    const LONG nHuman = world.AddCreature(pArea, {640, 300}, CAIObjectType(255, 2, 1));
    for (LONG nId : {nWolf, nHuman})
        world.Creature(nId)->m_nHitPoints = 40;
    CGameSprite* pCaster = world.Creature(nCaster);
    pArea->AIUpdate(); // the first step after entering
    CScriptAction cast = CActionWorld::Action(CGameAIBase::ACTION_CAST_SPELL_AT_POINT, "SPPR201", 1);
    cast.m_ptTarget = {600, 300};
    pCaster->SetCurrentAction(cast);
    for (DWORD nTick = 1001; nTick < 1001 + 400 && world.Creature(nWolf)->m_nHitPoints == 40; ++nTick) {
        world.SetClock(nTick);
        ++world.App().m_nUpdateCount;
        pArea->AIUpdate();
        world.Pump();
    }
    EXPECT_EQ(world.Creature(nWolf)->m_nHitPoints, 40 - 6);
    EXPECT_EQ(world.Creature(nHuman)->m_nHitPoints, 40);
}
