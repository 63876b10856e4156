// The one-job effects: an ignored spell or opcode, the lifted footprint, the walking speed, the
// cures of confusion and fatigue, the frenzy, tracking, the bane of two races, the line over the
// creature, the return variable, the waning acid, the spell record and the one-use protections,
// laid on a creature of an effect world; and who may send the story-changing ones over the
// network.
#include "Tarsen/effects/VelkaraCGameEffectSpecial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/ConditionEffects.h"
#include "support/TestPeers.h"
#include "support/WorldScreenFixture.h"

namespace {

// The first effect of the opcode in the timed list, or null.
CGameEffect* Find(CGameSprite* pSprite, DWORD nOpcode)
{
    for (CGameEffect* p : pSprite->m_aEffects)
        if (p->m_opcode == nOpcode)
            return p;
    return nullptr;
}

// A seed whose first draw, taken modulo 100, is below 5 or not: the chances of 5 in 100 of the
// frenzy and the bane then fall as the case needs.
UINT SeedForChance(bool bBelowFive)
{
    for (UINT nSeed = 1;; ++nSeed) {
        CrtSrand(nSeed);
        if ((CrtRand() % 100 < 5) == bBelowFive) {
            CrtSrand(nSeed);
            return nSeed;
        }
    }
}

void SetSpecialSide(CGameSprite* pSprite, BYTE nSide, BYTE nRace = 0)
{
    CAIObjectType type(pSprite->GetAIType());
    type.m_nEnemyAlly = nSide;
    if (nRace != 0)
        type.m_nRace = nRace;
    pSprite->SetTypeAI(type, TRUE, TRUE);
}

// The opcodes of the add-effect messages queued for the creature.
std::vector<DWORD> SentOpcodes(const CEffectWorld& w, LONG nTarget)
{
    std::vector<DWORD> aOpcodes;
    for (const std::string& s : w.Sent("CMessageAddEffect")) {
        if (s.find("target " + std::to_string(nTarget) + " ") == std::string::npos)
            continue;
        const size_t nAt = s.find("opcode ");
        if (nAt != std::string::npos)
            aOpcodes.push_back((DWORD)std::stoul(s.substr(nAt + 7)));
    }
    return aOpcodes;
}

} // namespace

TEST(VelkaraCGameEffectSpecial, IgnoredSpellFollowsItsStoryVariable)
{
    struct Case {
        const char* pszName;
        DWORD dwParam2;
        LONG nVariable; // -1: no variable
        const char* pszParent;
        bool bIgnored;
        bool bDone;
        LONG nVariableAfter;
    };
    const Case aCases[] = {
        {"mode 0 ignores the parent spell", 0, -1, "SPWI110", true, false, -1},
        {"an empty parent ends the effect", 0, -1, "", false, true, -1},
        {"mode 1 spends a variable that is set", 1, 3, "SPWI110", true, false, 0},
        {"mode 1 ends once the variable is 0", 1, 0, "SPWI110", false, true, 0},
        {"mode 1 without the variable", 1, -1, "SPWI110", true, false, -1},
        {"mode 4 acts as 0", 4, 3, "SPWI110", true, false, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        CGameVariableArray* pVariables = w.world.Game().GetVariables();
        if (c.nVariable >= 0) {
            CVariable gate;
            gate.SetName("GATEOPEN");
            gate.m_intValue = c.nVariable;
            pVariables->Add(&gate);
        }
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(258, 0, c.dwParam2, 0));
        p->m_resource = CResRef("GATEOPEN");
        p->m_parentResource = CResRef(c.pszParent);
        p->ApplyEffect(w.pTarget);
        EXPECT_EQ(w.pTarget->m_derivedStats.m_cImmunitiesSpell.OnList(CResRef("SPWI110")) != FALSE, c.bIgnored);
        EXPECT_EQ(p->m_done != FALSE, c.bDone);
        if (c.nVariableAfter >= 0) {
            ASSERT_NE(pVariables->Find("GATEOPEN"), nullptr);
            EXPECT_EQ(pVariables->Find("GATEOPEN")->m_intValue, c.nVariableAfter);
        }
    }
    // Laid on the creature, it turns the spell's later effects away at the intake.
    CEffectWorld w;
    CGameEffect* pIgnore = LayCondition(w.pTarget, {258, 0, 0, 0, 60});
    ASSERT_NE(pIgnore, nullptr);
    pIgnore->m_parentResource = CResRef("SPWI110");
    RunConditionPass(w.pTarget);
    CGameEffect* pSlow = CEffectWorld::Make(40, 0, 0, 0);
    pSlow->m_parentResource = CResRef("SPWI110");
    w.pTarget->AddEffect(pSlow, 1, FALSE, TRUE);
    EXPECT_EQ(w.CountTimed(40), 0);
    EXPECT_EQ(w.CountTimed(258), 1) << "it stays";
}

