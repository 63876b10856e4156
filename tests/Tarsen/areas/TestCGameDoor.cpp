// Doors loaded from an area file: where they stand and what they block in each state, the
// lock and its key, the first-use text, blocked closing, traps, the host's repeats, the time
// skip and the effects aimed at them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/messages/CMessageDoorStatus.h"
#include "Tarsen/objects/CGameContainer.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/scripts/CScriptTrigger.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "support/GateDoor.h"
#include "support/LoadedArea.h"
#include "support/WorldScreenFixture.h"

namespace {

// Loads one gate from a freshly written area file for each case and then toggles it, sends it
// effects, ticks it or skips time over it. The struct adds the key item, loads the area, finds the
// door and puts an opener below it; Toggle passes that opener's type. Results are read from the
// door's fields, the area's blocked cells and the queue of messages, so tests that count messages
// clear the queue after setup, and those whose result arrives by message pump it before looking.
// The last test loads the sample area instead.
struct CDoorWorld : CLoadedArea {
    explicit CDoorWorld(const fixtures::AreaObject& door, const std::string& sArea = "AR0100")
    {
        fixtures::AreaFile area;
        area.aObjects.push_back(door);
        Add("KEY01.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile()));
        Load(area, sArea);
        pDoor = First<CGameDoor>();
        // Needs the loaded area, and stands at y 300, below both of the points the door takes,
        // (120, 260) and (80, 250).
        nOpener = world.AddCreature(pArea, {120, 300});
        opener = world.Get(nOpener)->GetAIType();
    }
    void Toggle(BOOL bForce = FALSE) { pDoor->ToggleDoor(opener, bForce); }
    // The string references of the feedback lines queued for the opener.
    std::vector<std::string> Feedback() const { return MessagesOf("CMessageDisplayTextRefColor"); }
    // The ids of the door's pending trap triggers (82 opened, 83 closed while trapped).
    std::vector<int> TrapTriggers() const
    {
        std::vector<int> aIds;
        const CPtrList& list = pDoor->GetPendingTriggers();
        // GetNext returns the current entry and moves the position on, to null after the last.
        // Triggers of other kinds are passed over.
        for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
            const SHORT nId = static_cast<CScriptTrigger*>(list.GetNext(pos))->m_nTriggerId;
            if (nId == CGameDoor::TRIGGER_OPENED_TRAPPED || nId == CGameDoor::TRIGGER_CLOSED_TRAPPED)
                aIds.push_back(nId);
        }
        return aIds;
    }

    CGameDoor* pDoor = nullptr;
    LONG nOpener = -1;
    CAIObjectType opener;
};

// The record is cleared and given the opcode, so the effect carries no other settings. The new
// object goes straight into AddEffect and the tests keep no pointer to it.
CGameEffect* Effect(WORD nOpcode)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    return new CGameEffectPlain(record, POINT{0, 0}, -1, 0, 0, CGAMEEFFECT_PLACEMENT_LEVEL);
}

} // namespace

TEST(CGameDoor, StandsAndBlocksByItsState)
{
    CDoorWorld w(GateDoor(0));
    ASSERT_NE(w.pDoor, nullptr);
    EXPECT_EQ(w.pDoor->m_pos.x, 120);
    EXPECT_EQ(w.pDoor->m_pos.y, 260);
    EXPECT_TRUE(w.Blocked(7, 20));
    EXPECT_TRUE(w.Blocked(8, 20));
    EXPECT_FALSE(w.Blocked(4, 20));
    // Opening moves it to the bottom centre of its closed box and swaps the cells.
    w.Toggle();
    EXPECT_TRUE(w.pDoor->IsOpen());
    // A change puts the door at the box of the state it leaves. Opening therefore keeps (120,
    // 260), and closing goes to (80, 250), the point where a door loaded open stands too.
    EXPECT_EQ(w.pDoor->m_pos.x, 120);
    EXPECT_EQ(w.pDoor->m_pos.y, 260);
    EXPECT_TRUE(w.Blocked(4, 20));
    EXPECT_FALSE(w.Blocked(7, 20));
    EXPECT_EQ(w.pDoor->m_overlay.m_nRequestedState, CTiledObject::STATE_PRIMARY); // the open picture
    // Closing: the bottom centre of the open box.
    w.Toggle();
    EXPECT_FALSE(w.pDoor->IsOpen());
    EXPECT_EQ(w.pDoor->m_pos.x, 80);
    EXPECT_EQ(w.pDoor->m_pos.y, 250);
    EXPECT_TRUE(w.Blocked(7, 20));
    EXPECT_FALSE(w.Blocked(4, 20));
    EXPECT_EQ(w.pDoor->m_overlay.m_nRequestedState, CTiledObject::STATE_SECONDARY);
    // Each change went to the peers.
    EXPECT_EQ(w.MessagesOf("CMessageDoorStatus").size(), 2u);

    // A door the file leaves open stands at its open point and blocks its open cells.
    CDoorWorld open(GateDoor(CGameDoor::FLAG_OPEN));
    EXPECT_EQ(open.pDoor->m_pos.x, 80);
    EXPECT_EQ(open.pDoor->m_pos.y, 250);
    EXPECT_TRUE(open.Blocked(4, 20));
    EXPECT_FALSE(open.Blocked(7, 20));
    EXPECT_EQ(open.pDoor->m_overlay.m_nRequestedState, CTiledObject::STATE_PRIMARY);
}

