// The game object's small services: feedback lines, the end state, biographies kept in
// step in a session, items from containers, ground piles and the questions about areas.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/areas/CPathSearch.h"
#include "Tarsen/areas/CSearchRequest.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/TestWorld.h"
#include "support/WorldScreenFixture.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Drives small services of the game object in a test world and checks what they leave in the
// message log, the sprites, the talk table, the recorded network calls and the search limits. The
// feedback test uses CServicesWorld, which adds a text table and a world screen; there
// ShowFeedback only queues messages, and Lines() pumps them before it reads the log. The other
// tests use a plain CTestWorld, and those on biographies must open the talk table's override store
// before a text is changed. This constant is the highest text number the feedback cases expect, so
// the table must reach it.
constexpr DWORD SERVICES_LAST_REF = 19687;

// A world with a message log and texts "T<strref>" for every feedback line.
struct CServicesWorld {
    CServicesWorld()
    {
        // One entry more than the last number lets the index equal the text number; entry 0 stays
        // empty.
        std::vector<fixtures::TlkEntry> aEntries(SERVICES_LAST_REF + 1);
        for (DWORD n = 1; n <= SERVICES_LAST_REF; ++n)
            aEntries[n].sText = "T" + std::to_string(n);
        // Set after the loop, which would otherwise overwrite it with "T10689".
        aEntries[10689].sText = "Rested for <DURATION>";
        EXPECT_TRUE(world.Resources().Load());
        worldScreen.Start(false);
        const std::string sTlk = world.Resources().Folder().Path() + "../services.tlk";
        EXPECT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
        EXPECT_TRUE(world.App().m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    }

    // The texts of the lines shown in the message log once the queued messages are handled.
    std::vector<std::string> Lines()
    {
        // The lines reach the display only when the queued messages are handled, so the pump comes
        // before the reading.
        world.Pump();
        std::vector<std::string> asTexts;
        CUIControlTextDisplay& log = *screen.m_pMessageDisplay;
        for (LONG i = 0; i < log.GetItemCount(); ++i) {
            CString sLabel, sText;
            log.GetItemText(i, sLabel, sText);
            asTexts.push_back(sText.GetString());
        }
        // Messages and log are both emptied, so a second call returns only lines shown since this
        // one.
        world.ClearMessages();
        log.RemoveAll();
        return asTexts;
    }

    // The order of these three members matters: they are initialised as declared, worldScreen
    // takes world, and screen refers into worldScreen.
    CTestWorld world;
    CWorldScreenFixture worldScreen{world, false}; // started once the folder is loaded
    CScreenWorld& screen = worldScreen.m_screen;
};

// Opens the talk table's override store in the world's folder, where biographies are kept.
void OpenBiographyStore(CTestWorld& world)
{
    const std::string sFolder = world.Resources().Application().Folder().Path().string();
    world.App().m_tlkTable.OpenOverride((sFolder + "/bio.toh").c_str(), (sFolder + "/bio.tot").c_str());
}

} // namespace

TEST(COrvGame, FeedbackLines)
{
    struct Case { const char* pszName; int nType; LONG nValue; BYTE bPrefix; std::vector<std::string> asLines; };
    // The sign of an amount picks the text and is not printed: -250 gives text 17573 with 250,
    // while 40 gives 17572. Zero shows nothing. With bPrefix 0 the experience line ends in a full
    // stop instead of its number. For type 6 the limit lies at 4500: 4499 shows nothing.
    const Case aCases[] = {
        {"gold lost with its number", 1, -250, 1, {"T17573: 250"}},
        {"gold gained", 1, 40, 1, {"T17572: 40"}},
        {"no amount", 1, 0, 1, {}},
        {"experience without a number", 2, 10, 0, {"T17574."}},
        {"reputation lost", 5, -1, 1, {"T19687: 1"}},
        {"a plain line", 3, 0, 1, {"T17576"}},
        {"another plain line", 10, 99, 0, {"T11360"}},
        {"a rest under an hour", 6, 4499, 1, {}},
        {"a rest of an hour", 6, 4500, 1, {"Rested for"}},
        {"an unknown type", 11, 5, 1, {}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CServicesWorld w;
        w.world.Game().m_cOptions.m_bFeedbackNumbers = 0;
        w.world.Game().ShowFeedback(c.nType, c.nValue, c.bPrefix);
        std::vector<std::string> asLines = w.Lines();
        if (c.nType == 6 && !asLines.empty())
            asLines[0] = asLines[0].substr(0, 10);
        EXPECT_EQ(asLines, c.asLines);
    }
    // Without bit 4 of the feedback option nothing is shown.
    CServicesWorld w;
    // 0x0F sets bits 0 to 3 and leaves bit 4 clear. The call is the one that shows "T17573: 250"
    // in the first case, so the empty log is due to the option.
    w.world.Game().m_cOptions.m_nEffectTextLevel = 0x0F;
    w.world.Game().ShowFeedback(1, -250, 1);
    EXPECT_TRUE(w.Lines().empty());
}

TEST(COrvGame, EndStateSetUpOnce)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    game.StartEndGame(3, 7);
    EXPECT_EQ(game.m_nInteractionMode, (DWORD)CORVGAME_END_GAME_MODE);
    EXPECT_EQ(game.m_nEndGameCountdown, 150);
    // Moved off 150 so that a second start which set the countdown again would be noticed.
    game.m_nEndGameCountdown = 20;
    // While the end state is on, a further start is ignored: the first pair of values, 3 and 7,
    // and the running countdown all stay.
    game.StartEndGame(4, 8);
    EXPECT_EQ(game.m_nEndGameFirst, 3);
    EXPECT_EQ(game.m_nEndGameSecond, 7);
    EXPECT_EQ(game.m_nEndGameCountdown, 20);
    game.StopEndGame();
    EXPECT_EQ(game.m_nInteractionMode, CORVGAME_INTERACTION_NONE);
    EXPECT_EQ(game.m_bGameModeFlag, 0);
}

