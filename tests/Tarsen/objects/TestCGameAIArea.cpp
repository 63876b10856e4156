// The area's and the game's script objects: made by their factories into the object table,
// never blocking a save, their timers standing still over a time jump.
#include <gtest/gtest.h>

#include "Tarsen/objects/CGameAIArea.h"
#include "Tarsen/objects/CGameAIGlobal.h"
#include "Tarsen/scripts/CScript.h"
#include "sarnic/res/CResRef.h"
#include "support/TestWorld.h"

namespace {

// Every sequence of the table used up, as after 32,767 additions since the last clean.
void UseUpSequences(CGameObjectArray& objects)
{
    // Each round adds one object and deletes it again, so the sequence counter rises while the
    // number of objects in the table stays the same. The loop stops once the counter reaches
    // MAX_OBJECTS.
    while (objects.GetCurrentSequence() < CGameObjectArray::MAX_OBJECTS) {
        CGameObject* pObject = new CGameObject;
        LONG nId = -1;
        ASSERT_EQ(objects.Add(&nId, pObject, -1), CGameObjectArray::SUCCESS);
        // Delete hands the object back through pObject and does not free it, so the delete below
        // is what ends it. Without that line the loop would leak one object a round.
        ASSERT_EQ(objects.Delete(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1), CGameObjectArray::SUCCESS);
        delete pObject;
    }
}

} // namespace

TEST(CGameAIArea, FactoriesEnterTheObjectWithItsScriptAtTheLastLevel)
{
    CTestWorld world;
    CGameAIArea* pArea = CGameAIArea::Create(CResRef("AR0100"));
    CGameAIGlobal* pGlobal = CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT));
    // The casts bring both pointers to one type, which the braced list needs before the range can
    // be deduced.
    for (CGameAIBase* pObject : {static_cast<CGameAIBase*>(pArea), static_cast<CGameAIBase*>(pGlobal)}) {
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(world.Get(pObject->GetId()), pObject);
        EXPECT_EQ(pObject->GetObjectType(), CGameObject::TYPE_AIBASE);
        ASSERT_NE(pObject->GetScript(CGameAIBase::SCRIPT_LEVEL_LAST), nullptr);
        // The factory puts the script at the last level and nowhere else, so the levels below it
        // must read as empty.
        for (int nLevel = 0; nLevel < CGameAIBase::SCRIPT_LEVEL_LAST; ++nLevel)
            EXPECT_EQ(pObject->GetScript(nLevel), nullptr);
        // It starts at 0, so the -1 expected below shows that CanSaveGame wrote the value itself.
        DWORD nStrref = 0;
        EXPECT_TRUE(pObject->CanSaveGame(nStrref));
        EXPECT_EQ(nStrref, (DWORD)-1);
    }
    EXPECT_TRUE(pGlobal->GetScript(CGameAIBase::SCRIPT_LEVEL_LAST)->m_resRef == CResRef("TARSEN"));

    // The game's set-up makes its own, one at a time.
    world.Game().InitGame();
    // The first id is kept because the second InitGame overwrites m_nGameAIId. The old id must
    // then find nothing, or two global objects would be alive at once.
    const LONG nFirst = world.Game().m_nGameAIId;
    ASSERT_NE(world.Get<CGameAIGlobal>(nFirst), nullptr);
    world.Game().InitGame();
    EXPECT_EQ(world.Get(nFirst), nullptr);
    EXPECT_NE(world.Get<CGameAIGlobal>(world.Game().m_nGameAIId), nullptr);
    world.ExpectNoHolds();
}

TEST(CGameAIArea, FactoriesGiveNothingWhenTheTableHasNoRoom)
{
    CTestWorld world;
    // This has to come before the factories run: they return null only because Add finds no
    // sequence left.
    UseUpSequences(world.Objects());
    EXPECT_EQ(CGameAIArea::Create(CResRef("AR0100")), nullptr);
    EXPECT_EQ(CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT)), nullptr);
    world.Game().InitGame();
    // With no object entered, the game keeps -1 instead of the id of something that was never
    // added.
    EXPECT_EQ(world.Game().m_nGameAIId, -1);
    world.ExpectNoHolds();
}

TEST(CGameAIArea, TimersStandStillOverATimeJumpWhileADoorsAdvance)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0100");
    CGameAIArea* pAreaScript = CGameAIArea::Create(CResRef("AR0100"));
    CGameAIGlobal* pGlobal = CGameAIGlobal::Create(CResRef(CGAMEAIGLOBAL_SCRIPT));
    const LONG nDoor = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType::INACTIVE);
    CGameAIBase* pDoor = world.Get<CGameAIBase>(nDoor);
    ASSERT_NE(pAreaScript, nullptr);
    ASSERT_NE(pGlobal, nullptr);
    ASSERT_NE(pDoor, nullptr);
    // Eight hours are 28,800 seconds, here turned into clock ticks.
    const DWORD nEightHours = 8 * 60 * 60 * CTimerWorld::TIMESCALE_MSEC_PER_SEC;
    for (CGameAIBase* pObject : {static_cast<CGameAIBase*>(pAreaScript), static_cast<CGameAIBase*>(pGlobal), pDoor})
        pObject->StartTimer(1, 10 * 60 * 60);
    for (CGameAIBase* pObject : {static_cast<CGameAIBase*>(pAreaScript), static_cast<CGameAIBase*>(pGlobal), pDoor})
        EXPECT_TRUE(pObject->CompressTime(nEightHours));
    for (CGameAIBase* pObject : {static_cast<CGameAIBase*>(pAreaScript), static_cast<CGameAIBase*>(pGlobal)}) {
        ASSERT_EQ(pObject->GetTimers().GetCount(), 1);
        EXPECT_EQ(static_cast<CGameAIBaseTimer*>(pObject->GetTimers().GetHead())->m_nSecondsLeft, 10 * 60 * 60);
    }
    ASSERT_EQ(pDoor->GetTimers().GetCount(), 1);
    // The door's timer goes from 36,000 to 36,000 - 28,800 = 7,200 seconds, while the two script
    // objects above keep the full 36,000.
    EXPECT_EQ(static_cast<CGameAIBaseTimer*>(pDoor->GetTimers().GetHead())->m_nSecondsLeft, 2 * 60 * 60);
    EXPECT_EQ(world.Get(nDoor), pDoor);
    world.ExpectNoHolds();
}