TEST(CGameDoor, ScriptsOfItsAreaFindItByName)
{
    CDoorWorld w(GateDoor(0));
    const CVariable* pEntry = w.pArea->GetObjectNameTable()->Find("GATE");
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->m_intValue, w.pDoor->GetId());
}

TEST(CGameDoor, LockOpensForForceOrKey)
{
    struct Case {
        const char* pszName;
        DWORD dwFlags;
        const char* pszKey;
        LONG nText;
        bool bPartyKey;
        BOOL bForce;
        bool bOpens;
        const char* pszFeedback; // the text of the one feedback line, null for none
    };
    const DWORD L = CGameDoor::FLAG_LOCKED;
    // A text of -1 stands for none. The door's own text needs both the flag and a reference; with
    // either lacking, the line is the general 15874.
    const Case aCases[] = {
        {"no key at all", L, "", -1, true, FALSE, false, "text 15874"},
        {"its own locked text", L | CGameDoor::FLAG_USE_TEXT, "", 500, false, FALSE, false, "text 500"},
        {"own-text flag without a text", L | CGameDoor::FLAG_USE_TEXT, "", -1, false, FALSE, false, "text 15874"},
        {"a text without the flag", L, "", 500, false, FALSE, false, "text 15874"},
        {"a key nobody carries", L, "KEY01", -1, false, FALSE, false, "text 15874"},
        {"the party carries the key", L, "KEY01", -1, true, FALSE, true, nullptr},
        {"forced", L, "", -1, false, TRUE, true, nullptr},
        {"not locked", 0, "", -1, false, FALSE, true, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = GateDoor(c.dwFlags);
        door.door.sKey = c.pszKey;
        door.door.nTextRef = c.nText;
        CDoorWorld w(door);
        // The key is looked for in the party, so the opener has to be a member even though it does
        // the opening itself.
        w.world.AddPartyMember(w.nOpener);
        if (c.bPartyKey)
            w.world.Creature(w.nOpener)->GetEquipment()->m_items[18] = new CItem(CResRef("KEY01"), 1, 0, 0, 0, 0);
        // Drops what loading and joining queued, so that the feedback count covers the toggle
        // alone.
        w.world.ClearMessages();
        w.Toggle(c.bForce);
        EXPECT_EQ(w.pDoor->IsOpen() != FALSE, c.bOpens);
        // Opening by key or by force also takes the lock off; a refused toggle leaves it on.
        EXPECT_EQ(w.pDoor->IsLocked() != FALSE, !c.bOpens && c.dwFlags != 0);
        const std::vector<std::string> asFeedback = w.Feedback();
        if (c.pszFeedback == nullptr) {
            EXPECT_TRUE(asFeedback.empty());
        } else {
            ASSERT_EQ(asFeedback.size(), 1u);
            EXPECT_NE(asFeedback[0].find(c.pszFeedback), std::string::npos) << asFeedback[0];
            EXPECT_NE(asFeedback[0].find("target " + std::to_string(w.nOpener)), std::string::npos);
        }
        w.world.ExpectNoHolds();
    }
}

TEST(CGameDoor, TakesItsKeyWhenTold)
{
    fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_LOCKED | CGameDoor::FLAG_TAKE_KEY);
    door.door.sKey = "KEY01";
    CDoorWorld w(door);
    w.world.AddPartyMember(w.nOpener);
    w.world.Creature(w.nOpener)->GetEquipment()->m_items[18] = new CItem(CResRef("KEY01"), 1, 0, 0, 0, 0);
    w.Toggle();
    // The key is looked for only after the queued messages have run.
    w.world.Pump();
    EXPECT_TRUE(w.pDoor->IsOpen());
    EXPECT_FALSE(w.pDoor->PartyHasItem(CResRef("KEY01")));
}

