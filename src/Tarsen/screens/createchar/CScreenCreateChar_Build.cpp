// Building the new character: the start from "CHARBASE", the derivations at the fixed points
// of the step sequence (class and race, abilities, starting equipment), the import, the
// finish and the accept. Every operation that takes the creature is handed it held
// exclusively by its caller, except the start, the delete, the import and the accept, which
// manage the access themselves.
#include "Tarsen/screens/createchar/CScreenCreateChar.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageChangePartyGold.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/res/CResCreature.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "Tarsen/screens/connection/CScreenConnection.h"
#include "Tarsen/screens/multiplayer/CScreenMultiPlayer.h"
#include "Tarsen/screens/singleplayer/CScreenSinglePlayer.h"
#include "Tarsen/scripts/CScript.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/Log.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/res/CResHelper.h"

namespace {

// Resource name read as a creature file in StartCreation and then written to the new sprite's
// m_resRef, so a fresh character carries the template's name there.
constexpr LPCSTR BUILD_TEMPLATE = "CHARBASE";
constexpr LPCSTR BUILD_DIALOG = "MULTIG";
constexpr LPCSTR BUILD_SCRIPT = "DPLAYER3";
constexpr LPCSTR BUILD_STAFF = "00STAF01";
constexpr DWORD BUILD_PLAYER_MADE = 0x800;
constexpr BYTE BUILD_REPUTATION = 100;
constexpr int BUILD_MAX_REPUTATION = 255;
// ApplyClassAndRace copies this array over the creature's colour bytes with sizeof, so its length
// also decides how many bytes are overwritten. The same array colours the animation built right
// after.
constexpr BYTE BUILD_DEFAULT_COLORS[7] = {30, 39, 41, 12, 23, 30, 0};
// ClearInventory selects this slot before it empties the others and skips it in its loop, so
// whatever item sits here survives.
constexpr int BUILD_FIST_SLOT = 10;
constexpr int BUILD_WEAPON_SLOT = 43;
// Upper bound for the slots ClearInventory empties. The loop also stops at
// CGAMESPRITEEQUIPMENT_SLOTS, so the smaller of the two wins.
constexpr int BUILD_SLOTS = 51;
constexpr BYTE BUILD_MONK = 6;
constexpr BYTE BUILD_CLERIC = 3;
constexpr SHORT BUILD_SCRIPT_LEVEL = 6;
// Byte offsets into the base stats that a reset import sets to BUILD_IMPORT_RESET_VALUE. They are
// not contiguous: 0x21F, 0x220 and 0x225 are left as the file had them.
constexpr DWORD BUILD_IMPORT_RESET_AT[] = {0x21E, 0x221, 0x222, 0x223, 0x224, 0x226};
constexpr BYTE BUILD_IMPORT_RESET_VALUE = 128;
constexpr int BUILD_FILE_NAME_CHARACTERS = 8;
// Six characters of stem plus two digits make eight, the length allowed by
// BUILD_FILE_NAME_CHARACTERS. Two digits also cover exactly the hundred numbers 00 to 99, so these
// three values must change together.
constexpr int BUILD_NUMBERED_STEM = 6;
constexpr int BUILD_NUMBERED_NAMES = 100;
// Kit values of the deities, where the position matters: the index of the match is added to
// BUILD_DEITY_COLUMN to find the column of the skills table. 0x8000 is index 0 and gives column
// 15, 0x800000 is index 8 and gives column 23.
constexpr DWORD BUILD_DEITIES[9] = {0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000};
constexpr int BUILD_DEITY_COLUMN = 15;
// The resistance columns and the header bytes they fill, in the header's order.
const CString* const BUILD_RESISTANCES[10] = {&CRuleTables::FIRE,        &CRuleTables::COLD,       &CRuleTables::ELEC,
                                              &CRuleTables::ACID,        &CRuleTables::SPELL,      &CRuleTables::MAGIC_FIRE,
                                              &CRuleTables::MAGIC_COLD,  &CRuleTables::SLASHING,   &CRuleTables::BLUDGEONING,
                                              &CRuleTables::PIERCING};
// Entry i of BUILD_RESISTANCES goes to byte 0x55 + i, so FIRE lands at 0x55 and PIERCING, the
// tenth, at 0x5E. Reordering the array would move values to the wrong bytes.
constexpr DWORD BUILD_RESISTANCES_AT = 0x55;
// Facing of a new character by party slot; a creation without a slot faces the viewer.
constexpr BYTE BUILD_FACINGS[6] = {12, 8, 6, 0, 0, 14};
constexpr BYTE BUILD_FACING_NO_SLOT = 0;

// Goes through atoi, so a cell that holds no number counts as 0 and adds nothing to a sum.
int CellNumber(const C2daTable& table, const CString& sColumn, const CString& sRow)
{
    return atoi(table.GetAt(sColumn, sRow));
}

// Compares the whole name without regard to case: "CON" matches, "Conan" does not. Windows
// reserves these names for devices, so a file cannot plainly bear them.
BOOL IsReservedDeviceName(const CString& sName)
{
    return sName.CompareNoCase("aux") == 0 || sName.CompareNoCase("con") == 0 || sName.CompareNoCase("prn") == 0;
}

} // namespace

