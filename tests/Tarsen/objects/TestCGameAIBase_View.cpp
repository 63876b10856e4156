// The view actions and the simulated clicks: jumps announced once and clamped as the
// viewport clamps, scroll steps that always end, presses in their order at the point, and
// the announcement's run on this machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarsen/messages/CMessageLoadArea.h"
#include "Tarsen/res/CResWED.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "fixtures/GameFileWriter.h"
#include "fixtures/ImageWriter.h"
#include "support/ActionFixture.h"

using Sent = std::vector<std::string>;

namespace {

// A tile is 64 pixels square, so 20 x 15 of them make 1280 x 960.
constexpr LONG AREA_WIDTH = 1280; // 20 x 15 tiles
constexpr LONG AREA_HEIGHT = 960;
// Half of this, 320 x 240, is what centring subtracts from a point. The furthest view position is
// the area less the view: 1280 - 640 = 640 and 960 - 480 = 480.
const RECT s_rView{0, 0, 640, 480};

// A world screen that notes the presses it is handed.
class CPressedScreen : public CScreenWorld {
public:
    // None of these overrides calls the base class, so a press is noted and has no further effect
    // in the game.
    void OnLButtonDown(LONG x, LONG y) override { Note("left down", x, y); }
    void OnLButtonUp(LONG x, LONG y) override { Note("left up", x, y); }
    void OnLButtonDblClk(LONG x, LONG y) override { Note("left double", x, y); }
    void OnRButtonDown(LONG x, LONG y) override { Note("right down", x, y); }
    void OnRButtonUp(LONG x, LONG y) override { Note("right up", x, y); }
    void OnRButtonDblClk(LONG x, LONG y) override { Note("right double", x, y); }
    // In order of arrival and never emptied by the screen itself; a test that runs several cases
    // clears it.
    std::vector<std::string> m_asPresses;

private:
    void Note(const char* pszButton, LONG x, LONG y)
    {
        m_asPresses.push_back(std::string(pszButton) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// The visible area of 20 x 15 tiles with its tile definition attached and a 640 x 480
// viewport; an actor of the area and a creature to aim at.
class CGameAIBaseView : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixtures::Palette palette(256, 0);
        ASSERT_TRUE(m_world.Resources().Add(
            "AR0100.TIS", fixtures::WriteTileSet({fixtures::WriteTile(palette, std::vector<uint8_t>(64 * 64, 1))})));
        // The layer refers to the tile set by name, and both resources are added before Load is
        // called.
        ASSERT_TRUE(m_world.Resources().Add(
            "AR0100.WED", fixtures::WriteTileDefinition(fixtures::SingleLayer(fixtures::PlainLayer(20, 15, "AR0100")))));
        ASSERT_TRUE(m_world.Resources().Load());
        m_pArea = m_world.AddArea("AR0100", AREA_WIDTH, AREA_HEIGHT, true);
        m_pWED = dynamic_cast<CResWED*>(m_world.App().cDimm.GetResObject(CResRef("AR0100"), 1001, FALSE));
        // The cast gives null for a resource of another type. The ASSERT then leaves SetUp at
        // once, and the test body is not run.
        ASSERT_NE(m_pWED, nullptr);
        ASSERT_EQ(m_pArea->m_cViewport.AttachWED(m_pWED, 0, 1), 1);
        ASSERT_EQ(m_pArea->m_cViewport.SetViewportRect(s_rView), 1);
        // A plain CGameAIBase and not a creature, which shows that the view actions need nothing a
        // creature adds.
        m_nActor = m_world.Place(new CGameAIBase, m_pArea, {100, 100}, CAIObjectType::INACTIVE);
        m_nTarget = m_world.AddCreature(m_pArea, {700, 500});
        // The application now points at a member of this fixture, and TearDown must take the
        // pointer back.
        m_world.App().m_pScreenWorld = &m_screen;
    }
    void TearDown() override
    {
        // m_screen is declared after m_world and so is destroyed before it. Without this the
        // application would be left pointing at a dead screen.
        m_world.App().m_pScreenWorld = nullptr;
        // TearDown also runs when an ASSERT ended SetUp early, so either pointer may still be
        // null. The viewport lets go of the tile definition before the resource is released, so it
        // does not keep using it.
        if (m_pArea != nullptr)
            m_pArea->m_cViewport.DetachWED();
        if (m_pWED != nullptr)
            m_world.App().cDimm.ReleaseResObject(m_pWED);
    }
    CScriptAction At(SHORT nId, LONG x, LONG y, LONG nSpeed = 0)
    {
        // The -1 stands for no target object; the object forms fill in m_object2 afterwards. The
        // speed ends up in m_nParam1.
        CScriptAction action = MakeAction(nId, -1, nSpeed);
        action.m_ptTarget = POINT{x, y};
        return action;
    }
    POINT View()
    {
        POINT pt;
        m_pArea->m_cViewport.GetViewPosition(pt.x, pt.y);
        return pt;
    }
    void SetView(LONG x, LONG y) { m_pArea->m_cViewport.SetViewPosition(x, y, TRUE); }
    std::string Announced(LONG nFromX, LONG nFromY, LONG nToX, LONG nToY, int nSpeed = 0)
    {
        // Spells out the whole message, so a comparison checks the sender, the area, both
        // positions and the speed together. "view" is where the view was and "scroll" is where it
        // should go.
        return "CMessageLoadArea target " + std::to_string(m_nActor) + " area AR0100 view " + std::to_string(nFromX) +
               "," + std::to_string(nFromY) + " scroll " + std::to_string(nToX) + "," + std::to_string(nToY) +
               " speed " + std::to_string(nSpeed);
    }

    CTestWorld m_world;
    CPressedScreen m_screen;
    CGameArea* m_pArea = nullptr;
    CResWED* m_pWED = nullptr;
    LONG m_nActor = -1;
    LONG m_nTarget = -1;
};

} // namespace

TEST_F(CGameAIBaseView, MoveViewCentresClampsAndAnnounces)
{
    struct Case { const char* pszName; SHORT nId; POINT pt; LONG nSpeed; POINT ptGoal; };
    // The goal is the point less half the view, then clamped. (10, 10) gives (-310, -230) and
    // becomes (0, 0); (640, 480) gives (320, 240); (5000, 5000) gives (4680, 4760) and stops at
    // (640, 480).
    const Case aCases[] = {
        {"a point in the top-left corner", 49, {10, 10}, 0, {0, 0}},
        {"a point in the middle", 49, {640, 480}, 0, {320, 240}},
        {"a point past the far corner", 49, {5000, 5000}, 7, {640, 480}},
        {"an object, centred on it", 50, {0, 0}, 0, {700 - 320, 500 - 240}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        // A start that is not 0 shows that the announcement carries the view's real position, and
        // it undoes any move by an earlier case.
        SetView(32, 16);
        CScriptAction action = At(c.nId, c.pt.x, c.pt.y, c.nSpeed);
        if (c.nId == 50)
            action.m_object2.m_nInstance = m_nTarget;
        EXPECT_EQ(RunAction(m_world, m_nActor, action), CGameAIBase::ACTION_STATUS_COMPLETED);
        // Comparing the whole list also proves that exactly one message was sent.
        EXPECT_EQ(TakeMessages(m_world), Sent{Announced(32, 16, c.ptGoal.x, c.ptGoal.y, (int)c.nSpeed)});
    }
    // Here the announcement sets the view it names and scrolls from there; speed 0 jumps.
    CMessageLoadArea jump(CResRef("AR0100"), 64, 32, 200, 100, 0, m_nActor, m_nActor);
    jump.Run();
    EXPECT_EQ(View().x, 200);
    EXPECT_EQ(View().y, 100);
    CMessageLoadArea scroll(CResRef("AR0100"), 64, 32, 300, 300, 5, m_nActor, m_nActor);
    scroll.Run();
    // With a speed the view is put at the start, 64, and only the target is noted; the scrolling
    // itself is left for later.
    EXPECT_EQ(View().x, 64);
    EXPECT_EQ(m_pArea->m_cViewport.m_ptScrollTarget.x, 300);
    // An area that is neither loaded nor loadable leaves the visible one and only scrolls.
    CMessageLoadArea missing(CResRef("AR9999"), 0, 0, 96, 48, 0, m_nActor, m_nActor);
    missing.Run();
    EXPECT_EQ(m_world.Game().GetVisibleArea(), m_pArea);
    // With speed 0 the view still jumps to the scroll position, now within the area that stayed
    // visible.
    EXPECT_EQ(View().x, 96);
    EXPECT_EQ(View().y, 48);
    m_world.ExpectNoHolds();
}

TEST_F(CGameAIBaseView, MoveAndWaitAnnouncesOnceAndRunsUntilTheViewArrives)
{
    SetView(0, 0);
    const CScriptAction wait = At(264, 5000, 5000);
    CGameAIBase* pActor = m_world.Get<CGameAIBase>(m_nActor);
    pActor->SetCurrentAction(wait);
    pActor->ProcessCurrentAction();
    // A second tick before the view has moved must keep waiting without announcing again.
    pActor->ProcessCurrentAction();
    EXPECT_EQ(pActor->m_lastActionStatus, CGameAIBase::ACTION_STATUS_RUNNING);
    // The goal is the clamped one, so the view can reach it.
    EXPECT_EQ(TakeMessages(m_world), Sent{Announced(0, 0, 640, 480)});
    // Delivering the announcement is what moves the view. The wait itself only compares positions,
    // so it could not complete before this.
    m_world.Pump();
    pActor->ProcessCurrentAction();
    EXPECT_EQ(pActor->m_lastActionStatus, CGameAIBase::ACTION_STATUS_COMPLETED);
    EXPECT_TRUE(TakeMessages(m_world).empty());
    // A second wait announces again, and so does one that replaces a wait cleared away
    // before the view arrived.
    SetView(0, 0);
    // Nothing is delivered in this loop, so the view stays at (0, 0). The second pass replaces a
    // wait that is still running, and setting the action must make it announce afresh.
    for (int nWait = 0; nWait < 2; ++nWait) {
        SCOPED_TRACE(nWait);
        pActor->SetCurrentAction(wait);
        pActor->ProcessCurrentAction();
        EXPECT_EQ(pActor->m_lastActionStatus, CGameAIBase::ACTION_STATUS_RUNNING);
        EXPECT_EQ(TakeMessages(m_world).size(), 1u);
    }
}

TEST_F(CGameAIBaseView, ScrollStepsTowardsTheGoalAndAlwaysEnds)
{
    struct Case {
        const char* pszName;
        POINT ptFrom;
        POINT ptGoal;
        LONG nSpeed;
        POINT ptFirstStep; // after one tick
        // The last tick only finds that the view has arrived and does not move it, except at speed
        // 0, where the jump and the completion share one tick.
        int nTicks;        // until completed, the completing tick counted
        POINT ptEnd;
    };
    // The view stops once it is within 4 x speed across and 3 x speed down. Straight down at speed
    // 5, 19 steps of 15 reach 385, 15 short of 400, and tick 20 completes. On the diagonal, 9
    // steps of (30, 20) reach (270, 180), 3 steps of 30 down reach (270, 270), and tick 13
    // completes. Goals outside the area are clamped first, so 5000 counts as 640.
    const Case aCases[] = {
        {"speed 0 jumps on the same tick", {0, 0}, {300, 200}, 0, {300, 200}, 1, {300, 200}},
        {"straight down, 3 x speed a tick", {100, 100}, {100, 400}, 5, {100, 115}, 20, {100, 385}},
        {"within the tolerance: arrived", {100, 100}, {119, 114}, 5, {100, 100}, 1, {100, 100}},
        {"level goal: 4 x speed across", {0, 200}, {200, 206}, 10, {40, 200}, 5, {160, 200}},
        {"diagonal: 3 across and 2 down, then down", {0, 0}, {300, 300}, 10, {30, 20}, 13, {270, 270}},
        {"a goal past the edge is the edge", {500, 0}, {5000, 0}, 10, {540, 0}, 4, {620, 0}},
        {"a goal off the top ends at the top", {0, 100}, {0, -800}, 10, {0, 70}, 4, {0, 10}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        SetView(c.ptFrom.x, c.ptFrom.y);
        CGameAIBase* pActor = m_world.Get<CGameAIBase>(m_nActor);
        // Set once for each case; the loop then executes the same action again for every tick. For
        // 59 the goal is the view's own corner, with no centring.
        pActor->SetCurrentAction(At(59, c.ptGoal.x, c.ptGoal.y, c.nSpeed));
        int nTicks = 0;
        SHORT nStatus = CGameAIBase::ACTION_STATUS_PREEMPTIBLE;
        // The limit turns a scroll that never ends into a failed check instead of a test that
        // hangs.
        while (nStatus == CGameAIBase::ACTION_STATUS_PREEMPTIBLE && nTicks < 1000) {
            nStatus = pActor->ExecuteAction();
            if (++nTicks == 1) {
                EXPECT_EQ(View().x, c.ptFirstStep.x);
                EXPECT_EQ(View().y, c.ptFirstStep.y);
            }
        }
        EXPECT_EQ(nStatus, CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(nTicks, c.nTicks);
        EXPECT_EQ(View().x, c.ptEnd.x);
        EXPECT_EQ(View().y, c.ptEnd.y);
    }
    // Unlike 49, 50 and 264, this action moves the view itself and sends nothing.
    EXPECT_TRUE(TakeMessages(m_world).empty());
}

TEST_F(CGameAIBaseView, ScrollInAnAreaSmallerThanTheViewEnds)
{
    // The viewport outgrows the area: the view can only sit centred across, at the top.
    ASSERT_EQ(m_pArea->m_cViewport.SetViewportRect(RECT{0, 0, 2000, 1500}), 1);
    CGameAIBase* pActor = m_world.Get<CGameAIBase>(m_nActor);
    // This goal cannot be reached, as the view has no room to move, so the action has to end by
    // some way other than arriving.
    pActor->SetCurrentAction(At(51, 900, 900, 3));
    int nTicks = 0;
    while (pActor->ExecuteAction() != CGameAIBase::ACTION_STATUS_COMPLETED && nTicks < 1000)
        ++nTicks;
    EXPECT_LT(nTicks, 1000);
    // (1280 - 2000) / 2 = -360: the area lies in the middle with an equal margin on both sides.
    EXPECT_EQ(View().x, (AREA_WIDTH - 2000) / 2);
    EXPECT_EQ(View().y, 0);
    // The click still goes to the point asked for, and only once, although the view never got
    // there.
    EXPECT_EQ(m_screen.m_asPresses, (std::vector<std::string>{"left down 900,900", "left up 900,900"}));
}

TEST_F(CGameAIBaseView, ClicksPressInOrderOnceTheViewArrives)
{
    struct Case { SHORT nId; bool bObject; std::vector<std::string> asPresses; };
    // A double click is a full single click first, then the double press and its release. The
    // object forms expect the target's place, (700, 500), even though the action also carries the
    // point (300, 200).
    const Case aCases[] = {
        {51, false, {"left down 300,200", "left up 300,200"}},
        {52, true, {"left down 700,500", "left up 700,500"}},
        {53, false, {"right down 300,200", "right up 300,200"}},
        {54, true, {"right down 700,500", "right up 700,500"}},
        {55, false, {"left down 300,200", "left up 300,200", "left double 300,200", "left up 300,200"}},
        {56, true, {"left down 700,500", "left up 700,500", "left double 700,500", "left up 700,500"}},
        {57, false, {"right down 300,200", "right up 300,200", "right double 300,200", "right up 300,200"}},
        {58, true, {"right down 700,500", "right up 700,500", "right double 700,500", "right up 700,500"}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nId);
        // A scroll that is under way presses nothing yet.
        SetView(0, 0);
        m_screen.m_asPresses.clear();
        CScriptAction action = At(c.nId, 300, 200, 20);
        if (c.bObject)
            action.m_object2.m_nInstance = m_nTarget;
        // At speed 20 one step from (0, 0) does not bring the view within reach of the goal, so
        // the first run has to answer that it is still under way.
        EXPECT_EQ(RunAction(m_world, m_nActor, action), CGameAIBase::ACTION_STATUS_PREEMPTIBLE);
        EXPECT_TRUE(m_screen.m_asPresses.empty());
        // At speed 0 the view jumps and the buttons go down and up on the same tick.
        action.m_nParam1 = 0;
        EXPECT_EQ(RunAction(m_world, m_nActor, action), CGameAIBase::ACTION_STATUS_COMPLETED);
        EXPECT_EQ(m_screen.m_asPresses, c.asPresses);
    }
    m_world.ExpectNoHolds();
}

TEST_F(CGameAIBaseView, ObjectFormsFailWithoutAReachableTarget)
{
    // A creature protected against the actor counts as no target.
    const LONG nActor = m_world.AddCreature(m_pArea, {100, 100}, CAIObjectType(200, 2, 1));
    // Matches the first value, 200, of the actor's type above. The fixture's own actor has another
    // type, which is why this test adds its own.
    m_world.Creature(m_nTarget)->m_protections.push_back(CAIObjectType(200));
    for (SHORT nId : {50, 52, 54, 56, 58}) {
        SCOPED_TRACE(nId);
        EXPECT_EQ(RunAction(m_world, nActor, MakeAction(nId, m_nTarget)), CGameAIBase::ACTION_STATUS_FAILED);
        // Without any target the result is the same as with a protected one.
        EXPECT_EQ(RunAction(m_world, nActor, MakeAction(nId)), CGameAIBase::ACTION_STATUS_FAILED);
    }
    EXPECT_TRUE(m_screen.m_asPresses.empty());
    // The target is checked before anything else happens, so a failed action neither moves the
    // view by message nor presses a button.
    EXPECT_TRUE(TakeMessages(m_world).empty());
    m_world.ExpectNoHolds();
}
