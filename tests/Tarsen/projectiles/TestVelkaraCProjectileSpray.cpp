// The cone spray: its polygon and aim row, the waves by tick, the one delivery from the launch
// point (inside the cone, in sight, never the caster), the carrier that outlives its arrival,
// and the factory's cone rows.
#include "Tarsen/projectiles/VelkaraCProjectileSpray.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Tarsen/projectiles/VelkaraCProjectileSprayMissile.h"
#include "support/EffectWorld.h"
#include "support/TestWorld.h"

namespace {

// A carrier that counts its waves instead of sending missiles.
class CCountingSpray : public VelkaraCProjectileSpray {
public:
    CCountingSpray() : VelkaraCProjectileSpray(CResRef(), CResRef("CSprayT")) {}
    // Replaces the sending of missiles with a record, while the inherited update still decides
    // when a wave is due. A test can then read the schedule without any missiles being sent.
    void EmitWave() override
    {
        ++m_nWaves;
        m_anWaveTicks.push_back(itsTicks);
    }
    int m_nWaves = 0;
    std::vector<LONG> m_anWaveTicks;
};

// An area of 100 x 100 cells with a wall column at cells x 40-41, rows 0-99; the caster at
// (400, 600) faces +x (12).
struct CConeWorld {
    CConeWorld()
    {
        // The 1600 x 1200 area over 100 x 100 cells makes a cell 16 wide and 12 high, so cell
        // columns 40 and 41 cover x 640 to 671. Changing either size moves the wall relative to
        // the creatures the tests place.
        pArea = world.AddArea("AR0001", 1600, 1200);
        fixtures::MapGrid grid = fixtures::OpenFieldGrid(100, 100);
        for (auto& row : grid)
            row[40] = row[41] = '0';
        EXPECT_TRUE(world.AddSearchMap(pArea, grid));
        world.Reveal(pArea);
        nCaster = world.AddCreature(pArea, {400, 600}, CAIObjectType(255, 2, 1));
        world.Creature(nCaster)->m_nDirection = 12;
    }
    // Collects the ids of those who got an effect since the last ClearMessages. The space after
    // the message name keeps out "CMessageAddEffects", and stol stops at the first character after
    // the id. Being a set, it tells who was hit, not how often.
    std::set<LONG> Hit() const
    {
        std::set<LONG> aIds;
        for (const std::string& s : world.Messages())
            if (s.rfind("CMessageAddEffect ", 0) == 0)
                aIds.insert(std::stol(s.substr(std::string("CMessageAddEffect target ").size())));
        return aIds;
    }
    CTestWorld world;
    CGameArea* pArea = nullptr;
    LONG nCaster = -1;
};

} // namespace

TEST(VelkaraCProjectileSpray, DefaultsGiveElevenAimPointsAcrossTheCone)
{
    CTestWorld world;
    VelkaraCProjectileSpray spray{CResRef(), CResRef("CSprayT")};
    spray.ComputeCone({100, 100}, 500, 100, 0);
    // Half the width of 200 over a spacing of 20 gives 5 a side, and the row holds 2 * 5 + 1 = 11
    // points.
    EXPECT_EQ(spray.itsNumSideMissiles, 5);
    ASSERT_EQ(spray.itsAimPoints.size(), 11u);
    // Toward +x: v = (0, 1), w = (0, -1); the far point 350 out.
    EXPECT_EQ(spray.itsFarPoint.x, 450);
    EXPECT_EQ(spray.itsFarPoint.y, 100);
    // The order matters as well as the values: five points on the v side from 200 down to 120,
    // five more from 100 down to 20, then the middle again. The middle is therefore aimed at
    // twice, and the far edge at y 0 is not reached.
    const LONG aY[] = {200, 180, 160, 140, 120, 100, 80, 60, 40, 20, 100};
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spray.itsAimPoints[i].x, 450);
        EXPECT_EQ(spray.itsAimPoints[i].y, aY[i]);
    }
    // A = L + 25 v, B = L + 25 w, C and D 375 out and 125 across.
    const POINT aCorners[] = {{100, 125}, {100, 75}, {475, -25}, {475, 225}};
    // The corners run round the outline, near v, near w, far w, far v, so joining them in index
    // order gives a cone whose sides do not cross.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spray.itsCorners[i].x, aCorners[i].x);
        EXPECT_EQ(spray.itsCorners[i].y, aCorners[i].y);
    }
}

