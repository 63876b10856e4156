// The area projectile base: placing, flying and bursting; the scan rhythm with leaving and
// returning; the objects never hit; bursts with and without visuals; the caster's sides.
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "Tarsen/projectiles/VelkaraCGameFireball.h"
#include "fixtures/WaveWriter.h"
#include "platform/DirectSoundLoopback.h"
#include "support/AreaShotWorld.h"

TEST(VelkaraCProjectileArea, PlacedOrFlownItBurstsAtThePoint)
{
    struct Case {
        const char* pszName;
        BYTE nFly;
        POINT ptTarget;
        int nUpdatesToBurst; // 0: inside Fire
    };
    // The flight covers 280 of its 300 pixels in 14 steps. The remaining 20 are within one step's
    // reach, so the 15th update bursts instead of moving on.
    const Case aCases[] = {
        {"placed: bursts on launch", 0, {400, 300}, 0},
        {"flying to its own start bursts inside Fire", 1, {100, 100}, 0},
        {"flying 300 pixels at 20 a tick: within reach after 14 steps", 1, {400, 100}, 15},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaShotWorld w;
        // Allocated without a matching delete because a fired projectile belongs to the world.
        auto* p = new VelkaraCProjectileArea(100);
        p->itsFlyFlag = c.nFly;
        const LONG nId = w.FireAndSort(p, c.ptTarget);
        ASSERT_NE(w.Get(nId), nullptr);
        int nUpdates = 0;
        // The bound of 100 stops a projectile that never arrives; the count then differs from the
        // expected one.
        while (w.Get(nId)->itsBurstFlag == 0 && nUpdates < 100) {
            w.Get(nId)->AIUpdate();
            ++nUpdates;
        }
        EXPECT_EQ(nUpdates, c.nUpdatesToBurst);
        // The projectile itself is hidden from the burst on, while the area goes on living as the
        // same object.
        EXPECT_EQ(w.Get(nId)->itsVisibleFlag, 0u);
        // A flying projectile bursts up to one step short of its target, here at x 380 for 400.
        // One pixel more is allowed for rounding.
        EXPECT_LE(std::abs(w.Get(nId)->m_pos.x - c.ptTarget.x), 21);
    }
}

TEST(VelkaraCProjectileArea, HitsOnScansOneAndEveryKthAndAfreshOnReturning)
{
    struct Case {
        const char* pszName;
        std::vector<bool> abInRange; // per scan
        std::vector<size_t> anHits;
    };
    const Case aCases[] = {
        {"staying: scans 1, 1 + k, 1 + 2k", {true, true, true, true, true, true, true}, {1, 0, 0, 1, 0, 0, 1}},
        {"leaving and returning: hit on the first scan back", {true, true, false, true, true}, {1, 0, 0, 1, 0}},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaShotWorld w;
        const LONG nCreature = w.world.AddCreature(w.pArea, {400, 300});
        auto* p = new VelkaraCProjectileArea(100);
        // With a period of 1 each update is one scan, so the index in the case lists is the scan
        // number less one.
        p->itsScanPeriod = 1;
        // A creature that stays is hit on scans 1, 4 and 7, which are the indexes 0, 3 and 6 of
        // the first case.
        p->itsScansPerHit = 3;
        // Longer than any case's list, so the area cannot run out while it is being watched.
        p->itsDuration = 100;
        const LONG nId = w.FireAndSort(p, {400, 300});
        for (size_t i = 0; i < c.abInRange.size(); ++i) {
            SCOPED_TRACE(i);
            // The creature is moved before the update that scans for it. At x 800 it stands 400
            // pixels from the centre, well outside the radius of 100.
            w.world.Creature(nCreature)->m_pos = c.abInRange[i] ? POINT{400, 300} : POINT{800, 300};
            w.Get(nId)->AIUpdate();
            EXPECT_EQ(w.Hits(nId).size(), c.anHits[i]);
        }
    }
}