// The footprint leaves the search map while the effect stays; in a session the peers hear of
// it once, not on every pass.
TEST(VelkaraCGameEffectSpecial, LiftedFootprintIsToldToThePeersOnce)
{
    for (bool bSession : {false, true}) {
        SCOPED_TRACE(bSession ? "host" : "single player");
        CEffectWorld w;
        if (bSession)
            w.world.SetMode(CTestWorld::Mode::Host);
        w.world.ClearMessages();
        ASSERT_NE(LayCondition(w.pTarget, {260, 0, 0, 0, 60}), nullptr);
        RunConditionPass(w.pTarget);
        RunConditionPass(w.pTarget);
        EXPECT_EQ(w.pTarget->m_bFootprintRemoved, 1);
        EXPECT_EQ(w.pTarget->m_bFootprintMarked, 0);
        EXPECT_EQ(w.CountTimed(260), 1) << "it stays";
        EXPECT_EQ(w.Sent("CMessageMarkSearchMap").size(), bSession ? 1u : 0u);
    }
}

TEST(VelkaraCGameEffectSpecial, WalkingSpeedFromTheAnimationsOwn)
{
    struct Case {
        const char* pszName;
        BYTE nDefault;
        LONG nParam1;
        DWORD dwParam2;
        BYTE nScale; // after the pass
    };
    const Case aCases[] = {
        {"added", 9, 3, 0, 12},
        {"set", 9, 4, 1, 4},
        {"a percentage", 10, 150, 2, 15},
        {"slowed past 0 stands still", 9, -20, 0, 0},
        {"a percentage past 255 stops there", 200, 1000, 2, 255},
        {"mode 3 is no mode", 9, 3, 3, 9},
        {"an animation that never walks keeps its speed", 0, 3, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        if (w.pTarget->m_animation == nullptr)
            w.pTarget->m_animation.reset(new CGameAnimationType);
        w.pTarget->m_animation->m_moveScaleDefault = c.nDefault;
        w.pTarget->m_animation->m_moveScale = c.nDefault;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(266, c.nParam1, c.dwParam2, 0));
        p->ApplyEffect(w.pTarget);
        EXPECT_FALSE(p->m_done);
        EXPECT_EQ(w.pTarget->m_animation->GetMoveScale(), c.nScale);
    }
}

// A frenzied creature readies its weapon while an opponent is near and flies into a rage by a
// chance of 5 in 100; mode 1 only marks its state.
TEST(VelkaraCGameEffectSpecial, FrenzyRagesNearAnOpponentByChance)
{
    struct Case {
        const char* pszName;
        DWORD dwParam2;
        bool bOpponent;
        bool bChance;
        bool bAlreadyRaging;
        bool bRages;
        bool bLooksAgain; // asks for its statistics again
    };
    const Case aCases[] = {
        {"an opponent near and the chance falls", 0, true, true, false, true, true},
        {"an opponent near, no chance", 0, true, false, false, false, true},
        {"nobody to fight", 0, false, true, false, false, true},
        {"already raging", 0, true, true, true, false, false},
        {"mode 1 marks the state only", 1, true, true, false, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        SetSpecialSide(w.pTarget, 2);
        SetSpecialSide(w.pSource, c.bOpponent ? 255 : 2);
        if (c.bAlreadyRaging)
            ASSERT_NE(LayCondition(w.pTarget, {3, 0, 0, 0, 60}), nullptr);
        w.pTarget->m_bEffectsChanged = FALSE;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(279, 0, c.dwParam2, 0));
        SeedForChance(c.bChance);
        p->ApplyEffect(w.pTarget);
        EXPECT_FALSE(p->m_done);
        EXPECT_EQ(w.CountTimed(3), c.bRages || c.bAlreadyRaging ? 1 : 0);
        EXPECT_EQ(w.pTarget->m_bEffectsChanged != FALSE, c.bLooksAgain);
        EXPECT_EQ(w.pTarget->m_derivedStats.HasSpellState(39) != FALSE, c.dwParam2 == 1);
    }
    // A dead creature's frenzy is over.
    CEffectWorld w;
    w.pTarget->m_derivedStateFlags |= 0x800;
    w.pTarget->m_derivedStats.m_generalState |= 0x800;
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(279, 0, 0, 0));
    p->ApplyEffect(w.pTarget);
    EXPECT_TRUE(p->m_done);
}

