// The object base: placing and leaving an area, the update throttle, a time jump, the
// floating text over an object (and its copy in the message window), and the clicks and cursor of the pointer over it.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameText.h"
#include "Tarsen/areas/CGameTrigger.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CPartyGroup.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "support/GameApp.h"
#include "support/ScriptedObject.h"
#include "support/SpeakingWorld.h"
#include "support/TestWorld.h"

// An object belongs to one area at a time. A second placement is ignored as a whole, leaving area,
// position and list as they were, until RemoveFromArea frees the object.
TEST(CGameObject, AddToAreaOnceOnly)
{
    CTestWorld world;
    CGameArea* pFirst = world.AddArea("AR0100");
    CGameArea* pSecond = world.AddArea("AR0200");
    const LONG nId = world.AddObject(pFirst, {40, 50}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    CGameObject* pObject = world.Get(nId);
    ASSERT_NE(pObject, nullptr);
    // Area, position, height and list all differ from the first call, so any part of it that took
    // effect would show in the checks below.
    pObject->AddToArea(pSecond, {70, 80}, 5, CGameObject::LIST_FRONT);
    EXPECT_EQ(pObject->GetArea(), pFirst);
    EXPECT_EQ(pObject->m_pos.x, 40);
    EXPECT_EQ(pObject->m_pos.y, 50);
    EXPECT_EQ(pObject->GetVertListType(), CGameObject::LIST_BACK);
    EXPECT_EQ(pFirst->GetVertList(CGameObject::LIST_BACK).GetCount(), 1);
    EXPECT_EQ(pSecond->GetVertList(CGameObject::LIST_FRONT).GetCount(), 0);
    EXPECT_TRUE(pObject->IsInArea());

    pObject->RemoveFromArea();
    pFirst->SortVertLists(); // lists change at the area's sort
    EXPECT_EQ(pFirst->GetVertList(CGameObject::LIST_BACK).GetCount(), 0);
    EXPECT_EQ(pObject->GetArea(), nullptr);
    // Leaving the area also resets the position, so -1 marks an object that stands nowhere.
    EXPECT_EQ(pObject->m_pos.x, -1);
    EXPECT_FALSE(pObject->IsInArea());
    // Out of the area it can be placed again.
    pObject->AddToArea(pSecond, {70, 80}, 5, CGameObject::LIST_TOP);
    pSecond->SortVertLists();
    EXPECT_EQ(pSecond->GetVertList(CGameObject::LIST_TOP).GetCount(), 1);
    EXPECT_EQ(pObject->m_posZ, 5);
    world.ExpectNoHolds();
}

// An object updates when the tick and its id agree in the bits of the mask, which spreads objects
// with different ids over different ticks. For mask 7 and an id ending in 5, tick 13 passes
// because 13 & 7 is 5, while tick 12 gives 4 and does not.
TEST(CGameObject, ShouldUpdateFollowsTheMask)
{
    struct Case { const char* pszName; BYTE nMask; LONG nId; std::vector<DWORD> aUpdated; };
    const Case aCases[] = {
        {"mask 0, every tick", 0, 65537, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"mask 1, odd id on odd ticks", 1, 65537, {1, 3, 5, 7, 9, 11, 13, 15}},
        {"mask 1, even id on even ticks", 1, 2, {0, 2, 4, 6, 8, 10, 12, 14}},
        {"mask 7, once in 8", 7, (3 << 16) | 5, {5, 13}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A bare object is enough, with no world or area: the answer follows from the mask, the id
        // and the two arguments.
        CGameObject object;
        object.m_AIUpdateMask = c.nMask;
        object.m_id = c.nId;
        std::vector<DWORD> aUpdated;
        // Sixteen ticks cover two full rounds of the widest mask, so the table shows the repeat as
        // well as the first hit.
        for (DWORD nTick = 0; nTick < 16; ++nTick) {
            if (object.ShouldUpdate(TRUE, nTick))
                aUpdated.push_back(nTick);
            // With FALSE as the first argument the object is refused on each tick, even where its
            // mask would let it through.
            EXPECT_FALSE(object.ShouldUpdate(FALSE, nTick));
        }
        EXPECT_EQ(aUpdated, c.aUpdated);
    }
}

// A plain object does not survive a jump in time: it leaves its area. The object itself remains,
// since the test goes on to read it.
TEST(CGameObject, TimeJumpRemovesPlainObjects)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddObject(pArea, {1, 2});
    CGameObject* pObject = world.Get(nId);
    ASSERT_NE(pObject, nullptr);
    EXPECT_FALSE(pObject->CompressTime(901));
    EXPECT_EQ(pObject->GetArea(), nullptr);
    // The list still has to be sorted before its count shows the removal.
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_FRONT).GetCount(), 0);
    // CanSaveGame reports its reason through this argument. It starts at 0 so that the value found
    // afterwards must have been written by the call.
    DWORD nStrref = 0;
    EXPECT_FALSE(pObject->CanSaveGame(nStrref));
    EXPECT_EQ(nStrref, CGameObject::STRREF_CANNOT_SAVE);
}

