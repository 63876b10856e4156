// The area classes' table and maker, and the selections their own choices share. The table is
// read once per construction by class name; a class missing from it keeps the base defaults.
#include "Tarsen/projectiles/VelkaraCProjectileAreaClasses.h"

#include <cstring>
#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/projectiles/VelkaraCProjectileArea.h"
#include "Tarsen/projectiles/VelkaraCProjectileAStorm.h"
#include "Tarsen/projectiles/VelkaraCProjectileAbjura.h"
#include "Tarsen/projectiles/VelkaraCProjectileAllUnflagged.h"
#include "Tarsen/projectiles/VelkaraCProjectileBigBoldr.h"
#include "Tarsen/projectiles/VelkaraCProjectileCasterAura.h"
#include "Tarsen/projectiles/VelkaraCProjectileCloudK.h"
#include "Tarsen/projectiles/VelkaraCProjectileDBreat.h"
#include "Tarsen/projectiles/VelkaraCProjectileDFog.h"
#include "Tarsen/projectiles/VelkaraCProjectileDFogLarge.h"
#include "Tarsen/projectiles/VelkaraCProjectileDSpell.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral1.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral2.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanGeneral4.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanLevelBudget.h"
#include "Tarsen/projectiles/VelkaraCProjectileEnchanNotGeneral4.h"
#include "Tarsen/projectiles/VelkaraCProjectileEntang.h"
#include "Tarsen/projectiles/VelkaraCProjectileFSeeds.h"
#include "Tarsen/projectiles/VelkaraCProjectileFStorm.h"
#include "Tarsen/projectiles/VelkaraCProjectileFStrik.h"
#include "Tarsen/projectiles/VelkaraCProjectileFireba.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirebaTrap.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposing.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposingMask10.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstOpposingMaskD1.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstTarget.h"
#include "Tarsen/projectiles/VelkaraCProjectileFirstUnflagged.h"
#include "Tarsen/projectiles/VelkaraCProjectileGrease.h"
#include "Tarsen/projectiles/VelkaraCProjectileICloud.h"
#include "Tarsen/projectiles/VelkaraCProjectileIPlagu.h"
#include "Tarsen/projectiles/VelkaraCProjectileIStorm.h"
#include "Tarsen/projectiles/VelkaraCProjectileNotSource.h"
#include "Tarsen/projectiles/VelkaraCProjectileOutdoorFirstTarget.h"
#include "Tarsen/projectiles/VelkaraCProjectilePFire.h"
#include "Tarsen/projectiles/VelkaraCProjectilePWKill.h"
#include "Tarsen/projectiles/VelkaraCProjectilePortal.h"
#include "Tarsen/projectiles/VelkaraCProjectileSCloud.h"
#include "Tarsen/projectiles/VelkaraCProjectileSSSwar.h"
#include "Tarsen/projectiles/VelkaraCProjectileSStone.h"
#include "Tarsen/projectiles/VelkaraCProjectileShake.h"
#include "Tarsen/projectiles/VelkaraCProjectileSoPain.h"
#include "Tarsen/projectiles/VelkaraCProjectileSunray.h"
#include "Tarsen/projectiles/VelkaraCProjectileTurnUndead.h"
#include "Tarsen/projectiles/VelkaraCProjectileWeb.h"
#include "platform/Random.h"