// The range check guards the table index: slot 2 gives 6, while -1 or 6 falls back to
// BUILD_FACING_NO_SLOT.
BYTE CScreenCreateChar::GetNewFacing(int nSlot)
{
    return nSlot >= 0 && nSlot < 6 ? BUILD_FACINGS[nSlot] : BUILD_FACING_NO_SLOT;
}

// Adds three independent groups to 0x6000, each in its own hex digit, so the sum cannot carry from
// one into another. Class 10, gender 2 and race 6 give 0x6000 + 0x200 + 0x10 + 4 = 0x6214. An
// unknown value is logged and contributes 0, so the result still lies in the same range.
WORD CScreenCreateChar::GetAnimationId(BYTE nGender, BYTE nRace, BYTE nClass)
{
    WORD nClassGroup = 0, nGenderGroup = 0, nRaceGroup = 0;
    switch (nClass) {
    case 2: case 9: nClassGroup = 0x300; break;
    case 3: case 4: nClassGroup = 0x000; break;
    case 10: case 11: nClassGroup = 0x200; break;
    case 1: case 5: case 6: case 7: case 8: nClassGroup = 0x100; break;
    default:
        // An imported file may hold any class: group 0, not a stop.
        LogPrintf("Character creation: class %u has no animation group\n", (unsigned)nClass);
        break;
    }
    switch (nGender) {
    case 1: nGenderGroup = 0x00; break;
    case 2: nGenderGroup = 0x10; break;
    default:
        LogPrintf("Character creation: gender %u has no animation group\n", (unsigned)nGender);
        break;
    }
    // Races 2 and 3 share group 1, so from race 3 on the group is the race number less two: race 7
    // gives 5.
    switch (nRace) {
    case 1: nRaceGroup = 0; break;
    case 2: case 3: nRaceGroup = 1; break;
    case 4: nRaceGroup = 2; break;
    case 5: nRaceGroup = 3; break;
    case 6: nRaceGroup = 4; break;
    case 7: nRaceGroup = 5; break;
    default:
        LogPrintf("Character creation: race %u has no animation group\n", (unsigned)nRace);
        break;
    }
    return (WORD)(0x6000 + nClassGroup + nGenderGroup + nRaceGroup);
}

// Puts the creature back to the state from which the derivations start; StartCreation uses it on
// the template and ImportCharacter on a character that is to be rebuilt. The caller must hold the
// creature exclusively.
void CScreenCreateChar::SetNewCharacterDefaults(CGameSprite& sprite)
{
    CCreatureFileBaseStats& base = sprite.m_baseStats;
    base.SetFlags(BUILD_PLAYER_MADE);
    // Experience is kept both in the base stats and in the sprite, and both must be zeroed:
    // ApplyClassAndRace derives the levels from experience afterwards. ApplyAbilities later writes
    // the same pair with the starting amount.
    base.SetU32(0x18, 0);
    sprite.m_nExperience = 0;
    base.SetU16(CCreatureFileBaseStats::ARMOR_CLASS, 10);
    base.SetU8(CCreatureFileBaseStats::ATTACKS, 1);
    base.SetU8(0x227, 0);
    base.SetU8(CCreatureFileBaseStats::MORALE, 10);
    base.SetU8(CCreatureFileBaseStats::MORALE_BREAK, 0);
    base.SetU16(CCreatureFileBaseStats::MORALE_RECOVERY, 1);
    sprite.m_aDialog[0] = CResRef(BUILD_DIALOG);
    // A provisional value: FinalizeCharacter replaces it with one taken from the character's
    // alignment.
    base.SetU8(CCreatureFileBaseStats::REPUTATION, BUILD_REPUTATION);
    sprite.RebuildAnimation();
}

