// Starting conversations: the speaker walks until it is close or stuck in sight of its
// target, the world screen opens the speaker's dialogue, and then the target's own attempt is
// dropped, talk counters outside the party grow and both sides hear trigger 7.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "support/DialogFixture.h"

namespace {
namespace DialogActionTests {

constexpr BYTE EA_NEUTRAL = 128;

struct CTalkers {
    CTalkers()
    {
        w.AddDialog("TALK", "state 100 trigger 0\nstatetrigger True()\n");
        w.AddDialog("TALKTWO", "state 101 trigger 0\nstatetrigger True()\n");
        w.Load();
        nKeeper = w.AddCreature("Keeper", 2, {100, 100}, "TALK");
        w.Creature(nKeeper)->m_typeAI.m_nEnemyAlly = EA_NEUTRAL;
    }
    LONG AddHero(POINT pos)
    {
        const LONG nHero = w.AddCreature("Hero", 1, pos);
        w.Creature(nHero)->m_typeAI.m_nEnemyAlly = 2; // a party member
        return nHero;
    }
    std::vector<std::string> Sent(const std::string& sClass) const
    {
        std::vector<std::string> asSent;
        for (const std::string& s : w.m_world.Messages())
            if (s.rfind(sClass + " ", 0) == 0)
                asSent.push_back(s);
        return asSent;
    }
    CDialogWorld w;
    LONG nKeeper = -1;
};

} // namespace DialogActionTests
} // namespace

using namespace DialogActionTests;

TEST(CGameSprite_Dialog, AStartCountsTalksOutsideThePartyOnly)
{
    CTalkers t;
    const LONG nHero = t.AddHero({116, 100});
    CGameSprite* pKeeper = t.w.Creature(t.nKeeper);
    CGameSprite* pHero = t.w.Creature(nHero);
    pKeeper->m_talkCount = 4;
    pHero->m_talkCount = 9;
    t.w.m_world.ClearMessages();
    EXPECT_EQ(pKeeper->Dialog(pHero), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.w.m_screen.m_cDialog.m_nOwnerId, t.nKeeper);
    const std::vector<std::string> asTalks = t.Sent("CMessageSetTalkCount");
    ASSERT_EQ(asTalks.size(), 1u);
    EXPECT_EQ(asTalks[0].rfind("CMessageSetTalkCount target " + std::to_string(t.nKeeper), 0), 0u);
    EXPECT_EQ(t.Sent("CMessageCancelDialogAction").size(), 1u);
    EXPECT_EQ(t.Sent("CMessageAddTrigger").size(), 2u);
    t.w.m_world.Pump();
    EXPECT_EQ(pKeeper->m_talkCount, 5);
    EXPECT_EQ(pHero->m_talkCount, 9);
    t.w.m_world.ExpectNoHolds();
}

TEST(CGameSprite_Dialog, ASpeakerThatCannotGetCloserStartsInSightOfItsTarget)
{
    CTalkers t;
    const LONG nHero = t.AddHero({100 + 16 * 10, 100});
    CGameSprite* pKeeper = t.w.Creature(t.nKeeper);
    CGameSprite* pHero = t.w.Creature(nHero);
    pKeeper->m_dialogDistance = 3;
    ASSERT_FALSE(pKeeper->IsWithinDialogDistance(*pHero, FALSE));
    pKeeper->m_derivedStats.m_aStats71[0] = 2; // it cannot move at all
    EXPECT_EQ(pKeeper->Dialog(pHero), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.w.m_screen.m_cDialog.m_nOwnerId, t.nKeeper);
    EXPECT_EQ(t.w.m_world.Game().m_nInteractionMode, CGAMEDIALOG_MODE);
    t.w.m_world.ExpectNoHolds();
}