// The area's row of the tracking table: a creature with the skill that beats the difficulty
// reads the area's text, any other the text of no tracks; the line goes into the message log.
TEST(VelkaraCGameEffectSpecial, TrackingReadsTheAreasTracks)
{
    struct Case {
        const char* pszName;
        signed char nSkill;
        const char* pszArea;
        const char* pszLine;
    };
    const Case aCases[] = {
        {"skilled in a tracked area", 30, "AR0001", "T30100"},
        {"no skill", 0, "AR0001", "T19534"},
        {"an area without tracks", 30, "AR0999", "T19534"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w({}, nullptr, [&](CRuleTableSet& rules) {
            rules.Columns("TRACKING", {"STRREF", "DIFFICULTY"}).Row("TRACKING", c.pszArea, {"30100", "0"});
        });
        CWorldScreenFixture screen(w.world, false);
        screen.Start(true);
        w.pTarget->m_derivedStats.m_aSkills[15] = c.nSkill;
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(286, 0, 0, 1));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        std::vector<std::string> asLog;
        CUIControlTextDisplay& log = screen.Log();
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asLog.push_back(sText.GetString());
        }
        EXPECT_NE(std::find(asLog.begin(), asLog.end(), c.pszLine), asLog.end());
    }
}

// Race 156 is slain by a chance of 5 in 100 and hurt otherwise, race 164 only hurt by that
// chance; the blows reach the creature through its intake, past its spell resistance.
TEST(VelkaraCGameEffectSpecial, RaceBaneSlaysOrHurtsTwoRaces)
{
    struct Case {
        BYTE nRace;
        bool bChance;
        std::vector<DWORD> aSent;
        LONG nDice, nSides, nAmount;
    };
    const Case aCases[] = {
        {156, true, {13}, 0, 0, 0},  {156, false, {12}, 1, 8, 3}, {164, true, {12}, 8, 3, 0},
        {164, false, {}, 0, 0, 0},   {1, true, {}, 0, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << (int)c.nRace << (c.bChance ? " by the chance" : ""));
        CEffectWorld w;
        SetSpecialSide(w.pTarget, 255, c.nRace);
        w.world.ClearMessages();
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(291, 0, 0, 1, w.nSource));
        p->m_parentResource = CResRef("SPPR999");
        SeedForChance(c.bChance);
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        EXPECT_EQ(SentOpcodes(w, w.nTarget), c.aSent);
    }
    // The blow itself: 1d8 + 3 bludgeoning, past resistance, named by the bane's spell.
    CEffectWorld w;
    SetSpecialSide(w.pTarget, 255, 156);
    std::unique_ptr<CGameEffect> p(CEffectWorld::Make(291, 0, 0, 1, w.nSource));
    p->m_parentResource = CResRef("SPPR999");
    SeedForChance(false);
    p->ApplyEffect(w.pTarget);
    w.world.Pump();
    const CGameEffect* pBlow = Find(w.pTarget, 12);
    if (pBlow == nullptr) {
        // The blow has run already: the creature lost 4 to 11 hit points.
        EXPECT_LE(w.pTarget->m_nHitPoints, 46);
        EXPECT_GE(w.pTarget->m_nHitPoints, 39);
    } else {
        EXPECT_EQ(pBlow->m_parentResource, CResRef("SPPR999"));
    }
}

// Each staying record effect holds one record of its spell, however many passes run.
TEST(VelkaraCGameEffectSpecial, SpellRecordIsKeptOnceWhileItStays)
{
    CEffectWorld w;
    CGameEffect* pRecord = LayCondition(w.pTarget, {429, 0, 0, 0, 60, 0, -1, "SPIN200"});
    ASSERT_NE(pRecord, nullptr);
    pRecord->m_parentResource = CResRef("SPPR201");
    pRecord->m_casterLevel = 7;
    pRecord->m_targetX = 300;
    pRecord->m_targetY = 200;
    for (int nPass = 0; nPass < 3; ++nPass)
        RunConditionPass(w.pTarget);
    ASSERT_EQ(w.pTarget->m_casterRecords.size(), 1u);
    const CGameSpriteCasterRecord& record = w.pTarget->m_casterRecords[0];
    EXPECT_EQ(record.m_parentResource, CResRef("SPPR201"));
    EXPECT_EQ(record.m_resource, CResRef("SPIN200"));
    EXPECT_EQ(record.m_nCasterLevel, 7u);
    EXPECT_EQ(record.m_ptTarget.x, 300);
    EXPECT_EQ(record.m_ptTarget.y, 200);
    EXPECT_EQ(w.CountTimed(429), 1) << "it stays";
    // Gone with its effect at the next pass.
    w.pTarget->m_aEffects.RemoveAllEffects();
    RunConditionPass(w.pTarget);
    EXPECT_TRUE(w.pTarget->m_casterRecords.empty());
}

