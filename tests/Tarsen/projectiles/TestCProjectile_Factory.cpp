/*
 * Builds projectiles by number through CProjectile::CreateProjectile and compares their class and
 * settings with the catalogue and with tables of expected values. A sweep over 0 to 5000 checks
 * the class and stored type of each number, and the later tests look closer at chosen groups:
 * missiles, nested numbers, volleys, plain areas and spell travel. Most tests go through Make,
 * whose unique_ptr owns a projectile that is never fired; the last test fires its projectiles and
 * follows them by id. Numbers passed in are one higher than the type the object stores, which
 * matters when reading the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectile.h"
#include "Tarsen/projectiles/CProjectileAcidBlob.h"
#include "Tarsen/projectiles/CProjectileAreaBurst.h"
#include "Tarsen/projectiles/CProjectileBurstHit.h"
#include "Tarsen/projectiles/CProjectileCallLightning.h"
#include "Tarsen/projectiles/CProjectileColumn.h"
#include "Tarsen/projectiles/CProjectileCone.h"
#include "Tarsen/projectiles/CProjectileExplosion.h"
#include "Tarsen/projectiles/CProjectileFireBurst.h"
#include "Tarsen/projectiles/CProjectileFireball.h"
#include "Tarsen/projectiles/CProjectileFlamingMissile.h"
#include "Tarsen/projectiles/CProjectileLightningBolt.h"
#include "Tarsen/projectiles/CProjectileMagicMissiles.h"
#include "Tarsen/projectiles/CProjectileMultiMissile.h"
#include "Tarsen/projectiles/CProjectileSpellHit.h"
#include "Tarsen/projectiles/CProjectileSpellHitSound.h"
#include "Tarsen/projectiles/CProjectileStaged.h"
#include "Tarsen/projectiles/CProjectileTrapBurst.h"
#include "Tarsen/projectiles/CProjectileTravelBurst.h"
#include "Tarsen/projectiles/CProjectileArrow.h"
#include "Tarsen/projectiles/CProjectileAxe.h"
#include "Tarsen/projectiles/CProjectileBAM.h"
#include "Tarsen/projectiles/CProjectileBolt.h"
#include "Tarsen/projectiles/CProjectileBoulder.h"
#include "Tarsen/projectiles/CProjectileCatalogue.h"
#include "Tarsen/projectiles/CProjectileDagger.h"
#include "Tarsen/projectiles/CProjectileDart.h"
#include "Tarsen/projectiles/CProjectileDefault.h"
#include "Tarsen/projectiles/CProjectileDrop.h"
#include "Tarsen/projectiles/CProjectileFireMissile.h"
#include "Tarsen/projectiles/CProjectileMagicStone.h"
#include "Tarsen/projectiles/CProjectileSpawnCreatures.h"
#include "Tarsen/projectiles/CProjectileSpear.h"
#include "Tarsen/projectiles/CProjectileSpellTravel.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"
#include "Tarsen/projectiles/VelkaraCProjectileSpray.h"
#include "Tarsen/projectiles/VelkaraCProjectileBolt.h"
#include "Tarsen/projectiles/VelkaraCProjectileBoltFan.h"
#include "Tarsen/projectiles/VelkaraCProjectileBouncingBolt.h"
#include "Tarsen/projectiles/VelkaraCProjectileChainLightning.h"
#include "Tarsen/projectiles/VelkaraCProjectileFireWall.h"
#include "Tarsen/projectiles/VelkaraCProjectileMoonWall.h"
#include "Tarsen/projectiles/VelkaraCProjectileScorcher.h"
#include "Tarsen/projectiles/VelkaraCProjectileScorcherFlash.h"
#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"
#include "Tarsen/projectiles/VelkaraCProjectileColoured.h"
#include "Tarsen/projectiles/VelkaraCProjectileInstant.h"
#include "Tarsen/projectiles/VelkaraCProjectileSequence.h"
#include "Tarsen/projectiles/VelkaraCProjectileSimple.h"
#include "Tarsen/projectiles/VelkaraCProjectileSplash.h"
#include "Tarsen/projectiles/VelkaraCProjectileWhirlwind.h"
#include "support/EffectWorld.h"
#include "support/TestWorld.h"

namespace {

// The returned pointer owns the projectile, which suits objects that are only inspected. Without a
// source the factory gets null, and selectors that depend on the caster's side then stay 0.
std::unique_ptr<CProjectile> Make(WORD nNumber, CGameAIBase* pSource = nullptr)
{
    return std::unique_ptr<CProjectile>(CProjectile::CreateProjectile(nNumber, pSource, 0));
}

// The class the catalogue's name stands for, among those that are built.
const std::type_info& BuiltClass(const std::string& sName)
{
    if (sName == "CProjectileArrow") return typeid(CProjectileArrow);
    if (sName == "CProjectileAxe") return typeid(CProjectileAxe);
    if (sName == "CProjectileBolt") return typeid(CProjectileBolt);
    if (sName == "CProjectileMagicStone") return typeid(CProjectileMagicStone);
    if (sName == "CProjectileDagger") return typeid(CProjectileDagger);
    if (sName == "CProjectileDart") return typeid(CProjectileDart);
    if (sName == "CProjectileSpear") return typeid(CProjectileSpear);
    if (sName == "CProjectileBoulder") return typeid(CProjectileBoulder);
    if (sName == "CProjectileAcidBlob") return typeid(CProjectileAcidBlob);
    if (sName == "CProjectileFireMissile") return typeid(CProjectileFireMissile);
    if (sName == "CProjectileSpellTravel") return typeid(CProjectileSpellTravel);
    if (sName == "CProjectileDrop") return typeid(CProjectileDrop);
    if (sName == "CProjectileSpawnCreatures") return typeid(CProjectileSpawnCreatures);
    if (sName == "VelkaraCProjectileSpray") return typeid(VelkaraCProjectileSpray);
    if (sName == "VelkaraCProjectileBAM") return typeid(VelkaraCProjectileBAM);
    if (sName == "VelkaraCProjectileArea") return typeid(VelkaraCProjectileArea);
    if (sName == "VelkaraCProjectileBolt") return typeid(VelkaraCProjectileBolt);
    if (sName == "VelkaraCProjectileBoltFan") return typeid(VelkaraCProjectileBoltFan);
    if (sName == "VelkaraCProjectileBouncingBolt") return typeid(VelkaraCProjectileBouncingBolt);
    if (sName == "VelkaraCProjectileChainLightning") return typeid(VelkaraCProjectileChainLightning);
    if (sName == "VelkaraCProjectileWhirlwind") return typeid(VelkaraCProjectileWhirlwind);
    if (sName == "VelkaraCProjectileMoonWall") return typeid(VelkaraCProjectileMoonWall);
    if (sName == "VelkaraCProjectileFireWall") return typeid(VelkaraCProjectileFireWall);
    if (sName == "VelkaraCProjectileScorcher") return typeid(VelkaraCProjectileScorcher);
    if (sName == "VelkaraCProjectileScorcherFlash") return typeid(VelkaraCProjectileScorcherFlash);
    if (sName == "VelkaraCProjectileSimple") return typeid(VelkaraCProjectileSimple);
    if (sName == "VelkaraCProjectileSequence") return typeid(VelkaraCProjectileSequence);
    if (sName == "VelkaraCProjectileCastingGlow") return typeid(VelkaraCProjectileCastingGlow);
    if (sName == "VelkaraCProjectileInstant") return typeid(VelkaraCProjectileInstant);
    if (sName == "VelkaraCProjectileColoured") return typeid(VelkaraCProjectileColoured);
    if (sName == "VelkaraCProjectileSplash") return typeid(VelkaraCProjectileSplash);
    if (sName == "CProjectileAreaBurst") return typeid(CProjectileAreaBurst);
    if (sName == "CProjectileBurstHit") return typeid(CProjectileBurstHit);
    if (sName == "CProjectileCallLightning") return typeid(CProjectileCallLightning);
    if (sName == "CProjectileColumn") return typeid(CProjectileColumn);
    if (sName == "CProjectileCone") return typeid(CProjectileCone);
    if (sName == "CProjectileExplosion") return typeid(CProjectileExplosion);
    if (sName == "CProjectileFireBurst") return typeid(CProjectileFireBurst);
    if (sName == "CProjectileFireball") return typeid(CProjectileFireball);
    if (sName == "CProjectileFlamingMissile") return typeid(CProjectileFlamingMissile);
    if (sName == "CProjectileLightningBolt") return typeid(CProjectileLightningBolt);
    if (sName == "CProjectileMagicMissiles") return typeid(CProjectileMagicMissiles);
    if (sName == "CProjectileMultiMissile") return typeid(CProjectileMultiMissile);
    if (sName == "CProjectileSpellHit") return typeid(CProjectileSpellHit);
    if (sName == "CProjectileSpellHitSound") return typeid(CProjectileSpellHitSound);
    if (sName == "CProjectileStaged") return typeid(CProjectileStaged);
    if (sName == "CProjectileTrapBurst") return typeid(CProjectileTrapBurst);
    if (sName == "CProjectileTravelBurst") return typeid(CProjectileTravelBurst);
    return typeid(CProjectileDefault);
}

} // namespace

TEST(CProjectile, TheFactoryBuildsEveryNumberAndStoresItMinusOne)
{
    // Numbers inside the catalogue's range that must give the plain projectile, both as the
    // catalogue's name and as the object built. A number that gains a class of its own has to
    // leave this set, or the sweep fails on it.
    const std::set<int> aUnsupported = {0,   19,  39,  43,  44,  46,  58,  61,  62,  63,  99,  106, 107, 191,
                                        219, 220, 221, 222, 223, 224, 225, 226, 259, 265, 348};
    // The loop runs past both the catalogue and the visual effects, so the gap between them and
    // the numbers beyond the last effect row are covered too. The counter is an int so that n - 1
    // can go below zero for the first number.
    for (int n = 0; n <= 5000; ++n) {
        SCOPED_TRACE(n);
        const std::unique_ptr<CProjectile> p = Make((WORD)n);
        ASSERT_NE(p, nullptr);
        // typeid gives the class of the object actually built only when it is applied to a
        // polymorphic object, not to a pointer; the reference provides that.
        const CProjectile& made = *p;
        // The cast matters for number 0, where n - 1 is -1 and the stored WORD wraps to 65535.
        EXPECT_EQ(p->m_projectileType, (WORD)(n - 1));
        const std::string sClass = CProjectileCatalogueClass((WORD)n);
        if (n > (int)CPROJECTILE_LAST_VISUAL_GAP) {
            // A visual effect: its row's object, the plain projectile for row 0 and past the rows.
            const bool bShown = CProjectile::GetEffectAnimation((DWORD)(n - CPROJECTILE_LAST_VISUAL_GAP - 1)) != nullptr;
            // Checks both directions at once: a row with an animation must not give the plain
            // projectile, and one without must give nothing else.
            EXPECT_EQ(typeid(made) == typeid(CProjectileDefault), !bShown);
        } else if (n == 0 || n > (int)CPROJECTILE_LAST_ID || aUnsupported.count(n) != 0) {
            EXPECT_EQ(sClass, "CProjectileDefault");
            EXPECT_TRUE(typeid(made) == typeid(CProjectileDefault));
        } else if (IsAreaClassType((WORD)n)) {
            // The area classes are named by their type's own class.
            EXPECT_NE(std::string(typeid(made).name()).find(sClass), std::string::npos) << sClass;
        } else {
            EXPECT_TRUE(typeid(made) == BuiltClass(sClass)) << sClass;
        }
        // Guards against a supported number whose catalogue row is lost: name and object could
        // then both be the plain projectile and still agree above. Number 1 is exempt, as it may
        // be the plain projectile.
        if (n >= 1 && n <= (int)CPROJECTILE_LAST_ID && aUnsupported.count(n) == 0 && n != 1)
            EXPECT_NE(sClass, "CProjectileDefault") << "every supported number has a row";
    }
}

// Samples of rows by class, each with the flight and drawing settings the factory must leave on
// the new object. Nothing is fired, so these are the values before any flight changes them.
TEST(CProjectile, TheFactorySetsEachRowsSettings)
{
    struct Case {
        const char* pszName;
        WORD nNumber;
        SHORT nSpeed;
        WORD nDirections;
        BOOL bTint;
        BOOL bBlend;
        BOOL bVisible;
        BYTE bSourceHeight;
        const char* pszTravel;
        const char* pszArrival;
    };
    // Several classes appear twice or in variants because settings belong to the number, not the
    // class alone: spell travel has speed 40 for number 37 and 80 for number 65. Empty strings
    // mean that the sound must be unset.
    const Case aCases[] = {
        {"arrow", 2, 100, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"axe", 7, 40, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"bolt", 12, 100, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"sling stone, one facing", 17, 100, 1, TRUE, FALSE, TRUE, 1, "", ""},
        {"dagger", 27, 40, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"dart", 32, 60, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"spear", 56, 40, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"acid blob", 108, 20, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"boulder at three halves", 375, 30, 16, TRUE, FALSE, TRUE, 1, "", ""},
        {"fire missile", 80, 60, 16, FALSE, TRUE, TRUE, 1, "TRA_06", ""},
        {"spell travel", 37, 40, 0, FALSE, TRUE, FALSE, 1, "TRA_02", ""},
        {"spell travel at double speed", 65, 80, 0, FALSE, TRUE, FALSE, 1, "TRA_04C", ""},
        {"the drop at 40", 189, 40, 1, FALSE, FALSE, TRUE, 1, "AMB_E42A", "AMB_E42A"},
        {"a burst's travel", 150, 20, 1, FALSE, FALSE, TRUE, 1, "TRA_04C", "EFF_M05"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        const std::unique_ptr<CProjectile> p = Make(c.nNumber);
        // The compared fields belong to CProjectileBAM, so the cast is checked first; a number
        // that stops building a descendant of it ends the test here and not in a bad read.
        CProjectileBAM* pBAM = dynamic_cast<CProjectileBAM*>(p.get());
        ASSERT_NE(pBAM, nullptr);
        EXPECT_EQ(pBAM->m_nSpeed, c.nSpeed);
        EXPECT_EQ(pBAM->m_nDirectionCount, c.nDirections);
        EXPECT_EQ(pBAM->m_bTint, c.bTint);
        EXPECT_EQ(pBAM->m_bBlend, c.bBlend);
        EXPECT_EQ(pBAM->m_bVisible, c.bVisible);
        EXPECT_EQ(pBAM->m_bUseSourceHeight, c.bSourceHeight);
        EXPECT_EQ(std::string(pBAM->m_travelSound.FormatResRef().GetString()), c.pszTravel);
        EXPECT_EQ(std::string(pBAM->m_arrivalSound.FormatResRef().GetString()), c.pszArrival);
        EXPECT_EQ(pBAM->m_nTicksLeft, CPROJECTILEBAM_TICKS_LEFT) << "every class has its full flight budget";
    }
    // The game's own base keeps the rows' sounds, blend, speed, directions and ground.
    const struct { WORD nNumber; SHORT nSpeed; WORD nDirections; const char* pszTravel; BYTE bBlend; } aOwn[] = {
        {24, 20, 0, "TRA_23", 1}, {298, 40, 16, "TRA_57", 1}, {316, 40, 1, "TRA_60", 1}, {285, 20, 0, "", 0},
    };
    for (const auto& c : aOwn) {
        SCOPED_TRACE(c.nNumber);
        const std::unique_ptr<CProjectile> p = Make(c.nNumber);
        // These numbers build on VelkaraCProjectileBAM, which keeps its direction count and render
        // flags in fields of its own, so they cannot share the table above.
        auto* pOwn = dynamic_cast<VelkaraCProjectileBAM*>(p.get());
        ASSERT_NE(pOwn, nullptr);
        EXPECT_EQ(pOwn->m_nSpeed, c.nSpeed);
        EXPECT_EQ(pOwn->itsNumDirections, c.nDirections);
        EXPECT_EQ(std::string(pOwn->m_travelSound.FormatResRef().GetString()), c.pszTravel);
        // Only the 0x200 bit is looked at, so the row's other blit flags may change without
        // failing this check. Number 285 is the row that must leave it clear.
        EXPECT_EQ((pOwn->itsRenderFlags.itsBlitFlags & 0x200u) != 0, c.bBlend == 1);
    }
    // The trails of the spells' travel and the bursts' render bit.
    const std::unique_ptr<CProjectile> pTravel = Make(47);
    // This static_cast is not checked at run time. It relies on number 47 building a descendant of
    // CProjectileBAM, so a change to that row's class has to be matched here.
    EXPECT_TRUE(static_cast<CProjectileBAM*>(pTravel.get())->m_bTrail);
    EXPECT_EQ(pTravel->m_nTrailColor, 2);
    EXPECT_EQ(pTravel->m_dwRenderFlags, CPROJECTILEBAM_RENDER_FLAGS | CPROJECTILESPELLTRAVEL_RENDER_BIT);
    // The temporary from Make lives until the end of the whole statement, so its field can be
    // compared directly without a named pointer.
    EXPECT_EQ(Make(149)->m_dwRenderFlags, CPROJECTILEBAM_RENDER_FLAGS + 8);
}

// The selector stored on the projectile depends on who casts it. The cases pair one caster of
// allegiance 2 with one of allegiance 200 for each number, and add the call without a caster.
TEST(CProjectile, NestedNumbersFitTheSelectorToTheSource)
{
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001");
    struct Case { const char* pszName; WORD nNumber; int nEnemyAlly; BYTE nSelector; };
    // 170 and 160 mirror each other: allegiance 2 gives 31 for 170 but 30 for 160, and allegiance
    // 200 swaps the two. Number 81 uses another pair, 200 and 199. An nEnemyAlly of -1 stands for
    // no source.
    const Case aCases[] = {
        {"170 without a source", 170, -1, 0},    {"170 from allegiance 2", 170, 2, 31},
        {"170 from allegiance 200", 170, 200, 30}, {"160 from allegiance 2", 160, 2, 30},
        {"160 from allegiance 200", 160, 200, 31}, {"81 from allegiance 2", 81, 2, 200},
        {"81 from allegiance 200", 81, 200, 199},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CGameAIBase* pSource = nullptr;
        // Only a case with an allegiance places an object; otherwise pSource stays null and the
        // selector must be 0.
        if (c.nEnemyAlly >= 0) {
            // Place gives back an id, so the pointer the factory needs is fetched from the world
            // in a second step.
            const LONG nId = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType((BYTE)c.nEnemyAlly));
            pSource = world.Get<CGameAIBase>(nId);
        }
        const std::unique_ptr<CProjectile> p = Make(c.nNumber, pSource);
        EXPECT_EQ(p->m_projectileType, c.nNumber - 1);
        EXPECT_EQ(static_cast<CProjectileBAM*>(p.get())->m_targetSelector.m_nEnemyAlly, c.nSelector);
    }
    // 170 is 150 but for its type and selector; 186 is 94 but for its type.
    for (auto [nNested, nMadeAs] : {std::pair<WORD, WORD>{170, 150}, std::pair<WORD, WORD>{186, 94}}) {
        SCOPED_TRACE(nNested);
        const std::unique_ptr<CProjectile> pNested = Make(nNested);
        const std::unique_ptr<CProjectile> pMadeAs = Make(nMadeAs);
        const CProjectileBAM& a = static_cast<CProjectileBAM&>(*pNested);
        const CProjectileBAM& b = static_cast<CProjectileBAM&>(*pMadeAs);
        EXPECT_TRUE(typeid(a) == typeid(b));
        // The nested call must not leave the inner number's type behind: 170 stores 169, although
        // it is built like 150, which stores 149.
        EXPECT_EQ(a.m_projectileType, nNested - 1);
        EXPECT_EQ(a.m_nSpeed, b.m_nSpeed);
        EXPECT_EQ(a.m_bVisible, b.m_bVisible);
        EXPECT_EQ(a.m_nTrailColor, b.m_nTrailColor);
        EXPECT_TRUE(a.m_travelSound == b.m_travelSound);
        EXPECT_TRUE(a.m_arrivalSound == b.m_arrivalSound);
        EXPECT_EQ(a.m_bUseSourceHeight, b.m_bUseSourceHeight);
    }
}

// Looks only at the catalogue's names and builds no projectile. Both ranges include their ends,
// eleven numbers each, and the text is compared because equal names need not share one address.
TEST(CProjectile, TheVolleysNameTheirMissilesByTheirNumbers)
{
    for (WORD n = 68; n <= 78; ++n)
        EXPECT_STREQ(CProjectileCatalogueClass(n), "CProjectileMagicMissiles");
    for (WORD n = 324; n <= 334; ++n)
        EXPECT_STREQ(CProjectileCatalogueClass(n), "CProjectileMultiMissile");
}

// Holds one row of expected settings per area number, or per run of neighbouring numbers with
// equal settings. A change to an area's radius, side, animations or timing in the factory has to
// be made here as well.
TEST(CProjectile, ThePlainAreaNumbersBuildTheAreaWithTheirRowsSettings)
{
    // Side: 'S' the caster's side, 'E' its enemies, '-' any object. The sides are those of a
    // caster of allegiance 2 (4 matches its side, 255 the other).
    struct Case {
        WORD nFirst, nLast;
        WORD nRadius;
        char cSide;
        const char* pszExplosion;
        const char* pszSound;
        const char* pszRing;     // with random sequences and at most 7 images
        const char* pszLinger;
        LONG nDuration, nScanPeriod, nScansPerHit;
    };
    // Numbers with their own area class, such as 284 and 285, are not listed, since the test
    // demands exactly VelkaraCProjectileArea. An empty animation or sound means that the factory
    // must leave that part unset.
    const Case aCases[] = {
        {236, 236, 250, 'S', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {237, 237, 250, 'E', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {238, 238, 300, 'S', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {239, 239, 300, '-', "Area2X", "EFF_M99", "", "", 45, 10000, 10},
        {240, 240, 300, 'E', "Area2X", "EFF_M99", "", "", 45, 10000, 10},
        {241, 241, 150, 'E', "Area4X", "EFF_M99", "", "", 45, 10000, 10},
        {242, 242, 300, 'S', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {243, 243, 350, '-', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {244, 244, 250, '-', "", "", "", "", 45, 10000, 10},
        {245, 245, 150, '-', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {247, 247, 200, 'S', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {248, 248, 200, 'E', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {250, 250, 200, 'S', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {252, 252, 250, 'S', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {253, 253, 600, '-', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {254, 254, 300, 'E', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {255, 255, 150, '-', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {256, 256, 300, 'E', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {257, 257, 100, 'S', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {258, 258, 200, 'S', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {260, 260, 600, '-', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {264, 264, 200, 'E', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {266, 266, 350, 'S', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {273, 273, 300, 'S', "Area3X", "EFF_M99", "", "", 45, 10000, 10},
        {275, 275, 200, 'E', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {276, 276, 300, 'E', "SoPainX", "EFF_P49", "", "", 45, 10000, 10},
        {277, 277, 300, 'E', "SoHopeX", "EFF_P50", "", "", 45, 10000, 10},
        {280, 280, 100, '-', "", "", "", "", 45, 10000, 10},
        {281, 281, 250, '-', "", "", "", "", 45, 10000, 10},
        {282, 282, 100, '-', "", "", "SCloudR", "", 45, 10000, 10},
        {286, 286, 150, '-', "", "", "", "ICloudB", 45, 10000, 10},
        {287, 287, 150, '-', "", "", "", "ICloudA", 200, 10000, 10},
        {288, 288, 300, 'E', "", "", "", "", 45, 10000, 10},
        {295, 295, 250, 'E', "", "", "", "", 45, 10000, 10},
        {299, 299, 120, '-', "", "", "", "SEaterA", 45, 10000, 10},
        {300, 300, 150, '-', "SGrowtX", "EFF_P111", "", "SGrowtA", 2000, 10, 10},
        {301, 301, 300, '-', "", "", "", "CloudBA", 200, 10, 10},
        {307, 307, 120, '-', "", "EFF_P104", "", "MoEldaA", 45, 10000, 10},
        {309, 309, 200, '-', "", "", "", "CoPestA", 400, 10, 10},
        {310, 310, 200, '-', "", "ARE_P28", "", "", 1000, 10, 10000},
        {317, 317, 120, '-', "", "", "", "SuffocA", 400, 10, 10},
        {318, 318, 300, '-', "ADHWilX", "ARE_M17", "", "", 45, 10000, 10},
        {320, 320, 225, '-', "", "", "", "", 45, 10000, 10},
        {321, 321, 250, '-', "", "", "", "", 45, 10000, 10},
        {322, 322, 150, '-', "", "", "", "", 45, 10000, 10},
        {323, 323, 200, '-', "", "", "", "", 45, 10000, 10},
        {336, 336, 150, 'E', "PWStunH", "EFF_M38", "", "", 45, 10000, 10},
        {337, 337, 200, '-', "", "", "", "HSmiteA", 45, 10000, 10},
        {338, 338, 200, '-', "", "", "", "UBlighA", 45, 10000, 10},
        {339, 339, 200, 'E', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {340, 341, 300, '-', "SoHopeX", "EFF_P50", "", "", 45, 10000, 10},
        {342, 342, 500, 'E', "", "", "", "", 45, 10000, 10},
        {351, 351, 125, '-', "", "", "CloudKR", "", 45, 10000, 10},
        {358, 358, 125, 'S', "Area1X", "EFF_M99", "", "", 45, 10000, 10},
        {359, 359, 300, 'S', "Area1X", "EFF_P99", "", "", 45, 10000, 10},
        {362, 362, 300, 'E', "Area1X", "EFF_W99", "", "", 45, 10000, 10},
        {363, 364, 300, 'E', "SoHopeX", "EFF_P50", "", "", 45, 10000, 10},
        {366, 366, 300, '-', "", "", "", "MSwarmA", 45, 10, 10000},
        {367, 367, 200, 'S', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {371, 371, 70, 'S', "AlteraX", "ARE_M19", "", "", 45, 10000, 10},
        {372, 372, 160, '-', "AbjuraX", "ARE_M20", "", "", 45, 10000, 10},
        {373, 373, 200, '-', "EnchanX", "ARE_M21", "", "", 45, 10000, 10},
        {377, 377, 200, '-', "", "", "", "CoPestA", 300, 10, 10},
        {381, 381, 200, '-', "GABreaX", "ARE_M21", "", "GABreaA", 45, 10000, 10},
        {384, 385, 65, '-', "", "", "", "", 45, 10000, 10},
    };
    CTestWorld world;
    CGameArea* pArea = world.AddArea("AR0001");
    // The caster's allegiance of 2 is what the expected selectors 4 and 255 rest on; a caster of
    // another side would turn them round, as the end of the test shows.
    const LONG nCaster = world.Place(new CGameAIBase, pArea, {100, 100}, CAIObjectType(2));
    CGameAIBase* pCaster = world.Get<CGameAIBase>(nCaster);
    int nNumbers = 0;
    for (const Case& c : aCases) {
        // nLast is included, so a row such as 340 to 341 checks two numbers. nNumbers counts each
        // number checked, not each row.
        for (WORD n = c.nFirst; n <= c.nLast; ++n, ++nNumbers) {
            SCOPED_TRACE(n);
            const std::unique_ptr<CProjectile> p = Make(n, pCaster);
            const CProjectile& made = *p;
            // The exact class is required, not just a descendant, which also makes the static_cast
            // on the next line valid.
            ASSERT_TRUE(typeid(made) == typeid(VelkaraCProjectileArea));
            const auto& area = static_cast<const VelkaraCProjectileArea&>(made);
            EXPECT_STREQ(CProjectileCatalogueClass(n), "VelkaraCProjectileArea");
            EXPECT_EQ(area.m_projectileType, n - 1);
            EXPECT_EQ(area.itsRadius, c.nRadius);
            // Translates the side into the selector stored for this caster: 'S' is 4, 'E' is 255
            // and '-' is 0, which limits nothing to a side.
            const BYTE nSide = c.cSide == 'S' ? 4 : c.cSide == 'E' ? 255 : 0;
            EXPECT_EQ(area.itsTargetType.m_nEnemyAlly, nSide);
            EXPECT_EQ(std::string(area.itsExplosion.itsAnimation), c.pszExplosion);
            EXPECT_EQ(std::string(area.itsExplosion.itsSound), c.pszSound);
            // The blend bit is expected only together with an explosion animation. Number 307 has
            // an explosion sound but no animation, so its flags must stay at the default.
            EXPECT_EQ(area.itsExplosion.itsRenderFlags.itsBlitFlags, *c.pszExplosion != '\0'
                                                                         ? CRENDERFLAGS_DEFAULT | CRENDERFLAGS_BLEND
                                                                         : CRENDERFLAGS_DEFAULT);
            EXPECT_EQ(std::string(area.itsRing.itsAnimation), c.pszRing);
            // Only 282 and 351 name a ring, so the random sequence and the limit of 7 are checked
            // for those two alone.
            if (*c.pszRing != '\0') {
                EXPECT_EQ(area.itsRing.itsRandomSequenceFlag, 1);
                EXPECT_EQ(area.itsRing.itsLimit, 7);
            }
            EXPECT_EQ(std::string(area.itsTrail.itsAnimation), c.pszLinger);
            EXPECT_EQ(area.itsDuration, c.nDuration);
            EXPECT_EQ(area.itsScanPeriod, c.nScanPeriod);
            EXPECT_EQ(area.itsScansPerHit, c.nScansPerHit);
            EXPECT_EQ(area.itsScanCountdown, 0);
            EXPECT_EQ(area.itsFlyFlag, 0) << "placed at the point";
            // Number 244 is the one row in this table that sets the flag; each of the others must
            // leave it at 0.
            EXPECT_EQ(area.itsAffectUnscriptedFlag, n == 244 ? 1u : 0u);
        }
    }
    // Guards the table itself: 65 rows, three of which span two numbers, make 68. Adding or
    // dropping a row means changing this count.
    EXPECT_EQ(nNumbers, 68);
    // A caster of the other side turns both selectors round; without a caster none is set.
    const LONG nFoe = world.Place(new CGameAIBase, pArea, {200, 100}, CAIObjectType(200));
    // For a caster of allegiance 200, number 236 ('S') now gives 255 and 237 ('E') gives 4, the
    // reverse of the table. Each projectile is a temporary that lasts to the end of its statement,
    // so no reference to it may be kept.
    EXPECT_EQ(static_cast<VelkaraCProjectileArea&>(*Make(236, world.Get<CGameAIBase>(nFoe))).itsTargetType.m_nEnemyAlly, 255);
    EXPECT_EQ(static_cast<VelkaraCProjectileArea&>(*Make(237, world.Get<CGameAIBase>(nFoe))).itsTargetType.m_nEnemyAlly, 4);
    EXPECT_EQ(static_cast<VelkaraCProjectileArea&>(*Make(237)).itsTargetType.m_nEnemyAlly, 0);
}

// Checks the part of an area that stays behind, held in itsTrail. The projectiles are made without
// a caster, since none of these settings is compared by side.
TEST(CProjectile, ThePlainAreasLingerAsTheirRowsSay)
{
    struct Case {
        WORD nNumber;
        BYTE bRoam, bRandom, bDestroy;
        LONG nChanceBase;
        // Transparency and blending exclude each other in these rows: 0 expects the blend bit set,
        // while 64 or 128 expects that transparency and the bit clear.
        DWORD nTransparency; // 0: blended
        const char* pszSound;
    };
    const Case aCases[] = {
        {286, 0, 1, 1, 500, 0, ""},         {287, 1, 1, 0, 500, 0, ""},
        {299, 1, 1, 0, 200, 0, "ARE_M18"},  {300, 1, 1, 0, 250, 0, "AFT_P24"},
        {301, 1, 1, 0, 100, 0, "ARE_P24"},  {307, 1, 1, 0, 1200, 0, ""},
        {309, 1, 1, 0, 175, 128, "ARE_P25"}, {310, 0, 0, 0, 250, 0, "AFT_P27"},
        {317, 1, 1, 0, 1000, 0, "AFT_M18"}, {337, 1, 1, 0, 300, 64, ""},
        {338, 1, 1, 0, 300, 64, ""},        {366, 0, 0, 0, 250, 0, "ARE_P03"},
        {377, 1, 1, 0, 175, 128, "ARE_P25"}, {381, 0, 1, 1, 50, 0, ""},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.nNumber);
        const std::unique_ptr<CProjectile> p = Make(c.nNumber);
        // The reference points into the object p owns, so it stays valid only within this round of
        // the loop.
        const auto& trail = static_cast<const VelkaraCProjectileArea&>(*p).itsTrail;
        EXPECT_EQ(trail.itsRoamFlag, c.bRoam);
        EXPECT_EQ(trail.itsRandomSequenceFlag, c.bRandom);
        EXPECT_EQ(trail.itsDestroyAtEndFlag, c.bDestroy);
        EXPECT_EQ(trail.itsChanceBase, c.nChanceBase);
        EXPECT_EQ(std::string(trail.itsSound), c.pszSound);
        // A row can have a sound but no animation, as 310 does with AFT_P27. Its flags and sound
        // are still checked above, but its render settings are skipped because nothing is drawn
        // with them.
        if (trail.itsAnimation.IsEmpty())
            continue;
        EXPECT_EQ(trail.itsRenderFlags.itsTransparency, c.nTransparency);
        EXPECT_EQ((trail.itsRenderFlags.itsBlitFlags & CRENDERFLAGS_BLEND) != 0, c.nTransparency == 0);
    }
    EXPECT_EQ(static_cast<VelkaraCProjectileArea&>(*Make(366)).itsNumDirections, 1);
}

// The line appears when the projectile is created, without any Fire: Make's result is dropped at
// once and the line must still be there.
TEST(CProjectile, FourNumbersShowTheirLineOverTheCreatureThatCastsThem)
{
    CEffectWorld w;
    // The first pair spells out its type because the bare braces after it cannot supply one.
    // Number 236 is the counter-example, an area that must show no line.
    for (auto [nNumber, sLine] : {std::pair<WORD, const char*>{282, "#4388"}, {284, "#4387"}, {285, "#4386"},
                                  {351, "#27030"}, {236, ""}}) {
        SCOPED_TRACE(nNumber);
        // Clears the previous number's line, so that Lines() holds only what this creation adds.
        w.world.ClearMessages();
        Make(nNumber, w.pSource);
        // The whole list is compared, so a line shown twice fails just as a missing one does.
        EXPECT_EQ(w.Lines(), *sLine != '\0' ? std::vector<std::string>{sLine} : std::vector<std::string>{});
    }
    w.world.ClearMessages();
    Make(282); // no caster: no line, no fault
    EXPECT_TRUE(w.Lines().empty());
}

// Fires each spell travel number in a world of its own and checks that it survives its first
// updates and moves towards its target.
TEST(CProjectile, SpellTravelRowsFly)
{
    for (WORD n : {37, 47, 48, 49, 50, 51, 52, 53, 54, 55, 65, 184, 185}) {
        SCOPED_TRACE(n);
        CTestWorld world;
        CGameArea* pArea = world.AddArea("AR0001");
        // The source stands at y 100, the same as the target point, and the target lies at x 1500.
        // The flight is therefore along x alone, and a growing x is enough to show movement.
        const LONG nSource = world.AddCreature(pArea, {100, 100});
        // This projectile is not put in a unique_ptr as Make would do, because it is fired into
        // the area and found through the world from then on. The creature that casts it is named
        // to Fire by id; the factory gets no source.
        CProjectile* p = CProjectile::CreateProjectile(n, nullptr, 0);
        p->Fire(pArea, nSource, -1, 1500, 100, 0, 0);
        // The id is taken once after Fire, and p is not used again. An update may remove a
        // projectile, which would leave the raw pointer dangling, while a lookup by id can report
        // that it is gone.
        const LONG nId = p->GetId();
        for (int nUpdate = 0; nUpdate < 3; ++nUpdate) {
            // The lookup is repeated before each update, so a projectile that ended too early
            // stops the test with the number of the update at which it was missing.
            ASSERT_NE(world.Get<CProjectile>(nId), nullptr) << "update " << nUpdate;
            world.Get<CProjectile>(nId)->AIUpdate();
        }
        EXPECT_GT(world.Get<CProjectile>(nId)->m_pos.x, 100);
    }
}
