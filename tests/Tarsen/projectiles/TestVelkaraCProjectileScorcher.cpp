// The scorcher and its flash: the burning rhythm, what stands in the beam, the caster spared,
// a target behind a wall, a target too far for the beam's segments, and the flash's one
// delivery at Fire.
#include "Tarsen/projectiles/VelkaraCProjectileScorcher.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Tarsen/projectiles/VelkaraCProjectileScorcherFlash.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/GameFileWriter.h"
#include "support/DrawnArea.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/TestWorld.h"

namespace {

// A scorcher that records its burns (tick, id, main) instead of casting the spells.
class CRecordingScorcher : public VelkaraCProjectileScorcher {
public:
    CRecordingScorcher() { m_nSpeed = 30; }
    void HitBeamTarget(LONG nId, BOOL bMain) override { m_aBurns.push_back({itsTicks, nId, bMain}); }
    struct Burn {
        LONG nTick;
        LONG nId;
        BOOL bMain;
    };
    std::vector<Burn> m_aBurns;
};

// The beam's cell that records the flags of each segment it draws.
class CSegmentTracingCell : public CVidCell {
public:
    CSegmentTracingCell(const CResRef& resRef, std::vector<DWORD>& aFlags) : CVidCell(resRef, FALSE), m_aFlags(aFlags)
    {
    }
    BOOL FXRender(BYTE* pBits, LONG nPitch, int x, int y, DWORD dwFlags, int nTransVal) override
    {
        m_aFlags.push_back(dwFlags);
        return CVidCell::FXRender(pBits, nPitch, x, y, dwFlags, nTransVal);
    }
    std::vector<DWORD>& m_aFlags;
};

// A caster at (200, 600) and a target to the east at (500, 600); a wall column at cells 40-41
// (640-671) when asked.
struct CBeamWorld {
    // With bSpells the beam's two burns: 1d6 and 1d4 of fire.
    explicit CBeamWorld(bool bSpells = false, bool bWall = false)
    {
        if (bSpells) {
            for (const char* pszName : {"EFFAS1.SPL", "EFFAS2.SPL"}) {
                fixtures::AbilityFile spell;
                spell.bSpell = true;
                spell.aAbilityEffects = {1};
                spell.aAbilities = {fixtures::AbilityRecord{}};
                fixtures::EffectRecord burn;
                burn.nOpcode = 12;
                burn.nTarget = 2;
                burn.nTiming = 1;
                burn.nDiceCount = 1;
                burn.nDiceSides = 6;
                burn.nParam2 = 0x80000;
                spell.aEffects = {burn};
                EXPECT_TRUE(world.Resources().Add(pszName, fixtures::WriteAbilityFile(spell)));
            }
            EXPECT_TRUE(world.Resources().Load());
        }
        pArea = world.AddArea("AR0001", 1600, 1200);
        if (bWall) {
            fixtures::MapGrid grid = fixtures::OpenFieldGrid(100, 100);
            for (auto& row : grid)
                row[40] = row[41] = '0';
            EXPECT_TRUE(world.AddSearchMap(pArea, grid));
        }
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {200, 600}, CAIObjectType(2, 2, 1));
        nTarget = world.AddCreature(pArea, {500, 600}, CAIObjectType(255, 2, 1));
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1, nTarget = -1;
};

} // namespace