TEST(CGameDoor, FirstUseTextNeedsTwoAttemptsAgainAfterAnHour)
{
    fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_FIRST_USE_TEXT);
    door.door.nTextRef = 700;
    CDoorWorld w(door);
    w.world.ClearMessages();
    // The first attempt shows the text and marks it as shown instead of opening; the second finds
    // the mark and opens.
    w.Toggle();
    EXPECT_FALSE(w.pDoor->IsOpen());
    EXPECT_NE(w.pDoor->m_dwFlags & CGameDoor::FLAG_TEXT_SHOWN, 0u);
    ASSERT_EQ(w.Feedback().size(), 1u);
    EXPECT_NE(w.Feedback()[0].find("text 700"), std::string::npos);
    w.Toggle();
    EXPECT_TRUE(w.pDoor->IsOpen());
    // An hour is not enough to forget; more than one is.
    w.pDoor->m_dwFlags |= CGameDoor::FLAG_STAYS_OPEN;
    // The flag set above keeps the skip from closing the door, which would otherwise be left to
    // chance. The limit is strict: HOUR_TICKS itself keeps the mark, one tick more clears it.
    w.pDoor->CompressTime(CGameDoor::HOUR_TICKS);
    EXPECT_NE(w.pDoor->m_dwFlags & CGameDoor::FLAG_TEXT_SHOWN, 0u);
    w.pDoor->CompressTime(CGameDoor::HOUR_TICKS + 1);
    EXPECT_EQ(w.pDoor->m_dwFlags & CGameDoor::FLAG_TEXT_SHOWN, 0u);
    w.pDoor->m_dwFlags &= ~CGameDoor::FLAG_STAYS_OPEN;
    // Closing shows no text even though the mark is gone; the next attempt to open does, and so
    // the door stays closed.
    w.Toggle();
    EXPECT_FALSE(w.pDoor->IsOpen());
    w.Toggle();
    EXPECT_FALSE(w.pDoor->IsOpen()); // the text again
}

TEST(CGameDoor, FirstUseTextFloatsOnEveryMachineOfASession)
{
    // nSent counts only the floating text sent to other machines; the opener's own feedback line
    // comes once in each mode.
    struct Case { const char* pszName; CTestWorld::Mode mode; size_t nSent; };
    const Case aCases[] = {
        {"alone it is shown here only", CTestWorld::Mode::SinglePlayer, 0},
        {"the host sends it", CTestWorld::Mode::Host, 1},
        {"a client sends it", CTestWorld::Mode::Client, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_FIRST_USE_TEXT);
        door.door.nTextRef = 700;
        CDoorWorld w(door);
        w.world.SetMode(c.mode);
        w.world.ClearMessages();
        w.Toggle();
        EXPECT_FALSE(w.pDoor->IsOpen());
        const std::vector<std::string> asTexts = w.MessagesOf("CMessageFloatingText");
        ASSERT_EQ(asTexts.size(), c.nSent);
        const std::string sDoor = std::to_string(w.pDoor->GetId());
        const std::string sExpected = "CMessageFloatingText target " + sDoor + " source " + sDoor + " strref 700 spell 0";
        // rfind from 0 can match only at the start, so what follows the prefix in the message is
        // left open.
        for (const std::string& sText : asTexts)
            EXPECT_EQ(sText.rfind(sExpected, 0), 0u) << sText;
        // The opener is told in every case.
        EXPECT_EQ(w.Feedback().size(), 1u);
    }
}

