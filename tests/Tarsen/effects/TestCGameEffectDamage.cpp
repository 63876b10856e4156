// The damage effect, handed to the creature the way combat and traps hand it: AddEffect on
// the timed list, applied at once.
#include "Tarsen/effects/CGameEffectDamage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/rules/CItem.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "platform/Random.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/EffectWorld.h"
#include "support/RoundTimings.h"

namespace {

// The damage effect of the record, from the source.
CGameEffect* Hit(CEffectWorld& w, LONG nAmount, DWORD dwParam2, LONG nSourceId = -2)
{
    // -2 stands for the world's own source, since a default argument cannot read w. -1 is passed
    // on as it is and means a hit without a source.
    CGameEffect* p = CEffectWorld::Make(12, nAmount, dwParam2, 1, nSourceId == -2 ? w.nSource : nSourceId);
    p->m_sourceX = w.pSource->m_pos.x;
    p->m_sourceY = w.pSource->m_pos.y;
    return p;
}

// The hit applied; the amount it ended with.
LONG Strike(CEffectWorld& w, CGameEffect* p)
{
    // The loss is measured after AddEffect returns, so it includes what a death does to the hit
    // points. A hit of 0x7FFFFFF0 on 50 hit points counts as 50, because the death leaves them at
    // 0.
    const LONG nBefore = w.pTarget->m_nHitPoints;
    w.pTarget->AddEffect(p, 1, FALSE, TRUE);
    return nBefore - w.pTarget->m_nHitPoints;
}

// The param2 of the first DEATH effect built while a watch stands (the death is done at once
// and leaves no effect behind), -1 without one.
std::vector<LONG> s_aDeathKinds;
CGameEffect* RecordDeathKind(const ITEM_EFFECT& effect, const POINT&, LONG, const POINT&)
{
    // Opcode 13 is the death effect, and its flags are the param2 that the tests compare. Effects
    // with other opcodes pass unrecorded.
    if (effect.effectID == 13)
        s_aDeathKinds.push_back((LONG)effect.dwFlags);
    return nullptr;
}
// Installs the hook for its own lifetime, so a test that stops early still takes it down. The
// destructor sets the hook to null and does not bring back an earlier one, so only one watch may
// stand at a time.
struct CDeathWatch {
    CDeathWatch()
    {
        // The list is shared by the whole file and keeps its entries after a watch ends, so each
        // new watch must empty it.
        s_aDeathKinds.clear();
        CGameEffect::s_pfnCreateHook = RecordDeathKind;
    }
    ~CDeathWatch() { CGameEffect::s_pfnCreateHook = nullptr; }
};
LONG DeathKind(CEffectWorld&)
{
    // Takes the first death recorded since the list was last emptied and ignores later ones. The
    // list is not tied to a world, so the argument is not read.
    return s_aDeathKinds.empty() ? -1 : s_aDeathKinds.front();
}

} // namespace

