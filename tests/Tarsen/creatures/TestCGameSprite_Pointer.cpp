// The creature under the pointer: the worded health and name of its tooltip, the cursor by
// the pointer mode, and what a click does by the mode and the pending order.
#include <gtest/gtest.h>

#include <string>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/DrawingWorld.h"
#include "support/GameApp.h"

namespace {

// A drawing world whose application also has a cursor and an active world screen, which the
// pointer code reaches through the application and not through arguments.
class CCreaturePointerWorld : public CDrawingWorld {
public:
    CCreaturePointerWorld()
    {
        AddGameAndCursor(m_world.App());
        // The screen is a member, so it is fully built by the time the constructor body stores its
        // address.
        m_world.App().m_pActiveEngine = &m_screen;
    }
    // The destructor body runs before m_screen is destroyed and before the base class goes, so the
    // application never keeps a pointer to a dead screen during the teardown.
    ~CCreaturePointerWorld() { m_world.App().m_pActiveEngine = nullptr; }
    COrvCursor& Cursor() { return *m_world.App().m_pCursor; }
    // Adds a creature of allegiance 2 and enters it in the party. The default place is the same
    // for each call, so tests with two members pass a second place.
    CGameSprite& Member(POINT pos = {100, 100})
    {
        CGameSprite& sprite = Add(2, pos);
        m_world.AddPartyMember(sprite.GetId());
        return sprite;
    }
    CScreenWorld m_screen;
};

} // namespace

TEST(CGameSprite, TheWordedHealthFollowsThePercentageLeft)
{
    struct Case {
        LONG nCurrent, nMaximum;
        DWORD nStrref;
    };
    // The values sit on both sides of each border, and a border belongs to the lower band: 76 of
    // 100 gives 2944 but 75 gives 2945, 51 gives 2945 but 50 gives 2946, 26 gives 2946 but 25
    // gives 2947. A maximum of 0 must count as full health and must not be divided by.
    const Case aCases[] = {{40, 40, 2943}, {76, 100, 2944}, {75, 100, 2945}, {51, 100, 2945}, {50, 100, 2946},
                           {26, 100, 2946}, {25, 100, 2947}, {0, 100, 2947},  {0, 0, 2943}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::to_string(c.nCurrent) + "/" + std::to_string(c.nMaximum));
        EXPECT_EQ(CGameSprite::GetHealthStrref(c.nCurrent, c.nMaximum), c.nStrref);
    }
}

TEST(CGameSprite, TooltipsShowHitPointsOfMembersAndHealthOfEnemiesOnly)
{
    CCreaturePointerWorld w;
    CGameSprite& member = w.Member();
    member.m_sName = "Ilse";
    member.m_nHitPoints = 7;
    member.m_derivedStats.m_nMaxHitPoints = 12;
    EXPECT_EQ(std::string(member.GetHitPointsText().GetString()), "Ilse\n7/12");
    // State bit 0x08 hides both numbers of a member but leaves the name.
    member.m_derivedStats.m_generalState = 0x08;
    EXPECT_EQ(std::string(member.GetHitPointsText().GetString()), "Ilse\n?/?");

    CGameSprite& neutral = w.Add(100);
    neutral.m_sName = "Miller";
    // Both name references are set to 0xFFFFFFFF, so the text has to come from m_sName.
    neutral.m_baseStats.SetU32(CCreatureFileBaseStats::NAME, 0xFFFFFFFF);
    neutral.m_baseStats.SetU32(CCreatureFileBaseStats::SHORT_NAME, 0xFFFFFFFF);
    EXPECT_EQ(std::string(neutral.GetHitPointsText().GetString()), "Miller");

    // Through the cursor: the tooltip text and state.
    neutral.FormatHitPointsText(nullptr);
    EXPECT_EQ(std::string(w.Cursor().m_cToolTip.m_sLine1.GetString()), "Miller");
    EXPECT_EQ(w.m_world.Game().m_nCursorState, 101);
}