TEST(CGameObject, FloatingTextZeroRemovesTheShownText)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 2000, 1500, true);
    const LONG nId = world.AddObject(pArea, {100, 100});
    CGameObject* pObject = world.Get(nId);
    // The text is built by hand and tied to the object through m_nFloatingTextId, so the removal
    // is tested without relying on the code that shows a text.
    CGameText* pText = new CGameText(pArea, {100, 100}, 1, 2, "Hello");
    ASSERT_NE(pText->GetId(), -1);
    pObject->m_nFloatingTextId = pText->GetId();
    // Kept apart because pText must not be touched once the text has been removed. Only the id can
    // still be looked up.
    const LONG nTextId = pText->GetId();
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_TOP).GetCount(), 1);

    // A string number of 0 means no new text: the call takes away the one shown and sets the
    // stored id back to 0.
    pObject->DisplayFloatingText(0, 1, 2);
    EXPECT_EQ(pObject->m_nFloatingTextId, 0);
    EXPECT_EQ(world.Get(nTextId), nullptr); // the text left the table and is gone
    pArea->SortVertLists();
    EXPECT_EQ(pArea->GetVertList(CGameObject::LIST_TOP).GetCount(), 0);
    // A client does not wait, and an object without a position shows nothing.
    world.SetMode(CTestWorld::Mode::Client);
    pObject->DisplayFloatingText(0, 1, 2);
    EXPECT_EQ(pObject->m_nFloatingTextId, 0);
    world.ExpectNoHolds();
}

TEST(CGameObject, FloatingTextStandsOverTheObjectAndMayGoToTheMessageWindow)
{
    enum Kind { PLAIN, CREATURE, REGION };
    // pszLine is the line expected in the message window, with the speaker's name before the bar
    // and nothing there if it has none. Null means that no line may be added.
    struct Case { const char* pszName; Kind kind; int bDuplicate; POINT ptText; const char* pszLine; };
    // A region's text stands 15 pixels above its launch point (600, 400), and 5 more for each
    // line it wraps to.
    const Case aCases[] = {
        {"option off: over the object only", PLAIN, 0, {300, 200}, nullptr},
        {"option on: an object without a name", PLAIN, 1, {300, 200}, "|Only words"},
        {"option on: a creature gives its name", CREATURE, 1, {300, 200}, "Kessa|Only words"},
        {"a region at its launch point", REGION, 1, {600, 385}, "|Only words"},
        {"a region with the option off", REGION, 0, {600, 385}, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CSpeakingWorld w;
        // The option must be set before the text is shown, because it decides whether that call
        // also writes to the window.
        w.m_world.Game().m_cOptions.m_bDuplicateFloatingText = c.bDuplicate;
        LONG nId = -1;
        switch (c.kind) {
        case PLAIN: nId = w.m_world.AddObject(w.m_pArea, {300, 200}); break;
        case CREATURE: {
            CGameSprite& sprite = w.AddSpeaker(128, {300, 200});
            sprite.m_sName = "Kessa";
            nId = sprite.GetId();
            break;
        }
        case REGION: {
            CGameTrigger* pRegion = new CGameTrigger;
            // The launch point is far from the place at (100, 100) where the region is put, so a
            // text over the wrong one of the two would be noticed.
            pRegion->m_ptTrapLaunch = {600, 400};
            nId = w.m_world.Place(pRegion, w.m_pArea, {100, 100}, CAIObjectType::INACTIVE);
            break;
        }
        }
        CGameObject* pObject = w.m_world.Get(nId);
        ASSERT_NE(pObject, nullptr);
        // Lines already there are counted first, so that only what this call adds is judged.
        const size_t nLinesBefore = w.Lines().size();
        pObject->DisplayFloatingText(SPEAKINGWORLD_SILENT_LINE, 1, 2);
        // The call leaves the id of its new text in the object. Looking it up also proves that the
        // text is registered and has the expected type.
        CGameText* pText = w.m_world.Get<CGameText>(pObject->m_nFloatingTextId);
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->m_nOwnerId, nId);
        EXPECT_EQ(pText->m_pos.x, c.ptText.x);
        // The line count is read from the text itself, as wrapping decides it. Two lines over the
        // region, for example, give 385 - 10 = 375. Other objects get no such shift.
        EXPECT_EQ(pText->m_pos.y, c.ptText.y - (c.kind == REGION ? 5 * pText->m_nLines : 0));
        const std::vector<std::string> asLines = w.Lines();
        ASSERT_EQ(asLines.size(), nLinesBefore + (c.pszLine != nullptr ? 1 : 0));
        if (c.pszLine != nullptr)
            EXPECT_EQ(asLines.back(), c.pszLine);
    }
}

