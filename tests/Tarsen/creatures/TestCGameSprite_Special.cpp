// The creature's special actions: going back to a saved place, turning into another
// creature, hiding at once, starting a song, the casting glows and moving an item by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageJumpToArea.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "fixtures/CreatureWriter.h"
#include "support/ActionWorld.h"
#include "support/RecordingEffect.h"

namespace {
namespace SpecialTests {

// The actor stands in the area; with bSongs the game has one song, with bWolf a creature
// file "WOLF", both before the area is made.
struct CSpecialWorld : CActionWorld {
    // Resources and rules are filled first, then AR0101 is added and takes the place of the area
    // already in pArea, and the actor comes last so that it stands in whichever area the test ends
    // up using. With both flags off, the area the base struct supplies is kept.
    explicit CSpecialWorld(bool bSongs = false, bool bWolf = false)
    {
        if (bWolf) {
            // The checks here are EXPECT and not ASSERT because a fatal gtest assertion returns
            // from its function with a value, which a constructor cannot do.
            EXPECT_TRUE(world.Resources().Add("WOLF.CRE", fixtures::WriteCreature(fixtures::CreatureDescription())));
            EXPECT_TRUE(world.Resources().Load());
        }
        // The list gets a single row, so song 0 is valid and song 1 is already the first number
        // past its end.
        if (bSongs)
            world.UseRules(world.Rules().Row("LISTSONG", "0", {"SPSONG1"}));
        if (bSongs || bWolf) {
            pArea = world.AddArea("AR0101", 2000, 1500, true);
            world.SetClock(1000);
        }
        nActor = world.AddCreature(pArea, {300, 300});
        pActor = world.Creature(nActor);
    }
    // Builds the action from its id and arguments and runs it as the actor. The second string
    // comes last, after the three numbers, so a test that needs only a name or one number can
    // leave the rest at their defaults.
    SHORT Do(SHORT nId, const char* psz1 = "", LONG n1 = 0, LONG n2 = 0, LONG n3 = 0, const char* psz2 = "")
    {
        return Run(nActor, Action(nId, psz1, n1, n2, n3, psz2));
    }
    LONG nActor = -1;
    CGameSprite* pActor = nullptr;
};

} // namespace SpecialTests
} // namespace

using namespace SpecialTests;

// The saved point lives in the creature's base stats, and a saved X of 0 is what marks it as
// absent: START_Y is 300 in all four rows, so X alone decides. Actions 237 and 302 keep the
// creature in the world, while 262 also flags it for removal on the next update.
TEST(CGameSprite_Special, ReturningHomeEndsAtOnceWithoutASavedPointAndLeavesWith262)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        WORD nSavedX;
        bool bSent;
        BYTE nRemoved;
    };
    const Case aCases[] = {
        {"nothing saved", 237, 0, false, 0},
        {"home, stays", 237, 300, true, 0},
        {"home, leaves", 262, 300, true, 1},
        {"turns where it stands", 302, 300, true, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpecialWorld w;
        w.pActor->m_baseStats.SetU16(CCreatureFileBaseStats::START_X, c.nSavedX);
        w.pActor->m_baseStats.SetU16(CCreatureFileBaseStats::START_Y, 300);
        w.pActor->m_baseStats.SetU8(CCreatureFileBaseStats::START_FACING, 6);
        // Setting up the world may already have queued messages, so the queue is emptied to leave
        // just what the action itself sends.
        w.world.ClearMessages();
        const SHORT nStatus = w.Do(c.nAction);
        // The status is pinned down just for the row without a saved point, where the action must
        // finish at once. The other rows are judged by the message sent and the removal flag.
        if (c.nSavedX == 0) {
            EXPECT_EQ(nStatus, CGameAIBase::ACTION_STATUS_COMPLETED);
        }
        EXPECT_EQ(!w.Sent("CMessageChangeArea").empty(), c.bSent);
        EXPECT_EQ(w.pActor->m_bRemoveOnNextUpdate, c.nRemoved);
    }
}