// Drops what an earlier creation left, loads the template, applies the defaults under exclusive
// access and labels the accept button for the mode. If the template does not load, m_nSpriteId
// stays -1 and the button is still labelled. ImportCharacter also calls it to recover from a
// failed import.
void CScreenCreateChar::StartCreation(int nSlot, int nMode)
{
    m_nPartySlot = nSlot;
    m_nCreationMode = nMode;
    m_nLowestStep = 0;
    m_nCurrentStep = 0;
    m_nLoggedStep = -1;
    // A creature left from an abandoned creation that no party slot holds is ours to drop.
    if (m_nSpriteId != -1 && (Game() == nullptr || Game()->GetPartySlot(m_nSpriteId) == -1))
        DeleteCharacter();
    // Needed when a party slot still holds the old creature: it is not deleted then, just
    // forgotten by this screen.
    m_nSpriteId = -1;
    CResHelper<CResCreature, TARSEN_RESTYPE_CRE> file;
    file.SetResRef(CResRef(BUILD_TEMPLATE), FALSE, FALSE);
    const BYTE* pData = static_cast<const BYTE*>(file.Demand());
    CGameSprite* pSprite = nullptr;
    if (pData != nullptr) {
        const CRes& res = *file.GetRes();
        BYTE nStatus = CGameSprite::CREATE_OK;
        pSprite = CGameSprite::Create(pData, res.GetValidSize(), FALSE,
                                      0, -1, 0, 0, 0xFFFFFF, -1, -1, GetNewFacing(nSlot), nStatus);
        file.Release();
    }
    // The template is game data: without it the creation has no creature, and says so.
    if (pSprite == nullptr) {
        LogPrintf("Character creation: the creature \"%s\" (type %u) does not load\n", BUILD_TEMPLATE,
                  (unsigned)TARSEN_RESTYPE_CRE);
    } else {
        pSprite->m_resRef = CResRef(BUILD_TEMPLATE);
        m_nSpriteId = pSprite->GetId();
        CGameObject* pObject = nullptr;
        if (Game() != nullptr && Game()->GetObjectArray().GetDenyWaiting(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH,
                                                                         &pObject) == CGameObjectArray::SUCCESS) {
            SetNewCharacterDefaults(*pSprite);
            Game()->GetObjectArray().FreeDeny(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
        }
    }
    CUIPanel* pPanel = GetMainPanel();
    if (pPanel == nullptr)
        return;
    auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENCREATECHAR_ACCEPT));
    SN_ASSERT(pButton != nullptr, "pButton != NULL");
    // In file mode OnAccept opens the export popup instead of joining the party, hence the
    // different label.
    pButton->SetText(FetchString(nMode == CSCREENCREATECHAR_MODE_FILE ? CSCREENCREATECHAR_STRREF_EXPORT
                                                                      : CSCREENCREATECHAR_STRREF_ACCEPT));
}

// Recomputes what follows from class, race and kit: levels, base attack, colours, animation,
// resistances and a cleric's deity skills. The order matters, because the attack bonus needs the
// levels and the preview at the end needs the colours and animation id. Running it again puts the
// colours back to the defaults.
void CScreenCreateChar::ApplyClassAndRace(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    CAIObjectType& type = sprite.m_typeAI;
    CDerivedStats& stats = sprite.m_derivedStats;
    // Old levels are cleared first, so that a class chosen earlier and then changed leaves no
    // level behind when the levels are worked out from experience.
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        stats.SetClassLevel(nClass, 0);
    rules.UpdateLevelFromXP(type.m_nClass, stats, &sprite);
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::LEVEL_SUM, stats.m_nLevel);
    // Classes are numbered from 1 to 11 but the array from 0, hence the minus one. The base stats
    // receive the levels just derived, so the two copies agree.
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        sprite.m_baseStats.SetClassLevel(nClass, stats.m_aClassLevels[nClass - 1]);
    sprite.RebuildAnimation();

    int nBonus = 0, nAttacks = 0, nStep = 0;
    // The call fills three results, of which just the bonus is stored here.
    rules.GetBaseAttackBonus(&sprite, nBonus, nAttacks, nStep, FALSE);
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::BASE_ATTACK, (BYTE)nBonus);

    memcpy(sprite.m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, BUILD_DEFAULT_COLORS,
           sizeof(BUILD_DEFAULT_COLORS));
    const WORD nAnimation = GetAnimationId(type.m_nGender, type.m_nRace, type.m_nClass);
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::ANIMATION_ID, nAnimation);
    sprite.m_animation.reset(CGameAnimationType::Create(nAnimation, BUILD_DEFAULT_COLORS, (WORD)sprite.m_nFacing));
    // Create can yield null, for example for an animation id it does not know; the personal space
    // then keeps its former value.
    if (sprite.m_animation != nullptr)
        sprite.m_nPersonalSpace = sprite.m_animation->GetPersonalSpace();

    const C2daTable& race = rules.GetTable(CRuleTables::TABLE_RACERSMD);
    const C2daTable& cls = rules.GetTable(CRuleTables::TABLE_CLSSRSMD);
    const CString sRace = rules.GetRaceString(type.m_nRace, type.m_nSubRace);
    const CString sClass = rules.GetClassString(type.m_nClass, sprite.GetKit());
    // Each resistance is the race's cell plus the class's cell: 5 from the race and 10 from the
    // class store 15. The value replaces the byte rather than adding to it, so repeated runs do
    // not pile up.
    for (int i = 0; i < 10; ++i)
        sprite.m_baseStats.SetU8(BUILD_RESISTANCES_AT + (DWORD)i,
                                 (BYTE)(CellNumber(race, *BUILD_RESISTANCES[i], sRace) +
                                        CellNumber(cls, *BUILD_RESISTANCES[i], sClass)));

    if (type.m_nClass == BUILD_CLERIC) {
        // A cleric of no known deity (a reset import may hold any kit) takes no deity skills.
        const DWORD* pDeity = std::find(std::begin(BUILD_DEITIES), std::end(BUILD_DEITIES), sprite.GetKit());
        if (pDeity != std::end(BUILD_DEITIES)) {
            const C2daTable& skills = rules.GetTable(CRuleTables::TABLE_SKILLS);
            // With the third deity, 0x20000, the index is 2 and the column 17. The row number
            // doubles as the skill id, so the loop is bounded by both the table's height and the
            // number of skills.
            const int nColumn = BUILD_DEITY_COLUMN + (int)(pDeity - std::begin(BUILD_DEITIES));
            for (int nRow = 0; nRow < skills.GetHeight() && nRow < CGAMESPRITE_SKILL_NUMSKILLS; ++nRow) {
                const int nValue = atoi(skills.GetAt(nColumn, nRow));
                // The table value is a minimum, not a bonus: with 2 in the table, rank 0 becomes 2
                // and rank 4 stays 4. Repeating the step therefore does not raise the rank
                // further.
                if (nValue > 0 && sprite.GetSkillRank((DWORD)nRow) < nValue)
                    sprite.SetSkillRank((DWORD)nRow, nValue);
            }
        }
    }
    UpdatePreviewAnimation();
}

