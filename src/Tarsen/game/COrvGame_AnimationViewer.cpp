// The animation viewer of the game object: a tester turns the selection's leader into any
// animation the factory knows, steps through them with their names in the message window,
// changes the armour level drawn and loads every frame of every animation in turn. Its
// state is the row shown (-1 before the first) and the armour level character.
#include "Tarsen/game/COrvGame.h"

#include <iterator>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/Log.h"

namespace {

// One entry of the viewer's table. The table's length is fixed by CORVGAME_ANIMATION_VIEWER_ROWS,
// so rows and constant must change together: with too few rows the remainder would be zeroed, with
// id 0 and a null name.
struct CAnimationViewerRow {
    WORD nId;
    LPCSTR pszName;
};

// In the order the viewer steps through; two ids stand twice (0xE000, 0xEC0B) and some names
// are written with blanks. Shown as written.
const CAnimationViewerRow s_aRows[CORVGAME_ANIMATION_VIEWER_ROWS] = {
    {0x2300, "DEATH_KNIGHT"}, {0x4000, "STATIC_NOBLE_MAN_CHAIR"}, {0x4002, "STATIC_NOBLE_MAN_MATTE"},
    {0x4010, "STATIC_NOBLE_WOMAN_CHAIR"}, {0x4012, "STATIC_NOBLE_WOMAN_MATTE"}, {0x4100, "STATIC_PEASANT_MAN_CHAIR"},
    {0x4101, "STATIC_PEASANT_MAN_STOOL"}, {0x4102, "STATIC_PEASANT_MAN_MATTE"}, {0x4110, "STATIC_PEASANT_WOMAN_CHAIR"},
    {0x4112, "STATIC_PEASANT_WOMAN_MATTE"}, {0x4200, "STATIC_HUMANCLERIC_MAN_CHAIR"}, {0x4400, "SLEEPING_MAN_HUMAN"},
    {0x4410, "SLEEPING_WOMAN_HUMAN"}, {0x4500, "SLEEPING_FAT_MAN_HUMAN"}, {0x4600, "SLEEPING_DWARF"},
    {0x4700, "SLEEPING_MAN_ELF"}, {0x4710, "SLEEPING_WOMAN_ELF"}, {0x4800, "SLEEPING_MAN_HALFLING"},
    {0x6000, "CLERIC_MALE_HUMAN"}, {0x6001, "CLERIC_MALE_ELF"}, {0x6002, "CLERIC_MALE_DWARF"},
    {0x6003, "CLERIC_MALE_HALFLING"}, {0x6004, "CLERIC_MALE_GNOME"}, {0x6005, "CLERIC MALE HALFORC"},
    {0x6010, "CLERIC_FEMALE_HUMAN"}, {0x6011, "CLERIC_FEMALE_ELF"}, {0x6012, "CLERIC_FEMALE_DWARF"},
    {0x6013, "CLERIC_FEMALE_HALFLING"}, {0x6014, "CLERIC_FEMALE_GNOME"}, {0x6015, "CLERIC FEMALE HALFORC"},
    {0x6100, "FIGHTER_MALE_HUMAN"}, {0x6101, "FIGHTER_MALE_ELF"}, {0x6102, "FIGHTER_MALE_DWARF"},
    {0x6103, "FIGHTER_MALE_HALFLING"}, {0x6104, "FIGHTER_MALE_GNOME"}, {0x6105, "FIGHTER MALE HALFORC"},
    {0x6110, "FIGHTER_FEMALE_HUMAN"}, {0x6111, "FIGHTER_FEMALE_ELF"}, {0x6112, "FIGHTER_FEMALE_DWARF"},
    {0x6113, "FIGHTER_FEMALE_HALFLING"}, {0x6114, "FIGHTER_FEMALE_GNOME"}, {0x6115, "FIGHTER FEMALE HALFORC"},
    {0x6200, "MAGE_MALE_HUMAN"}, {0x6201, "MAGE_MALE_ELF"}, {0x6202, "MAGE_MALE_DWARF"},
    {0x6204, "MAGE_MALE_GNOME"}, {0x6205, "MAGE MALE HALFORC"}, {0x6210, "MAGE_FEMALE_HUMAN"},
    {0x6211, "MAGE_FEMALE_ELF"}, {0x6212, "MAGE_FEMALE_DWARF"}, {0x6214, "MAGE_FEMALE_GNOME"},
    {0x6215, "MAGE FEMALE HALFORC"}, {0x6300, "THIEF_MALE_HUMAN"}, {0x6301, "THIEF_MALE_ELF"},
    {0x6302, "THIEF_MALE_DWARF"}, {0x6303, "THIEF_MALE_HALFLING"}, {0x6304, "THIEF_MALE_GNOME"},
    {0x6305, "THIEF MALE HALFORC"}, {0x6310, "THIEF_FEMALE_HUMAN"}, {0x6311, "THIEF_FEMALE_ELF"},
    {0x6312, "THIEF_FEMALE_DWARF"}, {0x6313, "THIEF_FEMALE_HALFLING"}, {0x6314, "THIEF_FEMALE_GNOME"},
    {0x6315, "THIEF FEMALE HALFORC"}, {0x6500, "MONK MALE HUMAN"}, {0x6510, "MONK FEMALE HUMAN"},
    {0x6402, "MONK"}, {0x6403, "SKELETON"}, {0x6405, "DOOM_GUARD"},
    {0x7200, "BEAR_BLACK"}, {0x7201, "BEAR_BROWN"}, {0x7202, "BEAR_CAVE"},
    {0x7203, "BEAR_POLAR"}, {0x7A00, "SPIDER_GIANT"}, {0x7A01, "SPIDER_HUGE"},
    {0x7A02, "SPIDER_PHASE"}, {0x7A03, "SPIDER_SWORD"}, {0x7A04, "SPIDER_WRAITH"},
    {0x7B00, "WOLF"}, {0x7B03, "WOLF_WINTER"}, {0x7E00, "WEREWOLF"},
    {0x7E01, "WEREWOLF_GREATER"}, {0x9000, "OGRE"}, {0xA100, "CARRION_CRAWLER"},
    {0xB000, "COW"}, {0xB200, "STATIC_BEGGAR_MAN"}, {0xB210, "STATIC_HARLOT_WOMAN"},
    {0xB300, "STATIC_BOY"}, {0xB310, "STATIC_GIRL"}, {0xB400, "STATIC_FAT_MAN"},
    {0xB410, "STATIC_FAT_WOMAN"}, {0xB500, "STATIC_PEASANT_MAN"}, {0xB510, "STATIC_PEASANT_WOMAN"},
    {0xB600, "STATIC_NOBLE_MAN"}, {0xB610, "STATIC_NOBLE_WOMAN"}, {0xB700, "STATIC_SLAVE"},
    {0xC000, "BAT_INSIDE"}, {0xC100, "CAT"}, {0xC200, "CHICKEN"},
    {0xC300, "RAT"}, {0xC400, "SQUIRREL"}, {0xC500, "BAT_OUTSIDE"},
    {0xC600, "BEGGAR_MAN"}, {0xC610, "HARLOT_WOMAN"}, {0xC700, "BOY"},
    {0xC710, "GIRL"}, {0xC800, "FAT_MAN"}, {0xC810, "FAT_WOMAN"},
    {0xC900, "PEASANT_MAN"}, {0xC910, "PEASANT_WOMAN"}, {0xCA00, "NOBLE_MAN"},
    {0xCA10, "NOBLE_WOMAN"}, {0xCB00, "SLAVE"}, {0xD000, "EAGLE"},
    {0xD200, "VULTURE"}, {0xD300, "BIRD"}, {0xD400, "BIRD_INSIDE"},
    {0xE000, "BEETLE"}, {0xE000, "BEETLE"}, {0xE012, "BEETLE_BOMBADIER"},
    {0xE022, "BEETLE_BORING"}, {0xE038, "BEETLE_FIRE"}, {0xE048, "BEETLE_RHINOCEROUS"},
    {0xE108, "CYCLOPS"}, {0xE118, "ETTIN"}, {0xF308, "GIANT_FIRE"},
    {0xE138, "GIANT_FROST"}, {0xE148, "VERBEEG"}, {0xE218, "ELEMENTAL_EARTH"},
    {0xE228, "ELEMENTAL_FIRE"}, {0xE238, "ELEMENTAL_WATER"}, {0xE308, "GHOUL"},
    {0xE318, "GHOUL_2"}, {0xE329, "WIGHT"}, {0xE338, "ZOMBIE"},
    {0xE348, "ZOMBIE_2"}, {0xE359, "WIGHT_2"}, {0xE369, "WIGHT_3"},
    {0xE388, "MUMMY"}, {0xE39C, "MUMMY_CULTIST"}, {0xE408, "GOBLIN_W_AXE"},
    {0xE412, "GOBLIN_W_BOW"}, {0xE428, "GOBLIN_ELITE_W_AXE"}, {0xE432, "GOBLIN_ELITE_W_BOW"},
    {0xE449, "SVIRFNEBLIN"}, {0xE51D, "GOLEM_IRON"}, {0xE62C, "SKELETON_BONEGUARD"},
    {0xE708, "MINOTAUR"}, {0xE718, "TROLL"}, {0xE728, "TROLL_ICE"},
    {0xE738, "TROLL_SNOW"}, {0xE759, "UMBER_HULK"}, {0xE76C, "TUNDRA_YETI"},
    {0xE818, "ORC_W_AXE"}, {0xE822, "ORC_W_BOW"}, {0xE838, "ORC_ELITE_W_AXE"},
    {0xE842, "ORC_ELITE_W_BOW"}, {0xE859, "ORC_SHAMAN"}, {0xE868, "OROG"},
    {0xE878, "OROG_ELITE"}, {0xE888, "OROG_CHIEFTAN"}, {0xE899, "LIZARD_MAN_KING"},
    {0xE8A1, "YUAN_TI_PRIEST"}, {0xE908, "SHADOW"}, {0xE928, "GHOST"},
    {0xEB08, "ANIMATED_PLATE"}, {0xEB18, "ANIMATED_PLATE_2"}, {0xEB28, "ANIMATED_PLATE_3"},
    {0xEB39, "FIEND_LORD"}, {0xEB49, "FIEND_LORD_PRIEST"}, {0xEB79, "LICH_SCHOLAR"},
    {0xEB99, "MYCONID_RED"}, {0xEBA9, "MYCONID_BLUE"}, {0xEBB1, "SHRIEKER"},
    {0xEBCD, "TANARI"}, {0xEBD8, "SALAMANDER"}, {0xEBE8, "SALAMANDER_FROST"},
    {0xF008, "SKELETON_ARMORED"}, {0xF10E, "YUAN_TI"}, {0xF11E, "YUAN_TI_ELITE"},
    {0xF019, "SKELETON_TATTERED"}, {0xF209, "LIZARD_MAN_2H"}, {0xF218, "LIZARD_MAN_1H"},
    {0xEBF1, "DRUID_ELDER"}, {0xEA20, "CREEPING_DOOM"}, {0xEB69, "LICH_WHITE"},
    {0xE459, "SVIRVNEBLIN_NOAXE"}, {0xF77A, "BARBARIAN_1"}, {0xF78A, "BARBARIAN_2"},
    {0xF798, "BARBARIAN_3"}, {0xE771, "BARBARIAN_SHAMAN_1"}, {0xE781, "BARBARIAN_SHAMAN_2"},
    {0xE791, "BARBARIAN_SHAMAN_3"}, {0xE7AC, "BARBARIAN_SEA_WITCH"}, {0xED09, "CORNUGON"},
    {0xEC0B, "DRAGON_WHITE"}, {0xE3A8, "DROWNED_DEAD"}, {0xED19, "GLABREZU"},
    {0xE528, "GOLEM_ICE"}, {0xE050, "REMORHAZ"}, {0xF40B, "SAHUAGIN"},
    {0xF41B, "SAHUAGIN_LARGE"}, {0xEB51, "SEER"}, {0x7302, "ELEMENTAL_SHAMBLING_MOUND"},
    {0xE7E8, "TROLL_SCRAG"}, {0xE7F9, "UMBER_HULK_VODYANOI"}, {0xE3BB, "WAILING_MAIDEN"},
    {0xE252, "WATER_WEIRD"}, {0xF029, "WIGHT_BARROW"}, {0xA000, "WYVERN"},
    {0x1001, "WYVERN_BIG_WHITE"}, {0x7400, "DOG_WILD"}, {0x7401, "DOG_WAR"},
    {0x7402, "DOG_MOON"}, {0xE249, "HARPY"}, {0x7F02, "BEHOLDER"},
    {0x7F10, "RAKSHASA"}, {0x7900, "SLIME_GREEN"}, {0x7901, "SLIME_OLIVE"},
    {0x7902, "SLIME_MUSTARD"}, {0x7903, "SLIME_OCHRE"}, {0x7F18, "DEER"},
    {0x7F05, "DJINNI"}, {0x7F06, "DJINNI_LEGS"}, {0x7500, "DOPPLEGANGER"},
    {0x7501, "DOPPLEGANGER_GREATER"}, {0x1201, "DRAGON_BLACK"}, {0x7320, "ELEMENTAL_AIR"},
    {0x7321, "ELEMENTAL_AIR_SMALL"}, {0x7310, "ELEMENTAL_FIRE_TS2"}, {0x7600, "ETTERCAP"},
    {0x8000, "GNOLL"}, {0x7F07, "GOLEM_CLAY"}, {0x7F04, "GOLEM_IRON_TS2"},
    {0x7F0A, "GREATCAT_PANTHER"}, {0x7F0B, "GREATCAT_LEOPARD"}, {0x8100, "HOBGOBLIN"},
    {0x7F03, "IMP"}, {0x7F01, "MINDFLAYER"}, {0x7000, "OGRE_HALF"},
    {0x7F08, "OTYUGH"}, {0x7F2E, "RAVER"}, {0x7F32, "SLAYER"},
    {0x7F13, "SNAKE"}, {0x7F2F, "SPIDER_SMALL"}, {0xE7C9, "ABISHAI_WHITE"},
    {0xE7B8, "BOAR_ARCTIC"}, {0xE8C8, "BUGBEAR"}, {0xE8E8, "BUGBEAR_CAPTAIN"},
    {0xEC33, "CHIMERA"}, {0xE278, "DARKTREE"}, {0xEC0B, "DRAGON_WHITE_BABY"},
    {0xF50B, "DRIDER_MALE"}, {0xF51B, "DRIDER_FEMALE"}, {0x7F27, "DROW"},
    {0x7F29, "DROW_FEMALE"}, {0xE298, "ELEMENTAL_WATER_SMALL"}, {0xE269, "FEYR"},
    {0xE289, "FEYR_GREATER"}, {0xE15A, "GIANT_FOMORIAN"}, {0xE498, "GOBLIN_CAPTAIN"},
    {0xE479, "GOBLIN_SHAMAN"}, {0xE468, "GOBLIN_WORG"}, {0xE488, "GOBLIN_WORG_CAPTAIN"},
    {0xEC4B, "HALFDRAGON_BLACK"}, {0xEC5B, "HALFDRAGON_RED"}, {0xE068, "HOOK_HORROR"},
    {0xEFE3, "INVISIBLE_TINY"}, {0xEFA3, "INVISIBLE_SMALL"}, {0xEFB3, "INVISIBLE_MEDIUM"},
    {0xEFC3, "INVISIBLE_LARGE"}, {0xEFD3, "INVISIBLE_GIANT"}, {0xEFF3, "INVISIBLE_HUGE"},
    {0xEF0D, "FIEND_TWIN_MALE"}, {0xEF50, "KEG_1"}, {0xEF60, "KEG_2"},
    {0xEF70, "KEG_3"}, {0xED28, "LEMURE"}, {0xEF1D, "FIEND_TWIN_FEMALE"},
    {0xE7D9, "MALARITE"}, {0xE808, "ORC_W_AXE_UNDEAD"}, {0xE8F9, "ORC_SHAMAN_UNDEAD"},
    {0xE8D9, "OROG_SHAMAN"}, {0xEC2B, "DRAGON_WHITE_ELDER"}, {0xEE08, "WEREBADGER"},
    {0xEE18, "WERERAT"}, {0xEF28, "WORG"}, {0xEF91, "WILL_O_WISP"},
    {0xE8B9, "YUAN_TI_HALF"},
};

// First and last sequence that LoadEveryFrame runs through, both included.
constexpr SHORT VIEWER_FIRST_SEQUENCE = 1;
constexpr SHORT VIEWER_LAST_SEQUENCE = 15;
// The one sequence set apart from the rest: command '5' plays it alone, command '4' plays all the
// others in the range.
constexpr SHORT VIEWER_SHOOT_SEQUENCE = 8;
// Frame steps taken for each sequence and direction, the same number whatever the animation.
constexpr int VIEWER_FRAME_STEPS = 40;

// Writes a line to the world screen's message window; without a world screen the text is dropped.
void ShowViewerText(const CString& sText)
{
    if (ScreenOf<CScreenWorld>() != nullptr)
        ScreenOf<CScreenWorld>()->DisplayTextDefault(CString(), sText, -1, FALSE);
}

// Points into the creature's own base stats, not at a copy, so the pointer is good only as long as
// the sprite is.
BYTE* CreatureColors(CGameSprite& sprite)
{
    return sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS;
}

// The creature's animation object becomes the row's, its equipment worn again and its
// sequence kept. An id the factory cannot build leaves the old object: a creature without
// art would draw nothing and could not be stepped back.
BOOL ReplaceAnimation(CGameSprite& sprite, int nRow)
{
    const WORD nId = s_aRows[nRow].nId;
    // Tested before anything is built, so that an unknown id leaves a log line with its row and
    // name and the creature is untouched.
    if (!CGameAnimationType::IsKnownId(nId)) {
        LogPrintf("Animation viewer: row %d (%s, 0x%04X) has no animation family\n", nRow, s_aRows[nRow].pszName,
                  (unsigned)nId);
        return FALSE;
    }
    // Built completely before the old object is let go, with the creature's present colours and
    // direction, so that a failure here still leaves something to draw.
    CGameAnimationType* pNew = CGameAnimationType::Create(nId, CreatureColors(sprite), (WORD)sprite.m_nDirection);
    if (pNew == nullptr)
        return FALSE;
    // Read before the swap, because the sequence is set again on the new object once the equipment
    // is on.
    const WORD nSequence = sprite.m_nSequence;
    // The old animation object is released here; a pointer or reference to it taken earlier must
    // not be used after this call.
    sprite.m_animation.reset(pNew);
    // The new object knows nothing of what the creature wears, so the equipment is put on again
    // before the sequence is restored.
    sprite.EquipAll(TRUE);
    sprite.SetSequence(nSequence);
    return TRUE;
}

// Moves the selection one row forward for '7' and one row back for any other command, then swaps
// the animation, the creature's space and its footprint on the search map to match.
void StepRow(COrvGame& game, CGameSprite& sprite, char cCommand)
{
    // A reference into the game's state, so the new row is remembered for the next command even
    // when its animation cannot be built. A row that fails therefore does not stop the stepping.
    SHORT& nRow = game.m_anAnimationViewer[CORVGAME_ANIMATION_VIEWER_ROW];
    const SHORT nLast = CORVGAME_ANIMATION_VIEWER_ROWS - 1;
    // Both directions wrap, and a row out of range is brought back in. From -1, '7' gives row 0
    // and '6' the last row; from the last row '7' gives 0, and from 0 '6' gives the last. Stepping
    // goes by row and not by id, so ids that stand twice cannot trap it in a loop.
    if (cCommand == '7')
        nRow = nRow < 0 || nRow >= nLast ? 0 : (SHORT)(nRow + 1);
    else
        nRow = nRow <= 0 || nRow > nLast ? nLast : (SHORT)(nRow - 1);
    // A creature on the top list flies over the map: it holds no footprint there.
    const BOOL bOnMap = sprite.GetArea() != nullptr && sprite.m_listType != CGameObject::LIST_TOP;
    // The footprint is cleared while the creature still has its old personal space. Cleared after
    // the swap, a change of size would leave cells marked or clear cells that were not its own.
    if (bOnMap)
        sprite.MarkSearchMap(FALSE);
    // The space changes only together with the animation; after a failed swap both stay as they
    // were.
    if (ReplaceAnimation(sprite, nRow) && sprite.m_animation != nullptr)
        sprite.m_nPersonalSpace = sprite.m_animation->GetPersonalSpace();
    // Shown even if the swap failed, so the tester sees which row the viewer stands on.
    ShowViewerText(s_aRows[nRow].pszName);
    if (bOnMap)
        sprite.MarkSearchMap(TRUE);
}

// Puts each row's animation on the creature in turn and runs it through its sequences, directions
// and frames. It works within the one call, leaves the viewer's stored row alone, and the creature
// ends with the last animation that could be built.
void LoadEveryFrame(CGameSprite& sprite, char cCommand)
{
    for (int nRow = 0; nRow < CORVGAME_ANIMATION_VIEWER_ROWS; ++nRow) {
        // A row that cannot be built is skipped; otherwise the previous row's animation, still on
        // the creature, would be run again.
        if (!ReplaceAnimation(sprite, nRow) || sprite.m_animation == nullptr)
            continue;
        // Taken anew for each row, since ReplaceAnimation releases the object the last reference
        // named.
        CGameAnimationType& animation = *sprite.m_animation;
        for (SHORT nSequence = VIEWER_FIRST_SEQUENCE; nSequence <= VIEWER_LAST_SEQUENCE; ++nSequence) {
            // Skips when both tests agree. For '4', sequence 8 gives true and true and is skipped,
            // while 7 gives true and false and is played. For '5' it is the reverse: 7 gives false
            // and false and is skipped, and only 8 is played.
            if ((cCommand == '4') == (nSequence == VIEWER_SHOOT_SEQUENCE))
                continue;
            animation.SetSequence((WORD)nSequence);
            for (WORD nDirection = 0; nDirection < CGameAnimationType::NUM_DIRECTIONS; ++nDirection) {
                animation.SetDirection(nDirection);
                for (int i = 0; i < VIEWER_FRAME_STEPS; ++i) {
                    RECT rFrame;
                    POINT ptCentre;
                    // The rectangle and centre are not used afterwards; the call is made so that
                    // the animation has to reach its current frame before the step to the next.
                    animation.GetCurrentFrameRect(rFrame, ptCentre, 0);
                    animation.IncrementFrame();
                }
            }
        }
    }
}

} // namespace