TEST(VelkaraCProjectileSpray, ShoutSpacingAndAimAtTheFeet)
{
    CTestWorld world;
    const struct { const char* pszName; LONG nSpacing; POINT ptTarget; WORD nFacing; size_t nPoints; POINT ptFar; } aCases[] = {
        {"spacing 1000: one per wave", 1000, {100, 500}, 0, 1, {100, 450}},
        // d = 0 opens along the facing: 12 is +x.
        {"the target on the launch point, facing +x", 20, {100, 100}, 12, 11, {450, 100}},
        {"the target on the launch point, facing down", 20, {100, 100}, 0, 11, {100, 450}},
    };
    for (const auto& c : aCases) {
        SCOPED_TRACE(c.pszName);
        VelkaraCProjectileSpray spray{CResRef(), CResRef("CSprayT")};
        // The spacing has to be set before ComputeCone, which derives the aim row from it. With
        // 1000, half the width holds no whole step (100 / 1000 = 0), leaving the middle point
        // alone.
        spray.itsMissileSpacing = c.nSpacing;
        spray.ComputeCone({100, 100}, c.ptTarget.x, c.ptTarget.y, c.nFacing);
        EXPECT_EQ(spray.itsAimPoints.size(), c.nPoints);
        EXPECT_EQ(spray.itsFarPoint.x, c.ptFar.x);
        EXPECT_EQ(spray.itsFarPoint.y, c.ptFar.y);
    }
}

TEST(VelkaraCProjectileSpray, WavesOnTheirTicksAndTheCarrierOutlivesItsArrival)
{
    CConeWorld w;
    // Not deleted by the test: once fired, the carrier lives in the world's object table and
    // removes itself there.
    auto* pSpray = new CCountingSpray;
    pSpray->AddEffect(CEffectWorld::Make(12, 5));
    // A short cone: the carrier arrives long before tick 15.
    pSpray->Fire(w.pArea, w.nCaster, -1, 460, 600, 0, 0);
    const LONG nId = pSpray->GetId();
    ASSERT_NE(w.world.Get(nId), nullptr);
    int nTicks = 0;
    // The carrier is looked up by id on each pass because its own update may delete it, which
    // would leave a kept pointer dangling. The cap of 100 ends the loop if it never goes.
    while (w.world.Get<CCountingSpray>(nId) != nullptr && nTicks < 100) {
        CCountingSpray* p = w.world.Get<CCountingSpray>(nId);
        p->AIUpdate();
        ++nTicks;
        // Updates 1 to 5 must show one wave, 6 to 10 two and 11 to 15 three. The sixteenth update
        // deletes the carrier, so there is nothing left to read after it.
        if (w.world.Get(nId) != nullptr)
            EXPECT_EQ(w.world.Get<CCountingSpray>(nId)->m_anWaveTicks.size(), nTicks >= 11 ? 3u : nTicks >= 6 ? 2u : 1u);
    }
    EXPECT_EQ(nTicks, 16); // deleted on the first tick after the last wave tick
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileSpray, OnlyWhatTheLaunchPointSeesInsideTheConeIsHit)
{
    CConeWorld w;
    // Toward +x from (400, 600): the wall column lies at x 640-671.
    const LONG nInside = w.world.AddCreature(w.pArea, {560, 600});
    // Still inside: 160 out from (400, 600) the cone's half width is about 25 + 100 * 160 / 375 =
    // 67, and this creature stands 40 off the axis.
    const LONG nEdge = w.world.AddCreature(w.pArea, {560, 560});
    const LONG nOutside = w.world.AddCreature(w.pArea, {560, 300});
    // On the axis and 300 out, so within the cone's 375; only the wall between keeps it from being
    // hit.
    const LONG nBehind = w.world.AddCreature(w.pArea, {700, 600});
    const LONG nPlain = w.world.AddObject(w.pArea, {520, 600}); // not scripted
    auto* pSpray = new VelkaraCProjectileSpray(CResRef(), CResRef());
    pSpray->AddEffect(CEffectWorld::Make(12, 5));
    pSpray->Fire(w.pArea, w.nCaster, -1, 600, 600, 0, 0);
    const LONG nId = pSpray->GetId();
    w.world.ClearMessages();
    // Only the carrier is ticked, so the effects recorded come from its own updates and not from
    // missiles reaching anyone.
    for (int n = 0; n < 30 && w.world.Get(nId) != nullptr; ++n)
        w.world.Get<VelkaraCProjectileSpray>(nId)->AIUpdate();
    EXPECT_EQ(w.world.Get(nId), nullptr);
    EXPECT_EQ(w.Hit(), (std::set<LONG>{nInside, nEdge}));
    (void)nOutside;
    (void)nBehind;
    (void)nPlain;
    w.world.ExpectNoHolds();
}