// Builds a separate animation for the screen from the creature's animation id and colours, then
// dresses it. It takes shared access to the creature itself and releases it on the way out; when
// the creature cannot be had, the previous preview stays. If Create fails, the preview is left
// null.
void CScreenCreateChar::UpdatePreviewAnimation()
{
    CGameSprite* pSprite = ShareCreature();
    if (pSprite == nullptr)
        return;
    const WORD nAnimation = (WORD)pSprite->m_baseStats.U32(CCreatureFileBaseStats::ANIMATION_ID);
    m_pPreviewAnimation.reset(CGameAnimationType::Create(
        nAnimation, pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::COLORS, (WORD)pSprite->m_nFacing));
    if (m_pPreviewAnimation != nullptr) {
        // The preview wears what the creature wears: it stands in while the items dress it.
        std::swap(pSprite->m_animation, m_pPreviewAnimation);
        pSprite->EquipAll(TRUE);
        // Gives the creature its own animation back. Without this second swap the preview would
        // stay attached to the creature and the screen would hold the creature's own animation.
        std::swap(pSprite->m_animation, m_pPreviewAnimation);
        m_nPreviewSequence = pSprite->GetIdleSequence();
        m_pPreviewAnimation->SetSequence(m_nPreviewSequence);
    }
    FreeShareCreature();
}

// Derives hit points, saving throws and starting experience from the finished abilities. It relies
// on the class levels that ApplyClassAndRace has put in the derived stats, so it must run after
// it.
void CScreenCreateChar::ApplyAbilities(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    const CRuleTables& rules = pGame->m_cRuleTables;
    // A copy of the derived stats with all eleven class levels set to zero. The gain from this
    // copy to the real stats covers every level the character has, which makes it the full total
    // and not the gain of one level.
    CDerivedStats none = sprite.m_derivedStats;
    for (BYTE nClass = 1; nClass <= 11; ++nClass)
        none.SetClassLevel(nClass, 0);
    sprite.RebuildAnimation();
    // The upper limit is the largest SHORT, since m_nHitPoints is one: 40000 would become 32767
    // and a negative gain 0. Current, maximum and live hit points all take the same number, so the
    // character starts unhurt.
    const int nHitPoints = std::clamp(rules.GetHitPointGain(none, sprite.m_derivedStats), 0, 0x7FFF);
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::HIT_POINTS, (WORD)nHitPoints);
    sprite.m_baseStats.SetU16(CCreatureFileBaseStats::MAX_HIT_POINTS, (WORD)nHitPoints);
    sprite.m_nHitPoints = (SHORT)nHitPoints;
    const CAIObjectType& type = sprite.m_typeAI;
    // The three saving throws lie in consecutive bytes, in the order fortitude, reflex, will.
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::SAVING_THROWS,
                             (BYTE)rules.GetSavingThrow(type, sprite.m_derivedStats, 0, CRuleTables::FORTITUDE));
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::SAVING_THROWS + 1,
                             (BYTE)rules.GetSavingThrow(type, sprite.m_derivedStats, 0, CRuleTables::REFLEX));
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::SAVING_THROWS + 2,
                             (BYTE)rules.GetSavingThrow(type, sprite.m_derivedStats, 0, CRuleTables::WILL));
    sprite.m_innateSpells.Clear();
    // A negative result is cut to 0 before it turns unsigned; otherwise -1 would become over four
    // billion points of experience.
    const DWORD nExperience = (DWORD)std::max(0, rules.GetStartingExperience(&sprite));
    sprite.m_baseStats.SetU32(0x18, nExperience);
    sprite.m_nExperience = nExperience;
    sprite.RebuildAnimation();
}

