// The area's tick and frame: settling, the pressed object's timer, the pointer's modes, the
// hovered object among overlapping ones, objects added during a tick, the drawing order of
// the three lists, the selection outline's threshold and a full-viewport picture with its
// caption.
#include <gtest/gtest.h>

#include <vector>

#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/res/CResWED.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/TlkWriter.h"
#include "support/FontFixture.h"
#include "support/GameApp.h"
#include "support/OneColourArea.h"
#include "support/TestWorld.h"
#include "support/VideoFixture.h"

namespace {

// Ticks and draws areas filled with stub objects that count their updates and log their draws,
// then checks the counts, the log and single pixels. The tick tests put stubs into a small world
// and call AIUpdate on the area themselves. The frame tests go through the fixture lower down,
// which attaches a one-colour area to a viewport, adds stubs with Add and renders with Frame to
// the back surface. The draw log is shared by the stubs and outlives a test, so the fixture
// empties it before each frame test.
std::vector<LONG> s_aDrawn; // ids in the order the frame drew them

// An object that is under the pointer when asked, updates on every tick and notes its draws.
class CCountingObject : public CGameObject {
public:
    // The type decides in which part of the frame the area draws the object, so the drawing-order
    // test picks it for each stub.
    explicit CCountingObject(BYTE nType = TYPE_NONE, BOOL bOver = FALSE) : m_bOver(bOver) { m_objectType = nType; }
    BOOL IsOver(const POINT&) override { return m_bOver; }
    // Never declines, so a stub left without an update was passed over by the area.
    BOOL ShouldUpdate(BOOL, DWORD) override { return TRUE; }
    void AIUpdate() override
    {
        ++m_nUpdates;
        // An empty std::function throws when called, and a stub has no hook until a test sets one.
        if (m_fnOnUpdate)
            m_fnOnUpdate();
    }
    void Render(CGameArea*, CVidMode*, int) override { s_aDrawn.push_back(m_id); }

    BOOL m_bOver;
    int m_nUpdates = 0;
    std::function<void()> m_fnOnUpdate;
};

} // namespace

TEST(CGameArea_Render, TickSettlesPointsAndUpdates)
{
    CTestWorld world;
    struct Case { const char* pszName; bool bVisible; BYTE nSettle; BYTE nSettleAfter; int nUpdates; };
    // A visible area stops at 1 and holds its updates back until a frame brings the count to 0. A
    // hidden one goes from 1 to 0 by itself. At 3 the visible area goes to 2 and updates
    // meanwhile.
    const Case aCases[] = {
        {"the visible area waits for its first frame", true, 1, 1, 0},
        {"a hidden area counts down and updates", false, 1, 0, 1},
        {"a settling visible area counts down", true, 3, 2, 1},
        {"a settled area updates", true, 0, 0, 1},
    };
    int nArea = 0;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameArea* pArea = world.AddArea(("AR010" + std::to_string(nArea++)).c_str(), 640, 480, c.bVisible);
        pArea->m_pGame = &world.Game();
        pArea->m_bLoaded = TRUE;
        pArea->m_nSettleTicks = c.nSettle;
        auto* pObject = new CCountingObject;
        ASSERT_NE(world.Place(pObject, pArea, POINT{100, 100}, CAIObjectType::INACTIVE), -1);
        pArea->AIUpdate();
        EXPECT_EQ(pArea->m_nSettleTicks, c.nSettleAfter);
        EXPECT_EQ(pObject->m_nUpdates, c.nUpdates);
        // Clears the game's visible area, so that the hidden area of the second case is ticked
        // with nothing left over from the first.
        if (c.bVisible)
            world.Game().m_pVisibleArea = nullptr;
    }
}