TEST(VelkaraCProjectileSpray, TheFactoryBuildsTheConeRows)
{
    CTestWorld world;
    const struct { WORD nType; LONG nWidth, nLength, nSpacing; SHORT nSpeed; LONG nLastWave, nPeriod, nPercent; const char* pszSound; } aRows[] = {
        {97, 200, 200, 30, 20, 15, 5, 35, "TRA_16"},
        {25, 200, 350, 50, 60, 8, 4, 35, "TRA_08"},
        {315, 100, 300, 1000, 30, 12, 2, 75, "TRA_08"},
        {303, 600, 300, 35, 60, 8, 4, 35, ""},
    };
    for (const auto& r : aRows) {
        SCOPED_TRACE(r.nType);
        // These projectiles are never fired, so the test keeps ownership and the unique_ptr frees
        // them; pSpray merely borrows the pointer.
        std::unique_ptr<CProjectile> p(CProjectile::CreateProjectile(r.nType, nullptr, 0));
        auto* pSpray = dynamic_cast<VelkaraCProjectileSpray*>(p.get());
        ASSERT_NE(pSpray, nullptr);
        EXPECT_EQ(pSpray->itsSprayWidth, r.nWidth);
        EXPECT_EQ(pSpray->itsSprayLength, r.nLength);
        EXPECT_EQ(pSpray->itsMissileSpacing, r.nSpacing);
        EXPECT_EQ(pSpray->m_nSpeed, r.nSpeed);
        EXPECT_EQ(pSpray->itsLastWaveTick, r.nLastWave);
        EXPECT_EQ(pSpray->itsWavePeriod, r.nPeriod);
        EXPECT_EQ(pSpray->itsMissileSpeedPercent, r.nPercent);
        EXPECT_EQ(pSpray->itsVisibleFlag, 0u);
        // The mask looks at this one bit, so a row may set other blit flags without failing here.
        EXPECT_EQ(pSpray->itsRenderFlags.itsBlitFlags & 0x200u, 0x200u);
        EXPECT_STREQ(pSpray->m_travelSound.GetResRefBuffer().szName, r.pszSound);
    }
}

TEST(VelkaraCProjectileSpray, TheSamplesColourSprayFansOutAtTheParty)
{
    CTestWorld world;
    ASSERT_TRUE(world.UseSampleData());
    CGameArea* pArea = world.AddArea("AR0001", 1600, 1200);
    world.Reveal(pArea);
    const LONG nMage = world.AddCreature(pArea, {300, 300}, CAIObjectType(255, 2, 1));
    const LONG nMember = world.AddCreature(pArea, {420, 300});
    const LONG nAside = world.AddCreature(pArea, {300, 600});
    CProjectile* pProjectile = CProjectile::CreateProjectile(97, world.Creature(nMage), 0);
    pProjectile->AddEffect(CEffectWorld::Make(12, 5));
    pProjectile->Fire(pArea, nMage, -1, 420, 300, 0, 0);
    const LONG nCarrier = pProjectile->GetId();
    ASSERT_NE(world.Get<VelkaraCProjectileSpray>(nCarrier), nullptr);
    // Clearing after Fire leaves just what the carrier's updates send for the counts at the end.
    world.ClearMessages();
    world.Get<VelkaraCProjectileSpray>(nCarrier)->AIUpdate();
    // The first wave: seven missiles (width 200, spacing 30: three a side, the middle twice)
    // of the sample's four-frame cell.
    int nMissiles = 0;
    // Newly added missiles have to be sorted into the area's vertical lists before the walk below
    // can find them in the front list.
    pArea->SortVertLists();
    const CPtrList& front = pArea->GetVertList(CGameObject::LIST_FRONT);
    // The list stores object ids in its pointer slots, hence the cast back to LONG. GetNext
    // returns the current entry and advances pos. Entries that are not spray missiles fail the
    // dynamic_cast and are skipped.
    for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
        if (auto* pMissile = dynamic_cast<VelkaraCProjectileSprayMissile*>(world.Get((LONG)(intptr_t)front.GetNext(pos)))) {
            ++nMissiles;
            EXPECT_EQ(pMissile->itsVidCell->GetSequenceLength(0, FALSE), 4);
            EXPECT_EQ(pMissile->itsRenderFlags.itsBlendFlag, 1);
        }
    EXPECT_EQ(nMissiles, 7);
    for (int n = 0; n < 40 && world.Get(nCarrier) != nullptr; ++n)
        world.Get<VelkaraCProjectileSpray>(nCarrier)->AIUpdate();
    int nHits = 0, nAsideHits = 0;
    for (const std::string& s : world.Messages()) {
        // The space after the id makes the match exact, so that id 12 would not also count a
        // message for 123.
        nHits += s.rfind("CMessageAddEffect target " + std::to_string(nMember) + " ", 0) == 0 ? 1 : 0;
        nAsideHits += s.rfind("CMessageAddEffect target " + std::to_string(nAside) + " ", 0) == 0 ? 1 : 0;
    }
    // Counted rather than gathered in a set, to show that the effect arrives once although the
    // carrier sends several waves.
    EXPECT_EQ(nHits, 1);
    EXPECT_EQ(nAsideHits, 0);
}