// Takes away the gold, which is kept in STAT45, and deletes the items except the one in the fist
// slot. The caller must hold the creature exclusively, as the items are freed here.
void CScreenCreateChar::ClearInventory(CGameSprite& sprite)
{
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::STAT45, 0);
    // Fists are selected and everything is unequipped before the loop, so the items are still
    // alive while they are taken off and the selected weapon is not one about to be deleted.
    sprite.SelectWeapon(BUILD_FIST_SLOT, 0, 0, 1);
    sprite.UnequipAll(FALSE);
    for (int nSlot = 0; nSlot < BUILD_SLOTS && nSlot < CGAMESPRITEEQUIPMENT_SLOTS; ++nSlot) {
        if (nSlot == BUILD_FIST_SLOT)
            continue;
        delete sprite.m_equipment.m_items[nSlot];
        // Nulling the pointer marks the slot as empty; a second call then deletes null, which does
        // nothing.
        sprite.m_equipment.m_items[nSlot] = nullptr;
    }
}

// Starts from an emptied inventory, so going through this step again rolls new gold and does not
// add a second staff.
void CScreenCreateChar::ApplyStartingEquipment(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    ClearInventory(sprite);
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::STAT45, (DWORD)std::max(0, pGame->m_cRuleTables.RollStartingGold(&sprite)));
    // A monk gets no staff and stays with the fist slot that ClearInventory selected.
    if (sprite.m_typeAI.m_nClass != BUILD_MONK) {
        // ClearInventory has just emptied this slot, so no item is lost by overwriting the
        // pointer. The staff must be in place before it is selected and its buttons are asked for.
        sprite.m_equipment.m_items[BUILD_WEAPON_SLOT] = new CItem(CResRef(BUILD_STAFF), 0, 0, 0, 0, 0);
        sprite.SelectWeapon(BUILD_WEAPON_SLOT, 0, 1, 1);
        std::vector<CQuickButtonData> aButtons = sprite.GetItemAbilityButtons(BUILD_WEAPON_SLOT, 1, 0);
        // The staff's first ability becomes the first quick weapon. The test for emptiness is
        // required because front() on an empty vector is undefined.
        if (!aButtons.empty())
            sprite.m_quickWeapons[0] = aButtons.front();
    }
    // The level-up is given newly constructed records as the former state, not a copy of the
    // creature as it stands.
    CGameSpriteLevelCopy old;
    CDerivedStats oldDerived;
    sprite.ApplyLevelUp(old, oldDerived);
    sprite.RebuildAnimation();
}

void CScreenCreateChar::KeepChosenType(CGameSprite& sprite)
{
    // The class, race and subrace may have been changed directly in m_typeAI, as ImportCharacter
    // does with the subrace; passing the value back through the setter makes the change take full
    // effect.
    sprite.SetTypeAI(sprite.m_typeAI, TRUE, TRUE);
}

// The last changes before the creature joins the party, made by OnAccept while it holds the
// creature. It fixes the type, script, quick slots, reputation and racial flags, and then fills up
// spells, songs and shapes so that the character starts with her uses restored.
void CScreenCreateChar::FinalizeCharacter(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    // Without it the party member and its file would keep the template's class and race.
    KeepChosenType(sprite);
    const CRuleTables& rules = pGame->m_cRuleTables;
    sprite.SetScript(BUILD_SCRIPT_LEVEL, new CScript(CResRef(BUILD_SCRIPT)));
    // A made character reaches the party without a saved record, whose reading would give
    // her the class's action-bar buttons: she takes them here.
    sprite.InitQuickSlotKinds();
    // The table is data: ten times its value must still fit the reputation byte.
    const int nReputation =
        std::clamp(10 * (int)rules.GetStartingReputation(sprite.m_typeAI.m_nAlignment), 0, BUILD_MAX_REPUTATION);
    // A table value of 9 is stored as 90; 26 would make 260 and is stored as 255.
    sprite.m_baseStats.SetU8(CCreatureFileBaseStats::REPUTATION, (BYTE)nReputation);
    sprite.SetRacialFlags();
    for (int nList = 0; nList < CSPELLLIST_NUM_CLASSES; ++nList) {
        CSpellList& list = sprite.m_spells[nList];
        for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
            // Lists 0 and 5 spend from a pool shared by a whole spell level, so the pool's size is
            // computed and then filled. In the other lists the uses belong to single spells and
            // are restored one by one.
            if (nList == 0 || nList == 5) {
                int nBonus = 0;
                const int nMax = rules.GetMaxSpells(COrvGame::GetSpellCasterClass(nList), sprite.m_typeAI,
                                                    sprite.m_derivedStats, sprite.GetKit(), (int)nLevel + 1, nBonus);
                // The sum is cut at 0 before the cast: -1 with no bonus would otherwise become a
                // huge unsigned pool. RestorePool must follow, since it fills the pool to this
                // maximum.
                list.GetLevel(nLevel).m_nPoolMax = (DWORD)std::max(0, nMax + nBonus);
                list.RestorePool(nLevel, 0, TRUE);
                continue;
            }
            CSpellListLevel& level = list.GetLevel(nLevel);
            for (DWORD i = 0; i < level.GetCount(); ++i)
                list.RestoreUses(level.GetAt(i).m_nId, nLevel, 0, TRUE);
        }
    }
    for (DWORD nLevel = 0; nLevel < CSPELLLIST_MAX_LEVELS; ++nLevel) {
        CSpellListLevel& level = sprite.m_domainSpells.GetLevel(nLevel);
        for (DWORD i = 0; i < level.GetCount(); ++i)
            sprite.m_domainSpells.RestoreUses(level.GetAt(i).m_nId, nLevel, 0, TRUE);
    }
    for (DWORD i = 0; i < sprite.m_innateSpells.GetCount(); ++i)
        sprite.m_innateSpells.RestoreUses(sprite.m_innateSpells.GetAt(i).m_nId, 0, TRUE);
    for (DWORD i = 0; i < sprite.m_songs.GetCount(); ++i)
        sprite.m_songs.RestoreUses(sprite.m_songs.GetAt(i).m_nId, 0, TRUE);
    sprite.m_shapes.RestorePool(0, TRUE);
    // Gold that is already there, from the file or from ApplyStartingEquipment, is kept. A roll
    // happens just for a character who arrives with none.
    if (sprite.m_baseStats.U32(CCreatureFileBaseStats::STAT45) == 0)
        sprite.m_baseStats.SetU32(CCreatureFileBaseStats::STAT45, (DWORD)std::max(0, rules.RollStartingGold(&sprite)));
}