TEST(CGameDoor, OccupiedClosedCellsKeepItOpen)
{
    // The door stays open in both areas; only AR5004 also queues actions.
    for (const char* pszArea : {"AR0100", "AR5004"}) {
        SCOPED_TRACE(pszArea);
        CDoorWorld w(GateDoor(CGameDoor::FLAG_OPEN), pszArea);
        // A creature standing on closed cell (7, 20).
        const LONG nBlocker = w.world.AddCreature(w.pArea, {7 * 16 + 8, 20 * 12 + 6});
        BYTE bMarked = 0;
        // The creature's point is the middle of this cell, 7 * 16 + 8 = 120 and 20 * 12 + 6 = 246,
        // and the cell is marked in the search map by hand. The time skip test sets such a mark
        // without a creature, and it keeps that door open too.
        w.pArea->m_search.AddObject({7, 20}, 1, FALSE, &bMarked);
        w.world.ClearMessages();
        w.Toggle();
        EXPECT_TRUE(w.pDoor->IsOpen());
        EXPECT_TRUE(w.Blocked(4, 20));
        EXPECT_EQ(w.pDoor->m_overlay.m_nRequestedState, CTiledObject::STATE_PRIMARY);
        const std::vector<std::string> asActions = w.MessagesOf("CMessageAddAction");
        if (std::string(pszArea) == "AR0100") {
            EXPECT_TRUE(w.world.Messages().empty());
        } else {
            // The door moves the blocker away; the opener is told it cannot close.
            ASSERT_EQ(asActions.size(), 2u);
            // Order matters here: action 292 goes to the door first, then 144 to the opener.
            EXPECT_NE(asActions[0].find("action 292"), std::string::npos);
            EXPECT_NE(asActions[0].find("target " + std::to_string(w.pDoor->GetId())), std::string::npos);
            EXPECT_NE(asActions[1].find("action 144"), std::string::npos);
            EXPECT_NE(asActions[1].find("target " + std::to_string(w.nOpener)), std::string::npos);
        }
        (void)nBlocker;
        w.world.ExpectNoHolds();
    }
}