// A row outside the table, such as the -1 that stands before the first step, gives id 0.
WORD COrvGame::GetAnimationViewerId(int nRow)
{
    return nRow >= 0 && nRow < CORVGAME_ANIMATION_VIEWER_ROWS ? s_aRows[nRow].nId : 0;
}

// Gives an empty string and not null for a row outside the table, so a caller can print the result
// as it is.
LPCSTR COrvGame::GetAnimationViewerName(int nRow)
{
    return nRow >= 0 && nRow < CORVGAME_ANIMATION_VIEWER_ROWS ? s_aRows[nRow].pszName : "";
}

// Runs one viewer command on the group's leader: '1' changes the armour level, '6' and '7' step
// back and forward, '4' and '5' load frames. The leader is held under a deny lock for the whole
// command, the long loading run included.
void COrvGame::AnimationViewerCommand(char cCommand)
{
    // Other characters must be turned away here, because the switch below sends whatever it does
    // not name to LoadEveryFrame.
    if (cCommand != '1' && cCommand != '4' && cCommand != '5' && cCommand != '6' && cCommand != '7')
        return;
    if (m_cGroup.GetCount() == 0)
        return;
    // Kept in a local so that the lock is released on the same id it was taken on.
    const LONG nLeader = m_cGroup.GetLeader();
    CGameObject* pObject = nullptr;
    // Without the lock there is nothing to release, so this return is allowed; once it is held,
    // each path must run down to FreeDeny.
    if (m_cObjectArray.GetDenyWaiting(nLeader, CGameObjectArray::THREAD_ASYNCH, &pObject) != CGameObjectArray::SUCCESS)
        return;
    // The type test is what makes the static_cast below valid.
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite& sprite = *static_cast<CGameSprite*>(pObject);
        // Holds the character '1' to '4' and not the number 1 to 4.
        SHORT& nArmor = m_anAnimationViewer[CORVGAME_ANIMATION_VIEWER_ARMOR];
        switch (cCommand) {
        case '1': {
            // Goes '1', '2', '3', '4' and back to '1'; any value outside that range, such as 0,
            // also becomes '1'.
            nArmor = nArmor >= '4' || nArmor < '1' ? '1' : (SHORT)(nArmor + 1);
            // The level is remembered and shown even if the creature has no animation to draw it
            // on.
            if (sprite.m_animation != nullptr)
                sprite.m_animation->EquipArmor((char)nArmor, CreatureColors(sprite));
            CString sText("Armor Level ");
            sText += (char)nArmor;
            ShowViewerText(sText);
            break;
        }
        case '6':
        case '7':
            StepRow(*this, sprite, cCommand);
            break;
        default:
            // Reached only by '4' and '5', as the test at the top lets nothing else through.
            LoadEveryFrame(sprite, cCommand);
            break;
        }
    }
    // Also reached when the leader is not a sprite, so the lock is given back in that case too.
    m_cObjectArray.FreeDeny(nLeader, CGameObjectArray::THREAD_ASYNCH, -1);
}
