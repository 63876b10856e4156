// The game's projectile base: arrival by cell and by reach, the lifetime, homing and the
// height curve, guarded data fields, and the direction table with its mirrors.
#include "Tarsen/projectiles/VelkaraCProjectileBAM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tarsen/areas/CVisualEffectObject.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/ImageWriter.h"
#include "fixtures/VefWriter.h"
#include "support/DrawnArea.h"
#include "support/EffectWorld.h"
#include "support/ProjectileRun.h"
#include "support/SolidCells.h"
#include "support/TestWorld.h"

namespace {

// The flights of VelkaraCProjectileBAM.
struct CVelkaraFlight : CFlightAreas<VelkaraCProjectileBAM> {
    LONG Fire(LONG nTarget, POINT pt, SHORT nSpeed = 20, BYTE bLifetimeFromDistance = 0)
    {
        auto* pProjectile = new VelkaraCProjectileBAM(CResRef());
        pProjectile->m_nSpeed = nSpeed;
        pProjectile->itsLifetimeFromDistanceFlag = bLifetimeFromDistance;
        pProjectile->m_bUseSourceHeight = 0;
        pProjectile->AddEffect(CEffectWorld::Make(12, 5));
        pProjectile->Fire(pArea, nSource, nTarget, pt.x, pt.y, 0, 0);
        return pProjectile->GetId();
    }
};

// A cell that notes the effect flags of each draw into the FX buffer, then draws.
class CFlagTracingCell : public CVidCell {
public:
    CFlagTracingCell(const CResRef& resRef, std::vector<DWORD>& aFlags) : CVidCell(resRef, FALSE), m_aFlags(aFlags) {}
    BOOL FXRender(BYTE* pBits, LONG nPitch, int x, int y, DWORD dwFlags, int nTransVal) override
    {
        m_aFlags.push_back(dwFlags);
        return CVidCell::FXRender(pBits, nPitch, x, y, dwFlags, nTransVal);
    }
    std::vector<DWORD>& m_aFlags;
};

// Nine sequences of one solid 16 x 12 frame each, centred at the top left: a mirrored draw
// lands left of the projectile's point.
fixtures::AnimationCells TracedCells()
{
    return SolidCells("TESTVMSL", 9);
}

// The ground as drawn: the area's light may take each channel down by one.
bool IsGround(DWORD dwPixel)
{
    for (int i = 0; i < 3; ++i) {
        const int nDrawn = (int)((dwPixel >> (8 * i)) & 0xFF), nGround = (int)((DRAWNAREA_GROUND >> (8 * i)) & 0xFF);
        if (nDrawn > nGround || nDrawn < nGround - 1)
            return false;
    }
    return true;
}

} // namespace

TEST(VelkaraCProjectileBAM, ArrivesByCellOrByReach)
{
    struct Case { const char* pszName; POINT ptTarget; SHORT nSpeed; int nUpdates; };
    const Case aCases[] = {
        // 400 ground pixels, 20 a step: within 21 after 19 steps, so the 20th update arrives.
        {"400 pixels at speed 20", {500, 100}, 20, 20},
        {"the same 16 x 12 cell", {110, 105}, 20, 1},
        // A speed of 0 from data counts as 1: it still flies, and never divides by 0.
        {"speed 0 counts as 1", {130, 100}, 0, 29},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVelkaraFlight w;
        const LONG nId = w.Fire(-1, c.ptTarget, c.nSpeed);
        ASSERT_NE(w.Get(nId), nullptr);
        w.world.ClearMessages();
        EXPECT_EQ(w.UpdatesUntilGone(nId, 100), c.nUpdates);
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileBAM, LifetimeFromDistanceOrTheLongFlight)
{
    struct Case { const char* pszName; POINT ptTarget; BYTE bFromDistance; WORD nLifetime; };
    const Case aCases[] = {
        {"400 pixels at 20: round(400) / 20 + 1", {500, 100}, 1, 21},
        {"303 pixels at 20: round(303) / 20 + 1", {403, 100}, 1, 16},
        {"without the flag", {500, 100}, 0, 32767},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVelkaraFlight w;
        const LONG nId = w.Fire(-1, c.ptTarget, 20, c.bFromDistance);
        ASSERT_NE(w.Get(nId), nullptr);
        EXPECT_EQ(w.Get(nId)->itsLifetime, c.nLifetime);
    }
    // A target it cannot reach in time: lifetime n ends it, undelivered, on update n + 1.
    CVelkaraFlight w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {1800, 100});
    const LONG nId = w.Fire(nTarget, {0, 0});
    w.Get(nId)->itsLifetime = 2;
    w.world.ClearMessages();
    EXPECT_EQ(w.UpdatesUntilGone(nId, 10), 3);
    EXPECT_EQ(w.Delivered(), 0u);
}

