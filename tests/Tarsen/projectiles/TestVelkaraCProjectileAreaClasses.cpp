// The game's area classes: every constructor against the class table, the budgets and counts
// with fixed rolls, the trap that waits, the aura that hits once, the portal's fixed points and
// the strike that finds nobody.
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Tarsen/areas/CGameStatic.h"
#include "Tarsen/projectiles/VelkaraCProjectileAllUnflagged.h"
#include "Tarsen/projectiles/VelkaraCProjectileCasterAura.h"
#include "Tarsen/projectiles/VelkaraCProjectileDFog.h"
#include "Tarsen/projectiles/VelkaraCProjectileDSpell.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral2.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanNotGeneral4.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirebaTrap.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstTarget.h"
#include "Tarsen/projectiles/VelkaraCProjectileFStrik.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstUnflagged.h"
#include "Tarsen/projectiles/VelkaraCProjectileOutdoorFirstTarget.h"
#include "Tarsen/projectiles/VelkaraCProjectilePWKill.h"
#include "Tarsen/projectiles/VelkaraCProjectilePillar.h"
#include "Tarsen/projectiles/VelkaraCProjectilePortal.h"
#include "Tarsen/projectiles/VelkaraCProjectileSoPain.h"
#include "Tarsen/projectiles/VelkaraCProjectileSunray.h"
#include "Tarsen/projectiles/VelkaraCProjectileTurnUndead.h"
#include "fixtures/GameFileWriter.h"
#include "platform/Random.h"
#include "support/AreaShotWorld.h"

namespace {

// The classes keep their names as CString; a std::string compares by content and prints readably
// when an expectation fails.
std::string Name(const CString& s)
{
    return std::string(s.GetString());
}

// The creatures of the levels or hit points at (400 + 10 i, 300).
std::vector<LONG> AddCreatures(CAreaShotWorld& w, const std::vector<int>& anValues, bool bHitPoints, BYTE nGeneral = 2)
{
    // The ids come back in the order of the values, so index i stands for the creature at x 400 +
    // 10 i.
    std::vector<LONG> aIds;
    for (size_t i = 0; i < anValues.size(); ++i) {
        const LONG nId = w.world.AddCreature(w.pArea, {400 + 10 * (LONG)i, 300}, CAIObjectType(2, nGeneral, 1));
        CGameSprite* p = w.world.Creature(nId);
        // Only one of the two values is set. The other keeps what AddCreature gave it, so a case
        // tests either levels or hit points and never a mix.
        if (bHitPoints)
            p->m_nHitPoints = (SHORT)anValues[i];
        else
            p->m_derivedStats.m_nLevel = (BYTE)anValues[i];
        aIds.push_back(nId);
    }
    return aIds;
}

} // namespace