TEST(CGameDoor, TrapGoesOffOnceUnlessItResets)
{
    // The list names the triggers in order over one opening and one closing. A trap that disarms
    // gives 82 only, as it is gone before the door closes; with the reset flag 83 follows and the
    // trap stays at 1.
    struct Case { const char* pszName; DWORD dwFlags; std::vector<int> aTriggers; WORD nTrappedAfter; };
    const Case aCases[] = {
        {"disarmed after going off", 0, {82}, 0},
        {"stays armed", CGameDoor::FLAG_RESET_TRAP, {82, 83}, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = GateDoor(c.dwFlags);
        door.door.nTrapped = 1;
        CDoorWorld w(door);
        w.Toggle();
        w.Toggle();
        EXPECT_EQ(w.TrapTriggers(), c.aTriggers);
        EXPECT_EQ(w.pDoor->m_nTrapped, c.nTrappedAfter);
    }
}

TEST(CGameDoor, HostRepeatsItsStateEvery226Updates)
{
    CDoorWorld w(GateDoor(0));
    w.world.SetMode(CTestWorld::Mode::Host);
    w.world.ClearMessages();
    std::vector<int> aSentAt;
    // 452 is twice 226, so the second send shows that the count starts over. Comparing the queue's
    // size around each update gives the number of the update that sent.
    for (int n = 1; n <= 452; ++n) {
        const size_t nBefore = w.MessagesOf("CMessageDoorStatus").size();
        w.pDoor->AIUpdate();
        if (w.MessagesOf("CMessageDoorStatus").size() != nBefore)
            aSentAt.push_back(n);
    }
    EXPECT_EQ(aSentAt, (std::vector<int>{226, 452}));
    // A client repeats nothing.
    CDoorWorld client(GateDoor(0));
    client.world.SetMode(CTestWorld::Mode::Client);
    client.world.ClearMessages();
    for (int n = 0; n < 452; ++n)
        client.pDoor->AIUpdate();
    EXPECT_TRUE(client.MessagesOf("CMessageDoorStatus").empty());
}

TEST(CGameDoor, TimeSkipClosesOpenDoorsFourTimesInFive)
{
    CDoorWorld w(GateDoor(CGameDoor::FLAG_OPEN));
    // Exactly an hour leaves the door alone, so this first check does not depend on chance.
    w.pDoor->CompressTime(CGameDoor::HOUR_TICKS);
    EXPECT_TRUE(w.pDoor->IsOpen());
    int nClosed = 0;
    for (int n = 0; n < 500; ++n) {
        w.pDoor->SetDoorState(1, w.pDoor->m_dwFlags | CGameDoor::FLAG_OPEN, 0, 0);
        w.pDoor->CompressTime(CGameDoor::HOUR_TICKS + 1);
        nClosed += w.pDoor->IsOpen() ? 0 : 1;
    }
    // Four in five of 500 is 400. The bounds lie 50 away, over five standard deviations of about
    // 9, so chance rarely trips them.
    EXPECT_GT(nClosed, 350);
    EXPECT_LT(nClosed, 450);
    // A closed door closed its cells; one that stays open, or is blocked, never closes.
    w.pDoor->SetDoorState(1, w.pDoor->m_dwFlags | CGameDoor::FLAG_OPEN | CGameDoor::FLAG_STAYS_OPEN, 0, 0);
    EXPECT_FALSE(w.Blocked(7, 20));
    // A door free to close would stay open through 20 skips with a chance of only 0.2 to the 20th
    // power.
    for (int n = 0; n < 20; ++n)
        w.pDoor->CompressTime(CGameDoor::HOUR_TICKS + 1);
    EXPECT_TRUE(w.pDoor->IsOpen());
    w.pDoor->m_dwFlags &= ~CGameDoor::FLAG_STAYS_OPEN;
    BYTE bMarked = 0;
    // The mark alone is enough to block closing, now that the flag is off.
    w.pArea->m_search.AddObject({8, 20}, 1, FALSE, &bMarked);
    for (int n = 0; n < 20; ++n)
        w.pDoor->CompressTime(CGameDoor::HOUR_TICKS + 1);
    EXPECT_TRUE(w.pDoor->IsOpen());
}

TEST(CGameDoor, NearestUsePointScalesTheVerticalAndPrefersTheSecond)
{
    struct Case { const char* pszName; POINT a, b, pt; bool bSecond; };
    // The distance is dx squared plus (dy * 4 / 3) squared. From y 116 the first point is 16 away,
    // about 455, and the second 14, about 348. From y 110 it is about 178 against 711. The first
    // is taken only when strictly nearer, so a tie of 100 each gives the second.
    const Case aCases[] = {
        {"455 against 348", {100, 100}, {100, 130}, {100, 116}, true},
        {"equal distances", {90, 100}, {110, 100}, {100, 100}, true},
        {"the first nearer", {100, 100}, {100, 130}, {100, 110}, false},
        // 4/3 on y: 40 down counts more than 50 across (2844 > 2500).
        {"y counts 4/3", {100, 140}, {150, 100}, {100, 100}, true},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameDoor door;
        door.m_aUsePoints[0] = c.a;
        door.m_aUsePoints[1] = c.b;
        const POINT got = door.GetNearestUsePoint(c.pt);
        const POINT want = c.bSecond ? c.b : c.a;
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
    }
}

TEST(CGameDoor, ReadsItsSecretDoorDifficulty)
{
    fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_SECRET);
    door.door.nSecretDifficulty = 40;
    CDoorWorld w(door);
    EXPECT_EQ(w.pDoor->m_nSecretDetectionDifficulty, 40u);
}