TEST(CGameEffectDamage, AmountFollowsDiceModesAndAdjustments)
{
    struct Case {
        const char* pszName;
        LONG nAmount;
        DWORD dwParam2;
        // Runs after the effect is built and before it is applied, so a case can change the world,
        // the creatures and the effect itself. Null means nothing to set up.
        std::function<void(CEffectWorld&, CGameEffect&)> fnSetUp;
        LONG nLost;
    };
    auto states = [](std::vector<int> anStates) {
        // Captures the list by value: the inner function runs later, when the parameter of the
        // outer call no longer exists.
        return [=](CEffectWorld& w, CGameEffect&) {
            for (int n : anStates)
                w.pTarget->m_derivedStats.SetSpellState(n, TRUE);
        };
    };
    // Fortitude roll 10 against difficulty 10: saved.
    auto saved = [](CEffectWorld&, CGameEffect& e) { e.m_saveType = 4; };
    // The target starts with 50 hit points and the last number is what it loses. Setting them to
    // 20 loses 30; keeping 10 percent leaves 5 and loses 45; a floor of 1 under a hit of 80 loses
    // 49. Halves round down, 9 to 4 and 7 to 3, but a halved 1 stays 1.
    const Case aCases[] = {
        {"luck 6 makes every die 1", 2, CGAMEEFFECTDAMAGE_CRUSHING,
         [](CEffectWorld& w, CGameEffect& e) {
             // The dice come on top of the amount: 2 plus three dice of 1 is 5.
             e.m_diceCount = 3;
             e.m_diceSides = 6;
             w.pTarget->m_derivedStats.m_nLuck = 6;
         },
         5},
        {"half of 7 on a save is 3", 7, CGAMEEFFECTDAMAGE_CRUSHING | CGAMEEFFECTDAMAGE_MODE_HALF, saved, 3},
        {"half of 1 on a save stays 1", 1, CGAMEEFFECTDAMAGE_CRUSHING | CGAMEEFFECTDAMAGE_MODE_HALF, saved, 1},
        {"half damage without a save is all", 7, CGAMEEFFECTDAMAGE_CRUSHING | CGAMEEFFECTDAMAGE_MODE_HALF, nullptr, 7},
        {"fire 21, feat, resistance 5, states 6 and 89", 21, CGAMEEFFECTDAMAGE_FIRE,
         [&](CEffectWorld& w, CGameEffect& e) {
             w.pSource->m_feats.set(65);
             w.pSource->m_derivedStats.SetClassLevel(11, 7); // what the feat asks
             w.pSource->m_derivedStats.m_aSkills[13] = 10;
             // Resistances are indexed by their stat number less 14, so fire is 0. Taking 5 from
             // 21 and halving twice would give 4; the expected 5 has the feat's share in it.
             w.pTarget->m_derivedStats.m_aResistances[0] = 5;
             states({6, 89})(w, e);
         },
         5},
        {"cold halved by state 5", 9, CGAMEEFFECTDAMAGE_COLD, states({5}), 4},
        {"acid halved by state 89", 9, CGAMEEFFECTDAMAGE_ACID, states({89}), 4},
        {"electricity stopped by state 89", 30, CGAMEEFFECTDAMAGE_ELECTRICITY, states({89}), 0},
        {"missile piercing meets two resistances", 20, CGAMEEFFECTDAMAGE_MISSILE_PIERCING,
         [](CEffectWorld& w, CGameEffect&) {
             // Both resistances come off the same hit: 20 less 3 less 4 is 13.
             w.pTarget->m_derivedStats.m_aResistances[24 - 14] = 3;
             w.pTarget->m_derivedStats.m_aResistances[23 - 14] = 4;
         },
         13},
        {"resistance above the hit leaves 0", 5, CGAMEEFFECTDAMAGE_SLASHING,
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_derivedStats.m_aResistances[21 - 14] = 50; }, 0},
        {"mode 1 sets the hit points", 20, CGAMEEFFECTDAMAGE_MAGIC | CGAMEEFFECTDAMAGE_MODE_SET, nullptr, 30},
        {"mode 2 keeps a percentage", 10, CGAMEEFFECTDAMAGE_MAGIC | CGAMEEFFECTDAMAGE_MODE_PERCENT, nullptr, 45},
        {"another mode changes nothing", 10, CGAMEEFFECTDAMAGE_MAGIC | 7, nullptr, 0},
        // The death that follows sets the plain death's 0.
        {"a hit over 32767 kills and never heals", 0x7FFFFFF0, CGAMEEFFECTDAMAGE_MAGIC, nullptr, 50},
        {"a poisoned druid of level 9 takes nothing", 10, CGAMEEFFECTDAMAGE_POISON,
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_derivedStats.SetClassLevel(4, 9); }, 0},
        {"an end-game takes nothing", 10, CGAMEEFFECTDAMAGE_CRUSHING,
         [](CEffectWorld& w, CGameEffect&) { w.world.Game().m_bEndGameStarted = TRUE; }, 0},
        {"minimum hit points 1 stop the fall", 80, CGAMEEFFECTDAMAGE_CRUSHING,
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_derivedStats.SetStat(83, 1); }, 49},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A new world for each case, because the set-ups leave class levels, resistances and even
        // the end-game flag behind.
        CEffectWorld w;
        w.SetRolls(10, 10, 10, 10);
        CGameEffect* p = Hit(w, c.nAmount, c.dwParam2);
        // Calling an empty std::function throws, so cases without a set-up must be skipped here.
        if (c.fnSetUp)
            c.fnSetUp(w, *p);
        EXPECT_EQ(Strike(w, p), c.nLost);
        w.world.ExpectNoHolds();
    }
}