namespace {

// A paused world with a clicked object, a selection of party members and the world screen
// active, whose Shift key the test holds or not.
class CPointerWorld {
public:
    // The area comes from m_world in the initialiser list, which works only because m_world is
    // declared before m_pArea.
    CPointerWorld() : m_pArea(m_world.AddArea("AR0100", 2000, 1500, true))
    {
        m_world.SetClock(1000, false);
        m_pArea->m_visibility.SetAllTilesExplored(); // orders find their ground
        m_nObjectId = m_world.AddObject(m_pArea, {700, 700});
        // The Shift state is held by this screen, so it has to be the active engine before a click
        // can see it.
        m_world.App().m_pActiveEngine = &m_screen;
        AddGameAndCursor(m_world.App());
    }
    // Members are destroyed in reverse order, so m_screen goes before m_world. The application
    // inside the world must let go of the screen first, or it would keep a pointer to a dead
    // object.
    ~CPointerWorld() { m_world.App().m_pActiveEngine = nullptr; }

    // Adds a selected party member and returns its id. The tests call the first one the leader, so
    // the order of the calls matters.
    LONG Member(POINT pos)
    {
        const LONG nId = m_world.AddCreature(m_pArea, pos);
        m_world.AddPartyMember(nId);
        m_world.Creature(nId)->Select();
        return nId;
    }
    CGameObject& Object() { return *m_world.Get(m_nObjectId); }
    COrvGame& Game() { return m_world.Game(); }
    CGameArea& Area() { return *m_pArea; }
    CGameSprite& Sprite(LONG nId) { return *m_world.Creature(nId); }
    // Counts from the head of the queue, with 0 as the next action to run. The index must exist,
    // since nothing here checks it, so compare QueuedIds before asking.
    const CScriptAction& Action(LONG nId, int nIndex)
    {
        const CPtrList& queue = Sprite(nId).GetActionQueue();
        return *static_cast<const CScriptAction*>(queue.GetAt(queue.FindIndex(nIndex)));
    }
    COrvCursor& Cursor() { return *m_world.App().m_pCursor; }
    CScreenWorld& Screen() { return m_screen; }
    CTestWorld& World() { return m_world; }

private:
    CTestWorld m_world;
    CScreenWorld m_screen;
    CGameArea* m_pArea;
    LONG m_nObjectId = -1;
};

} // namespace