TEST(CGameArea_Render, PointerHoversTheFrontmostObjectOnlyInItsMode)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 640, 480, true);
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    pArea->m_ptPointer = POINT{0, 0};
    auto* pBack = new CCountingObject(CGameObject::TYPE_NONE, TRUE);
    auto* pNear = new CCountingObject(CGameObject::TYPE_NONE, TRUE);
    auto* pFar = new CCountingObject(CGameObject::TYPE_NONE, TRUE);
    // Its y of 300 is larger than the 200 of the near object, so a search by y across both lists
    // would take this one.
    const LONG nBack = world.Place(pBack, pArea, POINT{50, 300}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
    const LONG nFar = world.Place(pFar, pArea, POINT{50, 100}, CAIObjectType::INACTIVE);
    const LONG nNear = world.Place(pNear, pArea, POINT{50, 200}, CAIObjectType::INACTIVE);
    ASSERT_NE(nBack, -1);
    ASSERT_NE(nFar, -1);
    // The largest y of the front list wins, and a front object wins over a back one.
    pArea->m_pGame->m_nCursorState = 101;
    // The cursor starts at 101, so the 4 seen afterwards was set by this tick.
    pArea->AIUpdate();
    EXPECT_EQ(pArea->m_nHoveredObjectId, nNear);
    EXPECT_TRUE(pArea->m_bHoverFound);
    EXPECT_EQ(pArea->m_pGame->m_nCursorState, 4);
    // A cutscene: nothing is hovered and the scroll states stay 0.
    world.Game().m_nInteractionMode = 322;
    pArea->m_nScrollState = 3;
    pArea->m_nPendingScrollState = 5;
    pArea->AIUpdate();
    EXPECT_EQ(pArea->m_nHoveredObjectId, -1);
    EXPECT_EQ(pArea->m_nScrollState, 0);
    EXPECT_EQ(pArea->m_nPendingScrollState, 0);
    world.Game().m_nInteractionMode = 0;
    // The pressed object's timer lets it go at 0.
    pArea->m_nPressedObjectId = nFar;
    // From 2 the first tick leaves 1 and the object stays pressed; the second reaches 0 and sets
    // the id to -1.
    pArea->m_nPressedObjectTimer = 2;
    pArea->AIUpdate();
    EXPECT_EQ(pArea->m_nPressedObjectId, nFar);
    pArea->AIUpdate();
    EXPECT_EQ(pArea->m_nPressedObjectId, -1);
}

// The countdown scripts compare runs down with the area's tick and rests at 0.
TEST(CGameArea_Render, TheScriptCountdownRunsDownWithTheTick)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 640, 480, false);
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    pArea->m_nCountdown = 2;
    for (LONG nWant : {1, 0, 0}) {
        pArea->AIUpdate();
        EXPECT_EQ(pArea->m_nCountdown, nWant);
    }
}

TEST(CGameArea_Render, ObjectAddedDuringATickWaitsForTheNextSort)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100", 640, 480, false);
    pArea->m_pGame = &world.Game();
    pArea->m_bLoaded = TRUE;
    auto* pMaker = new CCountingObject;
    auto* pNew = new CCountingObject;
    ASSERT_NE(world.Place(pMaker, pArea, POINT{10, 10}, CAIObjectType::INACTIVE), -1);
    // Gives the object an id but no area, which is what the hook below tests for.
    ASSERT_EQ(world.Objects().Add(&pNew->m_id, pNew, -1), CGameObjectArray::SUCCESS);
    // The maker updates on both ticks, so the null test keeps the hook from adding the object
    // twice.
    pMaker->m_fnOnUpdate = [&] {
        if (pNew->m_pArea == nullptr)
            pNew->AddToArea(pArea, POINT{20, 20}, 0, CGameObject::LIST_FRONT);
    };
    pArea->AIUpdate();
    EXPECT_EQ(pNew->m_nUpdates, 0);
    pArea->AIUpdate();
    EXPECT_EQ(pNew->m_nUpdates, 1);
}