TEST(CGameEffectDamage, DiceStayInTheirRange)
{
    CEffectWorld w;
    std::set<LONG> aSeen;
    for (UINT nSeed = 1; nSeed <= 2000; ++nSeed) {
        CrtSrand(nSeed * 104729u); // neighbouring seeds start the generator alike
        // Refilled before each hit. The largest hit is 20, so the target never comes near death
        // and each loss is the full roll.
        w.pTarget->m_nHitPoints = 100;
        CGameEffect* p = Hit(w, 2, CGAMEEFFECTDAMAGE_CRUSHING);
        p->m_diceCount = 3;
        p->m_diceSides = 6;
        aSeen.insert(Strike(w, p));
    }
    // The set is sorted, so its ends are the lowest and highest loss: 2 + 3 × 1 is 5 and 2 + 3 × 6
    // is 20. With fair dice each extreme has a chance of 1 in 216, so 2000 seeds should give about
    // nine of each.
    EXPECT_EQ(*aSeen.begin(), 5);
    EXPECT_EQ(*aSeen.rbegin(), 20);
}

TEST(CGameEffectDamage, HitWithoutDamageStillFlashesAndSpeaks)
{
    CEffectWorld w;
    w.SetRolls(10, 10, 10, 10);
    // State 89 stops electricity altogether, so the hit of 30 arrives as 0 and still has to go
    // through the reactions checked below.
    w.pTarget->m_derivedStats.SetSpellState(89, TRUE);
    // Empties the message log before the hit, because the sound is counted exactly and an earlier
    // message would spoil the count.
    w.world.ClearMessages();
    EXPECT_EQ(Strike(w, Hit(w, 30, CGAMEEFFECTDAMAGE_ELECTRICITY)), 0);
    EXPECT_EQ(w.pTarget->m_nDamageFlash, 128);
    EXPECT_EQ(w.pTarget->m_nSequence, CGameAnimationType::SEQ_DAMAGE);
    EXPECT_EQ(w.Sent("CMessagePlaySoundSet").size(), 1u);
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"T25038"}));
}

TEST(CGameEffectDamage, PartyAndDifficultyRules)
{
    struct Case {
        const char* pszName;
        // A percentage added to the damage: +100 turns 10 into 20 and -50 turns it into 5. The
        // increase is left out when the attacker is allied to the party, the decrease is not.
        int nPercent;
        // 255 is a hostile side and 2 the party's side.
        BYTE nSourceSide;
        LONG nAmount;
        LONG nLost;
    };
    const Case aCases[] = {
        {"+100 doubles a hostile blow", 100, 255, 10, 20},
        {"+100 spares a party-allied blow", 100, 2, 10, 10},
        {"-50 halves a hostile blow", -50, 255, 10, 5},
        {"-50 halves an allied blow too", -50, 2, 10, 5},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.SetRolls(10, 10, 10, 10);
        w.world.AddPartyMember(w.nTarget);
        w.pTarget->SetAIType(CAIObjectType(2, 2, 1));
        w.pSource->SetAIType(CAIObjectType(c.nSourceSide, 2, 1));
        w.world.Game().m_cOptions.m_nDifficultyMultiplier = c.nPercent;
        EXPECT_EQ(Strike(w, Hit(w, c.nAmount, CGAMEEFFECTDAMAGE_CRUSHING)), c.nLost);
    }
    // A weak party member never loses all in one blow.
    CEffectWorld w;
    w.world.AddPartyMember(w.nTarget);
    // Current and maximum hit points are both 10, so the blow of 25 falls on an unhurt member and
    // would take it to -15. It must stop at 1.
    w.pTarget->m_derivedStats.m_nMaxHitPoints = 10;
    w.pTarget->m_nHitPoints = 10;
    Strike(w, Hit(w, 25, CGAMEEFFECTDAMAGE_CRUSHING));
    EXPECT_EQ(w.pTarget->m_nHitPoints, 1);
}