TEST(COrvGame, BiographyChangesInASession)
{
    struct Case { const char* pszName; CTestWorld::Mode mode; DWORD nSender; BOOL bRequest; int nController;
                  bool bApplied; const char* pszSent; };
    // Sender 0 is a change made on this side, through ChangeCharacterString; any other sender is a
    // text received through OnCharacterTextChange. A request is what a client asks of the host, an
    // order is what the host tells the clients. Only the host sends an order on, including when it
    // has accepted a request.
    const Case aCases[] = {
        {"alone: applied at once", CTestWorld::Mode::SinglePlayer, 0, FALSE, -1, true, nullptr},
        {"host: applied and sent", CTestWorld::Mode::Host, 0, FALSE, -1, true, "bC to all"},
        {"client: only asked", CTestWorld::Mode::Client, 0, FALSE, -1, false, "bc to Host"},
        {"host takes its client's request", CTestWorld::Mode::Host, CTestWorld::CLIENT_PLAYER, TRUE, 1, true,
         "bC to all"},
        {"host refuses a request for another's character", CTestWorld::Mode::Host, CTestWorld::CLIENT_PLAYER, TRUE, 0,
         false, nullptr},
        {"client takes the host's order", CTestWorld::Mode::Client, CTestWorld::HOST_PLAYER, FALSE, -1, true, nullptr},
        {"client refuses an order from a client", CTestWorld::Mode::Client, CTestWorld::CLIENT_PLAYER, FALSE, -1,
         false, nullptr},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        world.SetMode(c.mode);
        OpenBiographyStore(world);
        COrvGame& game = world.Game();
        CGameArea* pArea = world.AddArea("AR0100");
        const LONG nId = world.AddCreature(pArea, {100, 100});
        world.AddPartyMember(nId);
        // The change names its character by position, so slot 0 must hold the creature before the
        // call.
        game.m_aCharacterSlots[0] = nId;
        // Where the controller plays no part the table has -1, and 0 is set instead. For the two
        // requests it decides the result: with 1 the slot belongs to the asking client and the
        // text is taken, with 0 it is refused.
        game.m_cMultiplayerSettings.SetCharacterControlledByPlayer(0, c.nController < 0 ? 0 : c.nController);
        world.ClearNetworkCalls(); // a client's set-up asks the host ("Mc"): not what is tested
        if (c.nSender == 0)
            game.ChangeCharacterString(0, "A life of deeds");
        else
            EXPECT_EQ(game.OnCharacterTextChange(c.nSender, 0, "A life of deeds", c.bRequest), c.bApplied ? TRUE : FALSE);
        const DWORD nStrref = world.Creature(nId)->m_nBiographyStrref;
        // A refused change, or one only asked for, must leave the creature without a biography
        // reference, which is 0xFFFFFFFF.
        EXPECT_EQ(nStrref, c.bApplied ? CORVGAME_BIOGRAPHY_STRREF : 0xFFFFFFFF);
        if (c.bApplied) {
            CTlkString text;
            world.App().m_tlkTable.Fetch(nStrref, text);
            EXPECT_STREQ(text.m_sText.GetString(), "A life of deeds");
        }
        const std::vector<std::string> asCalls = world.NetworkCalls();
        if (c.pszSent == nullptr) {
            EXPECT_TRUE(asCalls.empty());
        } else {
            // Exactly one call may go out, and only its start is compared: the kind of message and
            // whom it goes to.
            ASSERT_EQ(asCalls.size(), 1u) << c.pszSent;
            EXPECT_EQ(asCalls[0].substr(0, std::string(c.pszSent).size()), c.pszSent);
        }
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, BiographyFromAPeerIsCut)
{
    CTestWorld world;
    world.SetMode(CTestWorld::Mode::Client);
    OpenBiographyStore(world);
    COrvGame& game = world.Game();
    const LONG nId = world.AddCreature(world.AddArea("AR0100"), {100, 100});
    world.AddPartyMember(nId);
    // A hundred characters over the limit: the text is still accepted, but stored with exactly
    // CORVGAME_BIOGRAPHY_MAX characters.
    const std::string sLong(CORVGAME_BIOGRAPHY_MAX + 100, 'x');
    EXPECT_TRUE(game.OnCharacterTextChange(CTestWorld::HOST_PLAYER, 0, sLong.c_str(), FALSE));
    CTlkString text;
    world.App().m_tlkTable.Fetch(world.Creature(nId)->m_nBiographyStrref, text);
    EXPECT_EQ(text.m_sText.GetLength(), CORVGAME_BIOGRAPHY_MAX);
    EXPECT_FALSE(game.OnCharacterTextChange(CTestWorld::HOST_PLAYER, 6, "x", FALSE)) << "no such position";
}

TEST(COrvGame, ContainerItemsIntoTheWholeBackpack)
{
    struct Case { const char* pszName; DWORD dwNewFlags; int nEmptySlot; int nMovableSlot; int nPlacedSlot;
                  size_t nPending; };
    // An item with flag bit 0 clear stays out of the pack even though slot 20 is empty. One with
    // the bit set takes an empty slot, or failing that the slot of an item whose bit is clear.
    const Case aCases[] = {
        {"an item that cannot lie in a pack", 0, 20, -1, -1, 1},
        {"into the last empty slot, past 33", 1, 40, -1, 40, 0},
        {"swaps out a movable item", 1, -1, 41, 41, 1},
        {"a full pack", 1, -1, -1, -1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        // Items whose flag bit 0 is set ("KEEPS") and clear ("LOOSE").
        fixtures::AbilityFile keeps;
        keeps.dwFlags = 1;
        world.Resources().Add("KEEPS.ITM", fixtures::WriteAbilityFile(keeps));
        world.Resources().Add("LOOSE.ITM", fixtures::WriteAbilityFile(fixtures::AbilityFile()));
        ASSERT_TRUE(world.Resources().Load());
        const LONG nId = world.AddCreature(world.AddArea("AR0100"), {100, 100});
        CGameSprite* pSprite = world.Creature(nId);
        // Every slot from 18 to 41 is filled except the case's empty one, so the item has at most
        // one place to go.
        for (int nSlot = 18; nSlot <= 41; ++nSlot) {
            if (nSlot == c.nEmptySlot)
                continue;
            pSprite->m_equipment.m_items[nSlot] =
                new CItem(CResRef(nSlot == c.nMovableSlot ? "LOOSE" : "KEEPS"), 1, 0, 0, 0, 0);
        }
        CItem* pItem = new CItem(CResRef(c.dwNewFlags != 0 ? "KEEPS" : "LOOSE"), 1, 0, 0, 0, 0);
        world.Game().GiveContainerItem(pItem, nId);
        if (c.nPlacedSlot != -1) {
            EXPECT_EQ(pSprite->m_equipment.m_items[c.nPlacedSlot], pItem);
        }
        // An item without a place is kept as pending, not lost. In the swap case the one pending
        // is the item pushed out of slot 41; in the first and the last case it is the new item
        // itself.
        EXPECT_EQ(world.Game().m_aPendingItems.size(), c.nPending);
        world.ExpectNoHolds();
    }
}

TEST(COrvGame, GroundPileCentredOnItsCell)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    const LONG nId = world.AddCreature(pArea, {35, 40});
    const LONG nPile = world.Game().GetGroundPile(nId);
    ASSERT_NE(nPile, -1);
    CGameContainer* pPile = world.Get<CGameContainer>(nPile);
    ASSERT_NE(pPile, nullptr);
    // Cells are 16 x 12. The creature at (35, 40) is in column 35 / 16 = 2 and row 40 / 12 = 3,
    // whose corner is (32, 36) and whose centre is (40, 42).
    EXPECT_EQ(pPile->m_pos.x, 40);
    EXPECT_EQ(pPile->m_pos.y, 42);
    EXPECT_EQ(pPile->m_box.left, 32);
    EXPECT_EQ(pPile->m_box.top, 36);
    // The right and bottom edges lie one past the cell's end: 32 + 16 + 1 = 49 and 36 + 12 + 1 =
    // 49.
    EXPECT_EQ(pPile->m_box.right, 49);
    EXPECT_EQ(pPile->m_box.bottom, 49);
    // Asking again must return the existing pile and not create a second one on the cell.
    EXPECT_EQ(world.Game().GetGroundPile(nId), nPile);
    // Another creature in the same cell finds the same pile.
    EXPECT_EQ(world.Game().GetGroundPile(world.AddCreature(pArea, {46, 47})), nPile);
    // An id that belongs to no creature gives -1.
    EXPECT_EQ(world.Game().GetGroundPile(0x7FFF0000), -1);
    world.ExpectNoHolds();
}

TEST(COrvGame, LoadedAreaQuestions)
{
    CTestWorld world;
    COrvGame& game = world.Game();
    CGameArea* pFirst = world.AddArea("AR0100");
    // Both areas carry the same name on purpose, so the lookup has to choose between two matches.
    CGameArea* pSecond = world.AddArea("AR0100");
    EXPECT_EQ(game.GetArea(CResRef("AR0100")), pFirst) << "the lower slot";
    EXPECT_EQ(game.GetArea(CResRef("AR9999")), nullptr);
    EXPECT_FALSE(game.IsAnyAreaFlagged());
    // Only the second area gets the flag, so the question must look beyond the first loaded area.
    pSecond->m_header.m_areaType = 0x40;
    EXPECT_TRUE(game.IsAnyAreaFlagged());
    pSecond->m_nAreaPlayerId = 0x3003;
    EXPECT_TRUE(game.IsAreaControlledBy(0x3003));
    EXPECT_FALSE(game.IsAreaControlledBy(0x4004));
    EXPECT_EQ(game.GetScrollSpeed(), 28) << "no visible area: the mouse's";
    game.m_pVisibleArea = pFirst;
    EXPECT_EQ(game.GetScrollSpeed(), 28);
    pFirst->m_bKeyboardScroll = 1;
    EXPECT_EQ(game.GetScrollSpeed(), 36);
    EXPECT_EQ(game.AddWaitingCharacter(12), 1);
    EXPECT_EQ(game.m_aWaitingCharacters.back(), 12);
}

namespace {

// Adds nothing to CEngine; the test only needs an engine to carry the video mode with the level.
class CPathLevelEngine : public CEngine {
};

} // namespace

TEST(COrvGame, PathSearchLevelCutsTheNodeLimits)
{
    CTestWorld world;
    const LONG nFront = CPathSearch::GetFrontBudget();
    const LONG nBack = CPathSearch::GetBackBudget();
    // With a budget of zero every fraction of it would be zero as well, and the back-queue checks
    // would pass whatever the level.
    ASSERT_GT(nBack, 0);
    EXPECT_EQ(world.Game().GetPathSearchLevel(), CVIDMODE_PATH_SEARCH_WHOLE) << "no screen";
    CVidMode mode;
    CPathLevelEngine engine;
    engine.pVidMode = &mode;
    world.App().m_pActiveEngine = &engine;
    struct Case { BYTE nLevel; LONG nFront; LONG nBack; };
    // Below 9, level n leaves (n + 1) tenths of the budget: level 0 a tenth, level 4 five tenths.
    // From 9 up it is whole. The product is formed before the division, because the order changes
    // the rounding: 25 * 5 / 10 is 12, but 25 / 10 * 5 is 10.
    const Case aCases[] = {{9, nFront, nBack},          {200, nFront, nBack},          {0, nFront / 10, nBack / 10},
                           {4, nFront * 5 / 10, nBack * 5 / 10}, {8, nFront * 9 / 10, nBack * 9 / 10}};
    for (const Case& c : aCases) {
        SCOPED_TRACE((int)c.nLevel);
        mode.m_nPathSearchLevel = c.nLevel;
        // The level comes back as it was set, 200 included; the cap shows only in the node limits.
        EXPECT_EQ(world.Game().GetPathSearchLevel(), c.nLevel);
        // The request must be created after the level is set, since its limits are already in
        // place once it is constructed.
        CSearchRequest request;
        EXPECT_EQ(request.m_maxNodes, c.nFront);
        EXPECT_EQ(request.m_maxNodesBack, c.nBack);
    }
    // The engine and the mode are locals declared after world and so are destroyed before it; the
    // pointer is cleared so that the application does not keep the address of a dead object.
    world.App().m_pActiveEngine = nullptr;
}