// Removes the screen's creature from the object array and frees it; with no creature it does
// nothing. The screen must own the creature, so an id that a party slot holds must not reach this
// point.
void CScreenCreateChar::DeleteCharacter()
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame != nullptr && m_nSpriteId != -1) {
        CGameObjectArray& objects = pGame->GetObjectArray();
        CGameObject* pObject = nullptr;
        if (objects.GetShareWaiting(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, &pObject) ==
            CGameObjectArray::SUCCESS)
            objects.FreeShare(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, -1);
        pObject = nullptr;
        // A successful Delete hands the object back through pObject, and freeing it is then up to
        // this code. On failure the object is left alone.
        if (objects.Delete(m_nSpriteId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) == CGameObjectArray::SUCCESS)
            delete pObject;
    }
    // Runs whether or not the deletion succeeded, so the screen does not go on using the old id.
    m_nSpriteId = -1;
}

// Replaces the current creature with one from a character file and picks the step at which the
// creation goes on. Returns the new id, or INVALID_INDEX when the file gave none, in which case
// StartCreation has already put a fresh creature in place.
LONG CScreenCreateChar::ImportCharacter(const CString& sName)
{
    COrvGame* pGame = Game();
    SN_ASSERT(pGame != nullptr, "pGame != NULL");
    if (pGame == nullptr)
        return CGameObjectArray::INVALID_INDEX;
    DeleteCharacter();
    const LONG nId = pGame->ImportCharacter(sName, m_nPartySlot);
    if (nId == CGameObjectArray::INVALID_INDEX || nId == 0) {
        // The file gave no creature: a fresh one for the same slot and mode takes the place
        // of the deleted one, so the screen never works on a dead id.
        StartCreation(m_nPartySlot, m_nCreationMode);
        return CGameObjectArray::INVALID_INDEX;
    }
    m_nSpriteId = nId;
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return nId;
    CAIObjectType& type = pSprite->m_typeAI;
    const BYTE nRace = type.m_nRace;
    // Highest subrace allowed for the race: 0 for races 3 and 7, 1 for race 6, 2 for 1, 2, 4 and
    // 5. Race 6 with subrace 2 goes back to 0, race 4 with subrace 2 keeps it. The race itself is
    // not changed.
    const BYTE nMaxSubrace = (nRace == 3 || nRace == 7) ? 0 : nRace == 6 ? 1 : (nRace >= 1 && nRace <= 5) ? 2 : 0;
    if (type.m_nSubRace > nMaxSubrace || nRace < 1 || nRace > 7)
        type.m_nSubRace = 0;
    // With no service provider selected all three bits are set, so the character keeps levels and
    // equipment.
    const BYTE nBits = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetServiceProviderSelected()
                           ? pGame->m_cMultiplayerSettings.GetImportingBitField()
                           : 7;
    // Examples by value: 7 keeps the character whole, 3 keeps the levels but swaps the belongings
    // for starting equipment, and 1 rebuilds the character and resumes at step 5. With the lowest
    // bit clear the character stays as read.
    if ((nBits & 1) == 0) {
        m_nCurrentStep = 6;
    } else if ((nBits & 2) != 0) {
        if ((nBits & 4) == 0)
            ApplyStartingEquipment(*pSprite);
        m_nCurrentStep = 6;
    } else {
        ClearInventory(*pSprite);
        for (DWORD nAt : BUILD_IMPORT_RESET_AT)
            pSprite->m_baseStats.SetU8(nAt, BUILD_IMPORT_RESET_VALUE);
        memset(pSprite->m_baseStats.m_aBytes + CCreatureFileBaseStats::LEVEL_SUM, 0, 12);
        // The order is binding: the defaults zero the experience, ApplyClassAndRace derives levels
        // from it, and ApplyAbilities needs those levels for hit points and saving throws.
        SetNewCharacterDefaults(*pSprite);
        ApplyClassAndRace(*pSprite);
        ApplyAbilities(*pSprite);
        m_nCurrentStep = 5;
    }
    m_nLowestStep = m_nCurrentStep;
    FreeDenyCreature();
    // OnAccept reads this to skip the automatic export, as the character came from a file, and
    // then clears it.
    m_bImported = 1;
    return nId;
}

