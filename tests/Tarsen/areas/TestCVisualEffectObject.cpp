// Visual-effect objects: their resource read against its size, their flight, and the
// components they carry, advance, kill and delete.
#include <gtest/gtest.h>

#include "Tarsen/areas/CVisualEffectObject.h"
#include "Tarsen/projectiles/CVisualEffectComponent.h"
#include "fixtures/VefWriter.h"
#include "support/TestWorld.h"

namespace {

// Tests visual-effect objects from the resource bytes to the last component's deletion. The
// fixture stores one effect resource with three names and opens an area. Make then creates objects
// through the resource lookup, and AddComponent hangs components on them. Components are linked to
// their carrier by id, so a test asks the world for an id to learn whether the component still
// exists. Nothing moves or ends by itself: each AIUpdate call is one tick, and the tests count
// those calls.
struct CEffectWorld {
    CEffectWorld()
    {
        fixtures::VefFile vef;
        vef.asFirst = {"spark", "GLOW"};
        vef.asSecond = {"smoke"};
        vef.aValues[1] = 10;
        // The resource goes in before Load, and both come before any Make, because Create finds it
        // by name and returns -1 for a name it cannot find.
        EXPECT_TRUE(world.Resources().Add("SPARKS.VEF", fixtures::WriteVefFile(vef)));
        EXPECT_TRUE(world.Resources().Load());
        pArea = world.AddArea("AR0100");
    }
    CVisualEffectObject* Make(POINT ptDest)
    {
        // Create hands back an id, not a pointer. Every object starts at (100, 100), so a test
        // chooses only the destination.
        const LONG nId = CVisualEffectObject::Create(CResRef("SPARKS"), pArea, {100, 100}, -1, ptDest,
                                                     CGameObject::LIST_FRONT);
        return nId == -1 ? nullptr : world.Get<CVisualEffectObject>(nId);
    }
    LONG AddComponent(CVisualEffectObject& carrier, DWORD nRate, BOOL bLoop, DWORD nLifetime)
    {
        // The component is not deleted here: once placed in the world it lives until its carrier
        // removes it during an update.
        CVisualEffectComponent* pComponent = new CVisualEffectComponent;
        pComponent->m_nFrameRate = nRate;
        pComponent->m_bLoop = bLoop;
        pComponent->m_nLifetime = nLifetime;
        const LONG nId = world.Place(pComponent, nullptr, {0, 0}, CAIObjectType::INACTIVE);
        carrier.AddComponent(nId);
        return nId;
    }

    CTestWorld world;
    CGameArea* pArea = nullptr;
};

} // namespace

TEST(CVisualEffectObject, ReadsItsResource)
{
    CEffectWorld w;
    CVisualEffectObject* pObject = w.Make({400, 100});
    ASSERT_NE(pObject, nullptr);
    // Two names in the first list and one in the second give three records in a single array.
    ASSERT_EQ(pObject->m_aRecords.size(), 3u);
    EXPECT_EQ(std::string((const char*)pObject->m_aRecords[0].data() + 16, 5), "SPARK"); // upper-cased
    // Record 2 is "smoke" in upper case. SPARK in record 0 begins with the same letter, so this
    // byte alone does not tell the two apart.
    EXPECT_EQ(pObject->m_aRecords[2][16], 'S');
    EXPECT_EQ(pObject->m_aRecords[2][100], 3); // the second list's record follows the first's
    EXPECT_EQ(pObject->m_aHeaderValues[1], 10u);
    // A name the key table lacks makes nothing.
    EXPECT_EQ(CVisualEffectObject::Create(CResRef("NOSUCH"), w.pArea, {0, 0}, -1, {0, 0}, 0), -1);
}

// Reading is all or nothing. Even when only the last record is cut, the whole ones before it must
// not stay in m_aRecords.
TEST(CVisualEffectObject, RefusesListsPastItsData)
{
    fixtures::VefFile vef;
    vef.asFirst = {"A", "B"};
    vef.asSecond = {"C"};
    struct Case {
        const char* pszName;
        fixtures::VefFault fault;
        BOOL bRead;
    };
    const Case aCases[] = {
        {"whole", fixtures::VefFault::None, TRUE},
        {"header cut", fixtures::VefFault::HeaderCut, FALSE},
        {"first list past the end", fixtures::VefFault::FirstListPastEnd, FALSE},
        {"second count huge", fixtures::VefFault::SecondCountHuge, FALSE},
        {"last record cut", fixtures::VefFault::LastRecordCut, FALSE},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const fixtures::Bytes data = fixtures::WriteVefFile(vef, c.fault);
        // A fresh object for each case keeps the three records of the whole file from being
        // counted in a refused one.
        CVisualEffectObject object;
        EXPECT_EQ(object.ReadResource(data.data(), (DWORD)data.size()), c.bRead);
        EXPECT_EQ(object.m_aRecords.size(), c.bRead ? 3u : 0u);
    }
}