TEST(CGameSprite, TheCursorFollowsThePointerModeAndTheCreature)
{
    struct Case {
        const char* pszName;
        WORD nMode;
        BYTE nChosen;
        BYTE nAllegiance;
        DWORD dwBaseFlags;
        bool bSelection;
        int nCursor;
        bool bGreyed;
    };
    // A chosen value of 255 means that no cursor was chosen, for which modes 1 and 2 both fall
    // back to 20. Kind 36 is shown as 40, greyed because the leader lacks the skill. Flag 0x80000
    // changes the neutral's 18 into 6, and mode 3 gives 6 whatever was chosen.
    const Case aCases[] = {
        {"mode 0, nothing selected", 0, 255, 200, 0, false, 0, false},
        {"mode 0, enemy", 0, 255, 200, 0, true, 12, false},
        {"mode 0, neutral", 0, 255, 128, 0, true, 18, false},
        {"mode 0, neutral not to be sent to", 0, 255, 128, 0x80000, true, 6, false},
        {"mode 0, friend", 0, 255, 5, 0, true, 0, false},
        {"mode 1, no cursor chosen", 1, 255, 128, 0, true, 20, false},
        {"mode 1, chosen", 1, 22, 128, 0, true, 22, false},
        {"mode 2, attack", 2, 12, 200, 0, true, 12, false},
        {"mode 2, pick pockets 36, no skill", 2, 36, 128, 0, true, 40, true},
        {"mode 2, none", 2, 255, 128, 0, true, 20, false},
        {"mode 2, other", 2, 30, 128, 0, true, 30, false},
        {"mode 3", 3, 255, 128, 0, true, 6, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCreaturePointerWorld w;
        // The leader is in the party in every case; only whether it is selected changes, which the
        // first row needs.
        CGameSprite& leader = w.Member();
        if (c.bSelection)
            leader.Select();
        CGameSprite& sprite = w.Add(c.nAllegiance, {300, 200});
        sprite.m_baseStats.SetFlags(c.dwBaseFlags);
        w.m_world.Game().m_nPointerMode = c.nMode;
        w.m_world.Game().m_nChosenCursor = c.nChosen;
        // Neither starting value may pass for a result: several rows expect cursor 0, so the
        // cursor begins at -1 to show that SetCursor really wrote it.
        w.Cursor().m_nCursor = -1;
        w.Cursor().SetGreyed(FALSE);
        sprite.SetCursor(0);
        EXPECT_EQ(w.Cursor().m_nCursor.load(), c.nCursor);
        EXPECT_EQ(w.Cursor().IsGreyed() != 0, c.bGreyed);
    }
}

// The steps build on each other: the selection left by one click is the start of the next, and
// messages pile up because nothing is cleared. The attack checks therefore compare counts before
// and after a click.
TEST(CGameSprite, ClicksSelectMembersAndAttackEnemies)
{
    CCreaturePointerWorld w;
    CGameSprite& first = w.Member({100, 100});
    CGameSprite& second = w.Member({140, 100});
    CPartyGroup& group = *w.m_world.Game().GetGroup();
    first.OnActionButton(first.m_pos);
    EXPECT_TRUE(first.m_bSelected);
    // A plain click on another member replaces the selection; Shift adds and removes.
    second.OnActionButton(second.m_pos);
    EXPECT_FALSE(first.m_bSelected);
    EXPECT_TRUE(second.m_bSelected);
    w.m_screen.SetShiftKeyState(TRUE);
    // With Shift held the same click works as a toggle: the group goes from one to two members,
    // then back to one, which leaves the second member selected to give the attack orders below.
    first.OnActionButton(first.m_pos);
    EXPECT_EQ(group.GetCount(), 2);
    first.OnActionButton(first.m_pos);
    EXPECT_EQ(group.GetCount(), 1);
    w.m_screen.SetShiftKeyState(FALSE);

    // An enemy is attacked; the same enemy again only with the repeat flag.
    CGameSprite& enemy = w.Add(200, {400, 100});
    enemy.OnActionButton(enemy.m_pos);
    EXPECT_EQ(w.m_world.Game().m_nLastClickId, enemy.GetId());
    const size_t nAfterFirst = w.MessagesOf("CMessageAddAction").size();
    EXPECT_GT(nAfterFirst, 0u);
    // The enemy's id is still stored as the last one clicked, so this click adds no order.
    enemy.OnActionButton(enemy.m_pos);
    EXPECT_EQ(w.MessagesOf("CMessageAddAction").size(), nAfterFirst);
    // The flag lets one repeated click through and is used up by it, as the check after the click
    // shows.
    group.m_bRepeatAttack = TRUE;
    enemy.OnActionButton(enemy.m_pos);
    EXPECT_GT(w.MessagesOf("CMessageAddAction").size(), nAfterFirst);
    EXPECT_FALSE(group.m_bRepeatAttack);

    // Unseen lately: the click goes to the ground.
    enemy.m_nSeenCounter = 0;
    // The stored id still names this enemy from the clicks above. Without this reset the check
    // below would fail even when the click leaves the id alone.
    w.m_world.Game().m_nLastClickId = -1;
    const size_t nBefore = w.MessagesOf("CMessageAddAction").size();
    enemy.OnActionButton(enemy.m_pos);
    EXPECT_NE(w.m_world.Game().m_nLastClickId, enemy.GetId());
    (void)nBefore;
}

TEST(CGameSprite, ClicksWithAPendingOrderUseItByItsKind)
{
    struct Case {
        const char* pszName;
        BYTE nKind;
        BYTE nAllegiance;
        DWORD dwBaseFlags;
        bool bOnSelected;
        bool bOrdered;
        bool bEnded;
    };
    // Whether an order is given and whether the pending mode ends are separate results. Attacking
    // the only selected member gives no order and keeps the mode, so another target can still be
    // clicked. Talking to a creature with flag 0x80000 gives no order either, yet ends the mode.
    // Use ends it without an order here because the member has no ability set on its current
    // button.
    const Case aCases[] = {
        {"attack", 12, 200, 0, false, true, true},
        {"attack the only selected", 12, 2, 0, true, false, false},
        {"talk", 18, 128, 0, false, true, true},
        {"talk to one not to be sent to", 18, 128, 0x80000, false, false, true},
        {"use", 20, 128, 0, false, false, true},
        {"pick pockets of the selected", 40, 2, 0, true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCreaturePointerWorld w;
        CGameSprite& member = w.Member();
        member.Select();
        // For the rows on the selected member the target is that member itself, and the allegiance
        // column is not used.
        CGameSprite& target = c.bOnSelected ? member : w.Add(c.nAllegiance, {300, 200});
        target.m_baseStats.SetFlags(c.dwBaseFlags);
        w.m_world.Game().m_nPointerMode = 2;
        w.m_world.Game().m_nChosenCursor = c.nKind;
        const size_t nBefore = w.MessagesOf("CMessageAddAction").size();
        target.OnActionButton(target.m_pos);
        EXPECT_EQ(w.MessagesOf("CMessageAddAction").size() > nBefore, c.bOrdered);
        // A pending order that has ended shows as pointer mode 0; one that is kept leaves mode 2.
        EXPECT_EQ(w.m_world.Game().m_nPointerMode == 0, c.bEnded);
    }
    // Mode 3: a click on a creature does nothing.
    CCreaturePointerWorld w;
    CGameSprite& member = w.Member();
    // In mode 0 this click would select the member, so its staying unselected is the effect of
    // mode 3.
    w.m_world.Game().m_nPointerMode = 3;
    member.OnActionButton(member.m_pos);
    EXPECT_FALSE(member.m_bSelected);
}

TEST(CGameSprite, AClickOnOneNotHostileHoldsItForTheLeader)
{
    CCreaturePointerWorld w;
    CGameSprite& member = w.Member();
    member.Select();
    CGameSprite& miller = w.Add(128, {300, 200});
    miller.OnActionButton(miller.m_pos);
    // The messages are read before the pump, when they have been sent but have not yet changed the
    // creature. The pump below is what sets the countdown of 150 and the face target.
    const std::vector<std::string> asHolds = w.MessagesOf("CMessageSetFaceTarget");
    ASSERT_EQ(asHolds.size(), 1u);
    EXPECT_NE(asHolds[0].find("countdown 150 object " + std::to_string(member.GetId())), std::string::npos);
    ASSERT_FALSE(w.MessagesOf("CMessageAddAction").empty());
    EXPECT_NE(w.MessagesOf("CMessageAddAction").back().find("action 139"), std::string::npos);
    w.m_world.Pump();
    EXPECT_EQ(miller.m_faceCountdown, 150);
    EXPECT_EQ(miller.m_faceTarget, member.GetId());

    // Flag 0x80000: neither the hold nor the order.
    CGameSprite& guard = w.Add(128, {360, 200});
    guard.m_baseStats.SetFlags(0x80000);
    // Drops what the first click produced, so that an empty list speaks for the guard alone.
    w.m_world.ClearMessages();
    guard.OnActionButton(guard.m_pos);
    EXPECT_TRUE(w.m_world.Messages().empty());
}

TEST(CGameSprite, AClickOnAMemberPlayedElsewhereMovesTheViewOrTheGroup)
{
    struct Case {
        const char* pszName;
        bool bRestricted;
        bool bSelection;
        bool bSameArea;
        bool bViewMoves;
        bool bFollowed;
    };
    // The view moves when nothing is selected or when the clicked member is in another area; a
    // selection in the same area gets a follow order instead. Restricted control rules out both,
    // even with a selection in the same area.
    const Case aCases[] = {
        {"nothing selected: the view goes there", false, false, true, true, false},
        {"a selection, the same area: the group follows", false, true, true, false, true},
        {"a selection, another area: the view goes there", false, true, false, true, false},
        {"control restricted: handled as any other creature", true, true, true, false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCreaturePointerWorld w;
        // Host mode and the two player ids below are what make one member ours and the other
        // someone else's.
        w.m_world.SetMode(CTestWorld::Mode::Host);
        w.m_world.Game().m_cMultiplayerSettings.SetRestrictControl(c.bRestricted);
        CGameSprite& mine = w.Member();
        mine.m_remotePlayerId = CTestWorld::HOST_PLAYER;
        if (c.bSelection)
            mine.Select();
        CGameArea* pOther = w.m_world.AddArea("AR0200");
        CGameSprite& theirs = c.bSameArea ? w.Member({200, 100}) : w.Add(2, {200, 100});
        if (!c.bSameArea) {
            w.m_world.AddPartyMember(theirs.GetId());
            // Only the creature's area pointer is changed; it is not entered in the other area.
            // That is enough for the click to see a different area, but it has to be undone before
            // the world is torn down.
            theirs.m_pArea = pOther;
        }
        theirs.m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
        w.m_world.ClearMessages();
        theirs.OnActionButton(theirs.m_pos);
        EXPECT_EQ(w.m_world.Game().GetVisibleArea(), c.bViewMoves ? theirs.m_pArea : w.m_pArea);
        if (c.bViewMoves)
            EXPECT_FALSE(mine.m_bSelected) << "the view moves with nothing selected";
        // Other orders may be among the messages, so the follow order is looked for by its action
        // number, 180.
        bool bFollowed = false;
        for (const std::string& s : w.MessagesOf("CMessageAddAction"))
            bFollowed = bFollowed || s.find("action 180") != std::string::npos;
        EXPECT_EQ(bFollowed, c.bFollowed);
        EXPECT_FALSE(theirs.m_bSelected) << "another player's character is never selected here";
        if (!c.bSameArea)
            theirs.m_pArea = w.m_pArea; // leaves with the area it was placed in
    }
}

TEST(CGameSprite, AClickWithAPendingUseOrdersItOnTheCreature)
{
    struct Case {
        const char* pszName;
        SHORT nKind;
        SHORT nAction;
    };
    // The kind alone decides the action: 31, 34 or 113. With no kind set nothing is queued, but
    // the pending mode still ends.
    const Case aCases[] = {
        {"a spell", CQuickSlotRef::KIND_SPELL, 31},
        {"an item", CQuickSlotRef::KIND_ITEM, 34},
        {"a special ability", CQuickSlotRef::KIND_SPECIAL_4, 113},
        {"nothing", CQuickSlotRef::KIND_NONE, -1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CCreaturePointerWorld w;
        CGameSprite& caster = w.Member();
        caster.Select();
        caster.m_currentButton.m_abilityId.m_nKind = c.nKind;
        // The resource name and the item slot are filled in for each kind, so a row differs only
        // in the kind.
        caster.m_currentButton.m_abilityId.m_res = CResRef("SPWI101");
        caster.m_currentButton.m_abilityId.m_nItemSlot = 15;
        CGameSprite& target = w.Add(200, {300, 200});
        w.m_world.Game().m_nPointerMode = 2;
        w.m_world.Game().m_nChosenCursor = 20;
        target.OnActionButton(target.m_pos);
        EXPECT_EQ(w.m_world.Game().m_nPointerMode, 0) << "the pending order ends";
        // This order is looked up in the caster's own queue, where the attack and talk tests count
        // messages.
        const CPtrList& queue = caster.GetActionQueue();
        if (c.nAction == -1) {
            EXPECT_TRUE(queue.IsEmpty());
            continue;
        }
        ASSERT_FALSE(queue.IsEmpty());
        // The queue holds untyped pointers, so the cast relies on its entries being script
        // actions. The tail is the one just added.
        const CScriptAction& action = *static_cast<const CScriptAction*>(queue.GetTail());
        EXPECT_EQ(action.m_nActionId, c.nAction);
        EXPECT_EQ(action.m_object2.m_nInstance, target.GetId());
    }
}

TEST(CGameSprite, SelectingByClickRefreshesTheActionBar)
{
    CCreaturePointerWorld w;
    CGameSprite& member = w.Member();
    // Layouts are counted up, so a higher number after the click shows that the action bar was
    // laid out again.
    const DWORD nBefore = w.m_world.Game().m_cButtonArray.m_nLayouts;
    member.OnActionButton(member.m_pos);
    EXPECT_TRUE(member.m_bSelected);
    EXPECT_GT(w.m_world.Game().m_cButtonArray.m_nLayouts, nBefore);
    // A plain click on the one selected keeps it selected.
    member.OnActionButton(member.m_pos);
    EXPECT_TRUE(member.m_bSelected);
}

TEST(CGameSprite, AFriendAnotherPlayerControlsUnderRestrictedControlGetsTheCursorOfAnyOther)
{
    // The two rounds differ only in the setting. Free control gives cursor 0, as for a friend in
    // the table above; restricted control gives 18, as for a neutral, although the creature is a
    // party member of allegiance 2.
    for (bool bRestricted : {false, true}) {
        SCOPED_TRACE(bRestricted ? "restricted" : "free");
        CCreaturePointerWorld w;
        w.m_world.SetMode(CTestWorld::Mode::Host);
        w.m_world.Game().m_cMultiplayerSettings.SetRestrictControl(bRestricted);
        CGameSprite& mine = w.Member();
        mine.m_remotePlayerId = CTestWorld::HOST_PLAYER;
        mine.Select();
        CGameSprite& theirs = w.Member({200, 100});
        theirs.m_remotePlayerId = CTestWorld::CLIENT_PLAYER;
        // Starting from -1 keeps the expected 0 of the free round from being met by a cursor that
        // was never set.
        w.Cursor().m_nCursor = -1;
        theirs.SetCursor(0);
        // Never cursor 46: the case it names is the multiplayer one, handled as any other.
        EXPECT_EQ(w.Cursor().m_nCursor.load(), bRestricted ? 18 : 0);
    }
}
