// The death effect, handed to the creature the way the damage effect hands it: AddEffect on
// the timed list, forced and applied at once; a party member's death heard by the world screen.
#include "Tarsen/effects/CGameEffectDeath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/creatures/CGameSpriteEffect.h"
#include "Tarsen/effects/CGameEffectDamage.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/ColorRecordingAnimation.h"
#include "support/DrawnArea.h"
#include "support/EffectWorld.h"

namespace {

// String reference that ParamOneHidesTheLine writes into the EFFTEXT table in row 13, the death's
// opcode, so that the line can be found again by its number in what the world showed.
constexpr DWORD DEATH_LINE = 15013;

// A death of the kind from the source.
void Kill(CEffectWorld& w, DWORD dwKind, LONG nParam1 = 0, CGameSprite* pVictim = nullptr)
{
    // 13 is the death opcode, and the kind travels as the effect's second parameter. The source is
    // made the effect's origin even when a victim is named; without a named victim the world's
    // target dies.
    CGameEffect* p = CEffectWorld::Make(13, nParam1, dwKind, 1, w.nSource);
    (pVictim != nullptr ? pVictim : w.pTarget)->AddEffect(p, 1, TRUE, TRUE);
}

// The records of the delayed deaths the factory builds while the hook is set.
std::vector<ITEM_EFFECT> s_aDelayedDeaths;
// Listens in on the effect factory and gives back null for whatever it is asked, so it records
// without supplying an effect of its own. The cold test still finds the delayed death's message
// sent while this hook is set.
CGameEffect* RecordDelayedDeath(const ITEM_EFFECT& effect, const POINT&, LONG, const POINT&)
{
    // Both conditions count: the test expects exactly one record, and any other effect built while
    // the hook is set would spoil that number.
    if (effect.effectID == 13 && effect.durationType == CGAMEEFFECT_TIMING_DELAY_PERMANENT)
        s_aDelayedDeaths.push_back(effect);
    return nullptr;
}

// Folds hit points, base state, sequence and the number of timed objects into one string, so that
// a single comparison covers them and a failure prints them side by side.
std::string Describe(CEffectWorld& w)
{
    CGameSprite& t = *w.pTarget;
    COrvGame& game = w.world.Game();
    std::string s = "hp " + std::to_string(t.m_nHitPoints) + " state " + std::to_string(t.m_baseStats.GetStateFlags()) +
                    " sequence " + std::to_string(t.m_nSequence) + " events " +
                    std::to_string(t.m_timedObjects.GetCount());
    // The end is appended only once it has begun. An expected string without "end" therefore also
    // asserts that the death did not end the game.
    if (game.m_bEndGameStarted)
        s += " end " + std::to_string(game.m_nEndGameFirst);
    return s;
}

} // namespace