// The story variable of the return and the spell record change the game for everyone: on the
// host a player's effect runs only when that player controls its source (or, without one, its
// target), as every effect a peer lays does.
TEST(VelkaraCGameEffectSpecial, APeerSetsTheStoryOnlyFromWhatItControls)
{
    CTestPeers peers;
    const LONG nTarget = peers.AddSharedCreature(peers.Host())[0];
    const LONG nHostSource = peers.AddSharedCreature(peers.Host(), POINT{300, 300})[0];
    const LONG nClientSource = peers.AddSharedCreature(peers.Client(), POINT{200, 300})[0];
    peers.On(peers.Host());
    struct Case {
        const char* pszName;
        DWORD nSender;
        LONG nSource;
        bool bRuns;
    };
    const Case aCases[] = {
        {"the host's own creature as source", CTestWorld::HOST_PLAYER, nHostSource, true},
        {"a client naming the host's creature", CTestWorld::CLIENT_PLAYER, nHostSource, false},
        {"a client from its own creature", CTestWorld::CLIENT_PLAYER, nClientSource, true},
        {"a client without a source, for the host's target", CTestWorld::CLIENT_PLAYER, -1, false},
    };
    for (WORD nOpcode : {296, 429}) {
        for (const Case& c : aCases) {
            SCOPED_TRACE(testing::Message() << nOpcode << ": " << c.pszName);
            CMessageAddEffect message(CEffectWorld::Make(nOpcode, 5, 0, 1, c.nSource), nTarget, c.nSource);
            EXPECT_EQ(message.MayRunFrom(c.nSender) != FALSE, c.bRuns);
        }
    }
    peers.Host().ExpectNoHolds();
}

TEST(VelkaraCGameEffectSpecial, IgnoredOpcodeLastsWhileTheEffectDoes)
{
    CEffectWorld w;
    ASSERT_NE(LayCondition(w.pTarget, {261, 0, 40, 0, 6}), nullptr);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_effectImmunities.count(40), 1u);
    EXPECT_EQ(w.CountTimed(261), 1) << "it stays";
    // A slow that arrives now meets the ignored opcode at the intake.
    w.pTarget->AddEffect(CEffectWorld::Make(40, 0, 0, 0), 1, FALSE, TRUE);
    EXPECT_EQ(w.CountTimed(40), 0);
    RunConditionPass(w.pTarget);
    EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState & 0x10000, 0u);
}

TEST(VelkaraCGameEffectSpecial, CuresTakeTheConditionAndItsIcon)
{
    struct Case {
        const char* pszName;
        std::vector<ConditionLay> aLays; // laid and run before the cure
        WORD nCure;
        std::vector<DWORD> aGone;
        std::vector<DWORD> aKept;
    };
    const Case aCases[] = {
        {"confusion and its icon go, another icon stays",
         {{128, 0, 0, 0, 60}, {142, 0, 3, 0, 60}, {142, 0, 6, 0, 60}}, 267, {128}, {142}},
        {"fatigue's icon goes", {{142, 0, 39, 0, 60}}, 292, {142}, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_baseStats.SetU8(0x65, 9);
        for (const ConditionLay& lay : c.aLays)
            ASSERT_NE(LayCondition(w.pTarget, lay), nullptr);
        RunConditionPass(w.pTarget);
        LayCondition(w.pTarget, {c.nCure, 0, 0, 1});
        RunConditionPass(w.pTarget);
        w.world.Pump();
        RunConditionPass(w.pTarget);
        for (DWORD nOpcode : c.aGone)
            EXPECT_EQ(w.CountTimed(nOpcode), 0) << nOpcode;
        for (DWORD nOpcode : c.aKept)
            EXPECT_EQ(w.CountTimed(nOpcode), 1) << nOpcode;
        EXPECT_EQ(w.CountTimed(c.nCure), 0) << "done";
        EXPECT_EQ(w.pTarget->m_derivedStats.m_generalState & 0x80000000, 0u);
        if (c.nCure == 292)
            EXPECT_EQ(w.pTarget->m_baseStats.U8(0x65), 0) << "rested";
    }
}

TEST(VelkaraCGameEffectSpecial, TheReturnVariableIsSetOrMade)
{
    for (bool bExists : {false, true}) {
        SCOPED_TRACE(bExists);
        CEffectWorld w;
        CGameVariableArray* pVariables = w.world.Game().GetVariables();
        if (bExists) {
            CVariable old;
            old.SetName("RETURN_TO_HOLLOWMERE");
            old.m_intValue = 1;
            pVariables->Add(&old);
        }
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(296, 7, 0));
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        CVariable* pVariable = pVariables->Find("RETURN_TO_HOLLOWMERE");
        ASSERT_NE(pVariable, nullptr);
        EXPECT_EQ(pVariable->m_intValue, 7);
    }
}