TEST(VelkaraCProjectileBAM, HomesOnItsTargetAndDropsWhenItLeaves)
{
    struct Case { const char* pszName; bool bLeaves; size_t nDelivered; };
    const Case aCases[] = {{"a target that walks is followed", false, 1}, {"a target that changes area", true, 0}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CVelkaraFlight w;
        const LONG nTarget = w.world.AddCreature(w.pArea, {400, 100});
        const LONG nId = w.Fire(nTarget, {0, 0});
        w.Get(nId)->AIUpdate();
        MoveTheTarget(w.world.Creature(nTarget), w.pOther, c.bLeaves);
        w.world.ClearMessages();
        const int nUpdates = w.UpdatesUntilGone(nId, 100);
        EXPECT_GT(nUpdates, 0);
        EXPECT_EQ(w.Delivered(), c.nDelivered);
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileBAM, ArcHeightFallsToNothingOnArrival)
{
    CVelkaraFlight w;
    const LONG nTarget = w.world.AddCreature(w.pArea, {500, 100});
    const LONG nId = w.Fire(nTarget, {0, 0});
    VelkaraCProjectileBAM* p = w.Get(nId);
    ASSERT_NE(p, nullptr);
    // From a container (32) to the middle of the default 64-pixel frame (32 down): offset 0;
    // give it a start offset to see it shrink.
    p->m_nStartHeightOffset = 40;
    p->m_nHeightOffset = 40;
    SHORT nLast = 40;
    while (w.Get(nId) != nullptr) {
        w.Get(nId)->AIUpdate();
        if (VelkaraCProjectileBAM* q = w.Get(nId)) {
            EXPECT_LE(q->m_nHeightOffset, nLast);
            nLast = q->m_nHeightOffset;
        }
    }
    EXPECT_LE(nLast, 3); // the last step before arrival is within a step of the target
}

// A companion visual effect flies along: made at the launch point toward the target with the
// projectile as its creator, at the projectile's speed and sharing its height; the peers'
// message names the projectile by its own id; arrival removes the companion. A name that is no
// visual effect makes none and tells nobody.
TEST(VelkaraCProjectileBAM, ACompanionVisualFliesAlongUnderTheProjectilesId)
{
    for (const char* pszName : {"SPARKS", "NOSUCH"}) {
        SCOPED_TRACE(pszName);
        CVelkaraFlight w;
        fixtures::VefFile vef;
        vef.asFirst = {"spark"};
        EXPECT_TRUE(w.world.Resources().Add("SPARKS.VEF", fixtures::WriteVefFile(vef)));
        EXPECT_TRUE(w.world.Resources().Load());
        auto* pProjectile = new VelkaraCProjectileBAM(CResRef());
        pProjectile->m_nSpeed = 20;
        pProjectile->m_bUseSourceHeight = 0;
        pProjectile->m_sCompanionName = pszName;
        pProjectile->Fire(w.pArea, w.nSource, -1, 500, 100, 0, 0);
        const LONG nId = pProjectile->GetId();
        ASSERT_NE(w.Get(nId), nullptr);
        const LONG nCompanion = w.Get(nId)->m_companionId;
        std::vector<std::string> asTold;
        for (const std::string& s : w.world.Messages())
            if (s.rfind("CMessageProjectileVisual ", 0) == 0)
                asTold.push_back(s);
        if (std::string(pszName) == "NOSUCH") {
            EXPECT_EQ(nCompanion, -1);
            EXPECT_TRUE(asTold.empty());
            continue;
        }
        auto* pCompanion = w.world.Get<CVisualEffectObject>(nCompanion);
        ASSERT_NE(pCompanion, nullptr);
        EXPECT_EQ(pCompanion->m_nCreatorId, nId);
        EXPECT_EQ(pCompanion->m_pos.x, 100);
        EXPECT_EQ(pCompanion->m_ptDestination.x, 500);
        EXPECT_EQ(pCompanion->m_aHeaderValues[CVisualEffectObject::SPEED_VALUE], 20u);
        EXPECT_NE(pCompanion->m_dwFlags & CVisualEffectObject::FLAG_SHARE_HEIGHT, 0);
        ASSERT_EQ(asTold.size(), 1u);
        EXPECT_NE(asTold[0].find(" source " + std::to_string(nId)), std::string::npos) << asTold[0];
        EXPECT_GT(w.UpdatesUntilGone(nId, 100), 0);
        EXPECT_EQ(w.world.Get(nCompanion), nullptr) << "arrival leaves the companion";
        w.world.ExpectNoHolds();
    }
}

TEST(VelkaraCProjectileBAM, AStepOfNoDistanceIsOneOne)
{
    CVelkaraFlight w;
    VelkaraCProjectileBAM projectile{CResRef()};
    projectile.m_pos = {200, 150};
    projectile.m_nFixedX = 200 << 10;
    projectile.m_nFixedY = (150 << 10) * 4 / 3;
    projectile.MoveStep(200, 150);
    EXPECT_EQ(projectile.m_nStepX, 1);
    EXPECT_EQ(projectile.m_nStepY, 1);
}

TEST(VelkaraCProjectileBAM, DirectionPicksTheSequence)
{
    struct Case { WORD nDirections; BYTE bMirrorUpper; WORD nDirection; WORD nSequence; };
    const Case aCases[] = {
        {16, 0, 0, 0}, {16, 0, 1, 1}, {16, 0, 5, 5}, {16, 0, 8, 8}, {16, 0, 9, 7}, {16, 0, 15, 1},
        {16, 1, 5, 3}, {16, 1, 6, 2}, {16, 1, 7, 1}, {16, 1, 8, 0}, {16, 1, 11, 3}, {16, 1, 12, 4},
        {8, 1, 0, 0},  {8, 1, 1, 0},  {8, 1, 2, 2},  {8, 1, 4, 4},  {8, 1, 8, 0},  {8, 1, 12, 4}, {8, 1, 14, 2},
        {2, 1, 4, 0},  {2, 1, 5, 1},  {2, 1, 12, 0},
        // Counts from data outside 1, 2, 8 and 16 count as 1: the sequence never changes.
        {1, 1, 5, 0},  {0, 1, 5, 0},  {7, 1, 5, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nDirections << " directions, mirror " << (int)c.bMirrorUpper
                                        << ", direction " << c.nDirection);
        VelkaraCProjectileBAM projectile{CResRef()};
        projectile.itsNumDirections = c.nDirections;
        projectile.itsMirrorUpperFlag = c.bMirrorUpper;
        projectile.itsCurrentDirection = 99; // anything but the direction
        projectile.itsDirection = c.nDirection;
        projectile.SetSequenceFromDirection(nullptr);
        EXPECT_EQ(projectile.itsVidCell->m_nCurrentSequence, c.nSequence);
    }
    // A direction above 15 changes nothing.
    VelkaraCProjectileBAM projectile{CResRef()};
    projectile.itsNumDirections = 16;
    projectile.itsDirection = 17;
    projectile.SetSequenceFromDirection(nullptr);
    EXPECT_EQ(projectile.itsCurrentDirection, 0);
}

TEST(VelkaraCProjectileBAM, DrawsTheSequenceMirroredThroughTheEffectPath)
{
    struct Case { WORD nDirections; BYTE bMirrorUpper; WORD nDirection; WORD nSequence; bool bMirrored; };
    const Case aCases[] = {
        {16, 0, 0, 0, false}, {16, 0, 4, 4, false}, {16, 0, 9, 7, true},   {16, 0, 12, 4, true},
        {16, 0, 15, 1, true}, {16, 1, 6, 2, true},  {16, 1, 10, 2, false}, {16, 1, 12, 4, true},
        {8, 1, 2, 2, false},  {8, 1, 12, 4, true},  {2, 1, 12, 0, true},
    };
    const fixtures::AnimationCells cells = TracedCells();
    for (const Case& c : aCases) {
        SCOPED_TRACE(testing::Message() << c.nDirections << " directions, mirror " << (int)c.bMirrorUpper
                                        << ", direction " << c.nDirection);
        CDrawnArea w;
        for (const auto& file : fixtures::WriteAnimationCells(cells))
            w.Add(file.first, file.second);
        ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
        std::vector<DWORD> aFlags;
        auto* p = new VelkaraCProjectileBAM(CResRef());
        p->itsVidCell = std::make_unique<CFlagTracingCell>(CResRef("TESTVMSL"), aFlags);
        p->itsNumDirections = c.nDirections;
        p->itsMirrorUpperFlag = c.bMirrorUpper;
        p->itsDirection = c.nDirection;
        p->itsCurrentDirection = 99; // anything but the direction
        p->m_bUseSourceHeight = 0;
        p->itsFollowTerrainFlag = 0;
        ASSERT_NE(w.world.Place(p, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
        w.Frame();
        EXPECT_EQ(p->itsVidCell->m_nCurrentSequence, c.nSequence);
        ASSERT_FALSE(aFlags.empty());
        EXPECT_EQ((aFlags.back() & VELKARACPROJECTILEBAM_FX_MIRROR) != 0, c.bMirrored);
        // The frame on its side of the point, the ground on the other.
        const int xDrawn = c.bMirrored ? 192 : 208, xOther = c.bMirrored ? 208 : 192;
        EXPECT_FALSE(IsGround(w.Pixel(xDrawn, 206)));
        EXPECT_TRUE(IsGround(w.Pixel(xOther, 206)));
    }
}

// Data naming a travel cell the game does not have: the projectile draws nothing, frame after
// frame, and says so in one log line.
TEST(VelkaraCProjectileBAM, AMissingCellDrawsNothingAndSaysSoOnce)
{
    CDrawnArea w;
    ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
    auto* p = new VelkaraCProjectileBAM(CResRef("NOSUCH"));
    p->itsNumDirections = 16;
    p->m_bUseSourceHeight = 0;
    p->itsFollowTerrainFlag = 0;
    ASSERT_NE(w.world.Place(p, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        w.Frame();
    const std::string sLog = ::testing::internal::GetCapturedStderr();
    size_t nLines = 0;
    for (size_t n = sLog.find("no frame to draw"); n != std::string::npos; n = sLog.find("no frame to draw", n + 1))
        ++nLines;
    EXPECT_EQ(nLines, 1u) << sLog;
    EXPECT_TRUE(IsGround(w.Pixel(200, 200)));
}

// A companion visual effect flies from the launch point with the projectile's speed and shares
// its height; the peers are told; it goes when the projectile arrives or is cut short. A name
// the key table lacks leaves the flight alone.
TEST(VelkaraCProjectileBAM, ItsCompanionFliesAlongAndGoesWithIt)
{
    struct Case { const char* pszName; const char* pszCompanion; bool bMade; bool bCutShort; };
    const Case aCases[] = {
        {"arrives", "SPARKS", true, false},
        {"cut short", "SPARKS", true, true},
        {"no such visual effect", "NOSUCH", false, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CTestWorld world;
        fixtures::VefFile vef;
        vef.asFirst = {"spark"};
        EXPECT_TRUE(world.Resources().Add("SPARKS.VEF", fixtures::WriteVefFile(vef)));
        ASSERT_TRUE(world.Resources().Load());
        CGameArea* pArea = world.AddArea("AR0001");
        const LONG nSource = world.AddObject(pArea, {100, 100});
        auto* p = new VelkaraCProjectileBAM(CResRef());
        p->m_nSpeed = 25;
        p->m_bUseSourceHeight = 0;
        p->m_sCompanionName = c.pszCompanion;
        p->AddEffect(CEffectWorld::Make(12, 5));
        p->Fire(pArea, nSource, -1, 500, 100, 0, 0);
        const LONG nId = p->GetId();
        ASSERT_NE(world.Get<VelkaraCProjectileBAM>(nId), nullptr);
        const LONG nCompanion = p->m_companionId;
        EXPECT_EQ(nCompanion != -1, c.bMade);
        size_t nTold = 0;
        for (const std::string& s : world.Messages())
            nTold += s.rfind("CMessageProjectileVisual ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(nTold, c.bMade ? 1u : 0u);
        if (c.bMade) {
            auto* pCompanion = world.Get<CVisualEffectObject>(nCompanion);
            ASSERT_NE(pCompanion, nullptr);
            EXPECT_EQ(pCompanion->m_pos.x, 100);
            EXPECT_EQ(pCompanion->m_ptDestination.x, 500);
            EXPECT_EQ(pCompanion->m_aHeaderValues[CVisualEffectObject::SPEED_VALUE], 25u);
            EXPECT_NE(pCompanion->m_dwFlags & CVisualEffectObject::FLAG_SHARE_HEIGHT, 0);
            p->m_posZ = 17;
            p->AIUpdate();
            EXPECT_EQ(pCompanion->m_posZ, 17) << "the projectile's height, step by step";
        }
        if (c.bCutShort) {
            world.Get<VelkaraCProjectileBAM>(nId)->RemoveSelf();
        } else {
            for (int n = 0; n < 100 && world.Get<VelkaraCProjectileBAM>(nId) != nullptr; ++n)
                world.Get<VelkaraCProjectileBAM>(nId)->AIUpdate();
        }
        EXPECT_EQ(world.Get<VelkaraCProjectileBAM>(nId), nullptr);
        if (c.bMade)
            EXPECT_EQ(world.Get(nCompanion), nullptr) << "the companion goes with it";
        world.ExpectNoHolds();
    }
}

// With its flag the palette bitmap's colours stand in for the travel cell's during the draw;
// the cell has its own colours back after it, and without the flag the bitmap is not used.
TEST(VelkaraCProjectileBAM, APaletteBitmapLendsItsColoursForTheDraw)
{
    constexpr DWORD LENT = 0x3060F0;
    for (BYTE bFlag : {0, 1}) {
        SCOPED_TRACE((int)bFlag);
        CDrawnArea w;
        for (const auto& file : fixtures::WriteAnimationCells(TracedCells()))
            w.Add(file.first, file.second);
        fixtures::BmpLayout bitmap;
        bitmap.grid.nWidth = bitmap.grid.nHeight = 1;
        bitmap.grid.aPixels = {0};
        bitmap.aPalette.assign(256, LENT);
        bitmap.aPalette[0] = 0x00FF00; // the cells' transparent entry stays what it is
        w.Add("TESTVPAL.BMP", fixtures::WriteBmp(bitmap));
        ASSERT_NE(w.LoadDrawn(fixtures::AreaFile{}), nullptr);
        auto* p = new VelkaraCProjectileBAM(CResRef("TESTVMSL"));
        p->itsNumDirections = 1;
        p->itsPaletteBitmap.SetResRef(CResRef("TESTVPAL"), FALSE);
        p->itsPaletteBitmapFlag = bFlag;
        p->m_bUseSourceHeight = 0;
        p->itsFollowTerrainFlag = 0;
        ASSERT_NE(w.world.Place(p, w.pArea, POINT{200, 200}, CAIObjectType::INACTIVE), -1);
        w.Frame();
        const DWORD dwDrawn = w.Pixel(208, 206);
        EXPECT_FALSE(IsGround(dwDrawn));
        bool bLent = true;
        for (int i = 0; i < 3; ++i) {
            const int nDrawn = (int)((dwDrawn >> (8 * i)) & 0xFF), nLent = (int)((LENT >> (8 * i)) & 0xFF);
            bLent = bLent && nDrawn <= nLent && nDrawn >= nLent - 1;
        }
        EXPECT_EQ(bLent, bFlag != 0) << std::hex << dwDrawn;
        EXPECT_FALSE(p->itsVidCell->m_bPaletteSet) << "the cell's own colours are back";
        ASSERT_NE(p->itsPaletteBitmap.GetRes(), nullptr);
        EXPECT_EQ(p->itsPaletteBitmap.GetRes()->GetDemands(), 0) << "the bitmap is released after the draw";
    }
}
