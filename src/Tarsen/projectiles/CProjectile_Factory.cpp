// The projectile factory: one table of rows, each a run of numbers with the class it builds, the
// constructor's argument and the settings applied afterwards. Numbers without a row, and the
// rows the game never supported, build the plain projectile. The plain area projectiles take
// their radius, side, burst visuals and timing from a second table.
#include "Tarsen/projectiles/CProjectile.h"

#include <cstring>
#include <new>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/VelkaraMisc.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "Tarsen/projectiles/CProjectileAcidBlob.h"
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
#include "Tarsen/projectiles/CProjectile_FactoryBursts.h"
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

namespace {

// Chooses the builder that Build calls for a row. The kinds from Arrow to Drop have no case in its
// switch: they fall through to BuildAnimated and are then finished by ApplySettings. The other
// kinds are made in the switch itself or by a Build helper, and those paths read fewer of the
// row's fields, so check the helper before relying on a setting in a row of another kind.
enum class Kind : BYTE {
    // Build answers null for this kind, the same as for a number without a row, and
    // CreateProjectile turns both into a CProjectileDefault. The row still matters to
    // CProjectileCatalogueClass, which reads the class name from it.
    Default,
    Arrow,
    Axe,
    Bolt,
    MagicStone,
    Dagger,
    Dart,
    Spear,
    Boulder,
    AcidBlob,
    FireMissile,
    SpellTravel,
    Drop,
    SpawnCreatures,
    // Build passes CreateForType the number and nothing else, so the animation, sounds, speed bits
    // and directions written in these catalogue rows are not applied by Build. The same holds for
    // the LightningBolt kind.
    Spray,    // the cone carriers: their own table holds the settings
    VelkaraBAM, // the game's own projectile base with the row's settings
    // The inner number is worked out from nMadeAs and the position within the row's run, and the
    // row's selector then replaces the target selector that the inner build left. Other settings
    // placed on a nested row are not read.
    Nested,   // another number first, then the row's selector
    Area,     // the plain area projectile: PLAIN_AREAS holds the settings
    Burst,    // the bursts, volleys, series, cone and strike visuals: their own builder
    AreaClass, // one of the game's area classes, by its number
    LightningBolt,  // the range bolts: their own table holds the settings
    BoltFan,
    ChainLightning,
    BouncingBolt,
    Whirlwind,
    MoonWall,
    FireWall,
    Scorcher,
    ScorcherFlash,
    Simple,
    Sequence,
    CastingGlow,
    Instant,
    Coloured,
    Splash,
};

// How a row fits the selector to the source's allegiance a.
enum class Selector : BYTE {
    // Leaves the target as the class or an earlier step set it. SelectorAllegiance answers 0 for
    // this value, so its callers test for None first; without that test a row with no selector
    // would have its target overwritten with allegiance 0.
    None,
    SameSide30,    // 30 when a <= 30, else 31
    OtherSide30,   // 31 when a <= 30, else 30
    OtherSide199,  // 200 when a <= 199, else 199
    CasterSide,    // 4 when a <= 30, else 255
    CasterEnemies, // 255 when a <= 30, else 4
};

// Settings bits.
constexpr DWORD SET_TRAVEL_LOOP = 0x1;
constexpr DWORD SET_ARRIVAL_LOOP = 0x2;
constexpr DWORD SET_INVISIBLE = 0x4;
// The speed bits multiply whatever speed is current when they are applied, which is the class's
// own unless the row gives nSpeed. They are tested one after another and not as alternatives, so
// two of them on one row would compound.
constexpr DWORD SET_SPEED_DOUBLE = 0x8;
constexpr DWORD SET_RENDER_8 = 0x10;
constexpr DWORD SET_TINT_OFF = 0x20;
// The two ground bits form a three-way choice: off, on, or neither, which keeps the class's value.
// Should a row carry both, SET_GROUND_ON wins, because the builders that read them test it last in
// ApplySettings; BuildVelkara tests them the other way round, so there SET_GROUND_OFF wins.
constexpr DWORD SET_GROUND_OFF = 0x40;
constexpr DWORD SET_GROUND_ON = 0x80;
constexpr DWORD SET_TRAIL = 0x100;
// Read by BuildVelkara and BuildSequence. ApplySettings does not look at it, so adding the bit to
// a row of a simple animated kind, such as Arrow or Axe, changes nothing.
constexpr DWORD SET_BLEND = 0x200;
constexpr DWORD SET_SPEED_TRIPLE = 0x400;
constexpr DWORD SET_SPEED_THREE_HALVES = 0x800;

// One entry of CATALOGUE. The defaults mean "keep what the class has" for colour, palette, speed,
// directions and selector, so a row needs to spell out just what differs. Rows are filled by
// position: a new member has to go at the end, with a default, or the existing initialisers shift
// onto the wrong fields.
struct Row {
    WORD nFirst;
    // Inclusive, so a single number is written twice, as in {1, 1}. FindRow takes the first row
    // that contains the number, which means that overlapping runs would hide the later row.
    WORD nLast;
    Kind kind;
    const char* pszClass;
    // Given to the constructor for FireMissile and Drop, and to CreateBurstFamily for the bursts.
    // For the other kinds built by BuildAnimated it is set afterwards by ApplySettings, and null
    // there keeps the animation the class chose.
    const char* pszAnimation = nullptr; // the constructor's, or the one set afterwards
    const char* pszTravel = nullptr;
    const char* pszArrival = nullptr;
    // The marker for "no recolouring" is -1 because 0 is a real range: row 41 uses range 0 with
    // colour 28. nColor is read only when this is 0 or more.
    SHORT nRange = -1; // colour range r -> colour c
    BYTE nColor = 0;
    const char* pszPalette = nullptr;
    // Takes effect only together with SET_TRAIL. Without that bit ApplySettings leaves both the
    // trail flag and the trail colour alone.
    WORD nTrailColor = 0;
    DWORD dwSettings = 0;
    WORD nDirections = 0; // 0 keeps the class's
    SHORT nSpeed = 0;     // 0 keeps the class's
    Selector selector = Selector::None;
    // The row's run is mapped onto an equally long run starting here. Row 160-168 holds 149, so
    // 160 becomes 149 and 168 becomes 157; the target run must therefore keep the same order and
    // length as the nested one.
    WORD nMadeAs = 0;     // Nested: the number built first for the row's first number
};

// These names label the class for CProjectileCatalogueClass and save repeating the text in the
// table. They do not select the constructor; kind and number do that.
constexpr const char* AREA = "VelkaraCProjectileArea";
constexpr const char* SPRAY = "VelkaraCProjectileSpray";
constexpr const char* VBAM = "VelkaraCProjectileBAM";
// More than a label: BuildBurst compares a row's class name with this text to decide whether
// SpellHitNames should supply the animation and palette. Changing the text in one place and not
// the other would leave 119-142 and 196-203 without their names.
constexpr const char* SPELLHIT = "CProjectileSpellHit";

// clang-format off
const Row CATALOGUE[] = {
    {1, 1, Kind::Default, "CProjectileDefault"},
    {2, 2, Kind::Arrow, "CProjectileArrow"},
    {3, 3, Kind::Burst, "CProjectileFireBurst", nullptr, "TRA_10"},
    {4, 4, Kind::Burst, "CProjectileFlamingMissile", nullptr, "TRA_24"},
    {5, 5, Kind::Arrow, "CProjectileArrow", nullptr, nullptr, nullptr, 2, 57},
    {6, 6, Kind::Arrow, "CProjectileArrow"},
    {7, 7, Kind::Axe, "CProjectileAxe"},
    {8, 8, Kind::Burst, "CProjectileFireball", "AXE"},
    {9, 9, Kind::Burst, "CProjectileFlamingMissile", "AXE", "TRA_10"},
    {10, 11, Kind::Axe, "CProjectileAxe"},
    {12, 12, Kind::Bolt, "CProjectileBolt"},
    {13, 13, Kind::Burst, "CProjectileFireball", "BOLT", "TRA_10"},
    {14, 14, Kind::Burst, "CProjectileFlamingMissile", "BOLT", "TRA_10"},
    {15, 16, Kind::Bolt, "CProjectileBolt"},
    {17, 17, Kind::MagicStone, "CProjectileMagicStone"},
    {18, 18, Kind::Burst, "CProjectileFireball", "MAGICSTN"},
    {20, 21, Kind::MagicStone, "CProjectileMagicStone"},
    {22, 22, Kind::Spray, SPRAY, "BHandsT", "TRA_15", nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {23, 23, Kind::Burst, "CProjectileColumn", "CallLiH", "EFF_P19"},
    {24, 24, Kind::VelkaraBAM, VBAM, "COrbT", "TRA_23", nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {25, 25, Kind::Spray, SPRAY, "CoColdT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_TRIPLE},
    {26, 26, Kind::Burst, "CProjectileCone", nullptr, "EFF_M20", nullptr, 0, 67},
    {27, 27, Kind::Dagger, "CProjectileDagger"},
    {28, 28, Kind::Burst, "CProjectileFireball", "DAGGER"},
    {29, 29, Kind::Burst, "CProjectileFlamingMissile", "DAGGER", "TRA_10"},
    {30, 31, Kind::Dagger, "CProjectileDagger"},
    {32, 32, Kind::Dart, "CProjectileDart"},
    {33, 33, Kind::Burst, "CProjectileFireball", "DART"},
    {34, 34, Kind::Burst, "CProjectileFlamingMissile", "DART", "TRA_10"},
    {35, 36, Kind::Dart, "CProjectileDart"},
    {37, 37, Kind::SpellTravel, "CProjectileSpellTravel", nullptr, "TRA_02"},
    {38, 38, Kind::AreaClass, "VelkaraCProjectileFireba"},
    {40, 40, Kind::LightningBolt, "VelkaraCProjectileBolt", "LightnT", "TRA_09", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_GROUND_ON, 16, 20},
    {41, 41, Kind::MagicStone, "CProjectileMagicStone", nullptr, nullptr, nullptr, 0, 28},
    {42, 42, Kind::AreaClass, "VelkaraCProjectileEnchanLevelBudget", nullptr, "TRA_04C", "EFF_M05", -1, 0, nullptr, 0, 0, 0, 0, Selector::OtherSide199},
    {45, 45, Kind::Burst, "CProjectileSpellHitSound", "Spsmkjet"},
    {47, 47, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_04A", nullptr, -1, 0, "STTRAVL1", 2, SET_TRAIL},
    {48, 48, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_04C", nullptr, -1, 0, "STTRAVL2", 4, SET_TRAIL},
    {49, 49, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", nullptr, nullptr, -1, 0, "STTRAVL5", 6, SET_TRAIL},
    {50, 50, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_01", nullptr, -1, 0, "STTRAVL7", 9, SET_TRAIL},
    {51, 51, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 10, SET_TRAIL},
    {52, 52, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 1, SET_TRAIL},
    {53, 53, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 3, SET_TRAIL},
    {54, 54, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", nullptr, nullptr, -1, 0, "STTRAVL6", 7, SET_TRAIL},
    {55, 55, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_04D", nullptr, -1, 0, "STTRAVL3", 5, SET_TRAIL},
    {56, 56, Kind::Spear, "CProjectileSpear"},
    {57, 57, Kind::Burst, "CProjectileFireball", "SPEAR"},
    {59, 60, Kind::Spear, "CProjectileSpear"},
    {64, 64, Kind::AreaClass, "VelkaraCProjectileWeb"},
    {65, 65, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_04C", nullptr, -1, 0, "STTRAVL2", 10, SET_TRAIL | SET_INVISIBLE | SET_SPEED_DOUBLE},
    {66, 66, Kind::Burst, "CProjectileColumn", "HMightH"},
    {67, 67, Kind::AreaClass, "VelkaraCProjectileFStrik"},
    {68, 78, Kind::Burst, "CProjectileMagicMissiles", nullptr, "TRA_22"},
    {79, 79, Kind::Burst, "CProjectileBurstHit"},
    {80, 80, Kind::FireMissile, "CProjectileFireMissile", "SPFIREBL", "TRA_06"},
    {81, 91, Kind::Burst, "CProjectileCallLightning", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::OtherSide199},
    {92, 92, Kind::AreaClass, "VelkaraCProjectileFStorm"},
    {93, 93, Kind::Burst, "CProjectileAreaBurst", "MAGMISS"},
    {94, 94, Kind::Burst, "CProjectileAreaBurst", "MAGMISS", nullptr, nullptr, -1, 0, nullptr, 0, SET_INVISIBLE},
    {95, 95, Kind::AreaClass, "VelkaraCProjectileSCloud"},
    {96, 96, Kind::Burst, "CProjectileTrapBurst", "sklT", nullptr, "ARE_M06", -1, 0, nullptr, 0, SET_ARRIVAL_LOOP},
    {97, 97, Kind::Spray, SPRAY, "CSprayT", "TRA_16", nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {98, 98, Kind::AreaClass, "VelkaraCProjectileIStorm"},
    {100, 100, Kind::Burst, "CProjectileTrapBurst", "glphwrdT", "EFF_P22a", nullptr, -1, 0, nullptr, 0, SET_TRAVEL_LOOP | SET_BLEND},
    {101, 101, Kind::AreaClass, "VelkaraCProjectileGrease"},
    {102, 102, Kind::Burst, "CProjectileFlamingMissile", nullptr, "TRA_10", nullptr, 0, 69},
    {103, 103, Kind::Burst, "CProjectileFlamingMissile", nullptr, "TRA_10", nullptr, 0, 68},
    {104, 104, Kind::Burst, "CProjectileFireball", nullptr, "TRA_06", nullptr, 0, 69},
    {105, 105, Kind::FireMissile, "CProjectileFireMissile", "SPFIREBL", "TRA_06", nullptr, 0, 68},
    {108, 108, Kind::AcidBlob, "CProjectileAcidBlob"},
    {109, 109, Kind::Scorcher, "VelkaraCProjectileScorcher", nullptr, "TRA_17"},
    {110, 110, Kind::Burst, "CProjectileStaged", nullptr, "EFF_M09"},
    {111, 111, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "NecroCG"},
    {112, 112, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "AlterCG"},
    {113, 113, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "EnchaCG"},
    {114, 114, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "AbjurCG"},
    {115, 115, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "IllusCG"},
    {116, 116, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "ConjuCG"},
    {117, 117, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "InvocCG"},
    {118, 118, Kind::CastingGlow, "VelkaraCProjectileCastingGlow", "DivinCG"},
    {119, 142, Kind::Burst, SPELLHIT}, // animations and bitmaps by SpellHitNames
    {143, 143, Kind::Burst, "CProjectileExplosion", nullptr, nullptr, nullptr, 0, 67, nullptr, 0, 0, 1},
    {144, 144, Kind::Burst, "CProjectileExplosion", nullptr, nullptr, nullptr, 0, 65, nullptr, 0, 0, 1},
    {145, 145, Kind::Burst, "CProjectileExplosion", nullptr, nullptr, nullptr, 0, 69, nullptr, 0, 0, 1},
    {146, 146, Kind::Burst, "CProjectileColumn", "FlmStrk"},
    {147, 147, Kind::Burst, "CProjectileColumn", "HLYMITE"},
    {148, 148, Kind::Burst, SPELLHIT, "SHAir", nullptr, nullptr, -1, 0, "SHAir7"},
    {149, 149, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", "TRA_04A", "CAS_M08", -1, 0, "STTRAVL1", 2, SET_TRAIL | SET_RENDER_8},
    {150, 150, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", "TRA_04C", "EFF_M05", -1, 0, "STTRAVL2", 4, SET_TRAIL | SET_RENDER_8},
    {151, 151, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", "TRA_04B", "CAS_P03", -1, 0, "STTRAVL5", 6, SET_TRAIL | SET_RENDER_8},
    {152, 152, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, "STTRAVL7", 9, SET_TRAIL | SET_RENDER_8},
    {153, 153, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 10, SET_TRAIL | SET_RENDER_8},
    {154, 154, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 1, SET_TRAIL | SET_RENDER_8},
    {155, 155, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, nullptr, 3, SET_TRAIL | SET_RENDER_8},
    {156, 156, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, "STTRAVL6", 7, SET_TRAIL | SET_RENDER_8},
    {157, 157, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", "TRA_04A", "CAS_P02", -1, 0, "STTRAVL3", 5, SET_TRAIL | SET_RENDER_8},
    {158, 158, Kind::Burst, "CProjectileAreaBurst", "MAGMISS", nullptr, nullptr, -1, 0, nullptr, 0, SET_INVISIBLE, 0, 0, Selector::SameSide30},
    {159, 159, Kind::Burst, "CProjectileAreaBurst", "MAGMISS", nullptr, nullptr, -1, 0, nullptr, 0, SET_INVISIBLE, 0, 0, Selector::OtherSide30},
    {160, 168, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::SameSide30, 149},
    {169, 177, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::OtherSide30, 149},
    {178, 178, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::OtherSide30, 182},
    {179, 179, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::OtherSide30, 183},
    {180, 180, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::SameSide30, 182},
    {181, 181, Kind::Nested, "CProjectileTravelBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::SameSide30, 183},
    {182, 182, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", nullptr, nullptr, -1, 0, "STTRAVL4", 11, SET_TRAIL | SET_RENDER_8},
    {183, 183, Kind::Burst, "CProjectileTravelBurst", "TRAVEL", "TRA_03", "EFF_M04", -1, 0, "STTRAVL8", 12, SET_TRAIL | SET_RENDER_8},
    {184, 184, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_04A", nullptr, -1, 0, "STTRAVL4", 11, SET_TRAIL},
    {185, 185, Kind::SpellTravel, "CProjectileSpellTravel", "TRAVEL", "TRA_03", nullptr, -1, 0, "STTRAVL8", 12, SET_TRAIL},
    {186, 186, Kind::Nested, "CProjectileAreaBurst", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::None, 94},
    {187, 187, Kind::AreaClass, "VelkaraCProjectileCloudK"},
    {188, 188, Kind::Burst, "CProjectileFlamingMissile", nullptr, "TRA_10", nullptr, 0, 71},
    {189, 189, Kind::Drop, "CProjectileDrop", "ACOWG1", "AMB_E42A", "AMB_E42A", -1, 0, nullptr, 0, SET_TINT_OFF | SET_GROUND_OFF | SET_SPEED_DOUBLE, 1},
    {190, 190, Kind::AreaClass, "VelkaraCProjectileEnchanGeneral1", nullptr, "TRA_04C", "EFF_M05", -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {192, 192, Kind::AcidBlob, "CProjectileAcidBlob", nullptr, nullptr, nullptr, 0, 86},
    {193, 193, Kind::AcidBlob, "CProjectileAcidBlob", nullptr, nullptr, nullptr, 0, 110},
    {194, 194, Kind::AcidBlob, "CProjectileAcidBlob", nullptr, nullptr, nullptr, 0, 26},
    {195, 195, Kind::Burst, "CProjectileColumn", "HLYMITE", "EFF_M10"},
    {196, 203, Kind::Burst, SPELLHIT}, // by SpellHitNames
    {204, 204, Kind::Burst, "CProjectileFireball", nullptr, "TRA_06", nullptr, 0, 71},
    {205, 205, Kind::Burst, "CProjectileAreaBurst", "MAGMISS", nullptr, nullptr, -1, 0, nullptr, 0, SET_INVISIBLE},
    {206, 206, Kind::Burst, "CProjectileLightningBolt", nullptr, "TRA_09"},
    {207, 207, Kind::BouncingBolt, "VelkaraCProjectileBouncingBolt"},
    {208, 208, Kind::Burst, SPELLHIT, "SPFDEATH"},
    {209, 209, Kind::AreaClass, "VelkaraCProjectileNotSource"},
    {210, 210, Kind::ChainLightning, "VelkaraCProjectileChainLightning"},
    {211, 211, Kind::AreaClass, "VelkaraCProjectileAStorm"},
    {212, 212, Kind::AreaClass, "VelkaraCProjectileDFog"},
    {213, 213, Kind::AreaClass, "VelkaraCProjectileSStone"},
    {214, 214, Kind::AreaClass, "VelkaraCProjectileICloud"},
    {215, 215, Kind::AreaClass, "VelkaraCProjectilePFire"},
    {216, 216, Kind::AreaClass, "VelkaraCProjectileIPlagu"},
    {217, 217, Kind::AreaClass, "VelkaraCProjectileSSSwar"},
    {218, 218, Kind::Coloured, "VelkaraCProjectileColoured", nullptr, "TRA_02"},
    {227, 227, Kind::Simple, "VelkaraCProjectileSimple", "AbjurT"},
    {228, 228, Kind::Simple, "VelkaraCProjectileSimple", "AlterT"},
    {229, 229, Kind::Simple, "VelkaraCProjectileSimple", "InvocT"},
    {230, 230, Kind::Simple, "VelkaraCProjectileSimple", "NecroT"},
    {231, 231, Kind::Simple, "VelkaraCProjectileSimple", "ConjuT"},
    {232, 232, Kind::Simple, "VelkaraCProjectileSimple", "EnchaT"},
    {233, 233, Kind::Simple, "VelkaraCProjectileSimple", "IllusT"},
    {234, 234, Kind::Simple, "VelkaraCProjectileSimple", "DivinT"},
    {235, 235, Kind::AreaClass, "VelkaraCProjectileEntang"},
    {236, 236, Kind::Area, AREA},
    {237, 237, Kind::Area, AREA},
    {238, 238, Kind::Area, AREA},
    {239, 239, Kind::Area, AREA},
    {240, 241, Kind::Area, AREA},
    {242, 242, Kind::Area, AREA},
    {243, 245, Kind::Area, AREA},
    {246, 246, Kind::AreaClass, "VelkaraCProjectileAbjura"},
    {247, 247, Kind::Area, AREA},
    {248, 248, Kind::Area, AREA},
    {249, 249, Kind::AreaClass, "VelkaraCProjectileEnchanGeneral2", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {250, 250, Kind::Area, AREA},
    {251, 251, Kind::VelkaraBAM, VBAM, "IcelanT", "TRA_19", nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {252, 252, Kind::Area, AREA},
    {253, 253, Kind::Area, AREA},
    {254, 254, Kind::Area, AREA},
    {255, 255, Kind::Area, AREA},
    {256, 256, Kind::Area, AREA},
    {257, 258, Kind::Area, AREA},
    {260, 260, Kind::Area, AREA},
    {261, 261, Kind::Instant, "VelkaraCProjectileInstant"},
    {262, 262, Kind::AreaClass, "VelkaraCProjectileFirstTarget", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {263, 263, Kind::AreaClass, "VelkaraCProjectileEnchanNotGeneral4", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {264, 264, Kind::Area, AREA},
    {266, 266, Kind::Area, AREA},
    {267, 267, Kind::AreaClass, "VelkaraCProjectileDSpell"},
    {268, 268, Kind::VelkaraBAM, VBAM, "DisintT", "TRA_20", nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {269, 269, Kind::VelkaraBAM, VBAM, "OFSpheT", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {270, 270, Kind::AreaClass, "VelkaraCProjectileFSeeds"},
    {271, 271, Kind::VelkaraBAM, VBAM, "OFSpheT", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {272, 272, Kind::Spray, SPRAY, "PSprayT", "TRA_21", nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {273, 273, Kind::Area, AREA},
    {274, 274, Kind::AreaClass, "VelkaraCProjectileSunray"},
    {275, 277, Kind::Area, AREA},
    {278, 278, Kind::AreaClass, "VelkaraCProjectilePWKill", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {279, 279, Kind::AreaClass, "VelkaraCProjectileDFogLarge"},
    {280, 282, Kind::Area, AREA},
    {283, 283, Kind::AreaClass, "VelkaraCProjectileCasterAura"},
    {284, 284, Kind::AreaClass, "VelkaraCProjectileCloudK"},
    {285, 285, Kind::VelkaraBAM, VBAM, "MSporeT"},
    {286, 287, Kind::Area, AREA},
    {288, 288, Kind::Area, AREA},
    {289, 289, Kind::Sequence, "VelkaraCProjectileSequence", "MSumm1X", nullptr, "EFF_M13", -1, 0, nullptr, 0, SET_BLEND},
    {290, 290, Kind::Sequence, "VelkaraCProjectileSequence", "ASumm1X", nullptr, "EFF_M13", -1, 0, nullptr, 0, SET_BLEND},
    {291, 291, Kind::Sequence, "VelkaraCProjectileSequence", "CEElemX", nullptr, "EFF_M13", -1, 0, nullptr, 0, SET_BLEND},
    {292, 292, Kind::Sequence, "VelkaraCProjectileSequence", "CFElemX", nullptr, "EFF_M13", -1, 0, nullptr, 0, SET_BLEND},
    {293, 293, Kind::Sequence, "VelkaraCProjectileSequence", "CWElemX", nullptr, "EFF_M13", -1, 0, nullptr, 0, SET_BLEND},
    {294, 294, Kind::AreaClass, "VelkaraCProjectilePortal"},
    {295, 295, Kind::Area, AREA},
    {296, 296, Kind::Spray, SPRAY, "CoColdT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_DOUBLE},
    {297, 297, Kind::AreaClass, "VelkaraCProjectilePortal"},
    {298, 298, Kind::VelkaraBAM, VBAM, "ALanceT", "TRA_57", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_DOUBLE, 16},
    {299, 301, Kind::Area, AREA},
    {302, 302, Kind::LightningBolt, "VelkaraCProjectileBolt", "SWaveX", "TRA_56", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_GROUND_OFF, 16, 10},
    {303, 303, Kind::Spray, SPRAY, "TSprayT", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_TRIPLE, 16},
    {304, 304, Kind::MoonWall, "VelkaraCProjectileMoonWall"},
    {305, 305, Kind::Whirlwind, "VelkaraCProjectileWhirlwind"},
    {306, 306, Kind::AreaClass, "VelkaraCProjectileShake"},
    {307, 307, Kind::Area, AREA},
    {308, 308, Kind::AreaClass, "VelkaraCProjectileNotSource"},
    {309, 310, Kind::Area, AREA},
    {311, 311, Kind::AreaClass, "VelkaraCProjectileNotSource"},
    {312, 312, Kind::BoltFan, "VelkaraCProjectileBoltFan"},
    {313, 313, Kind::LightningBolt, "VelkaraCProjectileBolt", "LoDisrT", "TRA_59", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_GROUND_ON, 16, 20},
    {314, 314, Kind::Splash, "VelkaraCProjectileSplash"},
    {315, 315, Kind::Spray, SPRAY, "ShoutT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_THREE_HALVES, 16},
    {316, 316, Kind::VelkaraBAM, VBAM, "VSpherT", "TRA_60", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_DOUBLE | SET_GROUND_ON, 1},
    {317, 318, Kind::Area, AREA},
    {319, 319, Kind::Spray, SPRAY, "GShoutT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_THREE_HALVES, 16},
    {320, 323, Kind::Area, AREA},
    {324, 334, Kind::Burst, "CProjectileMultiMissile", nullptr, "TRA_55"},
    {335, 335, Kind::AreaClass, "VelkaraCProjectileNotSource"},
    {336, 336, Kind::Area, AREA},
    {337, 338, Kind::Area, AREA},
    {339, 339, Kind::Area, AREA},
    {340, 341, Kind::Area, AREA},
    {342, 342, Kind::Area, AREA},
    {343, 343, Kind::Spray, SPRAY, "WOWispT", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {344, 344, Kind::VelkaraBAM, VBAM, "MFMissT", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_DOUBLE | SET_GROUND_ON},
    {345, 345, Kind::Burst, "CProjectileMultiMissile", nullptr, "TRA_55"},
    {346, 346, Kind::ScorcherFlash, "VelkaraCProjectileScorcherFlash", nullptr, "TRA_17"},
    {347, 347, Kind::Sequence, "VelkaraCProjectileSequence", "PortalH", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {349, 349, Kind::AreaClass, "VelkaraCProjectileDBreat"},
    {350, 350, Kind::AreaClass, "VelkaraCProjectileFirstOpposing"},
    {351, 351, Kind::Area, AREA},
    {352, 352, Kind::SpawnCreatures, "CProjectileSpawnCreatures"},
    {353, 353, Kind::Sequence, "VelkaraCProjectileSequence", "IllusH", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {354, 354, Kind::Sequence, "VelkaraCProjectileSequence", "CCDamaH", nullptr, nullptr, -1, 0, nullptr, 0, SET_BLEND},
    {355, 355, Kind::AreaClass, "VelkaraCProjectileFirstOpposingMaskD1"},
    {356, 356, Kind::AreaClass, "VelkaraCProjectileFirstOpposingMask10"},
    {357, 357, Kind::AreaClass, "VelkaraCProjectileEnchanGeneral4", nullptr, "TRA_04C", "EFF_M05", -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {358, 359, Kind::Area, AREA},
    {360, 360, Kind::AreaClass, "VelkaraCProjectileFirebaTrap"},
    {361, 361, Kind::Sequence, "VelkaraCProjectileSequence", "GateX"},
    {362, 364, Kind::Area, AREA},
    {365, 365, Kind::AreaClass, "VelkaraCProjectileSoPain", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {366, 366, Kind::Area, AREA},
    {367, 367, Kind::Area, AREA},
    {368, 368, Kind::Spray, SPRAY, "FFingeT", "TRA_15", nullptr, -1, 0, nullptr, 0, SET_BLEND, 16},
    {369, 369, Kind::AreaClass, "VelkaraCProjectileNotSource"},
    {370, 370, Kind::FireWall, "VelkaraCProjectileFireWall"},
    {371, 371, Kind::Area, AREA},
    {372, 373, Kind::Area, AREA},
    {374, 374, Kind::Spray, SPRAY, "ShoutT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_THREE_HALVES, 16},
    {375, 375, Kind::Boulder, "CProjectileBoulder"},
    {376, 376, Kind::AreaClass, "VelkaraCProjectileTurnUndead", nullptr, nullptr, nullptr, -1, 0, nullptr, 0, 0, 0, 0, Selector::CasterEnemies},
    {377, 377, Kind::Area, AREA},
    {378, 378, Kind::LightningBolt, "VelkaraCProjectileBolt", "HDABreT", "TRA_59", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_GROUND_ON, 16, 20},
    {379, 379, Kind::Spray, SPRAY, "HDFBreT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_TRIPLE},
    {380, 380, Kind::Burst, "CProjectileLightningBolt", nullptr, "TRA_09"},
    {381, 381, Kind::Area, AREA},
    {382, 382, Kind::Spray, SPRAY, "GShoutT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_THREE_HALVES, 16},
    {383, 383, Kind::AreaClass, "VelkaraCProjectileBigBoldr"},
    {384, 385, Kind::Area, AREA},
    {386, 386, Kind::Spray, SPRAY, "HDFBreT", "TRA_08", nullptr, -1, 0, nullptr, 0, SET_BLEND | SET_SPEED_TRIPLE},
};

// Numbers whose projectiles leave from the source's launch height.
constexpr WORD SOURCE_HEIGHT_RUNS[][2] = {
    {2, 18}, {20, 21}, {24, 24}, {26, 37}, {40, 41}, {47, 57}, {59, 60}, {65, 65}, {68, 78}, {80, 80},
    {96, 96}, {100, 100}, {102, 105}, {108, 108}, {149, 157}, {182, 185}, {188, 189}, {192, 194},
    {204, 204}, {206, 206}, {218, 218}, {313, 313}, {316, 316}, {324, 334}, {344, 345}, {375, 375},
    {378, 378}, {380, 380},
};
// clang-format on
constexpr WORD SOURCE_HEIGHT_CLEARED = 302;

// Lingering-image flags of the plain areas' table.
constexpr BYTE LINGER_ROAM = 0x1;    // A
// The three flags are independent bits, combined below as LINGER_AB (1 | 2 = 3) and LINGER_BC (2 |
// 4 = 6). BuildPlainArea splits them again into three separate flags of the lingering image.
constexpr BYTE LINGER_RANDOM = 0x2;  // B
constexpr BYTE LINGER_DESTROY = 0x4; // C

// A plain area projectile's settings. Empty names and zero numbers keep the class's values;
// a translucency of 0 blends the lingering images.
struct PlainArea {
    // The run is inclusive and searched in table order, as in CATALOGUE. A number whose catalogue
    // row is of kind Area needs an entry in this table too; lacking one, BuildPlainArea answers
    // null and the plain default projectile is made.
    WORD nFirst;
    WORD nLast;
    // The one setting without a default, since it is the constructor's argument and the
    // zero-keeps-the-class's-value rule does not apply to it.
    WORD nRadius;
    Selector selector = Selector::None;
    const char* pszExplosion = nullptr;
    // Independent of the explosion's animation: row 307 gives a sound and no picture. The
    // lingering sound works the same way, as row 310 shows.
    const char* pszExplosionSound = nullptr;
    const char* pszRing = nullptr;
    // This and nRingValue are used only when pszRing is set. They then overwrite the ring's
    // random-sequence flag and its limit even when they are 0, so a new ring row should state
    // both; rows 282 and 351 use 1 and 7.
    BYTE nRingFlag = 0;
    LONG nRingValue = 0;
    const char* pszLinger = nullptr;
    const char* pszLingerSound = nullptr;
    // Looked at only when pszLinger is set. A nonzero value replaces blending instead of adding to
    // it: row 309 asks for a transparency of 128, while row 299 leaves 0 and is blended.
    DWORD nLingerTranslucency = 0;
    BYTE nLingerFlags = 0;
    // Despite the name, this is stored in the lingering image's itsChanceBase and not in a
    // duration. The time the area itself lasts comes from nLifetime.
    LONG nLingerDuration = 0;
    LONG nLifetime = 0;
    // Goes to itsScanPeriod, and nDivisor goes to itsScansPerHit. The two are set separately, so
    // leaving one at 0 keeps the class's value for that one alone: row 310 pairs 10 with 10000,
    // row 337 reverses them as 10000 and 10.
    LONG nInterval = 0;
    LONG nDivisor = 0;
    WORD nDirections = 0;
    // Unlike the numbers above, 0 does not mean "keep the class's": the flag is written for every
    // plain area, so the default switches it off. Rows 244 and 366 switch it on.
    BYTE bHitsUnscripted = 0;
};

// Short names that keep the table's columns readable. ANY is Selector::None, which sets no side at
// all, so the target stays as the area's constructor left it.
constexpr Selector SIDE = Selector::CasterSide;
constexpr Selector FOES = Selector::CasterEnemies;
constexpr Selector ANY = Selector::None;
constexpr BYTE LINGER_AB = LINGER_ROAM | LINGER_RANDOM;
constexpr BYTE LINGER_BC = LINGER_RANDOM | LINGER_DESTROY;

// clang-format off
const PlainArea PLAIN_AREAS[] = {
    {236, 236, 250, SIDE, "Area1X", "EFF_P99"},
    {237, 237, 250, FOES, "Area1X", "EFF_P99"},
    {238, 238, 300, SIDE, "AbjuraX", "ARE_M20"},
    {239, 239, 300, ANY, "Area2X", "EFF_M99"},
    {240, 240, 300, FOES, "Area2X", "EFF_M99"},
    {241, 241, 150, FOES, "Area4X", "EFF_M99"},
    {242, 242, 300, SIDE, "AbjuraX", "ARE_M20"},
    {243, 243, 350, ANY, "Area1X", "EFF_P99"},
    // The one plain area that reaches objects without scripts as well.
    {244, 244, 250, ANY, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, 1},
    {245, 245, 150, ANY, "AlteraX", "ARE_M19"},
    {247, 247, 200, SIDE, "AlteraX", "ARE_M19"},
    {248, 248, 200, FOES, "AlteraX", "ARE_M19"},
    {250, 250, 200, SIDE, "AbjuraX", "ARE_M20"},
    {252, 252, 250, SIDE, "AlteraX", "ARE_M19"},
    {253, 253, 600, ANY, "Area1X", "EFF_P99"},
    {254, 254, 300, FOES, "EnchanX", "ARE_M21"},
    {255, 255, 150, ANY, "EnchanX", "ARE_M21"},
    {256, 256, 300, FOES, "EnchanX", "ARE_M21"},
    {257, 257, 100, SIDE, "EnchanX", "ARE_M21"},
    {258, 258, 200, SIDE, "AbjuraX", "ARE_M20"},
    {260, 260, 600, ANY, "Area1X", "EFF_P99"},
    {264, 264, 200, FOES, "EnchanX", "ARE_M21"},
    {266, 266, 350, SIDE, "AbjuraX", "ARE_M20"},
    {273, 273, 300, SIDE, "Area3X", "EFF_M99"},
    {275, 275, 200, FOES, "EnchanX", "ARE_M21"},
    {276, 276, 300, FOES, "SoPainX", "EFF_P49"},
    {277, 277, 300, FOES, "SoHopeX", "EFF_P50"},
    {280, 280, 100},
    {281, 281, 250},
    {282, 282, 100, ANY, nullptr, nullptr, "SCloudR", 1, 7},
    {286, 286, 150, ANY, nullptr, nullptr, nullptr, 0, 0, "ICloudB", nullptr, 0, LINGER_BC, 500},
    {287, 287, 150, ANY, nullptr, nullptr, nullptr, 0, 0, "ICloudA", nullptr, 0, LINGER_AB, 500, 200},
    {288, 288, 300, FOES},
    {295, 295, 250, FOES},
    {299, 299, 120, ANY, nullptr, nullptr, nullptr, 0, 0, "SEaterA", "ARE_M18", 0, LINGER_AB, 200},
    {300, 300, 150, ANY, "SGrowtX", "EFF_P111", nullptr, 0, 0, "SGrowtA", "AFT_P24", 0, LINGER_AB, 250, 2000, 10, 10},
    {301, 301, 300, ANY, nullptr, nullptr, nullptr, 0, 0, "CloudBA", "ARE_P24", 0, LINGER_AB, 100, 200, 10, 10},
    {307, 307, 120, ANY, nullptr, "EFF_P104", nullptr, 0, 0, "MoEldaA", nullptr, 0, LINGER_AB, 1200},
    {309, 309, 200, ANY, nullptr, nullptr, nullptr, 0, 0, "CoPestA", "ARE_P25", 128, LINGER_AB, 175, 400, 10, 10},
    {310, 310, 200, ANY, nullptr, "ARE_P28", nullptr, 0, 0, nullptr, "AFT_P27", 0, 0, 0, 1000, 10, 10000},
    {317, 317, 120, ANY, nullptr, nullptr, nullptr, 0, 0, "SuffocA", "AFT_M18", 0, LINGER_AB, 1000, 400, 10, 10},
    {318, 318, 300, ANY, "ADHWilX", "ARE_M17"},
    {320, 320, 225},
    {321, 321, 250},
    {322, 322, 150},
    {323, 323, 200},
    {336, 336, 150, FOES, "PWStunH", "EFF_M38"},
    {337, 337, 200, ANY, nullptr, nullptr, nullptr, 0, 0, "HSmiteA", nullptr, 64, LINGER_AB, 300, 45, 10000, 10},
    {338, 338, 200, ANY, nullptr, nullptr, nullptr, 0, 0, "UBlighA", nullptr, 64, LINGER_AB, 300, 45, 10000, 10},
    {339, 339, 200, FOES, "EnchanX", "ARE_M21"},
    {340, 341, 300, ANY, "SoHopeX", "EFF_P50"},
    {342, 342, 500, FOES},
    {351, 351, 125, ANY, nullptr, nullptr, "CloudKR", 1, 7},
    {358, 358, 125, SIDE, "Area1X", "EFF_M99"},
    {359, 359, 300, SIDE, "Area1X", "EFF_P99"},
    {362, 362, 300, FOES, "Area1X", "EFF_W99"},
    {363, 364, 300, FOES, "SoHopeX", "EFF_P50"},
    {366, 366, 300, ANY, nullptr, nullptr, nullptr, 0, 0, "MSwarmA", "ARE_P03", 0, 0, 250, 45, 10, 10000, 1},
    {367, 367, 200, SIDE, "AlteraX", "ARE_M19"},
    {371, 371, 70, SIDE, "AlteraX", "ARE_M19"},
    {372, 372, 160, ANY, "AbjuraX", "ARE_M20"},
    {373, 373, 200, ANY, "EnchanX", "ARE_M21"},
    {377, 377, 200, ANY, nullptr, nullptr, nullptr, 0, 0, "CoPestA", "ARE_P25", 128, LINGER_AB, 175, 300, 10, 10},
    {381, 381, 200, ANY, "GABreaX", "ARE_M21", nullptr, 0, 0, "GABreaA", nullptr, 0, LINGER_BC, 50, 45, 10000, 10},
    {384, 385, 65},
};

// The lines some numbers show over their caster before the projectile is made.
constexpr LONG FEEDBACK_BEFORE[][2] = {{282, 4388}, {284, 4387}, {285, 4386}, {351, 27030}};
// clang-format on

const Row* FindRow(WORD nNumber)
{
    // A straight walk from the top, with both ends of a run included. Numbers in the gaps, such as
    // 19 between rows 18 and 20, match nothing and give null. The pointer is into the static
    // table, so it stays valid and is not to be freed.
    for (const Row& row : CATALOGUE)
        if (nNumber >= row.nFirst && nNumber <= row.nLast)
            return &row;
    return nullptr;
}

// Tests the number against SOURCE_HEIGHT_RUNS, both ends included: 18 and 20 answer TRUE, 19
// answers FALSE. It knows nothing of the catalogue, so a new or renumbered row that should start
// at the source's height needs its number added to that table as well.
BOOL LeavesFromSourceHeight(WORD nNumber)
{
    for (const auto& run : SOURCE_HEIGHT_RUNS)
        if (nNumber >= run[0] && nNumber <= run[1])
            return TRUE;
    return FALSE;
}

// Turns the source's own allegiance into the one the projectile should look for. With a = 4,
// SameSide30 gives 30 and OtherSide30 gives 31; with a = 255 they give 31 and 30. The boundary
// value belongs to the lower side, so a = 30 is treated like 4. OtherSide199 splits at another
// point: 199 gives 200, and 200 gives 199.
BYTE SelectorAllegiance(Selector selector, BYTE a)
{
    switch (selector) {
    case Selector::SameSide30: return a <= 30 ? 30 : 31;
    case Selector::OtherSide30: return a <= 30 ? 31 : 30;
    case Selector::OtherSide199: return a <= 199 ? 200 : 199;
    case Selector::CasterSide: return a <= 30 ? 4 : 255;
    case Selector::CasterEnemies: return a <= 30 ? 255 : 4;
    // None lands here. The 0 is a filler and not a side to aim at, which is why the callers skip
    // the call for None.
    default: return 0;
    }
}

// The spell-hit animation and palette bitmap of 119-142 and 196-203.
void SpellHitNames(WORD nNumber, CString& sAnimation, CString& sPalette)
{
    // The order is part of the numbering: the remainder after dividing by 3 picks the element, so
    // 119, 120 and 121 are SHAir, SHEarth and SHWater, and the pattern repeats up to 142.
    static const char* const ELEMENTS[] = {"SHAir", "SHEarth", "SHWater"};
    if (nNumber >= 119 && nNumber <= 142) {
        // The 24 numbers are three elements in eight groups. Number 126 has index 7: 7 % 3 = 1
        // picks SHEarth and 7 / 3 = 2 gives the palette SHEarth2. The last, 142, has index 23 and
        // gives SHWater with SHWater7.
        const int nIndex = nNumber - 119;
        sAnimation = ELEMENTS[nIndex % 3];
        // The first group, 119-121, has no palette bitmap: the caller's string stays as it came,
        // which the callers pass in empty for these rows, and the animation keeps its own colours.
        if (nIndex >= 3)
            sPalette.Format("%s%d", ELEMENTS[nIndex % 3], nIndex / 3);
        return;
    }
    // Indexed by nNumber - 196, so it must hold eight entries for 196-203. Null means no bitmap,
    // as for 196 and 198. The order is not regular: the last number, 203, takes SHAREA2, so the
    // names cannot be computed from the number.
    static const char* const AREA_PALETTES[] = {nullptr,   "SHAREA1", nullptr,   "SHAREA3",
                                                "SHAREA4", "SHAREA5", "SHAREA6", "SHAREA2"};
    if (nNumber >= 196 && nNumber <= 203) {
        // These eight numbers share one animation and differ by palette. For a number outside both
        // runs the function writes nothing, and both strings keep what the caller put in them.
        sAnimation = "SHAREA";
        if (const char* pszPalette = AREA_PALETTES[nNumber - 196])
            sPalette = pszPalette;
    }
}

// Makes the object for the kinds without a case in Build. Most of these constructors take no name,
// so the row's animation is set later by ApplySettings. Allocation uses nothrow: a failure comes
// back as null, which Build passes on and CreateProjectile answers with the default projectile.
CProjectileBAM* BuildAnimated(const Row& row, WORD nNumber)
{
    const CResRef animation(row.pszAnimation != nullptr ? row.pszAnimation : "");
    switch (row.kind) {
    case Kind::Arrow: return new (std::nothrow) CProjectileArrow;
    case Kind::Axe: return new (std::nothrow) CProjectileAxe;
    case Kind::Bolt: return new (std::nothrow) CProjectileBolt;
    case Kind::MagicStone: return new (std::nothrow) CProjectileMagicStone;
    case Kind::Dagger: return new (std::nothrow) CProjectileDagger;
    case Kind::Dart: return new (std::nothrow) CProjectileDart;
    case Kind::Spear: return new (std::nothrow) CProjectileSpear;
    case Kind::Boulder: return new (std::nothrow) CProjectileBoulder;
    case Kind::AcidBlob: return new (std::nothrow) CProjectileAcidBlob;
    case Kind::FireMissile: return new (std::nothrow) CProjectileFireMissile(animation);
    // The constructor gets 0 whatever the row says. The rows that name "TRAVEL" have it set by
    // ApplySettings along with palette and trail; row 37 names no animation and keeps the one the
    // class starts with.
    case Kind::SpellTravel: return new (std::nothrow) CProjectileSpellTravel(0);
    case Kind::Drop: return new (std::nothrow) CProjectileDrop(animation);
    default: break;
    }
    CString sAnimation = row.pszAnimation != nullptr ? row.pszAnimation : "";
    CString sPalette;
    if (std::strcmp(row.pszClass, SPELLHIT) == 0 && sAnimation.IsEmpty())
        SpellHitNames(nNumber, sAnimation, sPalette);
    CProjectileBAM* pProjectile = new (std::nothrow) CProjectileBAM(CResRef(sAnimation));
    if (pProjectile != nullptr && !sPalette.IsEmpty())
        pProjectile->SetPaletteBitmap(sPalette);
    return pProjectile;
}

// Runs after construction, so a setting here overrides the constructor's. Most settings change the
// object only when the row gives a value, but the two sounds and the two loop flags are written
// every time. Build and BuildBurst call it once per object, which the relative steps, the added
// render flag and the speed factors, depend on.
void ApplySettings(CProjectileBAM& projectile, const Row& row, CGameAIBase* pSource)
{
    // The rows that name an animation of their own replace the class's (the constructors that
    // take one were given it already).
    if (row.pszAnimation != nullptr && row.kind != Kind::FireMissile && row.kind != Kind::Drop &&
        row.kind != Kind::Burst)
        projectile.SetAnimation(CResRef(row.pszAnimation));
    // Zero counts as a range, hence the test for 0 or more. The palette bitmap is set after the
    // colour range, so a row with both would apply them in that order.
    if (row.nRange >= 0)
        projectile.SetColorRange((BYTE)row.nRange, row.nColor);
    if (row.pszPalette != nullptr)
        projectile.SetPaletteBitmap(row.pszPalette);
    // The flag and its colour go together; the rows with this bit number their colours from 1 to
    // 12 through nTrailColor.
    if ((row.dwSettings & SET_TRAIL) != 0) {
        projectile.m_bTrail = TRUE;
        projectile.m_nTrailColor = row.nTrailColor;
    }
    // Written even when the row names no sound: an empty reference then replaces whatever the
    // constructor chose. BuildAreaClass differs here and keeps the class's sound, so a row moved
    // between these kinds can gain or lose a sound.
    projectile.m_travelSound = CResRef(row.pszTravel != nullptr ? row.pszTravel : "");
    projectile.m_arrivalSound = CResRef(row.pszArrival != nullptr ? row.pszArrival : "");
    projectile.m_bTravelLoop = (row.dwSettings & SET_TRAVEL_LOOP) != 0;
    projectile.m_bArrivalLoop = (row.dwSettings & SET_ARRIVAL_LOOP) != 0;
    // This bit can hide the projectile but not show it: a class that starts out invisible stays so
    // when the bit is absent. The tint below works the same way.
    if ((row.dwSettings & SET_INVISIBLE) != 0)
        projectile.m_bVisible = FALSE;
    if ((row.dwSettings & SET_TINT_OFF) != 0)
        projectile.m_bTint = FALSE;
    if ((row.dwSettings & SET_GROUND_OFF) != 0)
        projectile.m_bGroundHeight = FALSE;
    if ((row.dwSettings & SET_GROUND_ON) != 0)
        projectile.m_bGroundHeight = TRUE;
    // Added and not OR-ed, so it sets the bit worth 8 only while that bit is clear. A constructor
    // that already set it, or a second pass through here, would carry into the next bit.
    if ((row.dwSettings & SET_RENDER_8) != 0)
        projectile.m_dwRenderFlags += 8;
    // The fixed speed has to come before the factors below, since each multiplies the current
    // value. In the other order the row's speed would overwrite the scaled one.
    if (row.nSpeed != 0)
        projectile.m_nSpeed = row.nSpeed;
    if ((row.dwSettings & SET_SPEED_DOUBLE) != 0)
        projectile.m_nSpeed = (SHORT)(projectile.m_nSpeed * 2);
    if ((row.dwSettings & SET_SPEED_TRIPLE) != 0)
        projectile.m_nSpeed = (SHORT)(projectile.m_nSpeed * 3);
    // The product is formed in int and halved afterwards, so the fraction is dropped once: 15
    // becomes 45 and then 22. Dividing first would give 7 * 3 = 21.
    if ((row.dwSettings & SET_SPEED_THREE_HALVES) != 0)
        projectile.m_nSpeed = (SHORT)(projectile.m_nSpeed * 3 / 2);
    if (row.nDirections != 0)
        projectile.m_nDirectionCount = row.nDirections;
    // Without a source there is no allegiance to start from, so the class's own target selector
    // stays. The allegiance is read now, at creation; a later change of the source's side does not
    // reach this projectile.
    if (row.selector != Selector::None && pSource != nullptr)
        projectile.m_targetSelector =
            CAIObjectType(SelectorAllegiance(row.selector, pSource->GetAIType().m_nEnemyAlly));
}

// The game's own projectile base: the row's cell, sounds, blend, speed, directions and ground.
CProjectile* BuildVelkara(const Row& row, WORD nNumber)
{
    // Mirrors ApplySettings for the other base class, whose members have other names, but reads
    // fewer bits. Trail, tint, palette, colour range, selector and the triple and three-halves
    // speeds are not handled here, so a row of this kind that needs one of them needs a new step
    // as well.
    auto* p = new (std::nothrow) VelkaraCProjectileBAM(CResRef(row.pszAnimation != nullptr ? row.pszAnimation : ""));
    if (p == nullptr)
        return nullptr;
    p->m_travelSound = CResRef(row.pszTravel != nullptr ? row.pszTravel : "");
    p->m_arrivalSound = CResRef(row.pszArrival != nullptr ? row.pszArrival : "");
    p->m_bTravelLoop = (row.dwSettings & SET_TRAVEL_LOOP) != 0;
    p->m_bArrivalLoop = (row.dwSettings & SET_ARRIVAL_LOOP) != 0;
    // Blending, visibility and terrain following are touched only when the row has the bit;
    // otherwise the constructor's values stay. The loop flags above are written either way.
    if ((row.dwSettings & SET_BLEND) != 0)
        p->itsRenderFlags.SetBlend(1);
    if ((row.dwSettings & SET_INVISIBLE) != 0)
        p->itsVisibleFlag = 0;
    if ((row.dwSettings & SET_GROUND_ON) != 0)
        p->itsFollowTerrainFlag = 1;
    if ((row.dwSettings & SET_GROUND_OFF) != 0)
        p->itsFollowTerrainFlag = 0;
    if (row.nSpeed != 0)
        p->m_nSpeed = row.nSpeed;
    // Applied after any fixed speed, so a row with both would end at twice its own nSpeed. Rows
    // 298, 316 and 344 give no nSpeed and so double the class's.
    if ((row.dwSettings & SET_SPEED_DOUBLE) != 0)
        p->m_nSpeed = (SHORT)(p->m_nSpeed * 2);
    if (row.nDirections != 0)
        p->itsNumDirections = row.nDirections;
    // Decided by the number and not by a bit in the row. Of the rows built here, 24, 316 and 344
    // are in the height table.
    if (LeavesFromSourceHeight(nNumber))
        p->m_bUseSourceHeight = 1;
    return p;
}

// One of the game's area classes with the caster's side and the row's sounds.
CProjectile* BuildAreaClass(const Row& row, WORD nNumber, CGameAIBase* pSource)
{
    // The class is chosen by number inside CreateAreaClass; pszClass in the row is a name for
    // lookups and has no say here. A new row of this kind therefore also needs its number known to
    // CreateAreaClass, or the result is null and the default projectile appears.
    VelkaraCProjectileArea* p = CreateAreaClass(nNumber);
    if (p == nullptr)
        return nullptr;
    // Only a named sound is written, so a row without one keeps the sound the area class set for
    // itself. Row 357 replaces both the travel and the arrival sound, row 190 likewise, while row
    // 249 leaves both alone.
    if (row.pszTravel != nullptr)
        p->m_travelSound = CResRef(row.pszTravel);
    if (row.pszArrival != nullptr)
        p->m_arrivalSound = CResRef(row.pszArrival);
    // The opposing side is set through the area's own method and not through SelectorAllegiance.
    // The remaining selectors need the source's allegiance, so without a source the class's target
    // type stays: row 42 uses OtherSide199, and a caster at 255 makes it aim at 199.
    if (row.selector == Selector::CasterEnemies)
        p->SetTargetOpposingSide(pSource);
    else if (row.selector != Selector::None && pSource != nullptr)
        p->itsTargetType = CAIObjectType(SelectorAllegiance(row.selector, pSource->GetAIType().m_nEnemyAlly));
    return p;
}

// The counterpart of FindRow for the second table. Both are searched for an Area number: the
// catalogue first for the kind, then this one for the settings.
const PlainArea* FindPlainArea(WORD nNumber)
{
    for (const PlainArea& area : PLAIN_AREAS)
        if (nNumber >= area.nFirst && nNumber <= area.nLast)
            return &area;
    return nullptr;
}

// A plain area projectile with its number's radius, side, burst visuals and timing.
CProjectile* BuildPlainArea(WORD nNumber, CGameAIBase* pSource)
{
    // Looked up before anything is allocated, so leaving early on a missing entry has nothing to
    // release.
    const PlainArea* pSettings = FindPlainArea(nNumber);
    if (pSettings == nullptr)
        return nullptr;
    const PlainArea& a = *pSettings;
    auto* p = new (std::nothrow) VelkaraCProjectileArea(a.nRadius);
    if (p == nullptr)
        return nullptr;
    // Blending is switched on together with the picture, so an area without an explosion animation
    // keeps the render flags its constructor gave it. The sound is tested separately because some
    // rows have just that.
    if (a.pszExplosion != nullptr) {
        p->itsExplosion.itsAnimation = a.pszExplosion;
        p->itsExplosion.itsRenderFlags.SetBlend(1);
    }
    if (a.pszExplosionSound != nullptr)
        p->itsExplosion.itsSound = a.pszExplosionSound;
    if (a.pszRing != nullptr) {
        p->itsRing.itsAnimation = a.pszRing;
        p->itsRing.itsRenderFlags.SetBlend(1);
        p->itsRing.itsRandomSequenceFlag = a.nRingFlag;
        p->itsRing.itsLimit = a.nRingValue;
    }
    if (a.pszLinger != nullptr) {
        p->itsTrail.itsAnimation = a.pszLinger;
        // One or the other, never both: a given translucency uses SetTransparency with that value,
        // such as 64 for rows 337 and 338, and 0 means blending.
        if (a.nLingerTranslucency != 0)
            p->itsTrail.itsRenderFlags.SetTransparency(1, a.nLingerTranslucency);
        else
            p->itsTrail.itsRenderFlags.SetBlend(1);
    }
    if (a.pszLingerSound != nullptr)
        p->itsTrail.itsSound = a.pszLingerSound;
    // These three are written even when the row has no lingering image, so a flag the constructor
    // had set is cleared unless the row repeats it.
    p->itsTrail.itsRoamFlag = (a.nLingerFlags & LINGER_ROAM) != 0;
    p->itsTrail.itsRandomSequenceFlag = (a.nLingerFlags & LINGER_RANDOM) != 0;
    p->itsTrail.itsDestroyAtEndFlag = (a.nLingerFlags & LINGER_DESTROY) != 0;
    // From here to the directions, 0 means "leave the class's value". A row therefore cannot ask
    // for an actual zero, for example a lifetime of 0; that would need a different marker.
    if (a.nLingerDuration != 0)
        p->itsTrail.itsChanceBase = a.nLingerDuration;
    if (a.nLifetime != 0)
        p->itsDuration = a.nLifetime;
    if (a.nInterval != 0)
        p->itsScanPeriod = a.nInterval;
    if (a.nDivisor != 0)
        p->itsScansPerHit = a.nDivisor;
    if (a.nDirections != 0)
        p->itsNumDirections = a.nDirections;
    p->itsAffectUnscriptedFlag = a.bHitsUnscripted;
    // The two sides are fitted by the area's own methods, which receive the source as it is. A row
    // with ANY calls neither, so its target type remains the constructor's.
    if (a.selector == Selector::CasterSide)
        p->SetTargetCasterSide(pSource);
    else if (a.selector == Selector::CasterEnemies)
        p->SetTargetOpposingSide(pSource);
    return p;
}

// The line a number shows over a creature that casts it, before the projectile is made. The
// line goes to every machine from the one that controls the caster: a peer's copy of the
// projectile shows none of its own.
void ShowFeedbackBefore(WORD nNumber, CGameAIBase* pSource)
{
    // The null test comes first because the other two read the source. The type test is what makes
    // the static_cast below valid: a source that is not a sprite, such as a trap or another
    // object, must not reach it.
    if (pSource == nullptr || pSource->GetObjectType() != CGameObject::TYPE_SPRITE ||
        !pSource->IsLocallyControlled())
        return;
    // The first column is the projectile number, the second the line's reference. Build calls this
    // for a nested number and again for its inner one; none of those numbers is listed, so no line
    // is shown twice. Adding one of them would need a look at that.
    for (const auto& entry : FEEDBACK_BEFORE)
        if (entry[0] == nNumber)
            DisplayStrrefFeedback(static_cast<CGameSprite*>(pSource), entry[1], 0);
}

// Cast as a spell, the bolt goes out at the first wall it meets.
CProjectile* BuildBouncingBolt()
{
    auto* pBolt = new (std::nothrow) VelkaraCProjectileBouncingBolt;
    // Overwrites the count the constructor set, so the value holds for bolts made through this
    // factory.
    if (pBolt != nullptr)
        pBolt->itsBounces = 1;
    return pBolt;
}

// The beams take the row's travel sound in place of their own.
CProjectile* BuildBeam(VelkaraCProjectileBAM* pBeam, const Row& row)
{
    // The row's sound is used without a null test, so a row of a beam kind must name one, as 109
    // and 346 both do with TRA_17. The caller creates the beam inside the call, and a failed
    // allocation passes through as null.
    if (pBeam != nullptr)
        pBeam->m_travelSound = CResRef(row.pszTravel);
    return pBeam;
}

// The summoning and portal animations: blended but the gate, high with the arrival sound for
// the summonings.
CProjectile* BuildSequence(const Row& row)
{
    // The flags must be complete before the object is made, because they go to its constructor.
    // Row 361 has no blend bit and passes them as they start out.
    CRenderFlags flags;
    if ((row.dwSettings & SET_BLEND) != 0)
        flags.SetBlend(1);
    auto* p = new (std::nothrow) VelkaraCProjectileSequence(CResRef(row.pszAnimation), flags);
    if (p == nullptr)
        return nullptr;
    // The arrival sound doubles as the mark of a summoning: rows 289-293 name EFF_M13 and are
    // raised, while 347, 353, 354 and 361 name none and keep the class's height. Giving one of
    // those a sound would also raise it.
    if (row.pszArrival != nullptr) {
        p->itsHighFlag = 1;
        p->m_arrivalSound = CResRef(row.pszArrival);
    }
    return p;
}

CProjectile* BuildColoured(const Row& row)
{
    auto* p = new (std::nothrow) VelkaraCProjectileColoured(0);
    if (p == nullptr)
        return nullptr;
    p->m_travelSound = CResRef(row.pszTravel);
    // Set outright and not through LeavesFromSourceHeight. The only row of this kind, 218, is also
    // in the height table, so the two agree; taking it out of the table alone would not change
    // this projectile.
    p->m_bUseSourceHeight = 1;
    return p;
}

// The bursts, volleys, series, cone and strike visuals with the row's shared settings; the
// strike visuals are no animated projectiles and take only its travel sound.
CProjectile* BuildBurst(const Row& row, WORD nNumber, CGameAIBase* pSource)
{
    CString sAnimation = row.pszAnimation != nullptr ? row.pszAnimation : "";
    CString sPalette = row.pszPalette != nullptr ? row.pszPalette : "";
    // The names are worked out before creation because CreateBurstFamily takes both. Rows 148 and
    // 208 share the class name but carry their own animation, so the empty test keeps their names
    // from being looked up by number.
    if (std::strcmp(row.pszClass, SPELLHIT) == 0 && sAnimation.IsEmpty())
        SpellHitNames(nNumber, sAnimation, sPalette);
    CProjectile* pProjectile = CreateBurstFamily(nNumber, sAnimation, sPalette);
    if (pProjectile == nullptr)
        return nullptr;
    // The family returns two sorts of object. Those derived from CProjectileBAM go on to the
    // shared settings; for the rest the cast gives null, and ApplySettings, which needs that
    // class's members, cannot be used on them.
    CProjectileBAM* pAnimated = dynamic_cast<CProjectileBAM*>(pProjectile);
    if (pAnimated == nullptr) {
        if (row.pszTravel != nullptr)
            pProjectile->m_travelSound = CResRef(row.pszTravel);
        return pProjectile;
    }
    // The animation was already handed over at creation, and ApplySettings skips it for this kind.
    // The height flag follows, and is only ever switched on here.
    ApplySettings(*pAnimated, row, pSource);
    if (LeavesFromSourceHeight(nNumber))
        pAnimated->m_bUseSourceHeight = 1;
    return pProjectile;
}

// The row's object, or null when there is no row or its memory cannot be had.
CProjectile* Build(WORD nNumber, CGameAIBase* pSource, BYTE nExtra = 0)
{
    // The row decides everything after this point, so the lookup comes first. A null from here has
    // three sources, no row, the Default kind or a builder that failed, and the caller does not
    // tell them apart.
    const Row* pRow = FindRow(nNumber);
    if (pRow == nullptr)
        return nullptr;
    // Shown before the object is made, so the line appears even when the builder then returns null
    // and the default projectile is used.
    ShowFeedbackBefore(nNumber, pSource);
    switch (pRow->kind) {
    case Kind::Default: return nullptr;
    case Kind::Area: return BuildPlainArea(nNumber, pSource);
    case Kind::SpawnCreatures: return new (std::nothrow) CProjectileSpawnCreatures;
    case Kind::Spray: return VelkaraCProjectileSpray::CreateForType(nNumber);
    case Kind::VelkaraBAM: return BuildVelkara(*pRow, nNumber);
    case Kind::Nested: {
        // The offset into the row's run is carried over to the inner run: for 172 it is 172 - 169
        // = 3, so 149 + 3 = 152 is built. The recursion ends after one step because the inner
        // numbers, 149-157, 182, 183 and 94, are all of kind Burst; a nested row must not lead
        // back to itself.
        const WORD nMadeAs = (WORD)(pRow->nMadeAs + (nNumber - pRow->nFirst));
        // The inner number brings its own animation, sounds, trail and height. nExtra is not
        // passed on and becomes 0, which is enough as long as no nested row leads to a casting
        // glow, the one kind that reads it.
        CProjectile* pInner = Build(nMadeAs, pSource);
        // The selector is fitted last so that it replaces the one from the inner build. A null
        // result or an object of another base gives a null cast and is returned unchanged. Row 186
        // has no selector, so it is number 94 under another number.
        if (CProjectileBAM* pBAM = dynamic_cast<CProjectileBAM*>(pInner);
            pBAM != nullptr && pRow->selector != Selector::None && pSource != nullptr)
            pBAM->m_targetSelector =
                CAIObjectType(SelectorAllegiance(pRow->selector, pSource->GetAIType().m_nEnemyAlly));
        return pInner;
    }
    case Kind::AreaClass: return BuildAreaClass(*pRow, nNumber, pSource);
    case Kind::LightningBolt: return VelkaraCProjectileBolt::CreateForType(nNumber);
    case Kind::BoltFan: return new (std::nothrow) VelkaraCProjectileBoltFan;
    case Kind::ChainLightning: return new (std::nothrow) VelkaraCProjectileChainLightning;
    case Kind::BouncingBolt: return BuildBouncingBolt();
    case Kind::Whirlwind: return new (std::nothrow) VelkaraCProjectileWhirlwind;
    case Kind::MoonWall: return new (std::nothrow) VelkaraCProjectileMoonWall;
    case Kind::FireWall: return new (std::nothrow) VelkaraCProjectileFireWall;
    case Kind::Scorcher: return BuildBeam(new (std::nothrow) VelkaraCProjectileScorcher, *pRow);
    case Kind::ScorcherFlash: return BuildBeam(new (std::nothrow) VelkaraCProjectileScorcherFlash, *pRow);
    case Kind::Simple: return new (std::nothrow) VelkaraCProjectileSimple(CResRef(pRow->pszAnimation));
    case Kind::Sequence: return BuildSequence(*pRow);
    case Kind::CastingGlow:
        // nExtra is the frame count for the glow, with 0 standing for the standard count. The
        // other kinds do not use it while building; CreateProjectile stores it on the object in
        // any case.
        return new (std::nothrow) VelkaraCProjectileCastingGlow(
            CResRef(pRow->pszAnimation), CResRef(), nExtra != 0 ? nExtra : VELKARACPROJECTILECASTINGGLOW_FRAMES, 0,
            CRenderFlags());
    case Kind::Instant: return new (std::nothrow) VelkaraCProjectileInstant;
    case Kind::Coloured: return BuildColoured(*pRow);
    case Kind::Splash: return new (std::nothrow) VelkaraCProjectileSplash;
    case Kind::Burst: return BuildBurst(*pRow, nNumber, pSource);
    default: break;
    }
    CProjectileBAM* pProjectile = BuildAnimated(*pRow, nNumber);
    if (pProjectile == nullptr)
        return nullptr;
    // Reached by the kinds from Arrow to Drop. The settings come before the height flag, which
    // depends on the number and not on the row.
    ApplySettings(*pProjectile, *pRow, pSource);
    // The height is the built number's: a nested row keeps what its inner number set.
    if (LeavesFromSourceHeight(nNumber))
        pProjectile->m_bUseSourceHeight = 1;
    else if (nNumber == SOURCE_HEIGHT_CLEARED)
        pProjectile->m_bUseSourceHeight = 0;
    return pProjectile;
}

} // namespace

// Answers by name what a number stands for, without building anything. It looks in CATALOGUE
// alone, and a nested number gives its own row's name without following nMadeAs. The result is a
// string literal: it is never null and must not be freed.
const char* CProjectileCatalogueClass(WORD nNumber)
{
    const Row* pRow = FindRow(nNumber);
    return pRow != nullptr ? pRow->pszClass : "CProjectileDefault";
}

// The entry point for making a projectile by number. High numbers go to the effect projectiles,
// the rest to the catalogue, and each path has a default object to fall back on. That fallback
// uses plain new, which reports a failure by throwing instead of returning null, so callers need
// no null test.
CProjectile* CProjectile::CreateProjectile(WORD nProjectileType, CGameAIBase* pSource, BYTE nExtra)
{
    CProjectile* pProjectile = nullptr;
    // The first number past the gap becomes index 0, hence the extra 1. Moving the constant shifts
    // every effect number, so it has to stay in step with the indexes CreateEffectProjectile
    // expects.
    if (nProjectileType > CPROJECTILE_LAST_VISUAL_GAP) {
        pProjectile = CreateEffectProjectile((DWORD)(nProjectileType - CPROJECTILE_LAST_VISUAL_GAP - 1));
        // A number past the visual effects shows nothing; the caller still gets an object to fire.
        if (pProjectile == nullptr) {
            pProjectile = new CProjectileDefault;
            ++s_nCreated;
        }
    } else {
        pProjectile = Build(nProjectileType, pSource, nExtra);
        if (pProjectile == nullptr)
            pProjectile = new CProjectileDefault;
        ++s_nCreated;
    }
    // Stored one lower than the number asked for: 40 is kept as 39. It is the requested number and
    // not the one built, so nested 160 records 159 although 149 was made, and a defaulted
    // projectile keeps its number too. A request for 0 wraps round to 65535.
    pProjectile->m_projectileType = (WORD)(nProjectileType - 1);
    pProjectile->m_nExtra = nExtra;
    return pProjectile;
}