// Turns a character's name into a file name by replacing forbidden characters one for one with
// underscores. " A/B: C " becomes "A_B_ C", or "A_B__C" with bBlank set. The cast to BYTE in the
// control character test keeps accented letters, which are negative where char is signed, from
// counting as below 0x20. An empty name stays empty.
CString CScreenCreateChar::MakeFileName(const CString& sName, BOOL bBlank)
{
    CString sFile = sName;
    sFile.Trim();
    for (char c : {'.', '?', ':', '<', '>', '|', '*', '/', '\\', '"'})
        sFile.Replace(c, '_');
    // A control character would stand in the file's name on disc.
    for (int i = 0; i < sFile.GetLength(); ++i)
        if ((BYTE)sFile[i] < 0x20 || (BYTE)sFile[i] == 0x7F)
            sFile.SetAt(i, '_');
    if (bBlank)
        sFile.Replace(' ', '_');
    // Tested last, on the finished name: " Con " is trimmed to "Con" and becomes "Con_".
    if (IsReservedDeviceName(sFile))
        sFile += "_";
    return sFile;
}

// Looks in the list that m_pCharacters holds at the moment, not on disc; AutoExportCharacter fills
// that list before it asks.
BOOL CScreenCreateChar::IsCharacterFileName(const CString& sName) const
{
    return NamesHold(m_pCharacters.get(), sName);
}

// Saves the character under a free name of at most eight characters. "Christopher" is cut to
// "Christop"; if that is taken, the tries run from "Christ00" to "Christ99". "Bob" becomes "Bob"
// or "Bob00". Existing files are thus not chosen as the target.
BOOL CScreenCreateChar::AutoExportCharacter(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    SN_ASSERT(m_pCharacters == nullptr, "m_pCharacters == NULL");
    if (pGame == nullptr)
        return FALSE;
    m_pCharacters = std::make_unique<std::vector<CString>>(pGame->GetCharacterFiles());
    CString sBase = MakeFileName(sprite.m_sName, TRUE);
    if (sBase.GetLength() > BUILD_FILE_NAME_CHARACTERS) {
        sBase = sBase.Left(BUILD_FILE_NAME_CHARACTERS);
        sBase.Trim();
    }
    CString sFile;
    if (!IsCharacterFileName(sBase)) {
        sFile = sBase;
    } else {
        if (sBase.GetLength() > BUILD_NUMBERED_STEM) {
            sBase = sBase.Left(BUILD_NUMBERED_STEM);
            sBase.Trim();
        }
        // Stops at the first free number, because sFile is then no longer empty.
        for (int n = 0; n < BUILD_NUMBERED_NAMES && sFile.IsEmpty(); ++n) {
            CString sTry;
            sTry.Format("%s%2.2d", sBase.GetString(), n);
            if (!IsCharacterFileName(sTry))
                sFile = sTry;
        }
    }
    m_pCharacters.reset();
    // Empty means that all hundred numbers are taken, or that the character has no name to begin
    // with. OnAccept ignores the result, so the accept goes on without an exported file.
    if (sFile.IsEmpty())
        return FALSE;
    return pGame->ExportCharacter(sprite.GetId(), sFile);
}