TEST(CGameDoor, KnockAndDetectTraps)
{
    // KNOCK: a lock of difficulty 100 holds; below it unlocks and opens the door.
    for (DWORD nDifficulty : {100u, 99u}) {
        SCOPED_TRACE(nDifficulty);
        fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_LOCKED);
        door.door.nLockDifficulty = nDifficulty;
        CDoorWorld w(door);
        w.pDoor->AddEffect(Effect(CGameDoor::OPCODE_KNOCK), 0, FALSE, TRUE);
        // The lock and the door are looked at after the queue has run.
        w.world.Pump();
        EXPECT_EQ(w.pDoor->IsLocked() != FALSE, nDifficulty == 100);
        EXPECT_EQ(w.pDoor->IsOpen() != FALSE, nDifficulty != 100);
    }
    // DETECTTRAPS.
    struct Case { const char* pszName; DWORD dwFlags; WORD nDetected; WORD nDifficulty; bool bFound; bool bStatus; };
    // The limit is again 100: 99 is found, 100 is not, and without the detectable flag nothing is.
    // bStatus is apart from bFound because a trap found before is outlined again but not announced
    // a second time.
    const Case aCases[] = {
        {"a trap that cannot be found", 0, 0, 50, false, false},
        {"found", CGameDoor::FLAG_DETECTABLE_TRAP, 0, 99, true, true},
        {"too hard", CGameDoor::FLAG_DETECTABLE_TRAP, 0, 100, false, false},
        {"found before: outlined again", CGameDoor::FLAG_DETECTABLE_TRAP, 1, 99, true, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = GateDoor(c.dwFlags);
        door.door.nTrapped = 1;
        door.door.nTrapDetected = c.nDetected;
        door.door.nTrapDetection = c.nDifficulty;
        CDoorWorld w(door);
        w.world.ClearMessages();
        w.pDoor->AddEffect(Effect(CGameDoor::OPCODE_DETECTTRAPS), 0, FALSE, TRUE);
        EXPECT_EQ(w.pDoor->m_nTrapDetected != 0, c.bFound);
        // Each find starts the outline at 400, also for a trap found before; otherwise it stays 0.
        EXPECT_EQ(w.pDoor->m_nHighlightCountdown, c.bFound ? 400 : 0);
        // No pump comes before this, since the messages are counted while they wait in the queue.
        EXPECT_EQ(w.MessagesOf("CMessageDoorStatus").size(), c.bStatus ? 1u : 0u);
        EXPECT_EQ(w.MessagesOf("CMessageAddTrigger").size(), c.bStatus ? 1u : 0u);
    }
}

TEST(CGameDoor, PeersSetItsStateOnlyFromHostOrController)
{
    CDoorWorld w(GateDoor(CGameDoor::FLAG_LOCKED));
    w.world.SetMode(CTestWorld::Mode::Client);
    // Player 7 is the host and 9 controls the door, so both may set it; 8 is neither.
    w.world.Network().m_nHostPlayerId = 7;
    w.pDoor->m_remotePlayerId = 9;
    CMessageDoorStatus message(*w.pDoor, w.pDoor->GetId(), w.pDoor->GetId());
    EXPECT_TRUE(message.MayRunFrom(7));
    EXPECT_TRUE(message.MayRunFrom(9));
    EXPECT_FALSE(message.MayRunFrom(8));
}