// Both sides must be able to take part: alive, staying in the area, and the speaker free to
// speak (a listener that may not speak still listens).
TEST(CGameSprite_Dialog, BothSidesMustBeAbleToTakePart)
{
    struct Case {
        const char* pszName;
        bool bOnSpeaker;
        bool bDead;
        bool bLeaving;
        bool bSilenced;
        bool bStarts;
    };
    const Case aCases[] = {
        {"two who can talk", true, false, false, false, true},
        {"a dead speaker", true, true, false, false, false},
        {"a dead listener", false, true, false, false, false},
        {"a speaker leaving its area", true, false, true, false, false},
        {"a listener leaving its area", false, false, true, false, false},
        {"a speaker restricted from speaking", true, false, false, true, false},
        {"a listener restricted from speaking", false, false, false, true, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTalkers t;
        const LONG nHero = t.AddHero({116, 100});
        CGameSprite* pKeeper = t.w.Creature(t.nKeeper);
        CGameSprite* pHero = t.w.Creature(nHero);
        CGameSprite* pChanged = c.bOnSpeaker ? pKeeper : pHero;
        if (c.bDead)
            pChanged->m_derivedStateFlags |= CGAMESPRITE_STATE_DEAD;
        pChanged->m_bLeavingArea = c.bLeaving ? 1 : 0;
        if (c.bSilenced)
            pChanged->m_derivedStats.m_generalState |= 0x1000;
        EXPECT_EQ(pKeeper->Dialog(pHero),
                  c.bStarts ? CGameAIBase::ACTION_STATUS_COMPLETED : CGameAIBase::ACTION_STATUS_FAILED);
        t.w.m_world.ExpectNoHolds();
    }
}

// An untargetable speaker that forces a dialogue gets the effect its casting would give it.
TEST(CGameSprite_Dialog, AForcedDialogueByAnUntargetableSpeakerTakesTheCastingEffect)
{
    for (const bool bUntargetable : {false, true}) {
        SCOPED_TRACE(bUntargetable ? "untargetable" : "plain");
        CTalkers t;
        const LONG nHero = t.AddHero({116, 100});
        CGameSprite* pKeeper = t.w.Creature(t.nKeeper);
        pKeeper->m_derivedStats.SetSpellState(20, bUntargetable ? TRUE : FALSE);
        // A forced talk speaks the other's file.
        t.w.Creature(nHero)->m_aDialog[0] = "TALK";
        t.w.m_world.ClearMessages();
        EXPECT_EQ(pKeeper->ForceDialog(t.w.Creature(nHero)), CGameAIBase::ACTION_STATUS_COMPLETED);
        size_t nCasting = 0;
        for (const std::string& s : t.Sent("CMessageAddEffect"))
            nCasting += s.find("opcode 160") != std::string::npos ? 1 : 0;
        EXPECT_EQ(nCasting, bUntargetable ? 1u : 0u);
        t.w.m_world.ExpectNoHolds();
    }
}

// A direct start asks nothing of either side, remembers the listener twice and speaks the
// speaker's second dialogue file.
TEST(CGameSprite_Dialog, ADirectStartSpeaksTheSecondFileAndKeepsTheSecondPartner)
{
    CTalkers t;
    const LONG nHero = t.AddHero({100 + 16 * 10, 100});
    CGameSprite* pKeeper = t.w.Creature(t.nKeeper);
    CGameSprite* pHero = t.w.Creature(nHero);
    pKeeper->m_aDialog[1] = CResRef("TALKTWO");
    pHero->m_bLeavingArea = 1; // no conditions: a listener on its way out still listens
    t.w.m_world.ClearMessages();
    EXPECT_EQ(pKeeper->StartDialogDirect(pHero), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(t.w.m_screen.m_cDialog.m_resRef, CResRef("TALKTWO"));
    EXPECT_EQ(t.w.m_screen.m_cDialog.m_nOwnerId, t.nKeeper);
    EXPECT_EQ(pKeeper->m_rememberedObjects[14].m_nInstance, pHero->m_typeAI.m_nInstance);
    EXPECT_EQ(pKeeper->m_rememberedObjects[9].m_nInstance, pHero->m_typeAI.m_nInstance);
    EXPECT_EQ(pHero->m_rememberedObjects[9].m_nInstance, pKeeper->m_typeAI.m_nInstance);
    EXPECT_EQ(t.Sent("CMessageAddTrigger").size(), 2u);
    t.w.m_world.ExpectNoHolds();
}
