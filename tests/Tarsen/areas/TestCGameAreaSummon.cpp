// SUMMON aimed at a door or a container: the creature stands on the open cell nearest the
// effect's point with the flash and its unsummoning, or goes again when it has nowhere to
// stand; the effect is used up either way.
#include <gtest/gtest.h>

#include "Tarsen/areas/CGameAreaSummon.h"
#include "Tarsen/areas/CGameDoor.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/effects/CGameEffectPlain.h"
#include "Tarsen/objects/CGameContainer.h"
#include "fixtures/CreatureWriter.h"
#include "support/LoadedArea.h"

namespace {

// Builds the single object that each case puts into its area. Both kinds share the name, the point
// (100, 100) and the written point lists; a container then needs just its own record, while the
// other branch writes a door with its resource and two outlines.
fixtures::AreaObject Summoner(fixtures::AreaObjectKind kind)
{
    fixtures::AreaObject o;
    o.kind = kind;
    o.sName = "Summoner";
    o.x = 100;
    o.y = 100;
    o.bPointLists = true;
    if (kind == fixtures::AreaObjectKind::Container) {
        o.container.bWritten = true;
        o.container.nType = 2;
    } else {
        o.sResource = "DOOR01";
        o.aPointLists[0] = {{60, 200}, {100, 200}, {100, 250}};
        o.aPointLists[1] = {{100, 200}, {140, 200}, {140, 260}, {100, 260}};
        o.door.bWritten = true;
    }
    return o;
}

} // namespace

TEST(CGameAreaSummon, DoorsAndContainersSummonBesideThemselves)
{
    struct Case {
        const char* pszName;
        fixtures::AreaObjectKind kind;
        LONG x, y;
        DWORD nTiming;
        bool bPlaced;
    };
    const Case aCases[] = {
        {"container, inside the area", fixtures::AreaObjectKind::Container, 150, 150, 0, true},
        {"door, inside the area", fixtures::AreaObjectKind::Door, 150, 150, 0, true},
        {"door, permanent: no unsummoning", fixtures::AreaObjectKind::Door, 150, 150, SUMMON_TIMING_PERMANENT, true},
        {"container, past the edge", fixtures::AreaObjectKind::Container, 9000, 9000, 0, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CLoadedArea w;
        w.Add("IMP.CRE", fixtures::WriteCreature(fixtures::CreatureDescription()));
        fixtures::AreaFile area;
        area.aObjects.push_back(Summoner(c.kind));
        w.Load(area);
        // The two lookups return pointers to different classes, so both are cast to the shared
        // base to give the conditional expression one type.
        CGameAIBase* pSummoner = c.kind == fixtures::AreaObjectKind::Container
                                     ? static_cast<CGameAIBase*>(w.First<CGameContainer>())
                                     : static_cast<CGameAIBase*>(w.First<CGameDoor>());
        ASSERT_NE(pSummoner, nullptr);
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, SUMMON_OPCODE);
        // Three letters are copied without a terminator; the rest of the field stays as
        // ClearItemEffect left it.
        memcpy(record.res, "IMP", 3);
        record.durationType = (BYTE)c.nTiming;
        CGameEffect* pEffect = new CGameEffectPlain(record, POINT{0, 0}, -1, c.x, c.y, CGAMEEFFECT_PLACEMENT_LEVEL);
        // At 15 ticks a second this is 1000 + 600, so the duration ends at tick 1600.
        pEffect->m_duration = 1000 + 15 * 40; // forty seconds from the clock's tick 1000
        w.world.SetClock(1000, true);
        // Cleared right before the effect is added, so that the projectile count below sees only
        // what the summoning sends.
        w.world.ClearMessages();
        pSummoner->AddEffect(pEffect, 0, FALSE, FALSE);
        // An object added to an area waits in a queue until the sort, so the new creature is
        // sorted in before the creatures are gathered.
        w.pArea->SortVertLists();
        const std::vector<CGameSprite*> aCreatures = w.All<CGameSprite>();
        ASSERT_EQ(aCreatures.size(), c.bPlaced ? 1u : 0u);
        EXPECT_EQ(w.MessagesOf("CMessageFireProjectile").size(), c.bPlaced ? 1u : 0u);
        if (c.bPlaced) {
            const CGameSprite* pImp = aCreatures[0];
            // Creatures stand on cells of 16 x 12 pixels. For a target x of 150 the multiples of
            // 16 within reach are 144 and 160, 6 and 10 pixels away, and both satisfy the three
            // checks.
            EXPECT_EQ(pImp->m_pos.x % 16, 0);
            EXPECT_EQ(pImp->m_pos.y % 12, 0);
            EXPECT_LE(std::abs(pImp->m_pos.x - c.x), 16);
            if (c.nTiming == SUMMON_TIMING_PERMANENT) {
                EXPECT_TRUE(pImp->m_aEffects.IsEmpty());
            } else {
                ASSERT_EQ(pImp->m_aEffects.GetCount(), 1);
                EXPECT_EQ(pImp->m_aEffects.GetEffectAt(0)->m_opcode, SUMMON_UNSUMMON_OPCODE);
            }
        }
        w.world.ExpectNoHolds();
    }
}