TEST(CGameDoor, OpeningAndClosingSoundWhereItStood)
{
    struct Case { const char* pszName; DWORD dwFlags; const char* pszOpen; const char* pszOpenSound; const char* pszCloseSound; };
    // Opening and closing fall back on their defaults separately: the third door gives its own
    // opening sound and still closes with AMB_D03B. The secret flag picks another pair.
    const Case aCases[] = {
        {"defaults", 0, "", "AMB_D03A", "AMB_D03B"},
        {"secret defaults", CGameDoor::FLAG_SECRET, "", "AMB_D04A", "AMB_D04B"},
        {"its own", 0, "CREAK", "CREAK", "AMB_D03B"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        fixtures::AreaObject door = GateDoor(c.dwFlags);
        door.door.sOpenSound = c.pszOpen;
        CDoorWorld w(door);
        w.world.SetMode(CTestWorld::Mode::Host); // the peers hear it too
        w.world.ClearMessages();
        w.Toggle();
        w.Toggle();
        const std::vector<std::string> asSounds = w.MessagesOf("CMessagePlaySoundAtPoint");
        ASSERT_EQ(asSounds.size(), 2u);
        EXPECT_NE(asSounds[0].find(c.pszOpenSound), std::string::npos) << asSounds[0];
        EXPECT_NE(asSounds[1].find(c.pszCloseSound), std::string::npos) << asSounds[1];
        // Both where the door stood before it moved: closed, then open, at (120, 260).
        for (const std::string& s : asSounds)
            EXPECT_NE(s.find("120,260"), std::string::npos) << s;
    }
}

TEST(CGameDoor, DebugDumpWritesItsLockAndTrap)
{
    fixtures::AreaObject door = GateDoor(CGameDoor::FLAG_LOCKED);
    door.door.nLockDifficulty = 40;
    door.door.sKey = "KEY01";
    door.door.nTrapped = 1;
    door.door.nTrapDetection = 30;
    // Fields the door keeps only in its record.
    door.door.nTrapRemoval = 55;
    door.door.launch = {130, 210};
    door.door.sScript = "TRAPGATE";
    CDoorWorld w(door);
    // The dump writes to the world screen's message display, so a screen has to exist first.
    CWorldScreenFixture worldScreen(w.world);
    CScreenWorld& screen = worldScreen.m_screen;
    w.pDoor->DebugDump("Looked at", FALSE);
    EXPECT_EQ(screen.m_pMessageDisplay->GetItemCount(), 0);
    w.pDoor->DebugDump("Looked at", TRUE);
    // The message log keeps each line without the line feed some end with.
    std::vector<std::string> asLines;
    for (int i = 0; i < screen.m_pMessageDisplay->GetItemCount(); ++i) {
        CString sLabel, sText;
        screen.m_pMessageDisplay->GetItemText(i, sLabel, sText);
        asLines.push_back(sText.GetString());
    }
    const std::string sPosition = "Current Position: x=" + std::to_string(w.pDoor->m_pos.x) +
                                  " y=" + std::to_string(w.pDoor->m_pos.y);
    // The whole list is compared, so a missing, extra or moved line fails. The record's fields
    // come back as set above: removal 55 and launching point (130, 210).
    EXPECT_EQ(asLines, (std::vector<std::string>{
                           "DEBUG DUMP: CGameDoor", "Looked at", "Current Area: AR0100", sPosition, "Locked: TRUE",
                           "Lock Difficulty: 40%", "Key Type: KEY01", "Trapped: TRUE", "Trap Detected: FALSE",
                           "Reset Trap: FALSE", "Trap Detection Difficulty: 30%", "Trap Removal Difficulty: 55%",
                           "Trap Script: TRAPGATE", "Trap Launching Point: x=130 y=210"}));
    // The screen is destroyed before the world, being declared later, so the application must not
    // keep pointing at it.
    w.world.App().m_pScreenWorld = nullptr;
}

TEST(CGameDoor, SampleAreaHasAGateAChestAndAPile)
{
    CLoadedArea w;
    ASSERT_TRUE(w.world.UseSampleData());
    // Stored in the struct because the lookups through w below work on this area.
    w.pArea = w.world.Game().LoadArea(CResRef("AR0100"), 0, FALSE, FALSE);
    ASSERT_NE(w.pArea, nullptr);
    CGameDoor* pGate = w.First<CGameDoor>();
    ASSERT_NE(pGate, nullptr);
    EXPECT_EQ(pGate->m_pos.x, 425); // the bottom centre of its closed box
    EXPECT_EQ(pGate->m_pos.y, 250);
    EXPECT_TRUE(w.Blocked(26, 20));
    EXPECT_EQ(pGate->m_overlay.m_nDoorEntry, 0); // the tile definition's gate
    // This test places no creature, so the gate's own type is passed as the opener's.
    pGate->ToggleDoor(pGate->GetAIType(), FALSE);
    EXPECT_TRUE(w.Blocked(25, 22));
    EXPECT_FALSE(w.Blocked(26, 20));
    // The piles by the left and top of the cell each lies in: the sword's and the purse's.
    std::vector<std::string> asChest;
    // Keyed by corner, so the comparison does not depend on the order in which the containers are
    // listed. A container that is no pile adds to the one chest list, so a second chest with items
    // would show up as extra entries there.
    std::map<std::pair<LONG, LONG>, std::vector<std::string>> piles;
    for (CGameContainer* pContainer : w.All<CGameContainer>()) {
        std::vector<std::string>& asItems =
            pContainer->IsPile() ? piles[{pContainer->m_box.left, pContainer->m_box.top}] : asChest;
        for (int n = 0; n < pContainer->GetItemCount(); ++n)
            asItems.push_back(pContainer->GetItem(n)->GetResRef().FormatResRef().GetString());
    }
    EXPECT_EQ(asChest, (std::vector<std::string>{"POTION", "ARROW", "MISC07", "2HSWORD", "BOW"}));
    // With cells of 16 by 12 these corners are cell (16, 27), at 256 and 324, and cell (27, 27),
    // at 432 and 324.
    EXPECT_EQ(piles, (std::map<std::pair<LONG, LONG>, std::vector<std::string>>{
                         {{256, 324}, {"SWORD"}},
                         {{432, 324}, {"MISC07", "CURSRING", "AMULET", "SLING", "BUCKLER"}}}));
}