TEST(CVisualEffectObject, FliesToItsDestination)
{
    CEffectWorld w;
    // (-1, -1) is the start point: it has arrived at once.
    CVisualEffectObject* pStill = w.Make({-1, -1});
    ASSERT_NE(pStill, nullptr);
    EXPECT_TRUE(pStill->HasArrived());
    pStill->AIUpdate();
    EXPECT_EQ(pStill->m_pos.x, 100);
    EXPECT_EQ(pStill->m_pos.y, 100);
    // Ten pixels a tick eastward, until within reach.
    CVisualEffectObject* pObject = w.Make({200, 100});
    pObject->AIUpdate();
    EXPECT_EQ(pObject->m_pos.x, 110);
    EXPECT_EQ(pObject->m_pos.y, 99); // row 100 stretched to 133 comes back as 99.75
    EXPECT_EQ(pObject->m_nDirection, 12); // east
    // With the first update this makes 21 steps, enough for 210 pixels, while the target is only
    // 100 away. The bounds below therefore show that the object stops, near its target and not
    // past it.
    for (int i = 0; i < 20; ++i)
        pObject->AIUpdate();
    EXPECT_GE(pObject->m_pos.x, 189);
    EXPECT_LE(pObject->m_pos.x, 200);
}

TEST(CVisualEffectObject, FrameRatesAdvanceOnTheirTicks)
{
    struct Case {
        const char* pszName;
        DWORD nRate;
        const char* pszTicks; // ticks 0-5: '1' advances
    };
    // Rates are frames per second against 30 ticks, so six ticks should advance 6 * rate / 30
    // times: 2 for rate 10, 3 for 15 and 4 for 20. Above 30 the result stays at one advance per
    // tick.
    const Case aCases[] = {
        {"rate 10: every third tick", 10, "100100"},
        {"rate 20: skips every third tick", 20, "011011"},
        {"rate 15: every second tick", 15, "101010"},
        {"rate 0 never advances", 0, "000000"},
        {"rate 30 advances every tick", 30, "111111"},
        {"rate 45 too", 45, "111111"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        std::string sTicks;
        for (DWORD t = 0; t < 6; ++t)
            sTicks += CVisualEffectObject::AdvancesOnTick(t, c.nRate) ? '1' : '0';
        EXPECT_EQ(sTicks, c.pszTicks);
    }
}

TEST(CVisualEffectObject, ComponentsEndByLifetimeOrKill)
{
    CEffectWorld w;
    CVisualEffectObject* pObject = w.Make({-1, -1});
    ASSERT_NE(pObject, nullptr);
    const LONG nLooping = w.AddComponent(*pObject, 10, TRUE, 0);
    // Both components loop, so the lifetime of 3 is the only difference that can end this one
    // first.
    const LONG nShort = w.AddComponent(*pObject, 10, TRUE, 3);
    for (int i = 0; i < 4; ++i)
        pObject->AIUpdate();
    // Ticks 0-3: the short one outlives tick 3 at the fifth update.
    EXPECT_NE(w.world.Get(nShort), nullptr);
    pObject->AIUpdate();
    EXPECT_EQ(w.world.Get(nShort), nullptr);
    for (int i = 0; i < 100; ++i)
        pObject->AIUpdate();
    EXPECT_NE(w.world.Get(nLooping), nullptr); // looping, no lifetime: it lives on
    // Killing only marks the components. Their ids still resolve until the carrier's next update
    // deletes them and empties its own list.
    pObject->KillComponents();
    EXPECT_NE(w.world.Get(nLooping), nullptr);
    pObject->AIUpdate();
    EXPECT_EQ(w.world.Get(nLooping), nullptr);
    EXPECT_TRUE(pObject->m_aComponentIds.empty());
    w.world.ExpectNoHolds();
}

TEST(CVisualEffectObject, ComponentsKeepFormation)
{
    // Sixteen directions make a circle, 22.5 degrees each: 4 is a quarter turn, 2 is 45 degrees
    // and 6 is 135. At 6 the exact x is -7.07, which must become -7 and not -8.
    EXPECT_EQ(CVisualEffectObject::Rotate({10, 0}, 0).x, 10);
    EXPECT_EQ(CVisualEffectObject::Rotate({10, 0}, 4).y, 10);
    EXPECT_EQ(CVisualEffectObject::Rotate({10, 0}, 2).x, 7); // 7.07 toward zero
    EXPECT_EQ(CVisualEffectObject::Rotate({10, 0}, 6).x, -7);
    CEffectWorld w;
    CVisualEffectObject* pObject = w.Make({-1, -1});
    CVisualEffectComponent component;
    component.m_offset = {10, 0};
    component.m_bRotateOffset = TRUE;
    component.m_nDirection = 4;
    // Direction 4 turns the offset (10, 0) into (0, 10), which is added to the carrier's (100,
    // 100) to give (100, 110).
    pObject->PlaceComponent(component, {100, 100});
    EXPECT_EQ(component.m_pos.x, 100);
    EXPECT_EQ(component.m_pos.y, 110);
    // Facing: the default direction while the carrier stands still, a fixed one when asked.
    component.m_nDefaultDirection = 9;
    // Equal first and second points mean no movement, so the 0 passed last is passed over in
    // favour of the default 9.
    pObject->TurnComponent(component, {100, 100}, {100, 100}, {300, 100}, 0);
    EXPECT_EQ(component.m_nDirection, 9);
    component.m_nOrientation = CVisualEffectComponent::ORIENT_FIXED;
    pObject->TurnComponent(component, {100, 100}, {100, 100}, {300, 100}, 3);
    EXPECT_EQ(component.m_nDirection, 3);
}