TEST(CGameObject, LeftClickInNormalModeOrdersTheSelection)
{
    CPointerWorld world;
    const LONG nLeader = world.Member({100, 100});
    const LONG nSecond = world.Member({132, 100});
    // An old action waits in the second member's queue. If the click failed to stop the members
    // first, it would still stand before 23 and 84.
    world.Sprite(nSecond).AddAction(CScriptAction(1, {-1, -1}, 0, 0));
    world.Game().m_nCurrentFormation = 1;

    // Without Shift the members stop first; the move starts from the leader.
    world.Object().OnActionButton({400, 100});
    EXPECT_EQ(QueuedIds(world.Sprite(nSecond)), (std::vector<SHORT>{23, 84}));
    EXPECT_EQ(world.Action(nLeader, 0).m_ptTarget.x, 400);
    // The leader goes from (100, 100) to (400, 100), straight to the right, and the second action
    // carries that direction as 12. Further down in these tests, 0 is down and 4 is left.
    EXPECT_EQ(world.Action(nLeader, 1).m_nParam1, 12); // facing right
    EXPECT_EQ(world.Game().m_ptLastClick.x, 400);
    // The click clears the mark of a changed group. Together with the stored point, this is how
    // the repeated click below is recognised.
    EXPECT_EQ(world.Game().GetGroup()->m_groupChanged, 0);

    // The same point again does nothing until the selection changes.
    world.World().ClearMessages();
    world.Object().OnActionButton({400, 100});
    EXPECT_TRUE(world.World().Messages().empty());
    EXPECT_EQ(QueuedIds(world.Sprite(nLeader)).size(), 2u);

    // With Shift the new move goes behind the old one, nobody stopped.
    world.Screen().SetShiftKeyState(TRUE);
    // The point differs from the last one, otherwise the click would be dropped as a repeat and
    // Shift would prove nothing.
    world.Object().OnActionButton({400, 300});
    EXPECT_EQ(QueuedIds(world.Sprite(nLeader)), (std::vector<SHORT>{23, 84, 23, 84}));
    EXPECT_TRUE(world.World().Messages().empty());

    // A right drag waiting: to the press point, facing from the press toward the click.
    world.Screen().SetShiftKeyState(FALSE);
    world.Area().m_bRightDragPending = TRUE;
    world.Area().m_ptLastPress = {300, 100};
    world.Object().OnActionButton({300, 200});
    // Two entries instead of six: with Shift released, the four older actions were cleared before
    // the new pair was added.
    ASSERT_EQ(QueuedIds(world.Sprite(nLeader)), (std::vector<SHORT>{23, 84}));
    EXPECT_EQ(world.Action(nLeader, 0).m_ptTarget.x, 300);
    EXPECT_EQ(world.Action(nLeader, 0).m_ptTarget.y, 100);
    EXPECT_EQ(world.Action(nLeader, 1).m_nParam1, 0); // facing down

    // A group of one goes to the point itself, drag or not.
    world.Sprite(nSecond).Unselect();
    world.Object().OnActionButton({500, 500});
    ASSERT_EQ(QueuedIds(world.Sprite(nLeader)), (std::vector<SHORT>{23}));
    EXPECT_EQ(world.Action(nLeader, 0).m_ptTarget.x, 500);
    world.World().ExpectNoHolds();
}