TEST(VelkaraCProjectileScorcher, TheMainTargetBurnsOnTicksOneAndSixtyOneAndTheBeamOncePerPeriod)
{
    CBeamWorld w;
    const LONG nInBeam = w.world.AddCreature(w.pArea, {350, 605}, CAIObjectType(255, 2, 1));
    const LONG nAside = w.world.AddCreature(w.pArea, {350, 700}, CAIObjectType(255, 2, 1));
    auto* pBeam = new CRecordingScorcher;
    pBeam->Fire(w.pArea, w.nCaster, w.nTarget, 500, 600, 0, 0);
    const LONG nId = pBeam->GetId();
    ASSERT_NE(w.world.Get(nId), nullptr);
    int nTicks = RunProjectiles(w.world, w.pArea, 200, [&](int) {
        if (auto* p = w.world.Get<CRecordingScorcher>(nId))
            EXPECT_EQ(p->itsSegments, 10); // 300 pixels in segments of 30
    });
    EXPECT_EQ(nTicks, 111); // 110 ticks of beam, then it goes
    // pBeam is gone: its record went with it, so the run is repeated on a copy that stays.
    auto* pKept = new CRecordingScorcher;
    pKept->Fire(w.pArea, w.nCaster, w.nTarget, 500, 600, 0, 0);
    const LONG nKept = pKept->GetId();
    std::vector<CRecordingScorcher::Burn> aBurns;
    for (int n = 0; n < 110; ++n) {
        pKept->AIUpdate();
        w.pArea->SortVertLists();
    }
    aBurns = pKept->m_aBurns;
    pKept->AIUpdate();
    EXPECT_EQ(w.world.Get(nKept), nullptr);
    std::vector<std::pair<LONG, LONG>> aSeen;
    for (const auto& burn : aBurns) {
        EXPECT_NE(burn.nId, w.nCaster);
        EXPECT_NE(burn.nId, nAside);
        EXPECT_EQ(burn.bMain, burn.nId == w.nTarget);
        aSeen.push_back({burn.nTick, burn.nId});
    }
    EXPECT_EQ(aSeen, (std::vector<std::pair<LONG, LONG>>{{1, w.nTarget}, {1, nInBeam}, {61, w.nTarget}, {61, nInBeam}}));
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileScorcher, ATargetBehindAWallTakesNothingAndAFarOneEndsTheBeam)
{
    struct Case {
        const char* pszName;
        bool bWall;
        POINT ptTarget;
        size_t nBurns;  // add-effect messages on the first tick
        int nTicks;     // until the beam is gone
    };
    const Case aCases[] = {
        {"in sight: the main target burns", false, {500, 600}, 1, 111},
        {"behind the wall: the beam is drawn but burns nothing", true, {800, 600}, 0, 111},
        // Segments of 1 (no cell): past 255 pixels the beam ends on its first tick.
        {"too far for 255 segments (and for sight)", false, {1400, 600}, 0, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CBeamWorld w(true, c.bWall);
        w.world.Creature(w.nTarget)->m_pos = c.ptTarget;
        CProjectile* p = CProjectile::CreateProjectile(109, w.world.Creature(w.nCaster), 0);
        auto* pBeam = dynamic_cast<VelkaraCProjectileScorcher*>(p);
        ASSERT_NE(pBeam, nullptr);
        EXPECT_STREQ(pBeam->m_travelSound.GetResRefBuffer().szName, "TRA_17");
        if (c.ptTarget.x < 1000)
            pBeam->m_nSpeed = 30;
        pBeam->Fire(w.pArea, w.nCaster, w.nTarget, c.ptTarget.x, c.ptTarget.y, 0, 0);
        const LONG nId = pBeam->GetId();
        w.world.ClearMessages();
        pBeam->AIUpdate();
        EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffect").size(), c.nBurns);
        if (c.bWall)
            EXPECT_EQ(pBeam->itsSegments, 20);
        EXPECT_EQ(RunProjectiles(w.world, w.pArea, 200) + 1, c.nTicks);
        EXPECT_EQ(w.world.Get(nId), nullptr);
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileScorcherFlash, DeliversItsOwnEffectsOnceAtFire)
{
    CBeamWorld w;
    CProjectile* p = CProjectile::CreateProjectile(346, nullptr, 0);
    ASSERT_NE(dynamic_cast<VelkaraCProjectileScorcherFlash*>(p), nullptr);
    static_cast<VelkaraCProjectileScorcherFlash*>(p)->m_nSpeed = 30; // segments of 30: no cell here
    p->AddEffect(CEffectWorld::Make(12, 5));
    w.world.ClearMessages();
    p->Fire(w.pArea, w.nCaster, w.nTarget, 500, 600, 0, 0);
    EXPECT_EQ(DeliveredTo(w.world, "CMessageAddEffects"), (std::vector<LONG>{w.nTarget}));
    w.world.ClearMessages();
    EXPECT_EQ(RunProjectiles(w.world, w.pArea, 100), 11);
    EXPECT_TRUE(w.world.Messages().empty());
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileScorcher, SegmentsAreMirroredLeftAndFlippedUpward)
{
    struct Case {
        WORD nDirection;
        bool bMirrored, bFlipped;
    };
    const Case aCases[] = {
        // The edges of each range: mirrored above 8, flipped from 5 to 11.
        {4, false, false}, {5, false, true}, {9, true, true}, {12, true, false},
    };
    fixtures::AnimationCells cells;
    cells.sPrefix = "TESTBEAM";
    cells.aSuffixes = {""};
    cells.nCycles = 5;
    cells.nWidth = 8;
    cells.nHeight = 8;
    cells.nCenterX = cells.nCenterY = 4;
    cells.nFirstIndex = 88;
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nDirection);
        CDrawnArea w;
        for (const auto& file : fixtures::WriteAnimationCells(cells))
            w.Add(file.first, file.second);
        ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
        std::vector<DWORD> aFlags;
        auto* pBeam = new VelkaraCProjectileScorcher;
        pBeam->itsVidCell = std::make_unique<CSegmentTracingCell>(CResRef("TESTBEAM"), aFlags);
        pBeam->m_bUseSourceHeight = 0;
        ASSERT_NE(w.world.Place(pBeam, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
        // Three segments of 10 pixels toward +x.
        pBeam->itsCurrentDirection = c.nDirection;
        pBeam->itsSegments = 3;
        pBeam->m_nFixedX = 200 << 10;
        pBeam->m_nFixedY = (200 << 10) * 4 / 3;
        pBeam->m_nStepX = 10 << 10;
        pBeam->m_nStepY = 0;
        w.Frame();
        ASSERT_EQ(aFlags.size(), 3u);
        for (DWORD dwFlags : aFlags) {
            EXPECT_EQ((dwFlags & 0x10) != 0, c.bMirrored);
            EXPECT_EQ((dwFlags & VELKARACPROJECTILESCORCHER_FLIP_Y) != 0, c.bFlipped);
            EXPECT_NE(dwFlags & VELKARACPROJECTILESCORCHER_BLIT, 0u);
        }
    }
}