namespace {

// Turns a projectile number into a configured area projectile and supplies the helpers that area
// classes share. CreateAreaClass looks the number up in AREACLASS_TYPES and builds the named
// class; that class's constructor can call ApplyAreaClassRow to copy its row from AREACLASS_ROWS
// over the base defaults. The class name is the key joining both tables and the maker, so its
// spelling must agree in all of them. The selection functions filter scanned ids by creature,
// holding one object at a time through AreaClassHold, and FireCarrier delivers the effects to a
// chosen target. The trail bits below do not overlap, so a row can combine them.
constexpr BYTE AREACLASS_TRAIL_ROAM = 0x1;
constexpr BYTE AREACLASS_TRAIL_RANDOM = 0x2;
constexpr BYTE AREACLASS_TRAIL_DESTROY = 0x4;
constexpr BYTE AREACLASS_TRAIL_CLOUD = 0x8;

// One class's settings, grouped by the part of the projectile they fill. A null name means no
// animation or sound, while a zero number generally leaves the existing value alone. The fields
// are filled by position, so adding or moving one means changing every row.
struct AreaClassRow {
    const char* pszClass;
    WORD nRadius; // 0: the constructor's argument
    struct {
        const char* pszAnimation;
        const char* pszSound;
        BYTE bBlend;
    } explosion;
    struct {
        const char* pszAnimation;
        BYTE bBlend;
        BYTE bRandom;
        LONG nLimit; // 0: no limit
    } ring;
    struct {
        const char* pszAnimation;
        const char* pszSound;
        BYTE bBlend;
        BYTE nFlags;
        // Copied even when it is 0 or the row has no trail animation, so each row must state a
        // value.
        LONG nChanceBase;
    } trail;
    struct {
        LONG nScanPeriod; // 0: the base's
        LONG nScansPerHit;
        LONG nDuration;
    } timing;
    // The two sounds apply even without a travel cell: the Abjura row has a null pszTravel but
    // still sets both. The other members of this group are ignored when pszTravel is null.
    struct {
        const char* pszTravel; // a travel cell: the class flies
        WORD nDirections;
        // Doubles whatever speed is in force after nSpeed has been applied.
        BYTE bSpeedDouble;
        SHORT nSpeed; // 0: the base's
        const char* pszTravelSound;
        const char* pszArrivalSound;
        BYTE bTravelBlend;
    } flight;
};

// clang-format off
const AreaClassRow AREACLASS_ROWS[] = {
    {"VelkaraCProjectileAStorm", 200, {"AStormX", nullptr, 1}, {nullptr, 0, 0, 0}, {"AStormA", "ARE_M04", 1, AREACLASS_TRAIL_RANDOM|AREACLASS_TRAIL_DESTROY, 250}, {10, 10000, 45},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileCloudK", 150, {"CloudKX", "RNG_M01", 1}, {"CloudKR", 1, 1, 13}, {"CloudKA", "ARE_M02", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 500}, {10, 10, 1000},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileDFog", 150, {"DFogX", "RNG_M01", 1}, {"DFogR", 1, 1, 20}, {"DFogA", "ARE_M02", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 250}, {10, 10, 1100},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileDSpell", 300, {"DSpellX", "EFF_M42", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEntang", 200, {"EntangX", nullptr, 1}, {nullptr, 0, 0, 0}, {"EntangA", "ARE_P01", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 450}, {10, 10, 1000},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFireba", 200, {"FirebaX", "RNG_M03", 1}, {"FirebaR", 1, 1, 20}, {"FirebaA", nullptr, 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM|AREACLASS_TRAIL_DESTROY, 250}, {0, 0, 0},
     {"FirebaT", 16, 1, 0, "TRA_06", nullptr, 1}},
    {"VelkaraCProjectileFSeeds", 70, {"FSeedsX", "EFF_P45", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {"MagicStn", 16, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFStorm", 200, {"FStormX", "EFF_P45", 1}, {nullptr, 0, 0, 0}, {"FStormA", "ARE_P03", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 250}, {10, 10, 105},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFStrik", 140, {nullptr, "EFF_P16", 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileGrease", 100, {"GreaseX", "EFF_M31b", 1}, {nullptr, 0, 0, 0}, {"GreaseA", "ARE_M01", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 1000}, {10, 10, 1000},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEnchanGeneral2", 200, {"EnchanX", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEnchanNotGeneral4", 200, {"EnchanX", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEnchanGeneral1", 150, {"EnchanX", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEnchanGeneral4", 150, {"EnchanX", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileIStorm", 200, {"IStormX", nullptr, 1}, {nullptr, 0, 0, 0}, {"IStormA", "ARE_M04", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 250}, {10, 10000, 100},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileICloud", 100, {"ICloudX", "EFF_M40", 1}, {"ICloudR", 1, 1, 13}, {"ICloudA", "ARE_M05", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM|AREACLASS_TRAIL_CLOUD, 1500}, {0, 0, 1050},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileIPlagu", 250, {"IPlaguX", "RNG_P01", 1}, {"IPlaguR", 1, 1, 13}, {"IPlaguA", "ARE_P02", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 250}, {10, 10, 1500},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileDFogLarge", 250, {"DFogX", "RNG_M01", 1}, {"DFogR", 1, 1, 26}, {"DFogA", "ARE_M02", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 500}, {10, 10, 2000},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectilePWKill", 150, {"PWKillX", "EFF_M39", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectilePFire", 60, {"PFireX", "EFF_P45", 1}, {nullptr, 0, 0, 0}, {"PFireA", "ARE_P03", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 750}, {10, 10000, 100},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileEnchanLevelBudget", 150, {"EnchanX", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileSSSwar", 250, {"SSSwarX", "RNG_M02", 1}, {"SSSwarR", 1, 1, 26}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {"SSSwarT", 16, 1, 0, "TRA_18", nullptr, 1}},
    {"VelkaraCProjectileSStone", 150, {"SStoneA", "EFF_P48", 0}, {nullptr, 0, 0, 0}, {"SStoneA", "ARE_P04", 0, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 500}, {10, 10, 1200},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirstTarget", 275, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileOutdoorFirstTarget", 275, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileSCloud", 100, {"SCloudX", "RNG_M01", 1}, {"SCloudR", 1, 1, 13}, {"SCloudA", "ARE_M02", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 1000}, {10, 10, 1000},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileSunray", 150, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {10, 10, 325},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileWeb", 150, {"WebX", "EFF_M19", 1}, {nullptr, 0, 0, 0}, {"WebA", "ARE_M03", 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM, 450}, {10, 10, 1500},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileCasterAura", 250, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectilePortal", 2000, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileNotSource", 0, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileShake", 350, {nullptr, "ARE_P27", 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirstUnflagged", 0, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileAllUnflagged", 0, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileDBreat", 200, {"DBreatH", "ARE_M21", 1}, {nullptr, 0, 0, 0}, {"DBreatA", nullptr, 1, AREACLASS_TRAIL_RANDOM|AREACLASS_TRAIL_DESTROY, 500}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirstOpposing", 450, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirstOpposingMaskD1", 450, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirstOpposingMask10", 450, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileFirebaTrap", 300, {"FirebaX", "RNG_M03", 1}, {"FirebaR", 1, 1, 20}, {"FirebaA", nullptr, 1, AREACLASS_TRAIL_ROAM|AREACLASS_TRAIL_RANDOM|AREACLASS_TRAIL_DESTROY, 250}, {0, 0, 0},
     {"FirebaT", 16, 1, 0, "TRA_06", nullptr, 1}},
    {"VelkaraCProjectileTurnUndead", 300, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileBigBoldr", 100, {nullptr, nullptr, 0}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, AREACLASS_TRAIL_ROAM, 250}, {10, 10, 0},
     {"BIGBOLDR", 1, 0, 7, "AM6103e", "AM5101e", 0}},
    {"VelkaraCProjectileSoPain", 300, {"SoPainX", "EFF_P49", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, nullptr, nullptr, 0}},
    {"VelkaraCProjectileAbjura", 150, {"AbjuraX", "ARE_M20", 1}, {nullptr, 0, 0, 0}, {nullptr, nullptr, 0, 0, 250}, {0, 0, 0},
     {nullptr, 0, 0, 0, "TRA_04A", "CAS_P02", 0}},
};
// clang-format on

const AreaClassRow* FindAreaClassRow(const char* pszClass)
{
    // Names are compared by content and case, and the first match wins. The returned pointer
    // refers to the constant table, so it stays valid and must not be freed.
    for (const AreaClassRow& row : AREACLASS_ROWS)
        if (std::strcmp(row.pszClass, pszClass) == 0)
            return &row;
    return nullptr;
}

CString AreaClassName(const char* psz)
{
    // An absent name becomes an empty string, which is what OnArrival tests to decide whether to
    // make a visual or play a sound.
    return CString(psz != nullptr ? psz : "");
}

// The projectile of the last number of its run; 0 ends the list.
struct AreaClassType {
    // Several numbers may share a class, such as 187 and 284 for CloudK. A number should appear
    // once, because the lookup stops at the first match.
    WORD nType;
    const char* pszClass;
};

// clang-format off
const AreaClassType AREACLASS_TYPES[] = {
    {211, "VelkaraCProjectileAStorm"}, {187, "VelkaraCProjectileCloudK"}, {284, "VelkaraCProjectileCloudK"},
    {212, "VelkaraCProjectileDFog"}, {267, "VelkaraCProjectileDSpell"}, {235, "VelkaraCProjectileEntang"},
    {38, "VelkaraCProjectileFireba"}, {270, "VelkaraCProjectileFSeeds"}, {92, "VelkaraCProjectileFStorm"},
    {67, "VelkaraCProjectileFStrik"}, {101, "VelkaraCProjectileGrease"}, {249, "VelkaraCProjectileEnchanGeneral2"},
    {263, "VelkaraCProjectileEnchanNotGeneral4"}, {190, "VelkaraCProjectileEnchanGeneral1"},
    {357, "VelkaraCProjectileEnchanGeneral4"}, {98, "VelkaraCProjectileIStorm"}, {214, "VelkaraCProjectileICloud"},
    {216, "VelkaraCProjectileIPlagu"}, {279, "VelkaraCProjectileDFogLarge"}, {278, "VelkaraCProjectilePWKill"},
    {215, "VelkaraCProjectilePFire"}, {42, "VelkaraCProjectileEnchanLevelBudget"}, {217, "VelkaraCProjectileSSSwar"},
    {213, "VelkaraCProjectileSStone"}, {262, "VelkaraCProjectileFirstTarget"}, {95, "VelkaraCProjectileSCloud"},
    {274, "VelkaraCProjectileSunray"}, {64, "VelkaraCProjectileWeb"}, {283, "VelkaraCProjectileCasterAura"},
    {294, "VelkaraCProjectilePortal"}, {297, "VelkaraCProjectilePortal"}, {209, "VelkaraCProjectileNotSource"},
    {308, "VelkaraCProjectileNotSource"}, {311, "VelkaraCProjectileNotSource"}, {335, "VelkaraCProjectileNotSource"},
    {369, "VelkaraCProjectileNotSource"}, {306, "VelkaraCProjectileShake"}, {349, "VelkaraCProjectileDBreat"},
    {350, "VelkaraCProjectileFirstOpposing"}, {355, "VelkaraCProjectileFirstOpposingMaskD1"},
    {356, "VelkaraCProjectileFirstOpposingMask10"}, {360, "VelkaraCProjectileFirebaTrap"},
    {376, "VelkaraCProjectileTurnUndead"}, {383, "VelkaraCProjectileBigBoldr"}, {365, "VelkaraCProjectileSoPain"},
    {246, "VelkaraCProjectileAbjura"},
};
// clang-format on

// The type's own settings of a not-source area.
VelkaraCProjectileArea* AreaClassNotSource(WORD nType)
{
    // These numbers share one class but differ in radius, visuals, sound or timing, so the class
    // row alone cannot describe them. Each case changes the object after its constructor has run,
    // which lets these values override the row's. A failed allocation returns null, hence the test
    // before each set of changes.
    switch (nType) {
    case 209: {
        auto* p = new (std::nothrow) VelkaraCProjectileNotSource(150);
        if (p != nullptr) {
            p->itsExplosion.itsAnimation = "MRageX";
            p->itsExplosion.itsRenderFlags.SetBlend(1);
        }
        return p;
    }
    case 308:
    case 311: {
        auto* p = new (std::nothrow) VelkaraCProjectileNotSource(70);
        if (p != nullptr) {
            p->itsTrail.itsSound = nType == 308 ? "EFF_P101" : "EFF_P100";
            // Scanning every 5 ticks with a hit on every 20th scan makes 100 ticks between hits on
            // an object that stays. Over 300 ticks, type 308 can hit it on ticks 1, 101 and 201;
            // over 200 ticks, type 311 can hit it on ticks 1 and 101.
            p->itsScanPeriod = 5;
            p->itsScansPerHit = 20;
            p->itsDuration = nType == 308 ? 300 : 200;
        }
        return p;
    }
    case 335: {
        auto* p = new (std::nothrow) VelkaraCProjectileNotSource(250);
        if (p != nullptr) {
            // The fireball's burst without its flight: placed at the point.
            VelkaraCProjectileFireba fireball;
            // Only the explosion, ring and trail are taken from the temporary fireball. The
            // radius, timing and travel settings remain those of the not-source object, which is
            // why it does not fly.
            p->itsExplosion = fireball.itsExplosion;
            p->itsRing = fireball.itsRing;
            p->itsTrail = fireball.itsTrail;
        }
        return p;
    }
    // Of the listed numbers, 369 arrives here: a radius of 70 and no further changes.
    default: return new (std::nothrow) VelkaraCProjectileNotSource(70);
    }
}

// Builds a class from its name by trying each known name in turn. The caller owns the result. Null
// means either that the name is not in the list or that memory ran out. The not-source class is
// left out because CreateAreaClass sends it to AreaClassNotSource, which needs the number as well.
VelkaraCProjectileArea* AreaClassMake(const char* pszClass)
{
    const CString s(pszClass);
// The macro turns the class name into the text it compares, so the text and the constructed type
// cannot differ. A class listed here must have a constructor that takes no arguments. A new
// numbered class needs an entry here as well as in AREACLASS_TYPES, or its number yields null.
#define AREACLASS_MAKE(name)                                                                                           \
    if (s == #name)                                                                                                    \
        return new (std::nothrow) name;
    AREACLASS_MAKE(VelkaraCProjectileAStorm)
    AREACLASS_MAKE(VelkaraCProjectileCloudK)
    AREACLASS_MAKE(VelkaraCProjectileDFog)
    AREACLASS_MAKE(VelkaraCProjectileDSpell)
    AREACLASS_MAKE(VelkaraCProjectileEntang)
    AREACLASS_MAKE(VelkaraCProjectileFireba)
    AREACLASS_MAKE(VelkaraCProjectileFSeeds)
    AREACLASS_MAKE(VelkaraCProjectileFStorm)
    AREACLASS_MAKE(VelkaraCProjectileFStrik)
    AREACLASS_MAKE(VelkaraCProjectileGrease)
    AREACLASS_MAKE(VelkaraCProjectileEnchanGeneral2)
    AREACLASS_MAKE(VelkaraCProjectileEnchanNotGeneral4)
    AREACLASS_MAKE(VelkaraCProjectileEnchanGeneral1)
    AREACLASS_MAKE(VelkaraCProjectileEnchanGeneral4)
    AREACLASS_MAKE(VelkaraCProjectileIStorm)
    AREACLASS_MAKE(VelkaraCProjectileICloud)
    AREACLASS_MAKE(VelkaraCProjectileIPlagu)
    AREACLASS_MAKE(VelkaraCProjectileDFogLarge)
    AREACLASS_MAKE(VelkaraCProjectilePWKill)
    AREACLASS_MAKE(VelkaraCProjectilePFire)
    AREACLASS_MAKE(VelkaraCProjectileEnchanLevelBudget)
    AREACLASS_MAKE(VelkaraCProjectileSSSwar)
    AREACLASS_MAKE(VelkaraCProjectileSStone)
    AREACLASS_MAKE(VelkaraCProjectileFirstTarget)
    AREACLASS_MAKE(VelkaraCProjectileSCloud)
    AREACLASS_MAKE(VelkaraCProjectileSunray)
    AREACLASS_MAKE(VelkaraCProjectileWeb)
    AREACLASS_MAKE(VelkaraCProjectileCasterAura)
    AREACLASS_MAKE(VelkaraCProjectilePortal)
    AREACLASS_MAKE(VelkaraCProjectileShake)
    AREACLASS_MAKE(VelkaraCProjectileDBreat)
    AREACLASS_MAKE(VelkaraCProjectileFirstOpposing)
    AREACLASS_MAKE(VelkaraCProjectileFirstOpposingMaskD1)
    AREACLASS_MAKE(VelkaraCProjectileFirstOpposingMask10)
    AREACLASS_MAKE(VelkaraCProjectileFirebaTrap)
    AREACLASS_MAKE(VelkaraCProjectileTurnUndead)
    AREACLASS_MAKE(VelkaraCProjectileBigBoldr)
    AREACLASS_MAKE(VelkaraCProjectileSoPain)
    AREACLASS_MAKE(VelkaraCProjectileAbjura)
#undef AREACLASS_MAKE
    return nullptr;
}

} // namespace

// Meant to be called from a class's constructor, after the base has set its defaults; anything the
// class sets afterwards wins over the row. When no row matches, it returns before touching the
// object.
void ApplyAreaClassRow(VelkaraCProjectileArea& area, const char* pszClass)
{
    const AreaClassRow* pRow = FindAreaClassRow(pszClass);
    if (pRow == nullptr)
        return;
    const AreaClassRow& row = *pRow;
    // Rows with radius 0, such as those for NotSource and AllUnflagged, keep the radius given to
    // the constructor.
    if (row.nRadius != 0)
        area.itsRadius = row.nRadius;
    // Names are assigned without a test, so a null in the row clears an animation or sound set
    // earlier.
    area.itsExplosion.itsAnimation = AreaClassName(row.explosion.pszAnimation);
    area.itsExplosion.itsSound = AreaClassName(row.explosion.pszSound);
    // Blending is only ever switched on here. A 0 in the row does not switch off blending that is
    // already set, and the same holds for the ring, trail and travel cell.
    if (row.explosion.bBlend != 0)
        area.itsExplosion.itsRenderFlags.SetBlend(1);
    area.itsRing.itsAnimation = AreaClassName(row.ring.pszAnimation);
    if (row.ring.bBlend != 0)
        area.itsRing.itsRenderFlags.SetBlend(1);
    area.itsRing.itsRandomSequenceFlag = row.ring.bRandom;
    if (row.ring.nLimit != 0)
        area.itsRing.itsLimit = row.ring.nLimit;
    area.itsTrail.itsAnimation = AreaClassName(row.trail.pszAnimation);
    area.itsTrail.itsSound = AreaClassName(row.trail.pszSound);
    if (row.trail.bBlend != 0)
        area.itsTrail.itsRenderFlags.SetBlend(1);
    // Each bit is reduced to 0 or 1 before it is stored. The DFog row, for example, sets roaming
    // and random sequence and clears the destroy and cloud flags.
    area.itsTrail.itsRoamFlag = (row.trail.nFlags & AREACLASS_TRAIL_ROAM) != 0;
    area.itsTrail.itsRandomSequenceFlag = (row.trail.nFlags & AREACLASS_TRAIL_RANDOM) != 0;
    area.itsTrail.itsDestroyAtEndFlag = (row.trail.nFlags & AREACLASS_TRAIL_DESTROY) != 0;
    area.itsTrail.itsCloudFlag = (row.trail.nFlags & AREACLASS_TRAIL_CLOUD) != 0;
    area.itsTrail.itsChanceBase = row.trail.nChanceBase;
    // Each timing value falls back on its own. BigBoldr's {10, 10, 0} changes both scan values but
    // keeps the duration of 45, while {0, 0, 0} keeps period 10000, 10 scans per hit and duration
    // 45, which amounts to one scan on the first area tick.
    if (row.timing.nScanPeriod != 0)
        area.itsScanPeriod = row.timing.nScanPeriod;
    if (row.timing.nScansPerHit != 0)
        area.itsScansPerHit = row.timing.nScansPerHit;
    if (row.timing.nDuration != 0)
        area.itsDuration = row.timing.nDuration;
    // A travel cell is what makes the class fly: without one itsFlyFlag is left alone, and at its
    // default of 0 the projectile is placed at its target and bursts there.
    if (row.flight.pszTravel != nullptr) {
        area.itsVidCell = std::make_unique<CVidCell>(CResRef(row.flight.pszTravel), FALSE);
        area.itsVisibleFlag = 1;
        area.itsFlyFlag = 1;
        area.itsNumDirections = row.flight.nDirections;
        // The row's speed must be set before the doubling. Fireba gives 0 and the doubling flag,
        // so it flies at twice the base speed; BigBoldr gives 7 without the flag and flies at 7.
        if (row.flight.nSpeed != 0)
            area.m_nSpeed = row.flight.nSpeed;
        if (row.flight.bSpeedDouble != 0)
            area.m_nSpeed = (SHORT)(area.m_nSpeed * 2);
        if (row.flight.bTravelBlend != 0)
            area.itsRenderFlags.SetBlend(1);
    }
    // A null sound here keeps the current one, unlike the burst and trail sounds above, which a
    // null clears.
    if (row.flight.pszTravelSound != nullptr)
        area.m_travelSound = CResRef(row.flight.pszTravelSound);
    if (row.flight.pszArrivalSound != nullptr)
        area.m_arrivalSound = CResRef(row.flight.pszArrivalSound);
}

// Tells from the table alone whether CreateAreaClass knows the number, without building anything.
// A TRUE answer does not promise an object, since the allocation can still fail.
BOOL IsAreaClassType(WORD nProjectileType)
{
    for (const AreaClassType& entry : AREACLASS_TYPES)
        if (entry.nType == nProjectileType)
            return TRUE;
    return FALSE;
}

// The caller owns the returned projectile and must be ready for null, which comes back for an
// unlisted number or a failed allocation.
VelkaraCProjectileArea* CreateAreaClass(WORD nProjectileType)
{
    for (const AreaClassType& entry : AREACLASS_TYPES) {
        if (entry.nType != nProjectileType)
            continue;
        // This class is picked out before the general maker because its settings depend on the
        // number: 308 and 311 give the same class with different sounds and durations.
        if (std::strcmp(entry.pszClass, "VelkaraCProjectileNotSource") == 0)
            return AreaClassNotSource(nProjectileType);
        return AreaClassMake(entry.pszClass);
    }
    return nullptr;
}

// The remainder is 0 to 3 for a non-negative random number, so the result is 1 to 4: a draw of 7
// gives 7 % 4 + 1 = 4.
LONG RollD4()
{
    return CrtRand() % 4 + 1;
}

// The pointer leads into the game object, so it must not be freed or kept beyond the game. Callers
// must handle null, which means that no game exists.
const CRuleTables* AreaClassRules()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr ? &pGame->m_cRuleTables : nullptr;
}

// Picks creatures in the order of the given ids until a rolled number of 1 to 4 has been counted.
// What counts depends on the rule: under NotGeneral4 each chosen creature counts, while under the
// other rules creatures of the wrong kind are chosen too but use up nothing. An empty list gives
// an empty result, though the roll is still made.
std::vector<LONG> SelectEnchanTargets(const std::vector<LONG>& aIds, EnchanRule rule)
{
    const LONG k = RollD4();
    LONG nCounted = 0;
    std::vector<LONG> aChosen;
    for (LONG nId : aIds) {
        // The limit is tested before the next object is held, so nothing after the last counted
        // creature is chosen, even one that would have been free.
        if (nCounted >= k)
            break;
        AreaClassHold target(nId);
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            continue;
        if (rule == EnchanRule::NotGeneral4) {
            // Creatures of the excluded kind are neither chosen nor counted. With a roll of 2 and
            // the order excluded, A, B, C, the result is A and B.
            if (IsGeneralType4(pSprite))
                continue;
            aChosen.push_back(nId);
            ++nCounted;
            continue;
        }
        // The creature is added before its kind is known. With a roll of 2 and the order match,
        // other, match, other, the first three are chosen and the loop then stops.
        aChosen.push_back(nId);
        // Any rule other than General1 and General2 ends in the last test, so a new rule value
        // would behave as General4 unless it gets its own branch.
        const BOOL bKind = rule == EnchanRule::General1   ? IsGeneralType1(pSprite)
                           : rule == EnchanRule::General2 ? IsGeneralType2(pSprite)
                                                          : IsGeneralType4(pSprite);
        if (bKind)
            ++nCounted;
    }
    return aChosen;
}

// Spends a budget of hit points on creatures in the order given, leaving out those above
// nMaxHitPoints. The budget is a local copy, so the caller's value does not change. The order
// matters, because an early creature can use up what a later one would need.
std::vector<LONG> SelectByHitPoints(const std::vector<LONG>& aIds, LONG nBudget, LONG nMaxHitPoints)
{
    std::vector<LONG> aChosen;
    for (LONG nId : aIds) {
        AreaClassHold target(nId);
        CGameSprite* pSprite = target.Sprite();
        if (pSprite == nullptr)
            continue;
        const LONG h = pSprite->m_nHitPoints;
        // A creature that does not fit is passed over and the search goes on. With a budget of 20,
        // a maximum of 15 and hit points 12, 10 and 8, the first leaves 8, the second is skipped
        // and the third fits exactly, leaving 0.
        if (h <= nMaxHitPoints && h <= nBudget) {
            aChosen.push_back(nId);
            nBudget -= h;
        }
    }
    return aChosen;
}

// Sends one carrier without the checks of ApplyToTarget: exclusion, object type and death are not
// tested and no impact point is recorded. A class calling this directly must have chosen its
// target already and must supply the target's position.
void FireCarrier(VelkaraCProjectileArea& area, LONG nTargetId, const POINT& ptTarget)
{
    CProjectile* pCarrier = CProjectile::CreateProjectile((WORD)(area.itsHitProjectileType + 1), nullptr, 0);
    pCarrier->m_spellResRef = area.m_spellResRef;
    pCarrier->m_nSpellLevel = area.m_nSpellLevel;
    pCarrier->m_travelSound = CResRef();
    // Each carrier receives its own copies, so one area can fire at several targets and keep its
    // effects.
    for (const auto& pEffect : area.m_aEffects)
        pCarrier->AddEffect(pEffect->Copy());
    // The carrier starts from the area's id, so the area must already be in the object table. The
    // pointer is not used after Fire, which may delete the carrier.
    pCarrier->Fire(area.ActingArea(), area.GetId(), nTargetId, ptTarget.x, ptTarget.y,
                   VELKARACPROJECTILEAREA_CARRIER_HEIGHT, 0);
}

// Takes a shared hold on an object for a short piece of work. The attempt does not wait; with no
// game or a refused share the pointer is set to null, so later calls need to test only that. Code
// that goes on to a function taking its own share should let this hold end first, as the area
// classes do with an inner scope.
AreaClassHold::AreaClassHold(LONG nId) : m_nId(nId)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShare(nId, CGameObjectArray::THREAD_ASYNCH, &m_pObject, 0) !=
            CGameObjectArray::SUCCESS)
        m_pObject = nullptr;
}

// Null covers both a failed hold and an object that is not a creature, so one test is enough for
// callers. The pointer may be used only while the hold lasts.
CGameSprite* AreaClassHold::Sprite() const
{
    return m_pObject != nullptr && m_pObject->GetObjectType() == CGameObject::TYPE_SPRITE
               ? static_cast<CGameSprite*>(m_pObject)
               : nullptr;
}

void AreaClassHold::Release()
{
    // Without a share there is nothing to give back. Because the pointer is cleared below, a
    // second call ends here and the share is not freed twice.
    if (m_pObject == nullptr)
        return;
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    // The game is looked up again because it may be gone by now; the pointer is cleared in either
    // case.
    if (pGame != nullptr)
        pGame->GetObjectArray().FreeShare(m_nId, CGameObjectArray::THREAD_ASYNCH, -1);
    m_pObject = nullptr;
}