TEST(CGameObject, LeftClickWhileChoosing)
{
    CPointerWorld world;
    const LONG nLeader = world.Member({100, 100});
    world.Member({132, 100});
    world.Game().m_nCurrentFormation = 1;

    // Choosing a target: the click is only forgotten.
    world.Game().m_nPointerMode = 2;
    // Values other than -1 are planted here, so the checks can tell that the click wiped them.
    world.Game().m_ptLastClick = {5, 5};
    world.Game().m_nLastClickId = 9;
    world.Object().OnActionButton({400, 100});
    EXPECT_EQ(world.Game().m_ptLastClick.x, -1);
    EXPECT_EQ(world.Game().m_ptLastClick.y, -1);
    EXPECT_EQ(world.Game().m_nLastClickId, -1);
    EXPECT_TRUE(QueuedIds(world.Sprite(nLeader)).empty());
    EXPECT_EQ(world.Game().m_nPointerMode, 2);

    // Choosing a facing: to the press point facing the click, then back to normal.
    world.Game().m_nPointerMode = 3;
    // A pressed button is planted as well, since leaving the mode has to release it.
    world.Game().m_cButtonArray.SetPressedType(7);
    world.Area().m_bRightDragPending = TRUE;
    world.Area().m_ptLastPress = {300, 300};
    // The counter is read before the click, so the last check can demand exactly one new layout of
    // the buttons.
    const DWORD nRefreshes = world.Game().m_cButtonArray.m_nLayouts;
    world.Object().OnActionButton({200, 300});
    ASSERT_EQ(QueuedIds(world.Sprite(nLeader)), (std::vector<SHORT>{23, 84}));
    EXPECT_EQ(world.Action(nLeader, 0).m_ptTarget.x, 300);
    // From the press at (300, 300) to the click at (200, 300) is straight left. The click gives
    // only the direction, while the press gives the destination.
    EXPECT_EQ(world.Action(nLeader, 1).m_nParam1, 4); // facing left
    EXPECT_FALSE(world.Area().m_bRightDragPending);
    EXPECT_EQ(world.Game().m_nPointerMode, 0);
    EXPECT_EQ(world.Game().m_cButtonArray.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
    EXPECT_EQ(world.Game().m_cButtonArray.m_nLayouts, nRefreshes + 1);
}

TEST(CGameObject, RightClickEndsAChoiceOrFinishesADrag)
{
    CPointerWorld world;
    const LONG nLeader = world.Member({100, 100});
    world.Member({132, 100});
    // In normal mode a right click by itself orders nothing. It needs the pending drag and its
    // press point, which are set next.
    world.Object().OnFormationButton({400, 100});
    EXPECT_TRUE(QueuedIds(world.Sprite(nLeader)).empty()); // no drag pending
    world.Area().m_bRightDragPending = TRUE;
    world.Area().m_ptLastPress = {400, 100};
    // The group goes to the press point (400, 100). The release lies above it, so it sets only the
    // facing.
    world.Object().OnFormationButton({400, 0});
    EXPECT_EQ(QueuedIds(world.Sprite(nLeader)), (std::vector<SHORT>{23, 84}));

    // In either choosing mode the right click cancels: the mode returns to 0 and the pressed
    // button is released. Both are set again on each round, because the round before has cleared
    // them.
    for (WORD nMode : {1, 2}) {
        SCOPED_TRACE(nMode);
        world.Game().m_nPointerMode = nMode;
        world.Game().m_cButtonArray.SetPressedType(3);
        world.Object().OnFormationButton({400, 100});
        EXPECT_EQ(world.Game().m_nPointerMode, 0);
        EXPECT_EQ(world.Game().m_cButtonArray.m_nPressedType, CORVBUTTONARRAY_BUTTON_NONE);
    }
}

TEST(CGameObject, CursorOverTheObjectByPointerMode)
{
    CPointerWorld world;
    world.Game().m_iconResRef = "ISWORD1";
    // A chosen cursor of 255 means that none is chosen. The row for mode 3 sets both the hover and
    // a chosen cursor of 12, and still expects 16, so that mode overrides them both.
    struct Case { const char* pszName; WORD nMode; BYTE bHover; BYTE nChosen; int nCursor; BOOL bGreyed; };
    const Case aCases[] = {
        {"normal", 0, 0, 255, 0, FALSE},
        {"normal over something usable", 0, 1, 255, 4, FALSE},
        {"mode 1 with a chosen cursor", 1, 0, 12, 12, FALSE},
        {"mode 1 without", 1, 0, 255, 20, FALSE},
        {"mode 2 greys the chosen cursor", 2, 0, 12, 12, TRUE},
        {"mode 2 without: the item's icon, missing here, gives the plain pointer", 2, 0, 255, 0, FALSE},
        {"formation facing", 3, 1, 12, 16, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // SetCursor reads all three fields, so each row sets them all and does not depend on the
        // row before it.
        world.Game().m_nPointerMode = c.nMode;
        world.Game().m_bHoverUsable = c.bHover;
        world.Game().m_nChosenCursor = c.nChosen;
        world.Object().SetCursor(0);
        EXPECT_EQ(world.Cursor().m_nCursor.load(), c.nCursor);
        // Both sides are reduced to true or false, so any nonzero answer counts as greyed.
        EXPECT_EQ(world.Cursor().IsGreyed() != 0, c.bGreyed != 0);
    }
    // Mode 2 without a chosen cursor asks for the item's icon (here missing: the log names it).
    world.Game().m_nPointerMode = 2;
    world.Game().m_nChosenCursor = 255;
    // The plain pointer alone would not show that the icon was looked for, so the log is read too.
    // Capturing starts just before the call, which keeps out the output of the rows above.
    testing::internal::CaptureStderr();
    world.Object().SetCursor(0);
    std::string sLog = testing::internal::GetCapturedStderr();
    EXPECT_NE(sLog.find("ISWORD1"), std::string::npos) << sLog;
}