TEST(VelkaraCProjectileArea, NeverHitsTheExcludedTheDeadOrTheUnscripted)
{
    struct Case {
        const char* pszName;
        bool bCreature, bExcluded, bDead;
        DWORD nAffectUnscripted;
        size_t nHits;
    };
    const Case aCases[] = {
        {"a creature in range", true, false, false, 0, 1},
        {"an excluded creature", true, true, false, 0, 0},
        {"a dead creature", true, false, true, 0, 0},
        {"an unscripted object", false, false, false, 0, 0},
        {"an unscripted object when flagged (never the area itself)", false, false, false, 1, 1},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaShotWorld w;
        // An object with the default type stands for the unscripted one. Both kinds stand 20
        // pixels from the burst, so distance is never the reason for being spared.
        const LONG nTarget = c.bCreature ? w.world.AddCreature(w.pArea, {420, 300})
                                         : w.world.AddObject(w.pArea, {420, 300}, CAIObjectType());
        if (c.bDead)
            w.world.Creature(nTarget)->m_derivedStats.m_generalState |= 0x800;
        // Set to a value no hit would leave, so that the last check can tell an impact point
        // written by the area from one left alone.
        if (c.bCreature)
            w.world.Creature(nTarget)->m_lastPosition = {0, 0};
        auto* p = new VelkaraCProjectileArea(100);
        p->itsAffectUnscriptedFlag = c.nAffectUnscripted;
        // The exclusion has to be entered before firing, so that the very first scan already
        // respects it.
        if (c.bExcluded)
            p->itsExcludedIds.insert(nTarget);
        const LONG nId = w.FireAndSort(p, {400, 300});
        w.Get(nId)->AIUpdate();
        const std::vector<LONG> aHits = w.Hits(nId);
        EXPECT_EQ(aHits.size(), c.nHits);
        // With unscripted objects allowed the area could find itself, so the single hit must also
        // be the target.
        if (!aHits.empty())
            EXPECT_EQ(aHits.front(), nTarget);
        // A creature hit keeps where it stood as its impact point; one spared keeps its own.
        if (c.bCreature)
            EXPECT_EQ(w.world.Creature(nTarget)->m_lastPosition.x, c.nHits != 0 ? 420 : 0);
    }
}

TEST(VelkaraCProjectileArea, TheBurstMakesItsFireballOnlyWithVisualsAndScansEither)
{
    for (bool bVisuals : {false, true}) {
        SCOPED_TRACE(bVisuals);
        CAreaShotWorld w;
        w.world.AddCreature(w.pArea, {420, 300});
        auto* p = new VelkaraCProjectileArea(100);
        // The visuals are the only difference between the two runs; the creature and the point
        // stay the same, and both must scan and hit alike.
        if (bVisuals) {
            p->itsExplosion.itsAnimation = "FirebaX";
            p->itsTrail.itsAnimation = "FirebaA";
        }
        // The counter is static, so the test compares the value before and after. The fireball is
        // made during Fire, as a placed area bursts on launch.
        const int nFireballs = VelkaraCGameFireball::s_nCreated;
        const LONG nId = w.FireAndSort(p, {400, 300});
        EXPECT_EQ(VelkaraCGameFireball::s_nCreated - nFireballs, bVisuals ? 1 : 0);
        EXPECT_EQ(w.Get(nId)->itsFireballId != -1, bVisuals);
        w.Get(nId)->AIUpdate();
        EXPECT_EQ(w.Hits(nId).size(), 1u);
        // The area lasts its duration, then goes.
        for (int n = 1; n < VELKARACPROJECTILEAREA_DURATION; ++n)
            w.Get(nId)->AIUpdate();
        EXPECT_EQ(w.Get(nId), nullptr);
    }
}