TEST(CGameEffectDamage, DeathKindFollowsTheTypeAndTheHitPoints)
{
    struct Case {
        const char* pszName;
        DWORD dwType;
        LONG nAmount;
        BYTE nSide;
        LONG nKind;
    };
    // The amounts are counted from 50 hit points, so 56 ends at -6 and 55 at -5, one on each side
    // of the limit for the cold death. Crushing gives kind 8 to a monster at -20 already, while a
    // player on side 2 still gets 4 there and 8 at -40.
    const Case aCases[] = {
        {"cold to -6", CGAMEEFFECTDAMAGE_COLD, 56, 255, 0x20},
        {"cold to -5", CGAMEEFFECTDAMAGE_COLD, 55, 255, 4},
        {"fire to -6", CGAMEEFFECTDAMAGE_FIRE, 56, 255, 1},
        {"electricity to -6", CGAMEEFFECTDAMAGE_ELECTRICITY, 56, 255, 0x100},
        {"acid to -6", CGAMEEFFECTDAMAGE_ACID, 56, 255, 0},
        {"crushing a monster to -20", CGAMEEFFECTDAMAGE_CRUSHING, 70, 255, 8},
        {"crushing a player to -20", CGAMEEFFECTDAMAGE_CRUSHING, 70, 2, 4},
        {"crushing a player to -40", CGAMEEFFECTDAMAGE_CRUSHING, 90, 2, 8},
        {"poison", CGAMEEFFECTDAMAGE_POISON, 60, 255, 4},
        {"draining", CGAMEEFFECTDAMAGE_DRAINING, 60, 255, 8},
        {"an unknown type dies plainly", 0x00800000, 60, 255, 4},
        {"a hit to 1 is no death", CGAMEEFFECTDAMAGE_CRUSHING, 49, 255, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // A new watch for each case empties the recorded kinds, so the first one found belongs to
        // this strike.
        CDeathWatch watch;
        w.SetRolls(10, 10, 10, 10);
        // The side must be set before the strike, since it decides how far below zero a crushing
        // blow has to go.
        w.pTarget->SetAIType(CAIObjectType(c.nSide, 2, 1));
        Strike(w, Hit(w, c.nAmount, c.dwType));
        EXPECT_EQ(DeathKind(w), c.nKind);
    }
}

TEST(CGameEffectDamage, SubdualKnocksOutUnlessSleepCannotTakeHold)
{
    CDeathWatch watch;
    CEffectWorld w;
    w.SetRolls(10, 10, 10, 10);
    // 7 points against 5 would end at -2. Subdual damage leaves 1 hit point and a sleep, opcode
    // 39, in place of the death.
    w.pTarget->m_nHitPoints = 5;
    Strike(w, Hit(w, 7, CGAMEEFFECTDAMAGE_SUBDUAL));
    EXPECT_EQ(w.pTarget->m_nHitPoints, 1);
    EXPECT_EQ(DeathKind(w), -1);
    ASSERT_EQ(w.CountTimed(39), 1);
    // The sleep's wake-up effect waits beside it.
    for (POSITION pos = w.pTarget->m_aEffects.GetHeadPosition(); pos != nullptr;) {
        // GetNext returns the entry at pos and moves pos on, so this is the loop's only step; a
        // second call in the body would skip an effect.
        const CGameEffect* pEffect = static_cast<const CGameEffect*>(w.pTarget->m_aEffects.GetNext(pos));
        if (pEffect->m_opcode == 39)
            EXPECT_EQ(pEffect->m_initialDuration, 45u);
    }

    CEffectWorld immune;
    // The watch from the top of the test still stands and its list serves both worlds, so it is
    // emptied before the second strike.
    s_aDeathKinds.clear();
    immune.SetRolls(10, 10, 10, 10);
    immune.pTarget->m_nHitPoints = 5;
    // With immunity to opcode 39 the sleep cannot be laid on the target, and the same blow then
    // ends in a death of kind 0.
    immune.pTarget->m_derivedStats.m_effectImmunities.insert(39);
    Strike(immune, Hit(immune, 7, CGAMEEFFECTDAMAGE_SUBDUAL));
    EXPECT_EQ(DeathKind(immune), 0);
}

TEST(CGameEffectDamage, MirrorImagesTakeTheFirstHits)
{
    CEffectWorld w;
    w.SetRolls(10, 10, 10, 10);
    w.pTarget->m_nMirrorImages = 3;
    w.world.ClearMessages();
    std::vector<int> aCounts;
    std::vector<LONG> aLost;
    for (int i = 0; i < 4; ++i) {
        // The strike has to come before the count is read, as it is what removes an image. Three
        // hits each cost one image and no hit points; the fourth finds none left and takes its 5.
        aLost.push_back(Strike(w, Hit(w, 5, CGAMEEFFECTDAMAGE_SLASHING)));
        aCounts.push_back(w.pTarget->m_nMirrorImages);
    }
    EXPECT_EQ(aCounts, (std::vector<int>{2, 1, 0, 0}));
    EXPECT_EQ(aLost, (std::vector<LONG>{0, 0, 0, 5}));
    // Each lost image reaches the other machines with the count left.
    const std::vector<std::string> asCounts = w.Sent("CMessageSetEffectCount");
    // Guards the indexes below. There are three messages for four hits, because the last hit has
    // no image to remove.
    ASSERT_EQ(asCounts.size(), 3u);
    EXPECT_NE(asCounts[0].find("kind 3 value 2"), std::string::npos) << asCounts[0];
    EXPECT_NE(asCounts[2].find("kind 3 value 0"), std::string::npos) << asCounts[2];
}

TEST(CGameEffectDamage, AHitOnTheCreatureUnderThePointersTooltipRefreshesItsHitPoints)
{
    CEffectWorld w;
    w.SetRolls(10, 10, 10, 10);
    COrvCursor cursor;
    // The application keeps a plain pointer to this local cursor. The cursor is destroyed before
    // w, so the pointer is set back to null at the end of the test.
    w.world.App().m_pCursor = &cursor;
    w.world.Game().m_pVisibleArea = w.pArea;
    w.pArea->m_nHoveredObjectId = w.nTarget;
    // Picture 101, the visible area and the hovered creature set above together make this the hit
    // point tooltip of the target.
    cursor.m_nCursor = 101;
    EXPECT_TRUE(w.world.Game().IsHitPointsTooltipOf(w.nTarget));
    EXPECT_FALSE(w.world.Game().IsHitPointsTooltipOf(w.nSource));
    // Cleared before each strike, so that a tooltip state found afterwards can only have been set
    // by that strike.
    w.world.Game().m_nCursorState = 0;
    Strike(w, Hit(w, 5, CGAMEEFFECTDAMAGE_SLASHING));
    EXPECT_EQ(w.world.Game().m_nCursorState, CORVCURSOR_TOOLTIP) << "the tooltip's text was set again";
    w.world.Game().m_nCursorState = 0;
    w.pArea->m_nHoveredObjectId = w.nSource;
    Strike(w, Hit(w, 5, CGAMEEFFECTDAMAGE_SLASHING));
    EXPECT_EQ(w.world.Game().m_nCursorState, 0) << "another creature's tooltip stays";
    // Another picture, or a control's tooltip: not the creature's.
    cursor.m_nCursor = 0;
    EXPECT_FALSE(w.world.Game().IsHitPointsTooltipOf(w.nTarget));
    w.world.App().m_pCursor = nullptr;
}

TEST(CGameEffectDamage, HalfDamageOnASaveAndEvasion)
{
    struct Case {
        const char* pszName;
        BYTE nReflexRoll;
        BYTE nRogueLevel;
        LONG nLost;
    };
    // With a hit of 20, a save alone leaves 10 and a save with evasion leaves 0. Evasion gives
    // nothing on a failed save, so all 20 are taken.
    const Case aCases[] = {
        {"saved: half", 20, 0, 10},
        {"failed: all", 1, 0, 20},
        {"saved and evading: nothing", 20, 2, 0},
        {"failed, evading: all", 1, 2, 20},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // The second roll is the Reflex one and alone varies; the other rolls stay at 10.
        w.SetRolls(10, c.nReflexRoll, 10, 10);
        // The rogue level goes into the base statistics, not the derived ones that the other tests
        // write to.
        w.pTarget->m_baseStats.SetU8(CCreatureFileBaseStats::CLASS_LEVELS + 8, c.nRogueLevel);
        CGameEffect* p = Hit(w, 20, CGAMEEFFECTDAMAGE_FIRE | CGAMEEFFECTDAMAGE_MODE_HALF);
        p->m_saveType = 8;
        p->m_power = 5;
        EXPECT_EQ(Strike(w, p), c.nLost);
    }
}

TEST(CGameEffectDamage, HitSoundsNameMaterialTypeAndVariant)
{
    // PLATE.ITM is added to the world's resources here so that the armour items created in the
    // loop can find their data.
    CEffectWorld w({}, [](COverrideApplication& resources) {
        fixtures::AbilityFile file;
        file.item.nType = 2;
        file.item.sAppearance = "4A";
        EXPECT_TRUE(resources.Add("PLATE.ITM", fixtures::WriteAbilityFile(file)));
    });
    struct Case {
        const char* pszName;
        DWORD dwType;
        bool bPlate;
        BYTE nSpace;
        std::string sStem;
        int nVariants;
    };
    const Case aCases[] = {
        {"plate, piercing", CGAMEEFFECTDAMAGE_PIERCING, true, 3, "H_PC_PT", 5},
        {"plate, slashing", CGAMEEFFECTDAMAGE_SLASHING, true, 3, "H_SL_PT", 4},
        {"small body, bludgeoning", CGAMEEFFECTDAMAGE_CRUSHING, false, 2, "H_BL_MS", 3},
        {"medium body, missile", CGAMEEFFECTDAMAGE_MISSILE_CRUSHING, false, 4, "H_ML_MM", 4},
        {"large body, piercing", CGAMEEFFECTDAMAGE_PIERCING, false, 6, "H_PC_ML", 4},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        w.pTarget->m_animation.reset(new CGameAnimationType(0x5000));
        // Without plate the personal space picks the last two letters: 2 gives MS, 4 gives MM and
        // 6 gives ML. With plate they are PT.
        w.pTarget->m_animation->m_personalSpace = c.nSpace;
        // One world serves all the cases and the slot holds a plain pointer, so the armour of the
        // case before must be deleted before it is replaced. Deleting null does nothing.
        delete w.pTarget->m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR];
        w.pTarget->m_equipment.m_items[CGameSpriteEquipment::SLOT_ARMOR] =
            c.bPlate ? new CItem(CResRef("PLATE"), 0, 0, 0, 0, 0) : nullptr;
        std::set<std::string> aSeen;
        std::string sLast;
        for (UINT nSeed = 1; nSeed <= 60; ++nSeed) {
            CrtSrand(nSeed);
            const std::string sName = CGameEffectDamage::GetHitSoundName(c.dwType, w.pTarget).GetString();
            // No sound may be picked twice running, even though the generator is seeded anew each
            // time. The first name is compared with an empty string and so passes.
            EXPECT_NE(sName, sLast);
            // The first seven characters name the damage and the material; what follows them is
            // the variant.
            ASSERT_EQ(sName.substr(0, 7), c.sStem);
            aSeen.insert(sName);
            sLast = sName;
        }
        // Sixty picks must bring up every variant and no others, so both a missing and an extra
        // one fail.
        EXPECT_EQ((int)aSeen.size(), c.nVariants);
    }
    // Subdual damage has one fixed name without a material part, and fire has no hit sound at all.
    EXPECT_EQ(std::string(CGameEffectDamage::GetHitSoundName(CGAMEEFFECTDAMAGE_SUBDUAL, w.pTarget).GetString()),
              "HIT_03A");
    EXPECT_TRUE(CGameEffectDamage::GetHitSoundName(CGAMEEFFECTDAMAGE_FIRE, w.pTarget).IsEmpty());
}