// Runs a death of one kind per case in a fresh world and compares the whole description
// afterwards. The cases cover bodies already dead, the two ways a party's game ends, the kinds
// that depend on the hidden option, and the kinds that do not.
TEST(CGameEffectDeath, KindsPartyAndEndOfTheGame)
{
    struct Case {
        const char* pszName;
        // Null when the case starts from the plain world. Otherwise it runs after the hidden
        // option is set and before the kill, so it can still change what the death will meet.
        std::function<void(CEffectWorld&)> fnSetUp;
        DWORD dwKind;
        BOOL bHidden;
        std::string sAfter;
    };
    // Builds a body that is already dead in both base and derived state. Its -3 hit points serve
    // as a marker: a full plain death leaves 0, so -3 surviving shows that only the sequence was
    // touched.
    auto dead = [](WORD nSequence) {
        return [nSequence](CEffectWorld& w) {
            w.pTarget->m_baseStats.SetStateFlags(0x800);
            w.pTarget->m_derivedStats.m_generalState = 0x800;
            w.pTarget->m_nSequence = nSequence;
            w.pTarget->m_nHitPoints = -3;
        };
    };
    // The target dies in a party of two. Without the flag the source is at 0 hit points, which
    // leaves the target as the last one alive and gives end 2. With the flag the source still
    // lives, and the end is 1.
    auto party = [](bool bFlag2000) {
        return [bFlag2000](CEffectWorld& w) {
            w.world.AddPartyMember(w.nTarget);
            w.world.AddPartyMember(w.nSource);
            if (bFlag2000)
                w.pTarget->m_baseStats.SetFlags(0x2000);
            else
                w.pSource->m_nHitPoints = 0;
        };
    };
    // States are printed in decimal: 2048 is 0x800, the dead state; 2560 is 0x800 + 0x200, seen on
    // the burnt and the electrocuted; 128 is 0x80, the stone body's state, which lacks 0x800
    // although its hit points are 0.
    const Case aCases[] = {
        {"a dead body in sequence 17 only turns to 9", dead(17), 4, FALSE, "hp -3 state 2048 sequence 9 events 0"},
        {"a dead body in another sequence only turns to 5", dead(4), 4, FALSE, "hp -3 state 2048 sequence 5 events 0"},
        {"the last member alive ends the game", party(false), 4, FALSE, "hp 0 state 2048 sequence 5 events 0 end 2"},
        {"flag 0x2000 ends it whoever lives", party(true), 4, FALSE, "hp 0 state 2048 sequence 5 events 0 end 1"},
        {"without the hidden option a fire death is plain", nullptr, 1, FALSE, "hp 0 state 2048 sequence 5 events 0"},
        {"with it the body burns", nullptr, 1, TRUE, "hp -10 state 2560 sequence 0 events 1"},
        {"an electrocution", nullptr, 0x100, TRUE, "hp -10 state 2560 sequence 0 events 1"},
        {"a stone body stays up", nullptr, 0x10, FALSE, "hp 0 state 128 sequence 0 events 0"},
        {"an unknown kind dies plainly", nullptr, 0x3000, TRUE, "hp 0 state 2048 sequence 5 events 0"},
        {"during the end of the game nothing happens",
         [](CEffectWorld& w) { w.world.Game().m_bEndGameStarted = TRUE; }, 4, FALSE,
         "hp 50 state 0 sequence 0 events 0 end 0"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        // Set for both values, since kinds such as 1 change their outcome with it: hit points 0
        // and state 2048 without, -10 and 2560 with.
        w.world.Game().m_cOptions.m_nHiddenValue = c.bHidden;
        if (c.fnSetUp)
            c.fnSetUp(w);
        Kill(w, c.dwKind);
        EXPECT_EQ(Describe(w), c.sAfter);
    }
}

// A cold kill does two things: it kills plainly at once while recolouring the body, and it sends a
// second, delayed death. The test captures that second death through the factory hook, then
// strikes the body by hand with the same kind to see what it will do when it comes due.
TEST(CGameEffectDeath, AColdKillFreezesAndDiesPlainlyFiveSecondsLater)
{
    CEffectWorld w;
    // The option is off on purpose: unlike the fire death in the table above, the ice colours are
    // expected without it.
    w.world.Game().m_cOptions.m_nHiddenValue = 0;
    // The creature's m_animation takes ownership on reset. The raw pointer is kept only to read
    // the recorded calls, and holds good as long as the creature keeps this animation.
    CColorRecordingAnimation* pAnimation = new CColorRecordingAnimation;
    w.pTarget->m_animation.reset(pAnimation);
    // The list lives as long as the program, so records left by an earlier run would break the
    // count of one.
    s_aDelayedDeaths.clear();
    // The hook is a static of CGameEffect and so reaches all effects built in the process. It is
    // set just around the kill and put back to null at once, or later tests would go on recording.
    CGameEffect::s_pfnCreateHook = RecordDelayedDeath;
    Kill(w, 0x20);
    CGameEffect::s_pfnCreateHook = nullptr;
    EXPECT_EQ(Describe(w), "hp 0 state 2048 sequence 5 events 0");
    // Its colours turned to ice, every range.
    for (int nRange = 0; nRange < 7; ++nRange) {
        // Looks for the call with colour 71 for ranges 0 to 6. Their order and any other recorded
        // calls do not matter.
        const std::string sCall = "range " + std::to_string(nRange) + " 71";
        EXPECT_NE(std::find(pAnimation->m_aCalls.begin(), pAnimation->m_aCalls.end(), sCall), pAnimation->m_aCalls.end())
            << sCall;
    }
    // The follow-up: a normal death, delayed five seconds.
    ASSERT_EQ(s_aDelayedDeaths.size(), 1u);
    // Kind 4 is the plain death that Kill(w, 4) gives elsewhere, so the follow-up is not another
    // cold one and does not start a further freeze.
    EXPECT_EQ(s_aDelayedDeaths[0].dwFlags, 4u);
    EXPECT_EQ(s_aDelayedDeaths[0].duration, 5u);
    // The kill itself goes straight through AddEffect, so the one message here is the follow-up on
    // its way to the body.
    const std::vector<std::string> aSent = w.Sent("CMessageAddEffect");
    ASSERT_EQ(aSent.size(), 1u);
    EXPECT_NE(aSent[0].find("opcode 13"), std::string::npos) << aSent[0];
    // Struck on the dead body, it only sets the sequence again.
    w.pTarget->m_nSequence = 17;
    // Emptied before the second death, so that the check for a sound below speaks of that death
    // alone. Sequence 17 turning to 9 is the same rule as in the table's first case.
    w.world.ClearMessages();
    Kill(w, 4);
    EXPECT_EQ(Describe(w), "hp 0 state 2048 sequence 9 events 0");
    EXPECT_TRUE(w.Sent("CMessagePlaySoundSet").empty());
}

TEST(CGameEffectDeath, ParamOneHidesTheLine)
{
    // 0 must show the line and 1 must hide it. Running both guards against a line that is missing
    // for some other reason, which would pass the second round alone.
    for (LONG nParam1 : {0, 1}) {
        SCOPED_TRACE(nParam1);
        CEffectWorld w({}, nullptr, [](CRuleTableSet& rules) {
            rules.Set("EFFTEXT", "STRREF", "13", std::to_string(DEATH_LINE));
        });
        Kill(w, 4, nParam1);
        const std::vector<std::string> aLines = w.Lines();
        // The line may be reported under either prefix, "#15013" or "T15013"; one of them is
        // enough.
        const bool bShown = std::find(aLines.begin(), aLines.end(), "#" + std::to_string(DEATH_LINE)) != aLines.end() ||
                            std::find(aLines.begin(), aLines.end(), "T" + std::to_string(DEATH_LINE)) != aLines.end();
        EXPECT_EQ(bShown, nParam1 == 0);
    }
}

TEST(CGameEffectDeath, APartyOfOneStruckDownDropsItsItemsEndsTheGameAndBleeds)
{
    // Plays one killing blow from message to picture: the damage effect is queued, the area's
    // updates carry out the death, and then the dropped item, the end of the game, the bleeding
    // and the drawn frame are checked in turn.
    CDrawnArea w;
    fixtures::AbilityFile sword;
    sword.dwFlags = 0x4; // may be dropped
    sword.item.nType = 20;
    w.Add("SWORD.ITM", fixtures::WriteAbilityFile(sword));
    // The splashes of the blow's blood (medium) and the death's (large).
    for (const char* pszCell : {"BLOODM", "BLOODL"})
        for (const auto& file : fixtures::WriteAnimationCells(fixtures::AnimationCells{pszCell, {""}, 1, 3, 24, 24, 12, 12}))
            w.Add(file.first, file.second);
    ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
    const POINT ptHero{200, 200};
    const LONG nWolf = w.world.AddCreature(w.pArea, POINT{160, 200}, CAIObjectType(255, 2, 1));
    const LONG nHero = w.world.AddCreature(w.pArea, ptHero, CAIObjectType(2, 2, 1));
    CGameSprite* pHero = w.world.Creature(nHero);
    ASSERT_NE(pHero, nullptr);
    w.world.AddPartyMember(nHero);
    pHero->m_animation.reset(new CGameAnimationType);
    pHero->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0x6000);
    // A blow of 30 on 5 hit points is far more than needed. As the hero is the whole party, his
    // death leaves nobody alive, hence the end numbered 2 below.
    pHero->m_nHitPoints = 5;
    pHero->m_derivedStats.m_nMaxHitPoints = 40;
    pHero->m_derivedStatsSnapshot.m_nMaxHitPoints = 40; // wounded: a blow may take all
    w.world.Game().m_cOptions.m_nDifficultyLevel = 3;
    w.world.Game().m_cOptions.m_nDifficultyMultiplier = 0;
    // The slot takes the pointer and the test does not delete it. Slot 43 must read null after the
    // death, which depends on the 0x4 flag given to the sword's file above.
    pHero->m_equipment.m_items[43] = new CItem(CResRef("SWORD"), 1, 0, 0, 0, 0);
    w.world.SetClock(1000);

    // The blow as melee delivers it: a crushing DAMAGE from the attacker, in a message.
    ITEM_EFFECT record;
    // Clearing comes before the fields are filled in: it gives the record its starting values and
    // its opcode, and run later it would undo them.
    CGameEffect::ClearItemEffect(&record, CGAMEEFFECT_OPCODE_DAMAGE);
    record.effectAmount = 30;
    record.dwFlags = CGAMEEFFECTDAMAGE_CRUSHING;
    record.durationType = 1;
    record.targetType = 2;
    CGameEffect* pBlow = CGameEffect::CreateFromItemEffect(&record, POINT{160, 200}, nWolf, ptHero);
    ASSERT_NE(pBlow, nullptr);
    // Queuing only hands the effect to the message. Nothing reaches the hero until Pump delivers
    // it, and the three area updates then run at clocks 1001, 1002 and 1003.
    w.world.App().m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pBlow, nHero, nWolf), FALSE);
    w.world.Pump();
    for (int i = 0; i < 3; ++i) {
        w.world.SetClock(1001 + i);
        w.pArea->AIUpdate();
    }
    EXPECT_TRUE(pHero->m_derivedStateFlags & 0x800) << "hit points " << pHero->m_nHitPoints;
    EXPECT_EQ(pHero->m_equipment.m_items[43], nullptr) << "the sword went to the ground";
    EXPECT_TRUE(w.world.Game().m_bEndGameStarted);
    EXPECT_EQ(w.world.Game().m_nEndGameFirst, 2);
    // It bleeds the splash of its death, no scatter of a burst body.
    EXPECT_NE(pHero->m_nSplashCountdown, 0);
    EXPECT_TRUE(pHero->m_visualEffects.empty());

    // The frame draws the blood with the body: pixels about it are no longer the ground.
    w.Frame();
    int nChanged = 0;
    // A square of 121 by 121 pixels centred on the hero.
    for (LONG y = ptHero.y - 60; y <= ptHero.y + 60; ++y)
        for (LONG x = ptHero.x - 60; x <= ptHero.x + 60; ++x)
            if ((w.Pixel(x, y) & 0xFFFFFF) != DRAWNAREA_GROUND)
                ++nChanged;
    EXPECT_GT(nChanged, 0);
}