// Each round the acid comes again two dice weaker and allows a reflex save; the dice come from
// data and are held to 0-255.
TEST(VelkaraCGameEffectSpecial, WaningAcidSchedulesAWeakerRound)
{
    struct Case {
        const char* pszName;
        LONG nDice;
        LONG nNextDice; // -1: no round after
    };
    const Case aCases[] = {{"five dice, then three", 5, 3}, {"one die is the last", 1, -1},
                           {"a count past 255 is 255", 300, 253}, {"below 0 is 0", -4, -1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.SetRolls(1, 1, 1, 1); // the next round allows a save at the intake: this one fails it
        std::unique_ptr<CGameEffect> p(CEffectWorld::Make(281, 0, 0, 1, w.nSource));
        ASSERT_NE(p, nullptr);
        p->m_diceCount = c.nDice;
        p->m_diceSides = 1;
        p->ApplyEffect(w.pTarget);
        EXPECT_TRUE(p->m_done);
        const CGameEffect* pNext = Find(w.pTarget, 281);
        if (c.nNextDice < 0) {
            EXPECT_EQ(pNext, nullptr);
            continue;
        }
        ASSERT_NE(pNext, nullptr);
        EXPECT_EQ(pNext->m_diceCount, c.nNextDice);
        EXPECT_EQ(pNext->m_saveType, 8u);
        EXPECT_EQ(pNext->GetTimingMode(), CGAMEEFFECT_TIMING_DELAY_PERMANENT) << "not applied yet";
        EXPECT_EQ(pNext->m_duration, 7u);
    }
}

// The one-use protections: each gives its ability once and sets its state while it lives; the
// taking effect removes one use of every one of them.
TEST(VelkaraCGameEffectSpecial, ProtectionsAreGivenOnceAndTakenTogether)
{
    CEffectWorld w(
        {},
        [](COverrideApplication& resources) {
            std::vector<std::pair<std::string, fixtures::Bytes>> aFiles;
            EXPECT_TRUE(fixtures::ParseGameFiles("spell SPIN126 level 1 type 4 effect 142:1:0:0:62:0:0:0\n"
                                                 "spell SPIN132 level 1 type 4 effect 142:1:0:0:62:0:0:0\n",
                                                 aFiles, nullptr));
            for (const auto& file : aFiles)
                EXPECT_TRUE(resources.Add(file.first, file.second));
        },
        [](CRuleTableSet& rules) { rules.Row("LISTINNT", "1", {"SPIN126"}).Row("LISTINNT", "2", {"SPIN132"}); });
    struct Case {
        WORD nOpcode;
        const char* pszSpell;
        DWORD nState;
    };
    for (const Case& c : {Case{268, "SPIN126", 48}, Case{274, "SPIN132", 54}}) {
        SCOPED_TRACE(c.nOpcode);
        ASSERT_NE(LayCondition(w.pTarget, {c.nOpcode, 0, 0, 1}), nullptr);
        RunConditionPass(w.pTarget);
        RunConditionPass(w.pTarget);
        EXPECT_TRUE(w.pTarget->HasInnateSpell(CResRef(c.pszSpell), TRUE));
        EXPECT_TRUE(w.pTarget->m_derivedStats.HasSpellState(c.nState));
    }
    LayCondition(w.pTarget, {275, 0, 0, 1});
    RunConditionPass(w.pTarget);
    for (const char* psz : {"SPIN126", "SPIN132"})
        EXPECT_FALSE(w.pTarget->HasInnateSpell(CResRef(psz), TRUE)) << psz;
}