TEST(CGameEffectDamage, LineNamesDamagerAmountAndType)
{
    CEffectWorld w({{25028, "<DAMAGER> hit for <AMOUNT> <TYPE>"}, {25023, "crushing"},
                    {CEffectWorld::DAMAGE_LINE, "hurt"}});
    w.SetRolls(10, 10, 10, 10);
    Strike(w, Hit(w, 7, CGAMEEFFECTDAMAGE_CRUSHING));
    // A hit without a source cannot name a damager, so it uses the other line, with the amount in
    // brackets: "hurt (4)".
    Strike(w, Hit(w, 4, CGAMEEFFECTDAMAGE_CRUSHING, -1));
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"Wolf hit for 7 crushing", "hurt (4)"}));
    // Triggers 32 with the damage type and 2 told the target who hit it.
    const std::vector<std::string> asTriggers = w.Sent("CMessageAddTrigger");
    // Guards the two indexes below. Later triggers are allowed, but these two must come first and
    // in this order.
    ASSERT_GE(asTriggers.size(), 2u);
    EXPECT_NE(asTriggers[0].find("trigger 0x0020"), std::string::npos);
    EXPECT_NE(asTriggers[1].find("trigger 0x0002"), std::string::npos);
}

namespace {

// Builds the bytes of an item file with a single ability. Weapons made here differ only in their
// dice, and the caller gives them a name by adding them to the resources.
fixtures::Bytes DamageTestWeapon(uint8_t nCount, uint8_t nSides)
{
    fixtures::AbilityFile file;
    file.item.nType = 20;
    file.item.sIcon = "ICON";
    file.aAbilityEffects = {0};
    fixtures::AbilityRecord ability;
    ability.nType = 1;
    ability.nLocation = 1;
    ability.nRange = 1;
    ability.nDiceCount = nCount;
    ability.nDiceSides = nSides;
    ability.nDamageType = 2; // crushing
    ability.dwFlags = 1;
    file.aAbilities = {ability};
    return fixtures::WriteAbilityFile(file);
}

// One attack round of the source on the target until its blow is queued, then the queued
// messages run and the area updates, as the update thread does.
void StrikeInMelee(CEffectWorld& w)
{
    CScriptAction attack;
    attack.m_nActionId = 3;
    // Starts from the object that matches anyone and then narrows it to the one creature by its
    // instance number.
    attack.m_object2 = CAIObjectType::ANYONE;
    attack.m_object2.m_nInstance = w.nTarget;
    w.pSource->SetCurrentAction(attack);
    w.pSource->ExecuteAction();
    // Each pass is one tick of the round, and the bound of 99 keeps a blow that never comes from
    // hanging the test. The loop ends on any recorded CMessageAddEffect, so the message log must
    // be cleared before a second round.
    for (int i = 0; i < 99 && w.Sent("CMessageAddEffect").empty(); ++i) {
        w.pSource->AdvanceRoundClock();
        ++w.pSource->m_actionTicks;
        w.pSource->ExecuteAction();
    }
    // A failed ASSERT returns from this helper only and not from the test that called it, which
    // goes on with its own checks.
    ASSERT_FALSE(w.Sent("CMessageAddEffect").empty());
    w.world.Pump();
    w.pArea->AIUpdate();
}

} // namespace