// Dying copies the creature's own object type and its last target's type into the AtDeath fields.
// The living source shows the untouched value, NOONE.
TEST(CGameEffectDeath, TheDeadKeepTheirOwnObjectTypeAndTheirLastTargetsForTheScripts)
{
    CEffectWorld w;
    w.pTarget->m_lastTargetTypeAI = CAIObjectType(2, 2, 1);
    // Copied before the kill, so that the comparison is with the type the creature had while
    // alive.
    const CAIObjectType own = w.pTarget->GetAIType();
    Kill(w, 4, 0);
    EXPECT_TRUE(w.pTarget->m_typeAIAtDeath == own);
    // The first number of CAIObjectType(2, 2, 1) is m_nEnemyAlly, so 2 here means the last target
    // was carried over.
    EXPECT_EQ(w.pTarget->m_lastTargetTypeAIAtDeath.m_nEnemyAlly, 2);
    // Nothing is kept by a creature that lives.
    EXPECT_TRUE(w.pSource->m_typeAIAtDeath == CAIObjectType::NOONE);
}

TEST(CGameEffectDeath, AnotherPartyMemberAnswersAMembersDeathAndNobodyAnOutsidersDeath)
{
    // The same death is played twice with the witness in the party both times. Only the victim's
    // membership differs, so the silence of the second round comes from that alone.
    for (const bool bMember : {true, false}) {
        SCOPED_TRACE(bMember ? "a party member dies" : "an outsider dies");
        CEffectWorld w;
        CScreenWorld screen;
        // The application holds a bare pointer to a local. The screen is destroyed before w, since
        // it was declared later, so the pointer has to go back to null before this round of the
        // loop ends.
        w.world.App().m_pScreenWorld = &screen;
        strncpy(w.pTarget->GetScriptName(), "VICTIM", CGAMEAIBASE_SCRIPT_NAME_LENGTH);
        strncpy(w.pSource->GetScriptName(), "WITNESS", CGAMEAIBASE_SCRIPT_NAME_LENGTH);
        if (bMember)
            w.world.AddPartyMember(w.nTarget);
        w.world.AddPartyMember(w.nSource);
        w.pSource->m_typeAI.m_nEnemyAlly = 2; // the world's wolf on the player's side
        // The draw falls on the last member: the witness.
        w.world.App().m_fnWorldRandom = [] { return 1; };
        Kill(w, 4);
        // Reset ahead of the checks, because both the continue and a failed ASSERT leave the scope
        // early.
        w.world.App().m_fnWorldRandom = nullptr;
        w.world.App().m_pScreenWorld = nullptr;
        if (!bMember) {
            EXPECT_TRUE(screen.m_lChatter.IsEmpty());
            continue;
        }
        // The lead's pause, then the witness's line.
        ASSERT_EQ(screen.m_lChatter.GetCount(), 2);
        EXPECT_EQ(static_cast<const CScreenWorldChatter*>(screen.m_lChatter.GetTail())->nCreatureId, w.nSource);
    }
}

