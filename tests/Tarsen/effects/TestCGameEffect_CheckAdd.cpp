// The acceptance check, reached as the game reaches it: through the creature's AddEffect.
#include "Tarsen/effects/CGameEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/EffectWorld.h"

namespace {

// A bit of the base statistics' flags. The test adds it to the flags already there, so the
// creature is otherwise unchanged.
constexpr DWORD CHECKADDTEST_PROTECTED = 0x20000;

// Whether the effect joined the target's timed list.
bool Takes(CEffectWorld& w, CGameEffect* p, BOOL bApply = FALSE)
{
    // Read first, because AddEffect takes the effect over and may dispose of one it refuses; p
    // must not be touched after that call.
    const DWORD nOpcode = p->m_opcode;
    // Counting before and after lets a test reuse an opcode that is already on the list: with one
    // effect of opcode 18 accepted, a refusal leaves 1 against 1 and gives false.
    const int nBefore = w.CountTimed(nOpcode);
    w.pTarget->AddEffect(p, 1, FALSE, bApply);
    return w.CountTimed(nOpcode) > nBefore;
}

} // namespace

TEST(CGameEffect_CheckAdd, ProtectedCreatureRefusesHostileEffectsAndNoticesTheAttacker)
{
    CEffectWorld w;
    // The same effect is accepted while the flag is still off, which shows that the flag and not
    // the effect causes the refusal below.
    EXPECT_TRUE(Takes(w, CEffectWorld::Make(18, -5, 0, 1, w.nSource)));
    w.pTarget->m_baseStats.SetFlags(w.pTarget->m_baseStats.GetFlags() | CHECKADDTEST_PROTECTED);
    w.world.ClearMessages();
    EXPECT_FALSE(Takes(w, CEffectWorld::Make(18, -5, 0, 1, w.nSource)));
    const std::vector<std::string> asTriggers = w.Sent("CMessageAddTrigger");
    // The order counts: 0x0020 is sent first and 0x0002 second. The first one is also checked for
    // naming the creature as target and the effect's source as source.
    ASSERT_EQ(asTriggers.size(), 2u);
    const std::string sAddress = "target " + std::to_string(w.nTarget) + " source " + std::to_string(w.nSource);
    EXPECT_NE(asTriggers[0].find(sAddress), std::string::npos);
    EXPECT_NE(asTriggers[0].find("trigger 0x0020"), std::string::npos);
    EXPECT_NE(asTriggers[1].find("trigger 0x0002"), std::string::npos);
    // A friendly one still takes; a hostile one without a source is refused silently.
    EXPECT_TRUE(Takes(w, CEffectWorld::Make(18, 5, 0, 1, w.nSource)));
    w.world.ClearMessages();
    EXPECT_FALSE(Takes(w, CEffectWorld::Make(18, -5)));
    EXPECT_TRUE(w.Sent("CMessageAddTrigger").empty());
    // Accepted, refused and sourceless effects have all passed by now, and none of these paths may
    // leave an object held.
    w.world.ExpectNoHolds();
}