TEST(VelkaraCProjectileAreaClasses, EveryConstructorFollowsTheClassTable)
{
    // One row holds everything a constructor decides. Most rows go through the factory by type
    // number; a type of 0 marks the classes that the test must construct itself.
    struct Case {
        WORD nType; // 0: made directly by an effect
        const char* pszClass;
        WORD nRadius;
        const char* pszExplosion;
        const char* pszExplosionSound;
        const char* pszRing;
        LONG nRingLimit;
        const char* pszTrail;
        const char* pszTrailSound;
        const char* pszTrailFlags; // O roaming, R random, D destroy, C cloud
        LONG nChanceBase;
        LONG nPeriod, nPerHit, nDuration;
        BYTE nFly;
        SHORT nSpeed;
        const char* pszTravelSound;
    };
    // The largest signed 32-bit value, which the rows without a ring limit use: such a ring is
    // effectively unlimited.
    const LONG N = 0x7FFFFFFF;
    // clang-format off
    const Case aCases[] = {
        {211, "AStorm", 200, "AStormX", "", "", N, "AStormA", "ARE_M04", "RD", 250, 10, 10000, 45, 0, 20, ""},
        {187, "CloudK", 150, "CloudKX", "RNG_M01", "CloudKR", 13, "CloudKA", "ARE_M02", "OR", 500, 10, 10, 1000, 0, 20, ""},
        {284, "CloudK", 150, "CloudKX", "RNG_M01", "CloudKR", 13, "CloudKA", "ARE_M02", "OR", 500, 10, 10, 1000, 0, 20, ""},
        {212, "DFog", 150, "DFogX", "RNG_M01", "DFogR", 20, "DFogA", "ARE_M02", "OR", 250, 10, 10, 1100, 0, 20, ""},
        {267, "DSpell", 300, "DSpellX", "EFF_M42", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {235, "Entang", 200, "EntangX", "", "", N, "EntangA", "ARE_P01", "OR", 450, 10, 10, 1000, 0, 20, ""},
        {38, "Fireba", 200, "FirebaX", "RNG_M03", "FirebaR", 20, "FirebaA", "", "ORD", 250, 10000, 10, 45, 1, 40, "TRA_06"},
        {270, "FSeeds", 70, "FSeedsX", "EFF_P45", "", N, "", "", "", 250, 10000, 10, 45, 1, 20, ""},
        {92, "FStorm", 200, "FStormX", "EFF_P45", "", N, "FStormA", "ARE_P03", "OR", 250, 10, 10, 105, 0, 20, ""},
        {67, "FStrik", 140, "", "EFF_P16", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {101, "Grease", 100, "GreaseX", "EFF_M31b", "", N, "GreaseA", "ARE_M01", "OR", 1000, 10, 10, 1000, 0, 20, ""},
        {249, "EnchanGeneral2", 200, "EnchanX", "ARE_M21", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {263, "EnchanNotGeneral4", 200, "EnchanX", "ARE_M21", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {190, "EnchanGeneral1", 150, "EnchanX", "ARE_M21", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, "TRA_04C"},
        {357, "EnchanGeneral4", 150, "EnchanX", "ARE_M21", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, "TRA_04C"},
        {98, "IStorm", 200, "IStormX", "", "", N, "IStormA", "ARE_M04", "OR", 250, 10, 10000, 100, 0, 20, ""},
        {214, "ICloud", 100, "ICloudX", "EFF_M40", "ICloudR", 13, "ICloudA", "ARE_M05", "ORC", 1500, 10000, 10, 1050, 0, 20, ""},
        {216, "IPlagu", 250, "IPlaguX", "RNG_P01", "IPlaguR", 13, "IPlaguA", "ARE_P02", "OR", 250, 10, 10, 1500, 0, 20, ""},
        {279, "DFogLarge", 250, "DFogX", "RNG_M01", "DFogR", 26, "DFogA", "ARE_M02", "OR", 500, 10, 10, 2000, 0, 20, ""},
        {278, "PWKill", 150, "PWKillX", "EFF_M39", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {215, "PFire", 60, "PFireX", "EFF_P45", "", N, "PFireA", "ARE_P03", "OR", 750, 10, 10000, 100, 0, 20, ""},
        {42, "EnchanLevelBudget", 150, "EnchanX", "ARE_M21", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, "TRA_04C"},
        {217, "SSSwar", 250, "SSSwarX", "RNG_M02", "SSSwarR", 26, "", "", "", 250, 10000, 10, 45, 1, 40, "TRA_18"},
        {213, "SStone", 150, "SStoneA", "EFF_P48", "", N, "SStoneA", "ARE_P04", "OR", 500, 10, 10, 1200, 0, 20, ""},
        {262, "FirstTarget", 275, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {0, "OutdoorFirstTarget", 275, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {95, "SCloud", 100, "SCloudX", "RNG_M01", "SCloudR", 13, "SCloudA", "ARE_M02", "OR", 1000, 10, 10, 1000, 0, 20, ""},
        {274, "Sunray", 150, "", "", "", N, "", "", "", 250, 10, 10, 325, 0, 20, ""},
        {64, "Web", 150, "WebX", "EFF_M19", "", N, "WebA", "ARE_M03", "OR", 450, 10, 10, 1500, 0, 20, ""},
        {283, "CasterAura", 250, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {294, "Portal", 2000, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {297, "Portal", 2000, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {209, "NotSource", 150, "MRageX", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {308, "NotSource", 70, "", "", "", N, "", "EFF_P101", "", 250, 5, 20, 300, 0, 20, ""},
        {311, "NotSource", 70, "", "", "", N, "", "EFF_P100", "", 250, 5, 20, 200, 0, 20, ""},
        {335, "NotSource", 250, "FirebaX", "RNG_M03", "FirebaR", 20, "FirebaA", "", "ORD", 250, 10000, 10, 45, 0, 20, ""},
        {369, "NotSource", 70, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {306, "Shake", 350, "", "ARE_P27", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {0, "FirstUnflagged", 120, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {0, "AllUnflagged", 120, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {349, "DBreat", 200, "DBreatH", "ARE_M21", "", N, "DBreatA", "", "RD", 500, 10000, 10, 45, 0, 20, ""},
        {350, "FirstOpposing", 450, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {355, "FirstOpposingMaskD1", 450, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {356, "FirstOpposingMask10", 450, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {360, "FirebaTrap", 300, "FirebaX", "RNG_M03", "FirebaR", 20, "FirebaA", "", "ORD", 250, 10000, 10, 45, 1, 40, "TRA_06"},
        {376, "TurnUndead", 300, "", "", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {383, "BigBoldr", 100, "", "", "", N, "", "", "O", 250, 10, 10, 45, 1, 7, "AM6103e"},
        {365, "SoPain", 300, "SoPainX", "EFF_P49", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, ""},
        {246, "Abjura", 150, "AbjuraX", "ARE_M20", "", N, "", "", "", 250, 10000, 10, 45, 0, 20, "TRA_04A"},
    };
    // clang-format on
    std::set<std::string> asClasses;
    for (const Case& c : aCases) {
        // The table holds only the part of the class name after the common prefix, and the full
        // name is rebuilt here for the set and the type check.
        const std::string sClass = std::string("VelkaraCProjectile") + c.pszClass;
        SCOPED_TRACE(sClass + " " + std::to_string(c.nType));
        asClasses.insert(sClass);
        // These projectiles are never fired, so no world takes them over and the pointer must free
        // them.
        std::unique_ptr<CProjectile> pMade;
        if (c.nType != 0)
            pMade.reset(CProjectile::CreateProjectile(c.nType, nullptr, 0));
        else if (sClass == "VelkaraCProjectileOutdoorFirstTarget")
            pMade = std::make_unique<VelkaraCProjectileOutdoorFirstTarget>();
        else if (sClass == "VelkaraCProjectileFirstUnflagged")
            pMade = std::make_unique<VelkaraCProjectileFirstUnflagged>(120);
        else
            pMade = std::make_unique<VelkaraCProjectileAllUnflagged>(120);
        // The factory returns the common projectile base. The cast proves that the type number
        // leads to an area class and opens up its fields.
        auto* p = dynamic_cast<VelkaraCProjectileArea*>(pMade.get());
        ASSERT_NE(p, nullptr);
        // The text of a type name depends on the compiler and may carry extra characters, so the
        // class name is searched for inside it.
        EXPECT_NE(std::string(typeid(*p).name()).find(sClass), std::string::npos);
        EXPECT_EQ(p->itsRadius, c.nRadius);
        EXPECT_EQ(Name(p->itsExplosion.itsAnimation), c.pszExplosion);
        EXPECT_EQ(Name(p->itsExplosion.itsSound), c.pszExplosionSound);
        // Every named burst cell is translucent but the stones'.
        const bool bBlend = *c.pszExplosion != 0 && std::string(c.pszClass) != "SStone";
        // An empty explosion cell must come without the blend flag, so FirstTarget and Portal are
        // checked for its absence as well.
        EXPECT_EQ((p->itsExplosion.itsRenderFlags.itsBlitFlags & CRENDERFLAGS_BLEND) != 0, bBlend);
        EXPECT_EQ(Name(p->itsRing.itsAnimation), c.pszRing);
        EXPECT_EQ(p->itsRing.itsLimit, c.nRingLimit);
        // A random sequence goes together with a ring cell: each class that names one sets the
        // flag, and the others leave it at 0.
        EXPECT_EQ(p->itsRing.itsRandomSequenceFlag, *c.pszRing != 0 ? 1 : 0);
        EXPECT_EQ(Name(p->itsTrail.itsAnimation), c.pszTrail);
        EXPECT_EQ(Name(p->itsTrail.itsSound), c.pszTrailSound);
        // Each letter stands for one flag and a missing letter means 0, so ORD asks for roaming,
        // random and destroy and for no cloud.
        const std::string sFlags = c.pszTrailFlags;
        EXPECT_EQ(p->itsTrail.itsRoamFlag, sFlags.find('O') != std::string::npos);
        EXPECT_EQ(p->itsTrail.itsRandomSequenceFlag, sFlags.find('R') != std::string::npos);
        EXPECT_EQ(p->itsTrail.itsDestroyAtEndFlag, sFlags.find('D') != std::string::npos);
        EXPECT_EQ(p->itsTrail.itsCloudFlag, sFlags.find('C') != std::string::npos);
        EXPECT_EQ(p->itsTrail.itsChanceBase, c.nChanceBase);
        EXPECT_EQ(p->itsScanPeriod, c.nPeriod);
        EXPECT_EQ(p->itsScansPerHit, c.nPerHit);
        EXPECT_EQ(p->itsDuration, c.nDuration);
        EXPECT_EQ(p->itsFlyFlag, c.nFly);
        EXPECT_EQ(p->m_nSpeed, c.nSpeed);
        EXPECT_TRUE(p->m_travelSound == c.pszTravelSound);
    }
    // The table has 49 rows. CloudK and Portal each appear twice and NotSource five times, which
    // takes away six and leaves 43 distinct classes. A class added to the table changes this
    // number.
    EXPECT_EQ(asClasses.size(), 43u);
}

TEST(VelkaraCProjectileAreaClasses, BudgetsWithAFixedRollSequence)
{
    struct Case {
        const char* pszName;
        // A maker and not an object, because each seed fires its own area into a fresh world that
        // then owns it.
        std::function<VelkaraCProjectileArea*()> fnMake;
        bool bHitPoints;
        std::vector<int> anValues;
        std::function<size_t(UINT)> fnExpected; // from the seed
    };
    // The budget of n dice from a seed, as the class rolls it.
    auto budget = [](UINT nSeed, int nDice) {
        // Reseeding makes the sum repeatable. Eleven dice of 1 to 4 add up to between 11 and 44,
        // so dividing by 9 gives one to four level 9 creatures and the cap of 5 in the death
        // spell's case is never reached.
        CrtSrand(nSeed);
        LONG n = 0;
        for (int i = 0; i < nDice; ++i)
            n += CrtRand() % 4 + 1;
        return n;
    };
    // For power word kill the 150 is over the single limit, and the other four add up to 250, over
    // 200, so at most three fit. For the symbol, 100 leaves 50, the 60 does not fit and is passed
    // over, and 40 and 10 use up the rest: three again.
    const Case aCases[] = {
        {"a death spell from a non-creature rolls 11 dice and never takes level 10",
         [] { return new VelkaraCProjectileDSpell; }, false, {10, 9, 9, 9, 9, 9},
         [&](UINT s) { return (size_t)std::min<LONG>(budget(s, 11) / 9, 5); }},
        {"power word kill: at most 100 hit points within 200",
         [] { return new VelkaraCProjectilePWKill; }, true, {150, 100, 60, 50, 40}, [](UINT) { return (size_t)3; }},
        {"symbol of pain: list order while 150 points last",
         [] { return new VelkaraCProjectileSoPain; }, true, {100, 60, 40, 10}, [](UINT) { return (size_t)3; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (UINT nSeed : {1u, 7u, 12345u}) {
            SCOPED_TRACE(nSeed);
            CAreaShotWorld w;
            // The creatures start at x 400 in steps of 10 and the burst is at 420, so all of them
            // are in range and only the budget decides.
            AddCreatures(w, c.anValues, c.bHitPoints);
            const LONG nId = w.FireAndSort(c.fnMake(), {420, 300});
            // Worked out before the seeding below, because the calculation draws from the same
            // generator.
            const size_t nExpected = c.fnExpected(nSeed);
            // Seeded immediately before the scan. Anything drawn while the world was set up or the
            // projectile fired would otherwise shift the dice the class gets.
            CrtSrand(nSeed);
            w.Get(nId)->AIUpdate();
            EXPECT_EQ(w.Hits(nId).size(), nExpected);
        }
    }
}

TEST(VelkaraCProjectileAreaClasses, EnchantmentsTakeAtLeastOneAndAllWhenFewQualify)
{
    struct Case {
        const char* pszName;
        bool bNotGeneral4;
        std::vector<BYTE> anGeneral;
        std::function<size_t(LONG)> fnExpected; // from k
    };
    // The roll k is at most 4 and there are five creatures, so the first case never takes
    // everybody. In the second nobody is of the kind and the restriction is dropped, so all five
    // are hit whatever k is. In the third the single creature of kind 1 is fewer than or equal to
    // any k.
    const Case aCases[] = {
        {"all of kind 2: k of them", false, {2, 2, 2, 2, 2}, [](LONG k) { return (size_t)k; }},
        {"none of kind 2: every creature", false, {1, 1, 1, 1, 1}, [](LONG) { return (size_t)5; }},
        {"not kind 4: the one that qualifies", true, {4, 4, 1, 4, 4}, [](LONG) { return (size_t)1; }},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        for (UINT nSeed : {1u, 2u, 3u, 4u}) {
            SCOPED_TRACE(nSeed);
            CAreaShotWorld w;
            for (size_t i = 0; i < c.anGeneral.size(); ++i)
                w.world.AddCreature(w.pArea, {400 + 10 * (LONG)i, 300}, CAIObjectType(2, c.anGeneral[i], 1));
            // The two classes differ, so the pointer is of their common base and is set in the
            // branches.
            VelkaraCProjectileArea* p = nullptr;
            if (c.bNotGeneral4)
                p = new VelkaraCProjectileEnchanNotGeneral4;
            else
                p = new VelkaraCProjectileEnchanGeneral2;
            const LONG nId = w.FireAndSort(p, {420, 300});
            // The test draws the number first, with the formula the class uses, and then sets the
            // same seed again so that the class's own first draw gives the same k.
            CrtSrand(nSeed);
            const LONG k = CrtRand() % 4 + 1;
            CrtSrand(nSeed);
            w.Get(nId)->AIUpdate();
            const size_t nHits = w.Hits(nId).size();
            EXPECT_EQ(nHits, c.fnExpected(k));
            // Stated apart from the exact count, because a roll must never leave an enchantment
            // without a target.
            EXPECT_GE(nHits, 1u);
        }
    }
}

TEST(VelkaraCProjectileAreaClasses, TheTrapWaitsForSomebodyWithin100Pixels)
{
    CAreaShotWorld w;
    // 200 pixels from the trap: inside its burst radius of 300 but outside the 100 that set it
    // off, so this tells the two distances apart.
    const LONG nWalker = w.world.AddCreature(w.pArea, {600, 300});
    auto* p = new VelkaraCProjectileFirebaTrap;
    p->itsFlyFlag = 0; // lands at once
    const LONG nId = w.FireAndSort(p, {400, 300});
    // Looks the trap up by id on each use and as its own class, which the trigger flag needs.
    auto trap = [&] { return w.world.Get<VelkaraCProjectileFirebaTrap>(nId); };
    // 200 ticks are far more than the duration of 45, so waiting must not use the duration up.
    for (int n = 0; n < 200; ++n)
        trap()->AIUpdate();
    EXPECT_EQ(trap()->itsTriggeredFlag, 0);
    EXPECT_TRUE(w.Hits(nId).empty());
    // Now 50 pixels away, inside the trigger distance.
    w.world.Creature(nWalker)->m_pos = {450, 300};
    // The trap need not look for victims on each tick, so it gets up to five. The loop stops at
    // the trigger, before a further tick can scan and hit.
    for (int n = 0; n < 5 && trap()->itsTriggeredFlag == 0; ++n)
        trap()->AIUpdate();
    EXPECT_EQ(trap()->itsTriggeredFlag, 1);
    // The fireball belongs to the trigger; while the trap waits there must be no explosion to see.
    EXPECT_NE(w.Get(nId)->itsFireballId, -1);
    // Hits are made by the scan of the tick after the trigger, and the walker, now in the burst,
    // is the only one.
    w.Get(nId)->AIUpdate();
    EXPECT_EQ(w.Hits(nId), (std::vector<LONG>{nWalker}));
}

TEST(VelkaraCProjectileAreaClasses, TheAuraHitsACreatureOnceEvenWhenItReturns)
{
    CAreaShotWorld w;
    // The caster stands in the centre of its own aura, so being left out of the hits cannot be a
    // matter of distance.
    const LONG nCaster = w.world.AddCreature(w.pArea, {400, 300});
    const LONG nVisitor = w.world.AddCreature(w.pArea, {450, 300});
    auto* p = new VelkaraCProjectileCasterAura;
    // FireAndSort takes no caster, so the test adds the effect, fires and sorts the area's lists
    // itself.
    p->AddEffect(CEffectWorld::Make(12, 5));
    p->Fire(w.pArea, nCaster, -1, 400, 300, 0, 0);
    const LONG nId = p->GetId();
    w.pArea->SortVertLists();
    size_t nHits = 0;
    for (int n = 1; n <= 400; ++n) {
        // Out of the aura between ticks 150 and 250, back afterwards.
        w.world.Creature(nVisitor)->m_pos = n > 150 && n < 250 ? POINT{900, 300} : POINT{450, 300};
        w.Get(nId)->AIUpdate();
        // Hits are read after each tick and added up, so a second hit at any time in the 400 ticks
        // would show.
        for (LONG nTarget : w.Hits(nId)) {
            EXPECT_NE(nTarget, nCaster);
            ++nHits;
        }
    }
    EXPECT_EQ(nHits, 1u);
    // The caster dies: the aura goes with it.
    w.world.Creature(nCaster)->m_derivedStats.m_generalState |= 0x800;
    w.Get(nId)->AIUpdate();
    EXPECT_EQ(w.Get(nId), nullptr);
}

TEST(VelkaraCProjectileAreaClasses, ThePortalFiresAtItsFivePointsAndGoes)
{
    CAreaShotWorld w;
    const LONG nId = w.FireAndSort(new VelkaraCProjectilePortal, {600, 340});
    // Drops what firing sent, so that only messages from the portal's own tick are read.
    w.world.ClearMessages();
    w.Get(nId)->AIUpdate();
    std::vector<std::string> asPoints;
    for (const std::string& s : w.world.Messages())
        if (s.rfind("CMessageFireProjectile ", 0) == 0) {
            // The coordinates are the text between the word point and the next space. If no space
            // follows, find returns npos and substr simply runs to the end of the message.
            const size_t nAt = s.find("point ");
            asPoints.push_back(s.substr(nAt + 6, s.find(' ', nAt + 6) - nAt - 6));
        }
    // Compared as a list, so the order in which the points fire counts as well as their places.
    EXPECT_EQ(asPoints, (std::vector<std::string>{"576,320", "607,351", "553,341", "543,300", "617,295"}));
    // All five are fired in one tick, and the portal is removed in that same tick.
    EXPECT_EQ(w.Get(nId), nullptr);
}

TEST(VelkaraCProjectileAreaClasses, TheFirstTargetStrikeWithNobodyMakesTheCasterBleed)
{
    CAreaShotWorld w;
    // The caster is some 700 pixels from the strike's point, beyond its radius of 275, so even the
    // caster is not there to be found.
    const LONG nCaster = w.world.AddCreature(w.pArea, {100, 200});
    auto* p = new VelkaraCProjectileFirstTarget;
    p->AddEffect(CEffectWorld::Make(12, 5));
    p->Fire(w.pArea, nCaster, -1, 800, 300, 0, 0);
    const LONG nId = p->GetId();
    w.pArea->SortVertLists();
    w.Get(nId)->AIUpdate();
    EXPECT_TRUE(w.Hits(nId).empty());
    // The miss is reported on the caster, which is how the test tells a strike that found nobody
    // from one that never scanned.
    EXPECT_EQ(w.world.Creature(nCaster)->m_nLastRollFeedback, VELKARACPROJECTILEAREACLASSES_FEEDBACK_MISSED);
}

TEST(VelkaraCProjectileAreaClasses, TurningSkipsUndeadAboveEitherLimitWithoutSpendingTheRoll)
{
    // A twentieth-level cleric of charisma 10: its highest level turned is 17 to 23, its damage
    // roll 4 to 14, whatever the dice.
    fixtures::AbilityFile spell;
    spell.bSpell = true;
    fixtures::AbilityRecord ability;
    ability.nMinLevel = 1;
    ability.nTarget = 1;
    spell.aAbilities = {ability};
    // The one ability owns the one effect, so a spell cast on a target adds a single effect to it.
    spell.aAbilityEffects = {1};
    fixtures::EffectRecord effect;
    effect.nOpcode = 12;
    effect.nTarget = 2;
    effect.nTiming = 1;
    spell.aEffects = {effect};
    CAreaShotWorld w([&](COverrideApplication& resources) {
        // All four spells get the same contents, so whichever one the turning picks for an undead
        // exists and sends the same kind of message.
        for (const char* pszName : {"EFFTU1", "EFFTU2", "EFFTU3", "EFFTU4"})
            EXPECT_TRUE(resources.Add(std::string(pszName) + ".SPL", fixtures::WriteAbilityFile(spell)));
    });
    const LONG nCleric = w.world.AddCreature(w.pArea, {380, 300});
    CGameSprite* pCleric = w.world.Creature(nCleric);
    pCleric->m_derivedStats.SetClassLevel(3, 20);
    pCleric->m_derivedStats.m_nCHR = 10;
    struct Undead {
        BYTE nGeneral;
        BYTE nLevel;
        bool bTurned;
    };
    // Level 15 is under the lowest possible level limit of 17 but over the highest damage roll of
    // 14. Level 30 is over both. Level 4 passes even with the lowest roll, and the last creature
    // is weak enough but is not of kind 4. The outcome is therefore the same for every seed.
    const Undead aUndead[] = {{4, 15, false}, {4, 4, true}, {4, 4, true}, {4, 30, false}, {2, 1, false}};
    std::vector<LONG> aTurned;
    // The untouchable level 15 comes first on purpose: if it used up the roll, the two level 4
    // undead after it would be left standing.
    for (size_t i = 0; i < std::size(aUndead); ++i) {
        const LONG nId =
            w.world.AddCreature(w.pArea, {400 + 10 * (LONG)i, 300}, CAIObjectType(255, aUndead[i].nGeneral, 1));
        w.world.Creature(nId)->m_derivedStats.m_nLevel = aUndead[i].nLevel;
        // Collected in the order of creation. The comparison below sorts only the targets, so it
        // relies on ids rising as creatures are added.
        if (aUndead[i].bTurned)
            aTurned.push_back(nId);
    }
    for (UINT nSeed : {1u, 9u, 77u}) {
        SCOPED_TRACE(nSeed);
        auto* p = new VelkaraCProjectileTurnUndead;
        p->Fire(w.pArea, nCleric, -1, 420, 300, 0, 0);
        const LONG nId = p->GetId();
        w.pArea->SortVertLists();
        // The same world serves all three seeds, so the messages of the previous turning have to
        // go first.
        w.world.ClearMessages();
        CrtSrand(nSeed);
        w.Get(nId)->AIUpdate();
        std::vector<LONG> aTargets;
        // Each effect message counts as one turned undead, so a creature that got two would appear
        // twice and fail the comparison. The number behind the prefix is read up to the first
        // character that is not a digit.
        for (const std::string& sMessage : w.world.Messages())
            if (sMessage.rfind("CMessageAddEffect ", 0) == 0)
                aTargets.push_back(std::stol(sMessage.substr(std::string("CMessageAddEffect target ").size())));
        std::sort(aTargets.begin(), aTargets.end());
        EXPECT_EQ(aTargets, aTurned);
        // Only the range is checked, since the limit includes a roll.
        const LONG nMax = VelkaraCProjectileTurnUndead::MaxLevel(pCleric);
        EXPECT_GE(nMax, 17);
        EXPECT_LE(nMax, 23);
        // Takes the area away before the next seed, so that each run has only its own projectile
        // in the world.
        w.world.Get<VelkaraCProjectileArea>(nId)->RemoveSelf();
    }
}

TEST(VelkaraCProjectileAreaClasses, TheDeathFogSparesTheExcludedTheDeadAndNonCreatures)
{
    struct Case {
        const char* pszName;
        bool bCreature, bExcluded, bDead;
        size_t nHits;
    };
    const Case aCases[] = {
        {"a living creature", true, false, false, 1},
        {"an excluded creature", true, true, false, 0},
        {"a dead creature", true, false, true, 0},
        {"an object that is no creature", false, false, false, 0},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CAreaShotWorld w;
        // The object has the type values AddCreatures gives its creatures and not the default
        // type, so it is spared for not being a creature and not for being unscripted.
        const LONG nTarget = c.bCreature ? w.world.AddCreature(w.pArea, {420, 300})
                                         : w.world.AddObject(w.pArea, {420, 300}, CAIObjectType(2, 2, 1));
        if (c.bDead)
            w.world.Creature(nTarget)->m_derivedStats.m_generalState |= 0x800;
        auto* p = new VelkaraCProjectileDFog;
        if (c.bExcluded)
            p->itsExcludedIds.insert(nTarget);
        const LONG nId = w.FireAndSort(p, {400, 300});
        // Calls the hit directly instead of waiting for a scan, so the refusal has to come from
        // ApplyToTarget itself.
        w.Get(nId)->ApplyToTarget(nTarget);
        EXPECT_EQ(w.Hits(nId).size(), c.nHits);
    }
}

TEST(VelkaraCProjectileAreaClasses, ThePortalTurnsItsStaticsAndLeavesAStrangeSequenceAlone)
{
    CAreaShotWorld w([](COverrideApplication& resources) {
        EXPECT_TRUE(resources.Add("1105MS1.BAM", burstworld::Cell(8, 1)));
    });
    struct Case {
        WORD nSequence, nAfter;
    };
    // Area data may give any sequence: one outside the eight turns stays as it is.
    const Case aCases[] = {{2, 6}, {5, 1}, {9, 9}};
    std::vector<CGameStatic*> apStatics;
    for (const Case& c : aCases) {
        auto* pStatic = new CGameStatic;
        pStatic->m_animation.SetResRefDoubleSize(CResRef("1105MS1"), FALSE);
        pStatic->m_animation.SequenceSet(c.nSequence);
        // Written directly as well, so that the static starts with exactly the number of the case,
        // even the 9 that lies outside the eight.
        pStatic->m_animation.m_nCurrentSequence = c.nSequence;
        // The three statics share one place, so their sequence is the only thing that differs
        // between them.
        w.world.Place(pStatic, w.pArea, {500, 300}, CAIObjectType::INACTIVE, CGameObject::LIST_BACK);
        apStatics.push_back(pStatic);
    }
    const LONG nId = w.FireAndSort(new VelkaraCProjectilePortal, {600, 340});
    w.Get(nId)->AIUpdate();
    // The portal is gone after its tick but the statics stay in the world, so the pointers kept
    // above can still be read.
    for (size_t i = 0; i < std::size(aCases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(apStatics[i]->m_animation.m_nCurrentSequence, aCases[i].nAfter);
    }
}

// The flame strike stands a column of flame on its point as it is fired; the sunray, placed
// at its point, a pillar of light as it arrives: each a column of its own lifetime and blend.
TEST(VelkaraCProjectileAreaClasses, TheFlameStrikeAndTheSunrayStandTheirColumnsOnThePoint)
{
    // The lifetime doubles as the name of the case in the trace, since the two values differ.
    struct Case {
        std::function<VelkaraCProjectileArea*()> fnMake;
        SHORT nLifetime;
        LONG bBlend;
    };
    // The flame's 28 ticks are shorter than the 45 its projectile lasts, while the sunray's 325
    // equal its projectile's duration.
    const Case aCases[] = {{[] { return new VelkaraCProjectileFStrik; }, 28, 0},
                           {[] { return new VelkaraCProjectileSunray; }, 325, 1}};
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nLifetime);
        CAreaShotWorld w;
        // No update follows: the column must already stand when firing returns.
        w.FireAndSort(c.fnMake(), {400, 300});
        std::vector<VelkaraCProjectilePillar*> apColumns;
        CPtrList& front = w.pArea->GetVertList(CGameObject::LIST_FRONT);
        // The list holds object ids stored as pointers, so each entry is converted back to a
        // number before the lookup. GetNext also moves the position on. Objects of other classes
        // give null and are passed over.
        for (POSITION pos = front.GetHeadPosition(); pos != nullptr;)
            if (auto* p = w.world.Get<VelkaraCProjectilePillar>((LONG)(intptr_t)front.GetNext(pos)))
                apColumns.push_back(p);
        // Asserted before the first element is read, and it also rules out a second column.
        ASSERT_EQ(apColumns.size(), 1u);
        EXPECT_EQ(apColumns[0]->itsLifetime, c.nLifetime);
        EXPECT_EQ(apColumns[0]->itsBlendFlag, c.bBlend);
        EXPECT_EQ(apColumns[0]->m_pos.x, 400);
    }
}