// In file mode it just opens the export popup. Otherwise it finishes the creature, puts it into
// its party slot, exports it if it was not imported, reports its gold and leaves the screen
// through FinishAccept. Each early return after the creature was obtained has to release it.
void CScreenCreateChar::OnAccept()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    SN_ASSERT(pApp != nullptr && pGame != nullptr, "pGame != NULL");
    if (pApp == nullptr || pGame == nullptr)
        return;
    if (m_nCreationMode == CSCREENCREATECHAR_MODE_FILE) {
        // The popup is summoned under the interface manager's lock, and the guard releases it on
        // return.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (CGameSprite* pSprite = DenyCreature()) {
            SummonPopup(CSCREENCREATECHAR_POPUP_EXPORT, *pSprite);
            FreeDenyCreature();
        }
        return;
    }
    CGameSprite* pSprite = DenyCreature();
    if (pSprite == nullptr)
        return;
    CNetwork& network = pApp->cNetwork;
    // The local player's slot is looked up first: without it the accept cannot give the
    // character to anyone, and the creature must stay the screen's, not half the party's.
    int nPlayerSlot = -1;
    if (network.GetSessionOpen()) {
        nPlayerSlot = network.FindPlayerLocationByID(network.m_nLocalPlayerId.load(), FALSE);
        if (nPlayerSlot < 0 || nPlayerSlot >= CORVGAME_MAXCHARACTERS) {
            LogPrintf("CUIControlButtonCharGenAccept::OnLButtonClick:  Bad Player Slot!\n");
            // The creature is released before the session is closed and the screen changes. It has
            // not been given to a party slot yet, so m_nSpriteId still names it as the screen's
            // own.
            FreeDenyCreature();
            EndSessionAfterAccept();
            return;
        }
    }
    // Must come before the export and the gold message, since both take what it settles: the
    // script and reputation, and gold that may be rolled there.
    FinalizeCharacter(*pSprite);
    pSprite->RebuildAnimation();
    ITEM_EFFECT aRecords[2];
    aRecords[0].effectID = 17;
    aRecords[0].effectAmount = 200;
    aRecords[0].dwFlags = 0x10000;
    aRecords[0].durationType = 1;
    aRecords[0].probabilityUpper = 100;
    aRecords[1].effectID = 292;
    aRecords[1].durationType = 1;
    aRecords[1].probabilityUpper = 100;
    for (ITEM_EFFECT& record : aRecords)
        if (CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1}))
            pSprite->AddEffect(pEffect, 1, 1, 1);
    pGame->SetCharacterSlot(m_nPartySlot, m_nSpriteId);
    // The character in the first slot is the one whose data fills the text tokens.
    if (m_nPartySlot == 0)
        pGame->SetCharacterTokens(m_nSpriteId);
    if (!m_bImported)
        AutoExportCharacter(*pSprite);
    m_bImported = 0;
    pApp->m_cMessageDispatcher.QueueMessage(
        new CMessageChangePartyGold(TRUE, TRUE, (LONG)pSprite->m_baseStats.U32(CCreatureFileBaseStats::STAT45),
                                    m_nSpriteId, m_nSpriteId),
        FALSE);
    if (network.GetSessionOpen())
        pGame->m_cMultiplayerSettings.SetCharacterControlledByPlayer(m_nPartySlot, nPlayerSlot, TRUE, FALSE);
    // Released before FinishAccept, which forgets the id and may build the party and enter the
    // start area, work that should not run while this screen still holds the creature.
    FreeDenyCreature();
    FinishAccept();
}

// Leaves the creation for the screen that belongs to the mode: the world for a new game, otherwise
// the single player or multiplayer screen. Any other mode changes nothing, so the id is kept.
void CScreenCreateChar::FinishAccept()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    const int nMode = m_nCreationMode;
    if (nMode != CSCREENCREATECHAR_MODE_NEW_GAME && nMode != CSCREENCREATECHAR_MODE_PARTY) {
        SN_ASSERT(FALSE, "FALSE");
        return;
    }
    ReleaseDoubleSize();
    LeaveCreation(CMultiplayerSettings::SIGNAL_ACCEPTED);
    // The party holds the creature now: the next creation must not delete it.
    m_nSpriteId = -1;
    if (nMode == CSCREENCREATECHAR_MODE_NEW_GAME) {
        // The party is built from the slots first, because entering the area and selecting the
        // leader both depend on it.
        pGame->CreatePartyFromSlots();
        pGame->EnterStartArea(FALSE);
        SwitchTo(ScreenBaseOf<CScreenWorld>());
        pGame->SelectCharacter(pGame->GetActiveLeader(), TRUE);
        pGame->UpdateActionBar();
        return;
    }
    if (!pApp->cNetwork.GetServiceProviderSelected()) {
        if (CScreenSinglePlayer* pSingle = ScreenOf<CScreenSinglePlayer>()) {
            pSingle->UpdateStatusText(pSingle->m_nScreenMode);
            SwitchTo(pSingle);
        }
    } else if (CScreenMultiPlayer* pMulti = ScreenOf<CScreenMultiPlayer>()) {
        pMulti->m_nScreenMode = CSCREENMULTIPLAYER_MODE_ARBITRATION;
        pMulti->PrintSettingsStatus(CSCREENMULTIPLAYER_MODE_ARBITRATION);
        SwitchTo(pMulti);
    }
    // Reached in party mode for both kinds of game, even if the target screen was not found; a new
    // game has returned earlier.
    pGame->m_cMultiplayerSettings.SetArbitrationLockStatus(1, 0);
}

// Called by OnAccept when the local player has no valid slot. The popup is armed after the switch,
// on the connection screen; without that screen just the session is closed.
void CScreenCreateChar::EndSessionAfterAccept()
{
    // This machine's player has left the session under the screen: the session is over for
    // it, as every other screen ends one.
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    pApp->cNetwork.CloseSession(TRUE);
    if (CScreenConnection* pConnection = ScreenOf<CScreenConnection>()) {
        SwitchTo(pConnection);
        pConnection->ArmPopup();
    }
}