// Gives kind 8 deaths to creatures whose hit points are already as a blow left them, and judges
// the gore by three signs: the sound, the number of flying pieces and whether the animation ID
// survives.
TEST(CGameEffectDeath, AGoryBlowThrowsPiecesWithTheGoreOptionFromAFamilyThatHasGore)
{
    struct Case {
        const char* pszName;
        int nGoreOption; // "Quibblotron"
        BYTE nGoreColor;
        bool bPartyMember;
        SHORT nHitPoints; // as the blow left it
        bool bGoreSound;
        size_t nPieces;
        bool bFigureKept;
    };
    // A party member's figure is lost strictly below -29: at -35 the ID is cleared, at -29 it
    // stays, while the sound and the seven pieces come in both. A gore colour of 255 or the option
    // at 0 removes sound and pieces alike.
    const Case aCases[] = {
        {"with the option, a family of gore 0 throws its flesh", 1, 0, false, -15, true, 7, true},
        {"a family of gore 255 only bleeds", 1, 255, false, -15, false, 0, true},
        {"without the option it dies plainly", 0, 0, false, -15, false, 0, true},
        {"a party member struck below -29 bursts", 1, 0, true, -35, true, 7, false},
        {"a party member at -29 keeps its figure", 1, 0, true, -29, true, 7, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.world.Game().m_cOptions.m_bHiddenSwitch = 1;
        w.world.Game().m_cOptions.m_nHiddenValue = c.nGoreOption;
        CGameAnimationType* pAnimation = new CGameAnimationType;
        pAnimation->m_goreColor = c.nGoreColor;
        w.pTarget->m_animation.reset(pAnimation);
        // Any ID but 0 would do as a start, since the last check reads 0 as the figure being gone.
        w.pTarget->m_baseStats.SetU16(CCreatureFileBaseStats::ANIMATION_ID, 0xC800);
        if (c.bPartyMember) {
            w.world.AddPartyMember(w.nTarget);
            // The source stays alive in the party, so the target's death is not that of the last
            // member.
            w.world.AddPartyMember(w.nSource);
        }
        w.pTarget->m_nHitPoints = c.nHitPoints;
        Kill(w, 8);
        EXPECT_TRUE(w.pTarget->m_derivedStateFlags & 0x800);
        bool bGore = false;
        // The space after GORE belongs to the match: a sound whose name merely begins with those
        // letters does not count.
        for (const std::string& s : w.Sent("CMessagePlaySound"))
            bGore = bGore || s.find("sound GORE ") != std::string::npos;
        EXPECT_EQ(bGore, c.bGoreSound);
        size_t nPieces = 0;
        w.pArea->SortVertLists();
        for (BYTE nList = 0; nList < CGameArea::LIST_COUNT; ++nList) {
            CPtrList& list = w.pArea->GetVertList(nList);
            // The lists keep object ids stored as pointers, hence the cast back to LONG. Get
            // returns null for an id of another type, so the creatures standing in the area are
            // not counted as pieces. GetNext moves pos on.
            for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
                if (w.world.Get<CGameSpriteEffect>((LONG)(intptr_t)list.GetNext(pos)) != nullptr)
                    ++nPieces;
        }
        EXPECT_EQ(nPieces, c.nPieces);
        EXPECT_EQ(w.pTarget->m_baseStats.U16(CCreatureFileBaseStats::ANIMATION_ID) != 0, c.bFigureKept);
    }
}