TEST(CGameEffect_CheckAdd, ProbabilityWindowAndLevelsDecide)
{
    // fnSetUp changes the world and the effect after both are made and before the effect is added,
    // so each row can bend just the one thing it tests.
    struct Case {
        const char* pszName;
        BYTE nPercent;
        std::function<void(CEffectWorld&, CGameEffect&)> fnSetUp;
        bool bTakes;
    };
    // Captures by value, as the inner function is stored in the table and runs long after this one
    // has returned. The two helpers below do the same for that reason.
    auto window = [](WORD nUpper, WORD nLower) {
        return [=](CEffectWorld&, CGameEffect& e) {
            // The upper bound goes into the first field and the lower into the second. Both ends
            // belong to the window: 49/0 takes rolls 0 to 49 and refuses 50, and a lower bound of
            // 20 refuses 19.
            e.m_probability1 = nUpper;
            e.m_probability2 = nLower;
        };
    };
    auto levels = [](LONG nMin, LONG nMax, BYTE nLevel) {
        return [=](CEffectWorld& w, CGameEffect& e) {
            e.m_minLevel = nMin;
            e.m_maxLevel = nMax;
            w.pTarget->m_derivedStats.SetClassLevel(5, nLevel);
        };
    };
    auto spellLevel = [](DWORD nPower, int nImmune, const char* pszResource) {
        return [=](CEffectWorld& w, CGameEffect& e) {
            e.m_power = nPower;
            e.m_resource = CResRef(pszResource);
            // Marks immunity to one spell level only; the index is the level itself, so the rows
            // for level 2 set entry 2.
            w.pTarget->m_derivedStats.m_cImmunitiesSpellLevel.m_aValues[(size_t)nImmune] = 1;
        };
    };
    // In the level rows a bound of 0 sets no limit. The minimum of 70000 must not be cut to 16
    // bits, which would give 4464 and refuse level 1; it has to count as 0. The names beginning
    // SPIN, SPSO and SPSH pass an immunity at level 1, but at level 2 SPIN901 is refused like the
    // others.
    const Case aCases[] = {
        {"window 49/0 takes 0", 0, window(49, 0), true},
        {"window 49/0 takes 49", 49, window(49, 0), true},
        {"window 49/0 refuses 50", 50, window(49, 0), false},
        {"window 100/0 takes 99", 99, window(100, 0), true},
        {"window 100/20 refuses 19", 19, window(100, 20), false},
        {"maximum 0 is no bound", 0, levels(0, 0, 30), true},
        {"maximum 5 refuses level 6", 0, levels(0, 5, 6), false},
        {"minimum 7 refuses level 6", 0, levels(7, 0, 6), false},
        {"minimum 70000 counts as 0", 0, levels(70000, 0, 1), true},
        {"immune to level 2 refuses power 2", 0, spellLevel(2, 2, "SPWI201"), false},
        {"an innate ability at level 1 passes", 0, spellLevel(1, 1, "SPIN901"), true},
        {"a song at level 1 passes", 0, spellLevel(1, 1, "SPSO901"), true},
        {"a shape at level 1 passes", 0, spellLevel(1, 1, "SPSH901"), true},
        {"a listed name at level 2 is refused", 0, spellLevel(2, 2, "SPIN901"), false},
        {"level 9 is never tested", 0, spellLevel(9, 9, "SPWI901"), true},
        {"a spell name it is immune to", 0,
         [](CEffectWorld& w, CGameEffect& e) {
             // Immunity to a named spell is matched with the parent resource, while the rows above
             // put the name that exempts from a level immunity into m_resource.
             e.m_parentResource = CResRef("SPWI110");
             w.pTarget->m_derivedStats.m_cImmunitiesSpell.AddTail(CResRef("SPWI110"));
         },
         false},
        {"an opcode it is immune to", 0,
         [](CEffectWorld& w, CGameEffect&) { w.pTarget->m_derivedStats.m_effectImmunities.insert(20); }, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // The fifth roll is the percentage held against the probability window; the other four are
        // kept the same in each row.
        w.SetRolls(10, 10, 10, 10, c.nPercent);
        CGameEffect* p = CEffectWorld::Make(20);
        c.fnSetUp(w, *p);
        EXPECT_EQ(Takes(w, p), c.bTakes);
    }
}

TEST(CGameEffect_CheckAdd, OneUseProtectionIsSpentOnWhatItCatches)
{
    struct Case {
        const char* pszName;
        DWORD dwState;
        WORD nOpcode;
        DWORD dwParam2;
        bool bCaught;
        DWORD nRemoves;
        DWORD nStrref;
    };
    // For damage, opcode 12, the kind is the upper word of the second parameter: 0x201234 is kind
    // 0x20 whatever its low word 0x1234 holds, and 0x1000000 is kind 0x100. Kind 0x3 goes through
    // although all the bits from 0x10000 to 0x800000 are set.
    const Case aCases[] = {
        {"charm by 0x10000", 0x10000, 5, 0, true, 268, 21654},
        {"damage 0x20 any low bits by 0x80000", 0x80000, 12, 0x201234, true, 271, 21651},
        {"poison by 0x80000", 0x80000, 25, 0, true, 271, 21651},
        {"damage 0x3 by none", 0xFF0000 | 0x400000, 12, 0x30000, false, 0, 0},
        {"fire by 0x40000", 0x40000, 12, 0x80000, true, 270, 21652},
        {"slashing by 0x20000", 0x20000, 12, 0x1000000, true, 269, 21653},
        {"petrification by 0x400000", 0x400000, 134, 0, true, 274, 21648},
        {"silence by 0x200000", 0x200000, 38, 0, true, 273, 21649},
        {"charm without the bit", 0, 5, 0, false, 0, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_derivedStats.m_generalState |= c.dwState;
        w.SetRolls(10, 10, 10, 10);
        CGameEffect* p = CEffectWorld::Make((WORD)c.nOpcode, 1, c.dwParam2, 1, w.nSource);
        // The name matters after the catch: the immunity left behind has to carry this parent as
        // its own resource.
        p->m_parentResource = CResRef("SPWI104");
        const BOOL bTaken = Takes(w, p);
        EXPECT_EQ(bTaken == FALSE, c.bCaught);
        if (!c.bCaught)
            continue;
        // The remover ran at once (its opcode's effects go) and a second's immunity waits.
        EXPECT_EQ(w.CountTimed(276), 0);
        // Exactly one immunity is left, and the loop below then finds it in the timed list to
        // check which spell it names and when it ends.
        EXPECT_EQ(w.CountTimed(206), 1);
        for (POSITION pos = w.pTarget->m_aEffects.GetHeadPosition(); pos != nullptr;) {
            CGameEffect* pEffect = w.pTarget->m_aEffects.GetEffect(pos);
            w.pTarget->m_aEffects.GetNext(pos);
            if (pEffect->m_opcode == 206) {
                EXPECT_EQ(pEffect->m_resource, CResRef("SPWI104"));
                // The end is an absolute time, the clock's 1000 plus 15 ticks.
                EXPECT_EQ(pEffect->m_duration, 1000u + 15u);
            }
        }
        // This world was given no texts, so a reference is shown as T and its number: the charm
        // row reads "T21654". One line and no more may appear.
        EXPECT_EQ(w.Lines(), (std::vector<std::string>{"T" + std::to_string(c.nStrref)}));
    }
}

TEST(CGameEffect_CheckAdd, RemoverTakesTheProtectionsEffectsAndThePoisonIcon)
{
    CEffectWorld w;
    // The four effects are only put on the list, with the last argument FALSE. The removers below
    // pass TRUE, because they have to act within the call.
    w.pTarget->AddEffect(CEffectWorld::Make(268, 0, 0, 0), 1, TRUE, FALSE);
    w.pTarget->AddEffect(CEffectWorld::Make(25, 0, 0, 0), 1, TRUE, FALSE);
    w.pTarget->AddEffect(CEffectWorld::Make(142, 0, 6, 0), 1, TRUE, FALSE);
    w.pTarget->AddEffect(CEffectWorld::Make(142, 0, 7, 0), 1, TRUE, FALSE);
    w.pTarget->AddEffect(CGameEffect::RemoveEffectsOfOpcode(w.pTarget->m_pos, w.nTarget, 268, 0), 1, TRUE, TRUE);
    EXPECT_EQ(w.CountTimed(268), 0);
    // Removal goes by opcode: taking 268 away must leave the poison alone until its own remover
    // comes.
    EXPECT_EQ(w.CountTimed(25), 1);
    w.pTarget->AddEffect(CGameEffect::RemoveEffectsOfOpcode(w.pTarget->m_pos, w.nTarget, 25, 0), 1, TRUE, TRUE);
    EXPECT_EQ(w.CountTimed(25), 0);
    EXPECT_EQ(w.CountTimed(142), 1); // only the poison's icon went
    // 276 is the remover's own opcode; having done its work, it must not stay on the list.
    EXPECT_EQ(w.CountTimed(276), 0);
}

TEST(CGameEffect_CheckAdd, DelayedTimingIsNotStartedHere)
{
    for (BYTE nTiming : {(BYTE)0, (BYTE)3}) {
        SCOPED_TRACE(nTiming);
        CEffectWorld w;
        w.SetRolls(10, 10, 10, 10);
        EXPECT_TRUE(Takes(w, CEffectWorld::Make(20, 0, 0, nTiming)));
        // Both timings are accepted, and the feedback line tells them apart: timing 0 acts at once
        // and shows one line, timing 3 only waits and shows none.
        EXPECT_EQ(w.Lines().size(), nTiming == 3 ? 0u : 1u);
    }
}