// The actor is replaced by a new creature made from the named file. A stranger is flagged for
// removal, a party member is not. Action 194 also sends three effects of opcode 141, and 219 sends
// none.
TEST(CGameSprite_Special, AChangedCreatureKeepsAPartyMemberAndComesWithItsLookEffectsUnless219)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        bool bParty;
        size_t nEffects;
    };
    const Case aCases[] = {
        {"194, stranger", 194, false, 3},
        {"194, party member", 194, true, 3},
        {"219", 219, false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpecialWorld w(false, true);
        if (c.bParty)
            w.world.AddPartyMember(w.nActor);
        // An arbitrary value that stands out, so that finding 17 on the new creature shows the hit
        // points were carried over and not taken from WOLF.
        w.pActor->m_nHitPoints = 17;
        w.world.ClearMessages();
        EXPECT_EQ(w.Do(c.nAction, "WOLF"), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pActor->m_bRemoveOnNextUpdate, c.bParty ? 0 : 1);
        const std::vector<std::string> asEffects = w.Sent("CMessageAddEffect");
        EXPECT_EQ(asEffects.size(), c.nEffects);
        for (const std::string& s : asEffects)
            EXPECT_NE(s.find("opcode 141"), std::string::npos) << s;
        // The new creature stands where the old one did, with its hit points.
        CGameSprite* pNew = nullptr;
        w.pArea->SortVertLists();
        CPtrList& front = w.pArea->GetVertList(CGameObject::LIST_FRONT);
        // The list holds object ids stored as pointers, hence the cast back through intptr_t.
        // GetNext returns the current id and moves pos on in the same call, so it must be called
        // exactly once per turn.
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;) {
            const LONG nId = (LONG)(intptr_t)front.GetNext(pos);
            // The actor may still be in the list, since removal is merely flagged, and ids that
            // are not creatures come back as null. Both are skipped, which leaves the replacement.
            if (nId != w.nActor && w.world.Creature(nId) != nullptr)
                pNew = w.world.Creature(nId);
        }
        // This has to be fatal, because the checks that follow read through the pointer.
        ASSERT_NE(pNew, nullptr);
        EXPECT_EQ(pNew->m_nHitPoints, 17);
        EXPECT_EQ(pNew->m_resRef, CResRef("WOLF"));
        w.world.ExpectNoHolds();
    }
    // A world without the creature file: the action reports failure, yet the actor is still
    // flagged for removal. A caller therefore cannot take a failed status to mean that the old
    // creature stays.
    CSpecialWorld w;
    EXPECT_EQ(w.Do(194, "NOSUCH"), CGameAIBase::ACTION_STATUS_FAILED);
    EXPECT_EQ(w.pActor->m_bRemoveOnNextUpdate, 1);
}

