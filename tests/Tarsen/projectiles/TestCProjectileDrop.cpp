/*
 * Lets a projectile fall onto a creature and counts the updates until it is gone and the effect
 * messages it has sent. Both cases share one loop: in the first the drop lands, in the second the
 * target is moved to another area after the first update. The drop is looked up by id at every
 * step, because its own update deletes it. A last part fires without a target in a bare world.
 */
#include "Tarsen/projectiles/CProjectileDrop.h"

#include <gtest/gtest.h>

#include "support/EffectWorld.h"
#include "support/LoadedArea.h"
#include "support/TestWorld.h"

TEST(CProjectileDrop, FallsOneViewOntoItsTarget)
{
    struct Case { const char* pszName; bool bLeaves; int nUpdates; size_t nDelivered; };
    const Case aCases[] = {
        {"view 600 at speed 40: the 15th update", false, 15, 1},
        {"a target that leaves the area cancels it on the 2nd", true, 2, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLoadedArea loaded;
        CGameArea* pArea = loaded.Load(fixtures::AreaFile{});
        ASSERT_NE(pArea, nullptr);
        CGameArea* pOther = loaded.world.AddArea("AR0002");
        // The view's height of 600 becomes the drop's starting height, and 600 / 40 gives the 15
        // updates of the first case.
        pArea->m_cViewport.SetViewportRect(RECT{0, 0, 800, 600});
        const LONG nSource = loaded.world.AddCreature(pArea, {100, 100});
        const LONG nTarget = loaded.world.AddCreature(pArea, {400, 300});
        CProjectileDrop* pDrop = new CProjectileDrop(CResRef("ACOWG1"));
        pDrop->m_nSpeed = 40;
        pDrop->AddEffect(CEffectWorld::Make(12, 5));
        pDrop->Fire(pArea, nSource, nTarget, 0, 0, 0, 0);
        const LONG nId = pDrop->GetId();
        auto drop = [&] { return loaded.world.Get<CProjectileDrop>(nId); };
        ASSERT_NE(drop(), nullptr);
        EXPECT_EQ(drop()->m_posZ, 600) << "one view above the target";
        loaded.world.Creature(nTarget)->m_pos = {420, 310}; // it walks: the drop stays above it
        loaded.world.ClearMessages();
        int nUpdates = 0;
        while (drop() != nullptr && nUpdates < 100) {
            drop()->AIUpdate();
            ++nUpdates;
            if (nUpdates == 1 && drop() != nullptr) {
                EXPECT_EQ(drop()->m_pos.x, 420);
                EXPECT_EQ(drop()->m_posZ, 560);
                if (c.bLeaves) {
                    CGameSprite* pTarget = loaded.world.Creature(nTarget);
                    // The qualified call runs CGameObject's own version and no override of the
                    // sprite.
                    pTarget->CGameObject::RemoveFromArea();
                    pTarget->AddToArea(pOther, POINT{400, 100}, 0, CGameObject::LIST_FRONT);
                }
            }
        }
        EXPECT_EQ(nUpdates, c.nUpdates);
        EXPECT_EQ(loaded.MessagesOf("CMessageAddEffects").size(), c.nDelivered);
        loaded.world.ExpectNoHolds();
    }
    // Without a target it is not launched.
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001");
    // Taken before the launch; an unchanged value afterwards shows that no object was added.
    const SHORT nSequence = world.Objects().GetCurrentSequence();
    (new CProjectileDrop(CResRef("ACOWG1")))->Fire(pArea, -1, -1, 0, 0, 0, 0);
    EXPECT_EQ(world.Objects().GetCurrentSequence(), nSequence);
}