namespace {

class CGameAreaFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFixture = std::make_unique<CVideoFixture>(32);
        ASSERT_TRUE(m_pFixture->Ok());
        AddGameAndCursor(GameApp(*m_pFixture));
        AddOneColourArea(*m_pFixture, 0x808080);
        // The caption's font: solid glyphs 10 wide, 12 high.
        const fixtures::FontFiles font = TestFontFiles();
        m_pFixture->AddOverrideFile("KORVAS.BAM", font.bam);
        m_pFixture->AddOverrideFile("KORVAS.BAH", font.bah);
        m_pFixture->LoadResources();
        m_pGame = GameApp(*m_pFixture).m_pObjectGame;
        m_area.m_pGame = m_pGame;
        CRes* pRes = m_pFixture->App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE);
        m_pWED = dynamic_cast<CResWED*>(pRes);
        ASSERT_NE(m_pWED, nullptr);
        ASSERT_NE(m_pWED->Demand(), nullptr);
        m_area.m_nWidth = 256;
        m_area.m_nHeight = 192;
        ASSERT_TRUE(m_area.m_visibility.InitMap(&m_area));
        ASSERT_EQ(m_area.m_cViewport.AttachWED(m_pWED, 0, 1), 1);
        ASSERT_EQ(m_area.m_cViewport.SetViewportRect(RECT{0, 0, 256, 192}), 1);
        m_area.m_bLoaded = TRUE;
        s_aDrawn.clear();
    }
    void TearDown() override
    {
        for (LONG nId : m_aIds) {
            CGameObject* pObject = nullptr;
            // Delete hands the object back through the pointer. It leaves the area's lists before
            // it is freed, so that they keep no dangling entry.
            m_pGame->GetObjectArray().Delete(nId, 0, &pObject, -1);
            if (pObject != nullptr)
                pObject->RemoveFromArea();
            delete pObject;
        }
        // The viewport lets go of the WED before its data and the resource are released, the
        // reverse of SetUp.
        m_area.m_cViewport.DetachWED();
        m_area.m_bLoaded = FALSE;
        // Still null when SetUp failed before the resource was found, since TearDown runs even
        // then.
        if (m_pWED != nullptr) {
            m_pWED->Release();
            m_pFixture->App().cDimm.ReleaseResObject(m_pWED);
        }
    }
    LONG Add(BYTE nType, LONG y, LONG z, BYTE nList)
    {
        auto* pObject = new CCountingObject(nType);
        // EXPECT and not ASSERT, because a gtest fatal assertion can only stand in a function
        // returning void.
        EXPECT_EQ(m_pGame->GetObjectArray().Add(&pObject->m_id, pObject, -1), CGameObjectArray::SUCCESS);
        pObject->AddToArea(&m_area, POINT{50, y}, z, nList);
        pObject->m_posZ = z;
        // These tests run no tick, so the sort that takes a new object into the drawn lists is
        // called here.
        m_area.SortVertLists();
        m_aIds.push_back(pObject->m_id);
        return pObject->m_id;
    }
    void Frame() { m_area.Render(&m_pFixture->Mode(), CVIDORV_SURFACE_BACK); }

    std::unique_ptr<CVideoFixture> m_pFixture;
    COrvGame* m_pGame = nullptr;
    CGameArea m_area;
    CResWED* m_pWED = nullptr;
    std::vector<LONG> m_aIds;
};

} // namespace

TEST_F(CGameAreaFrame, ListsDrawInTheirFixedOrder)
{
    const LONG nDoor = Add(CGameObject::TYPE_DOOR, 10, 0, CGameObject::LIST_FRONT);
    const LONG nCreature = Add(CGameObject::TYPE_SPRITE, 20, 0, CGameObject::LIST_FRONT);
    const LONG nRaised = Add(CGameObject::TYPE_CONTAINER, 30, 2, CGameObject::LIST_FRONT);
    const LONG nBack = Add(CGameObject::TYPE_NONE, 40, 0, CGameObject::LIST_BACK);
    const LONG nTop = Add(CGameObject::TYPE_NONE, 50, 0, CGameObject::LIST_TOP);
    m_pGame->m_cOptions.m_bStaticAnimations = 0;
    // With static animations off it is left out of the frame, although it has the smallest y of
    // the five front and back objects.
    const LONG nStatic = Add(CGameObject::TYPE_STATIC, 5, 0, CGameObject::LIST_FRONT);
    m_area.m_nSettleTicks = 8;
    m_pGame->m_worldTime.m_active = 0;
    Frame();
    // The list counts before y: the back object at 40 is drawn ahead of the creature at 20, while
    // the door goes ahead of both.
    EXPECT_EQ(s_aDrawn, (std::vector<LONG>{nDoor, nBack, nCreature, nRaised, nTop}));
    (void)nStatic;
    // One frame ends the settling at once, from 8 to 0, where a tick takes off one.
    EXPECT_EQ(m_area.m_nSettleTicks, 0);
    EXPECT_EQ(m_pGame->m_worldTime.m_active, 1);
}