TEST(VelkaraCProjectileArea, TargetSidesFollowTheCaster)
{
    CAreaShotWorld w;
    struct Case {
        BYTE nCaster;
        BYTE nCasterSide, nOpposing;
    };
    // The first two casters and the last two lie on either side of the boundary between 30 and 31.
    // A side is answered with 4 for one group and 255 for the other, and the opposing side is the
    // reverse.
    for (const Case& c : {Case{2, 4, 255}, Case{30, 4, 255}, Case{31, 255, 4}, Case{255, 255, 4}}) {
        SCOPED_TRACE((int)c.nCaster);
        const LONG nCaster = w.world.AddCreature(w.pArea, {50, 50}, CAIObjectType(c.nCaster));
        // This area is never fired, so it can live on the stack.
        VelkaraCProjectileArea area(100);
        area.SetTargetCasterSide(w.world.Get(nCaster));
        EXPECT_EQ(area.itsTargetType.m_nEnemyAlly, c.nCasterSide);
        area.SetTargetOpposingSide(w.world.Get(nCaster));
        EXPECT_EQ(area.itsTargetType.m_nEnemyAlly, c.nOpposing);
        // With no caster the side cannot be told, and the value from the call before must stay.
        area.SetTargetOpposingSide(nullptr);
        EXPECT_EQ(area.itsTargetType.m_nEnemyAlly, c.nOpposing);
    }
}

// The trail's loop plays from the first scan on; a loop the mixer let go (another sound took
// its voice, a short wave that ran out) starts again on the next tick while the area lasts.
TEST(VelkaraCProjectileArea, TheTrailSoundStartsAgainWhileTheAreaLasts)
{
    // The wave is put among the resources as the world is built, before anything can ask for
    // LOOPA.
    CAreaShotWorld w([](COverrideApplication& resources) {
        fixtures::WaveSine sine;
        sine.nRate = 22050;
        // 2205 samples at 22050 a second make the 100 ms.
        sine.nFrames = 2205; // 100 ms
        EXPECT_TRUE(resources.Add("LOOPA.WAV", fixtures::WriteRiffWave(sine)));
    });
    // The mixer on the null device, as the speaking creatures' tests have it.
    setenv("ALSOFT_DRIVERS", "null", 0);
    DirectSoundUseLoopback(0, 0);
    CSoundMixer& mixer = w.world.App().cSoundMixer;
    ASSERT_TRUE(mixer.Init(nullptr, 16, w.world.App().GetMaxSoundChannel()));
    // Cleans the mixer up on each way out, including an assertion that returns early. Declared
    // after the world, it is destroyed first, while the application that owns the mixer still
    // exists.
    struct CCleanUp {
        CSoundMixer& mixer;
        ~CCleanUp() { mixer.CleanUp(); }
    } cleanUp{mixer};
    // The listener is put in the projectile's area and on its burst point, so distance cannot keep
    // the loop from playing.
    mixer.SetCurrentArea((intptr_t)w.pArea);
    mixer.SetListenPosition(400, 300, 0);
    auto* p = new VelkaraCProjectileArea(100);
    p->itsTrail.itsSound = "LOOPA";
    // Long enough for the first scan and the three restarts, and short enough for the loop at the
    // end to outlast it.
    p->itsDuration = 20;
    const LONG nId = w.FireAndSort(p, {400, 300});
    ASSERT_NE(w.Get(nId), nullptr);
    EXPECT_FALSE(w.Get(nId)->itsLoopSound.IsSoundPlaying()) << "placed, not yet scanned";
    w.Get(nId)->AIUpdate();
    EXPECT_TRUE(w.Get(nId)->itsLoopSound.IsSoundPlaying());
    EXPECT_EQ(w.Get(nId)->itsLoopSound.GetResRef(), CResRef("LOOPA"));
    for (int nTick = 0; nTick < 3; ++nTick) {
        SCOPED_TRACE(nTick);
        // Stopping the sound by hand gives the same state as a voice lost to the mixer, without
        // depending on real time passing.
        w.Get(nId)->itsLoopSound.Stop();
        ASSERT_FALSE(w.Get(nId)->itsLoopSound.IsSoundPlaying());
        w.Get(nId)->AIUpdate();
        EXPECT_TRUE(w.Get(nId)->itsLoopSound.IsSoundPlaying());
    }
    // Four ticks are already used, so the area goes after about sixteen more. The null test ends
    // the loop before a removed area is updated.
    for (int n = 0; n < 20 && w.Get(nId) != nullptr; ++n)
        w.Get(nId)->AIUpdate();
    EXPECT_EQ(w.Get(nId), nullptr) << "the area and its loop go with its duration";
}