TEST(CGameEffectDamage, MeleeBlowThroughTheAttackRoundTakesHitPointsAndKills)
{
    CDeathWatch watch;
    CEffectWorld w({{25028, "<DAMAGER> hits for <AMOUNT>"}}, [](COverrideApplication& resources) {
        EXPECT_TRUE(resources.Add("CLUB2D6.ITM", DamageTestWeapon(2, 6)));
        EXPECT_TRUE(resources.Add("00FIST.ITM", DamageTestWeapon(1, 2)));
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(resources.Add("RNDBASE" + std::to_string(n) + ".BMP", RoundTimingTable()));
    });
    // Both creatures need a fist item in its slot, the target as well, though only the source
    // attacks.
    for (CGameSprite* p : {w.pSource, w.pTarget})
        p->m_equipment.m_items[CGameSpriteEquipment::SLOT_FIST] = new CItem(CResRef("00FIST"), 0, 0, 0, 0, 0);
    w.pSource->m_animation.reset(new CGameAnimationType(0x5000));
    w.pSource->m_equipment.m_items[CGameSpriteEquipment::SLOT_WEAPON] = new CItem(CResRef("CLUB2D6"), 0, 0, 0, 0, 0);
    // Makes the club the weapon in use; its ability 0 is the only one the file holds.
    w.pSource->m_equipment.m_selectedWeapon = CGameSpriteEquipment::SLOT_WEAPON;
    w.pSource->m_equipment.m_selectedWeaponAbility = 0;
    // What the creatures' data would give them; set again after an update rebuilt it.
    auto ready = [&] {
        for (CGameSprite* p : {w.pSource, w.pTarget}) {
            p->m_derivedStats.m_nSTR = p->m_derivedStats.m_nDEX = p->m_derivedStats.m_nWIS = 10;
            p->m_derivedStats.m_nCHR = p->m_derivedStats.m_nCON = 10;
            p->m_derivedStats.m_nNumberOfAttacks = 1;
            p->m_derivedStats.m_nMaxHitPoints = 50;
        }
        w.pSource->m_derivedStats.SetSpellState(64, TRUE); // maximised: every blow rolls 12
        w.pTarget->m_derivedStats.m_generalState |= 0x20;  // helpless: every blow hits
        w.SetRolls(10, 10, 10, 10);
    };
    ready();

    StrikeInMelee(w);
    // Two six-sided dice at their maximum give 12, so 50 hit points become 38.
    EXPECT_EQ(w.pTarget->m_nHitPoints, 50 - 12);
    const std::vector<std::string> asLines = w.Lines();
    EXPECT_NE(std::find(asLines.begin(), asLines.end(), "Wolf hits for 12"), asLines.end());
    EXPECT_EQ(DeathKind(w), -1);

    w.world.ClearMessages();
    ready();
    // Exactly the size of the blow, which brings the target to 0. That is far above the -20 at
    // which crushing damage gives another death, so the kind below is 4.
    w.pTarget->m_nHitPoints = 12;
    // Puts the attack round back to its start, so that the second blow runs through a full round
    // as the first did.
    w.pSource->m_nAttackRoundTick = 0;
    StrikeInMelee(w);
    EXPECT_LE(w.pTarget->m_nHitPoints, 0);
    EXPECT_EQ(DeathKind(w), 4);
    w.world.ExpectNoHolds();
}