TEST_F(CGameAreaFrame, PictureDrawsNoObjectsYetSettles)
{
    Add(CGameObject::TYPE_SPRITE, 20, 0, CGameObject::LIST_FRONT);
    m_area.m_cViewport.ShowPicture(CResRef(), 0, -1);
    m_area.m_nSettleTicks = 8;
    m_pGame->m_worldTime.m_active = 0;
    Frame();
    EXPECT_TRUE(s_aDrawn.empty());
    EXPECT_EQ(m_area.m_nSettleTicks, 0);
    EXPECT_EQ(m_pGame->m_worldTime.m_active, 1);
    // The area is 0x808080, so black here means that the picture and not the tiles fills the view.
    // The mask compares the three colour bytes only.
    EXPECT_EQ(m_pFixture->Pixel(CVIDORV_SURFACE_BACK, 100, 100) & 0xFFFFFF,
              m_pFixture->Mode().ColorToPixel(m_pFixture->Mode().ApplyBrightnessContrast(0)) & 0xFFFFFF);
}

TEST_F(CGameAreaFrame, APictureShowsItsCaptionCentredOverTheView)
{
    std::vector<fixtures::TlkEntry> aEntries(3);
    // The entry's index is its string reference, so two blank entries come first to make this one
    // 2.
    aEntries[2] = {0x0001, "", 0, 0, "AAAA"};
    const std::string sTlk = (m_pFixture->Folder().Path() / "caption.tlk").string();
    ASSERT_TRUE(fixtures::WriteFile(sTlk, fixtures::WriteTlkFile(aEntries)));
    ASSERT_TRUE(GameApp(*m_pFixture).m_tlkTable.AddTlkFile(sTlk.c_str(), 0, 0, TRUE));
    const DWORD dwBlack = m_pFixture->Mode().ColorToPixel(m_pFixture->Mode().ApplyBrightnessContrast(0)) & 0xFFFFFF;
    auto drawn = [&](int x, int y) { return (m_pFixture->Pixel(CVIDORV_SURFACE_BACK, x, y) & 0xFFFFFF) != dwBlack; };
    // Four glyphs, 40 pixels, in the middle of the 254-pixel wide view inside its one-pixel edge
    // (x 108-147), on the middle line (y 90-101); nothing beside them.
    struct Case { int x, y; bool bDrawn; };
    // The round without a caption comes second, so it also shows that the first caption is gone
    // from the next frame.
    for (DWORD nCaption : {2u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(nCaption);
        m_area.m_cViewport.ShowPicture(CResRef(), nCaption, -1);
        Frame();
        const bool bText = nCaption == 2;
        // The text starts at x = 1 + (254 - 40) / 2 = 108 and y = (192 - 12) / 2 = 90. The points
        // lie just inside both ends of it, 8 pixels outside them, and above and below the line.
        for (const Case& c : {Case{110, 95, bText}, Case{145, 95, bText}, Case{100, 95, false}, Case{155, 95, false},
                              Case{128, 80, false}, Case{128, 110, false}})
            EXPECT_EQ(drawn(c.x, c.y), c.bDrawn) << c.x << ", " << c.y;
    }
}

TEST_F(CGameAreaFrame, SelectionOutlineOnlyPastEightPixels)
{
    CVidOrv& mode = m_pFixture->Mode();
    const DWORD dwGreen = mode.ColorToPixel(mode.ApplyBrightnessContrast(mode.ApplyFadeAmount(0x00FF00))) & 0xFFFFFF;
    struct Case { LONG dx, dy; bool bDrawn; };
    // Each axis is compared by itself: (8, 8) is about 11 pixels long yet draws nothing, while 9
    // on one axis is enough, in either direction.
    for (const Case& c : {Case{8, 8, false}, Case{9, 0, true}, Case{0, -9, true}}) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        m_area.m_ptDragStart = POINT{100, 100};
        m_area.m_ptDragEnd = POINT{100 + c.dx, 100 + c.dy};
        Frame();
        EXPECT_EQ((m_pFixture->Pixel(CVIDORV_SURFACE_BACK, 100, 100) & 0xFFFFFF) == dwGreen, c.bDrawn)
            << std::hex << m_pFixture->Pixel(CVIDORV_SURFACE_BACK, 100, 100) << " " << dwGreen;
    }
}