// The first run sets the hiding flag, modal state 3, one effect of opcode 20 and pressed button 5.
// The second run completes as well but must change nothing.
TEST(CGameSprite_Special, ForceHideHidesOnceAndAHiddenCreatureStaysAsItIs)
{
    CSpecialWorld w;
    EXPECT_EQ(w.Do(257), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pActor->m_bHiding, 1);
    EXPECT_EQ(w.pActor->m_nModalState, 3);
    ASSERT_EQ(w.Sent("CMessageAddEffect").size(), 1u);
    EXPECT_NE(w.Sent("CMessageAddEffect")[0].find("opcode 20"), std::string::npos);
    EXPECT_EQ(w.world.Game().m_cButtonArray.m_nPressedType, 5);
    w.world.ClearMessages();
    // Hiding again would be expected to touch the modal ticks, so a value of 40 is planted to show
    // that the second run leaves the running count alone.
    w.pActor->m_nModalTicks = 40;
    EXPECT_EQ(w.Do(257), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(w.world.Messages().empty());
    EXPECT_EQ(w.pActor->m_nModalTicks, 40);
}

// Two conditions must hold together: the class mask must contain bit 0x2, and the song number must
// be below the size of the list. With one song listed, 0 passes, while 1 and 255 fail.
TEST(CGameSprite_Special, ASongNeedsABardAndASongOfTheList)
{
    struct Case {
        const char* pszName;
        DWORD dwMask;
        LONG nSong;
        SHORT nStatus;
    };
    const Case aCases[] = {
        {"no bard", 0x1, 0, CGameAIBase::ACTION_STATUS_FAILED},
        {"the list's size", 0x2, 1, CGameAIBase::ACTION_STATUS_FAILED},
        {"past the list", 0x2, 255, CGameAIBase::ACTION_STATUS_FAILED},
        {"the song", 0x2, 0, CGameAIBase::ACTION_STATUS_COMPLETED},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpecialWorld w(true);
        // The mask is written straight into the creature's type, so the bard test depends on this
        // one field and not on how the creature was made.
        w.pActor->m_typeAI.m_dwClassMask = c.dwMask;
        EXPECT_EQ(w.Do(276, "", c.nSong), c.nStatus);
        // A refused song must leave the modal state at 0. A failure that had already switched it
        // to 1 would leave the creature singing nothing.
        EXPECT_EQ(w.pActor->m_nModalState, c.nStatus == CGameAIBase::ACTION_STATUS_COMPLETED ? 1 : 0);
    }
}

TEST(CGameSprite_Special, ASongOfTheCharacterLookedAtShowsOnItsBar)
{
    for (bool bSelected : {true, false}) {
        SCOPED_TRACE(bSelected ? "the character looked at" : "another creature");
        CSpecialWorld w(true);
        CScreenWorld screen;
        // The application holds a plain pointer to this local screen. The screen is declared after
        // the world and so is destroyed before it, which is why the pointer is set back to null at
        // the end of each pass.
        w.world.App().m_pScreenWorld = &screen;
        if (bSelected)
            w.world.AddPartyMember(w.nActor);
        // Slot 0 is selected in both passes. In the second the actor was not added to the party,
        // so the selected slot is not the actor's and the bar must stay untouched.
        screen.SetSelectedCharacter(0);
        w.pActor->m_typeAI.m_dwClassMask = 0x2;
        COrvGame& game = w.world.Game();
        // A non-zero marker: the looked-at character's song resets the mode to 0, and another
        // creature's song has to leave the 7 in place.
        game.m_nInteractionMode = 7;
        // A pressed button other than none, which only the looked-at character's song releases.
        game.m_cButtonArray.SetPressedType(0);
        // The layout count is compared with its value before the action, because the setup may
        // already have laid the bar out. Exactly one more layout is expected for the looked-at
        // character and none otherwise.
        const DWORD nRefreshes = game.m_cButtonArray.m_nLayouts;
        EXPECT_EQ(w.Do(276, "", 0), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(game.m_cButtonArray.m_nPressedType, bSelected ? 100 : 0);
        EXPECT_EQ(game.m_nInteractionMode, bSelected ? 0u : 7u);
        EXPECT_EQ(game.m_cButtonArray.m_nLayouts, nRefreshes + (bSelected ? 1 : 0));
        w.world.App().m_pScreenWorld = nullptr;
    }
}

// The action is called repeatedly, as the game would over several ticks: the first call starts the
// sounds and the glow, and a later one plays the closing sound and completes. Numbers 17 and 26
// must give the same glow, 12 gives a different one, and 99 gives none.
TEST(CGameSprite_Special, CastingGlowsOfTheTwoRangesAgree)
{
    std::vector<std::vector<LONG>> aFound;
    for (LONG nGraphics : {17, 26, 12, 99}) {
        SCOPED_TRACE(nGraphics);
        CSpecialWorld w;
        // The sparkle acts once and is gone; a recording stand-in keeps it in the list to read.
        CRecordedEffects recorded;
        w.world.ClearMessages();
        // The second string carries two sound names split by a colon: CAS_P is played at the
        // opening and CAS_E at the close. The first string, CHA_M1, is the chant.
        const CScriptAction cast = CActionWorld::Action(289, "CHA_M1", nGraphics, 2, 0, "CAS_P:CAS_E");
        EXPECT_EQ(w.pActor->PlayCastingEffects(cast), CGameAIBase::ACTION_STATUS_RUNNING);
        // The chant on channel 2, the opening on channel 4, each told to the peers.
        const std::vector<std::string> asOpening = w.Sent("CMessagePlaySound");
        ASSERT_EQ(asOpening.size(), 2u);
        EXPECT_NE(asOpening[0].find("CHA_M1 channel 2"), std::string::npos) << asOpening[0];
        EXPECT_NE(asOpening[1].find("CAS_P channel 4"), std::string::npos) << asOpening[1];
        // The glow reaches the creature through a message, so the effect list is worth reading
        // only after the queue has been delivered.
        w.world.Pump();
        std::vector<LONG> aFields;
        // Each effect overwrites the one before it, so the fields of the last effect in the list
        // are kept. For 99 the list gives nothing and an empty vector is stored, which keeps the
        // positions in aFound in step with the graphics numbers.
        for (const auto& pEffect : w.pActor->m_aEffects)
            aFields = {(LONG)pEffect->m_opcode, pEffect->m_param1, (LONG)pEffect->m_param2, (LONG)pEffect->m_duration};
        aFound.push_back(aFields);
        // The closing sound waits for the glow's end; a number without a glow ends at tick 4.
        if (nGraphics != 99) {
            // With the clock unmoved the action must still be waiting. The clock is then set to
            // the very end tick, and reaching it is enough for the next call to complete.
            EXPECT_EQ(w.pActor->PlayCastingEffects(cast), CGameAIBase::ACTION_STATUS_RUNNING);
            w.world.SetClock(w.pActor->m_nCastingEffectsEnd);
        }
        EXPECT_EQ(w.pActor->PlayCastingEffects(cast), CGameAIBase::ACTION_STATUS_COMPLETED);
        // The phase must be back at 0, or the next casting by this creature would resume in the
        // middle of the sequence.
        EXPECT_EQ(w.pActor->m_bCastingEffectsPhase, 0);
        const std::vector<std::string> asAll = w.Sent("CMessagePlaySound");
        ASSERT_EQ(asAll.size(), 3u);
        EXPECT_NE(asAll[2].find("CAS_E channel 4"), std::string::npos) << asAll[2];
    }
    ASSERT_EQ(aFound.size(), 4u);
    // Opcode, first parameter, second parameter and duration, in that order. The duration is an
    // absolute game time: 1000 on the clock plus 24 gives 1024.
    EXPECT_EQ(aFound[0], (std::vector<LONG>{41, 2, 3, 1000 + 20 + 4}));
    EXPECT_EQ(aFound[0], aFound[1]);
    EXPECT_EQ(aFound[2], (std::vector<LONG>{235, 0, 1, 1000 + 20 + 4}));
}

// Slots 18 to 41 are the 24 places of the pack. All are filled with another item, and the one to
// be moved sits in slot 15 outside them, so the move finds no free place. It still completes, and
// the creature no longer carries the item.
TEST(CGameSprite_Special, AnItemMovedIntoAFullPackGoesToTheGround)
{
    CSpecialWorld w;
    for (int nSlot = 18; nSlot <= 41; ++nSlot)
        ASSERT_TRUE(w.pActor->PlaceItem(new CItem(CResRef("ROCK"), 1, 0, 0, 0, 0), nSlot));
    ASSERT_TRUE(w.pActor->PlaceItem(new CItem(CResRef("GEM"), 1, 0, 0, 0, 0), 15));
    EXPECT_EQ(w.pActor->MoveItemByName(CActionWorld::Action(294, "GEM")), CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_EQ(w.pActor->FindItemSlot(CResRef("GEM"), 0, FALSE), -1);
    // A name the creature does not carry is the failing case, in contrast to the full pack, which
    // counts as success.
    EXPECT_EQ(w.pActor->MoveItemByName(CActionWorld::Action(294, "NONE")), CGameAIBase::ACTION_STATUS_FAILED);
    w.world.ExpectNoHolds();
}

TEST(CGameSprite_Special, MovingToAnAreaAtAPointPlacesItOrLeavesItOnTheWay)
{
    {
        SCOPED_TRACE("a loaded area: placed at once, named, remembered, the peers told once");
        CSpecialWorld w;
        CGameArea* pOther = w.world.AddArea("AR0102");
        std::strncpy(w.pActor->m_scriptName, "Traveller", sizeof(w.pActor->m_scriptName));
        // The number argument is the direction to face on arrival, checked further down as
        // m_nDirection, and the destination point is set separately in m_ptTarget.
        CScriptAction move = CActionWorld::Action(225, "AR0102", 6);
        move.m_ptTarget = POINT{500, 400};
        w.world.ClearMessages();
        EXPECT_EQ(w.Run(w.nActor, move), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pActor->GetArea(), pOther);
        // The creature lands on the middle of a search cell of 16 by 12 pixels, not on the exact
        // point. For 500,400 the cell is 500 / 16 = 31 and 400 / 12 = 33, whose middle is 504,402.
        EXPECT_EQ(w.pActor->m_pos.x, 31 * 16 + 8);
        EXPECT_EQ(w.pActor->m_pos.y, 33 * 12 + 6);
        EXPECT_EQ(w.pActor->m_nDirection, 6);
        EXPECT_EQ(w.pActor->m_rememberedPoint.x, w.pActor->m_pos.x);
        EXPECT_EQ(w.pActor->m_rememberedPoint.y, w.pActor->m_pos.y);
        EXPECT_EQ(w.Sent("CMessageChangeArea").size(), 1u);
        EXPECT_TRUE(w.Sent("CMessageJumpToArea").empty()); // not a global creature
        // The area keeps a table from script name to object id. The arriving creature must be
        // entered there under its name.
        CVariable* pEntry = pOther->GetObjectNameTable()->Find("Traveller");
        ASSERT_NE(pEntry, nullptr);
        EXPECT_EQ(pEntry->m_intValue, w.nActor);
    }
    {
        SCOPED_TRACE("an area not loaded, or a delay: the move waits in the game's lists");
        CSpecialWorld w;
        w.world.AddArea("AR0102");
        // A global creature's move is told to the peers even when its destination is not loaded,
        // so one jump message is expected here where the local creature above sends none.
        w.pActor->m_bGlobal = 1;
        w.world.ClearMessages();
        EXPECT_EQ(w.pActor->MoveToAreaAtPoint("AR0999", POINT{100, 120}, 3), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pActor->GetArea(), nullptr);
        EXPECT_EQ(w.Sent("CMessageJumpToArea").size(), 1u);
        COrvGame& game = w.world.Game();
        ASSERT_EQ(game.m_waitingMoves.GetCount(), 1);
        EXPECT_EQ(game.m_waitingMoves.GetAt(0).m_area, CResRef("AR0999"));
        EXPECT_EQ(game.m_waitingMoves.GetAt(0).m_nFacing, 3);
        // AR0102 is loaded, so the destination is not the obstacle: after the first move the
        // creature stands in no area, and a second move from there is refused.
        EXPECT_EQ(w.pActor->MoveToAreaAtPoint("AR0102", POINT{100, 120}, 3, 30), CGameAIBase::ACTION_STATUS_FAILED);
        // A fresh world is needed because the first actor has already left its area. The delay
        // alone puts this move in the timed list, even though AR0100 is the loaded area the
        // creature is standing in.
        CSpecialWorld delayed;
        EXPECT_EQ(delayed.pActor->MoveToAreaAtPoint("AR0100", POINT{100, 120}, 3, 30),
                  CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(delayed.pActor->GetArea(), nullptr);
        ASSERT_EQ(delayed.world.Game().m_timedMoves.GetCount(), 1);
        EXPECT_EQ(delayed.world.Game().m_timedMoves.GetAt(0).m_nCountdown, 30);
    }
}

// The sender moves the creature itself and tells the peers. Delivering that message back to the
// sender must not move it again, and running it on a peer must not produce another jump message,
// or the two sides would keep sending to each other.
TEST(CGameSprite_Special, AGlobalCreaturesJumpGoesToThePeersAndTheirRunSendsNothingOn)
{
    CSpecialWorld w;
    CGameArea* pOther = w.world.AddArea("AR0102");
    w.pActor->m_bGlobal = 1;
    CScriptAction move = CActionWorld::Action(225, "AR0102", 6);
    move.m_ptTarget = POINT{500, 400};
    w.world.ClearMessages();
    EXPECT_EQ(w.Run(w.nActor, move), CGameAIBase::ACTION_STATUS_COMPLETED);
    const std::vector<std::string> asSent = w.Sent("CMessageJumpToArea");
    ASSERT_EQ(asSent.size(), 1u);
    // The message carries the requested point 500,400, not the 504,402 where the creature was
    // placed.
    EXPECT_NE(asSent[0].find("area AR0102 at 500,400 kind 3"), std::string::npos) << asSent[0];
    // Not run here: the creature stays on the open cell it was placed on.
    w.world.Pump();
    EXPECT_EQ(w.pActor->GetArea(), pOther);
    EXPECT_EQ(w.pActor->m_pos.x, 31 * 16 + 8);
    EXPECT_EQ(w.pActor->m_pos.y, 33 * 12 + 6);

    // On a peer the message's run moves the copy and sends no jump of its own.
    w.world.ClearMessages();
    CMessageJumpToArea back(CResRef("AR0100"), POINT{200, 240}, w.nActor, w.nActor);
    // Calling Run directly plays the part of a receiving peer, since pumping the queue does not
    // run the message on its sender.
    back.Run();
    EXPECT_EQ(w.pActor->GetArea(), w.pArea);
    EXPECT_EQ(w.pActor->m_pos.x, 200);
    // The message's run uses the point as given: a centred position would have y at 20 * 12 + 6 =
    // 246. This is also how the check after the pump can tell that nothing ran there, since a run
    // would have left 500,400.
    EXPECT_EQ(w.pActor->m_pos.y, 240);
    EXPECT_TRUE(w.Sent("CMessageJumpToArea").empty());
    w.world.ExpectNoHolds();
}

TEST(CGameSprite_Special, LeavingHidingEndsTheModalStateAndTheInvisibility)
{
    for (BYTE nHiding : {1, 0}) {
        // The cast makes the trace print a number, as a BYTE would be printed as a character.
        SCOPED_TRACE((int)nHiding);
        CSpecialWorld w;
        w.pActor->m_bHiding = nHiding;
        w.pActor->m_nModalState = nHiding != 0 ? 3 : 0;
        ITEM_EFFECT record;
        // Opcode 20 is the effect that the forced hiding above adds. It is put on the creature by
        // hand in both passes, so the pass that is not hiding has an invisibility of its own.
        CGameEffect::ClearItemEffect(&record, 20);
        w.pActor->m_aEffects.AddTail(CGameEffect::CreateFromItemEffect(&record, {0, 0}, -1, {0, 0}));
        CScriptAction leave = CActionWorld::Action(293);
        CActionWorld::Aim(leave, w.nActor);
        w.world.ClearMessages();
        EXPECT_EQ(w.Run(w.nActor, leave), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(w.pActor->m_bHiding, 0);
        EXPECT_EQ(w.pActor->m_nModalState, 0);
        // The delay before hiding can be tried again starts at 90 only if the creature was really
        // hiding. Otherwise the action completes without any change.
        EXPECT_EQ(w.pActor->m_nHideRetryDelay, nHiding != 0 ? 90 : 0);
        // The opcode 20 effect goes away with the hiding but stays on a creature that was not
        // hiding. The opcode 276 effect sent to the peers is not yet in the list when it is
        // counted.
        EXPECT_EQ(w.pActor->m_aEffects.GetCount(), nHiding != 0 ? 0 : 1);
        const std::vector<std::string> asSent = w.Sent("CMessageAddEffect");
        ASSERT_EQ(asSent.size(), nHiding != 0 ? 1u : 0u);
        if (nHiding != 0) {
            EXPECT_NE(asSent[0].find("opcode 276"), std::string::npos) << asSent[0];
        }
    }
}

// Button and bar follow different rules. Any party member's leaving releases the button from 5 to
// 100, but the bar goes from 108 to 110 just for the member looked at, and state 103 is kept even
// then.
TEST(CGameSprite_Special, LeavingHidingReleasesAPartyMembersHideButtonAndItsBar)
{
    struct Case {
        const char* pszName;
        bool bMember;
        LONG nLookedAt;   // the world screen's selected slot; the actor is slot 0
        WORD nShown;      // the bar's state pushed over the group bar
        WORD nButton;     // the pressed button afterwards
        WORD nState;      // the bar's state afterwards
    };
    const Case aCases[] = {
        {"the character looked at", true, 0, 108, 100, 110},
        {"the character looked at, the player choosing", true, 0, 103, 100, 103},
        {"another party member looked at", true, 1, 108, 100, 108},
        {"not a party member", false, 0, 108, 5, 108},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpecialWorld w;
        CScreenWorld screen;
        w.world.App().m_pScreenWorld = &screen;
        if (c.bMember) {
            w.world.AddPartyMember(w.nActor);
            // The second member fills slot 1, so that the row looking at another member has a real
            // character there.
            const LONG nOther = w.world.AddCreature(w.pArea, {100, 100});
            w.world.AddPartyMember(nOther);
            // The world screen's selection is the game's: the member looked at leads it.
            w.world.Game().UnselectAll();
            w.world.Game().SelectCharacter(c.nLookedAt == 1 ? nOther : w.nActor, TRUE);
        }
        screen.SetSelectedCharacter(c.nLookedAt);
        COrvButtonArray& bar = w.world.Game().m_cButtonArray;
        // The group bar is set first without pushing, then the shown state is pushed over it, so
        // there is a state underneath to return to.
        bar.SetState(COrvButtonArray::STATE_GROUP, FALSE);
        bar.m_nCurrentSelectedSpellClass = 11; // what a spell list shows
        bar.SetState(c.nShown, TRUE);
        bar.m_nPressedType = 5; // the hide button, pressed
        w.pActor->m_bHiding = 1;
        w.pActor->m_nModalState = 3;
        CScriptAction leave = CActionWorld::Action(293);
        CActionWorld::Aim(leave, w.nActor);
        EXPECT_EQ(w.Run(w.nActor, leave), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(bar.m_nPressedType, c.nButton);
        EXPECT_EQ(bar.m_nState, c.nState);
        w.world.App().m_pScreenWorld = nullptr;
    }
}

// A launch makes the projectile locally and sends one frame for the peers. Both must agree on
// type, target, point and height, and a refused kind must leave neither a projectile nor a
// message.
TEST(CGameSprite_Special, ALaunchedProjectileFliesHereAndTheFrameTellsThePeersItsKind)
{
    struct Case {
        const char* pszName;
        SHORT nAction;
        LONG nKind;
        SHORT nStatus;
        WORD nTypeHere; // stored: the number made minus 1
        const char* pszSent; // the frame's projectile type (stored, as here), or "" for none
    };
    const Case aCases[] = {
        {"the special projectile", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, 210,
         CGameAIBase::ACTION_STATUS_COMPLETED, 210, "projectile 210 "},
        {"a visual effect", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, 5, CGameAIBase::ACTION_STATUS_COMPLETED,
         4100, "projectile 4100 "},
        {"at a creature", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_OBJECT, 210, CGameAIBase::ACTION_STATUS_COMPLETED,
         210, "projectile 210 "},
        {"a kind past the frame", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, 0x10000,
         CGameAIBase::ACTION_STATUS_FAILED, 0, ""},
        {"a kind the peers refuse", CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_POINT, 0,
         CGameAIBase::ACTION_STATUS_FAILED, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpecialWorld w;
        const bool bAtObject = c.nAction == CGameAIBase::ACTION_LAUNCH_PROJECTILE_AT_OBJECT;
        // The mark is made in the point cases too, so a launch at a point would be caught if it
        // took a creature as its target.
        const LONG nMark = w.world.AddCreature(w.pArea, {700, 600});
        CScriptAction launch = CActionWorld::Action(c.nAction, "", c.nKind, 30);
        launch.m_ptTarget = POINT{500, 400};
        CActionWorld::Aim(launch, w.nActor, bAtObject ? nMark : -1);
        // At a point nothing is aimed at: the target is none, here and in the frame.
        const LONG nTarget = bAtObject ? nMark : -1;
        // Aimed at a creature, the projectile goes to where that creature stands, 700,600, and the
        // 500,400 in the action is ignored.
        const POINT ptAt = bAtObject ? POINT{700, 600} : POINT{500, 400};
        w.world.ClearMessages();
        // The counter is shared by the whole process and keeps its value between tests, so just
        // the difference is meaningful.
        const int nCreated = CProjectile::s_nCreated;
        EXPECT_EQ(w.Run(w.nActor, launch), c.nStatus);
        const std::vector<std::string> asSent = w.Sent("CMessageFireProjectileAt");
        if (*c.pszSent == '\0') {
            EXPECT_TRUE(asSent.empty());
            EXPECT_EQ(CProjectile::s_nCreated, nCreated);
            continue;
        }
        ASSERT_EQ(asSent.size(), 1u);
        // The space that ends the type text matters: without it "projectile 210" would also match
        // a longer number starting with 210.
        const std::string sAt = std::string(c.pszSent) + "at " + std::to_string(nTarget) + " point " +
                                std::to_string(ptAt.x) + "," + std::to_string(ptAt.y) + " height 30";
        EXPECT_NE(asSent[0].find(sAt), std::string::npos) << asSent[0];
        // Made once, here, of the kind's own type: the frame is not run here as well.
        EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
        // Delivering the queue on the sender must not make a second projectile from its own frame.
        w.world.Pump();
        EXPECT_EQ(CProjectile::s_nCreated, nCreated + 1);
        CProjectile* pFound = nullptr;
        w.pArea->SortVertLists();
        CPtrList& list = w.pArea->GetVertList(CGameObject::LIST_FRONT);
        // The front list mixes kinds of object. Get gives null for an id that is not a projectile,
        // and the type comparison picks out the one just launched.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
            if (CProjectile* p = w.world.Get<CProjectile>((LONG)reinterpret_cast<intptr_t>(list.GetNext(pos))))
                if (p->m_projectileType == c.nTypeHere)
                    pFound = p;
        ASSERT_NE(pFound, nullptr);
        EXPECT_EQ(pFound->m_targetId, nTarget);
        EXPECT_EQ(pFound->m_ptTarget.x, ptAt.x);
        // A visual effect's hit animation stands one pixel below its point, before the figure.
        const bool bVisual = c.nTypeHere > CPROJECTILE_LAST_VISUAL_GAP;
        // For kind 5 the stored type 4100 is a visual effect, so a launch at 500,400 ends at y
        // 401, while kind 210 keeps 400.
        EXPECT_EQ(pFound->m_ptTarget.y, ptAt.y + (bVisual ? 1 : 0));
        EXPECT_EQ(pFound->m_sourceId, w.nActor);
        w.world.ExpectNoHolds();
    }
}
