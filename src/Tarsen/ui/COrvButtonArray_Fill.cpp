// Filling the action bar: the twelve types of the current state become what each button shows
// for the selection's leader, and the tooltips and hot keys of the world screen's bar controls
// (controls 6..17 of panel 1). The leader is shared once, without retry, for the whole fill: a
// busy leader leaves the bar as it was until the next refresh.
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/TarsenScreens.h"

#include <cstdio>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD FILL_PANEL = 1;
constexpr DWORD FILL_FIRST_CONTROL = 6;
constexpr WORD FILL_NO_KEY = 0xFFFF;
constexpr LONG FILL_HOTKEY_NONE = -1;      // both key-map entries 0xFFFF
constexpr LONG FILL_HOTKEY_UNCHANGED = -2; // the control keeps its keys
constexpr DWORD FILL_NO_STRREF = 0xFFFFFFFF;

// The fixed buttons: visible, with a face of the action faces and no icon of their own.
struct CFixedButton {
    // Key into the table: FillButton looks up a button's type here first, and a type without a row
    // falls through to the range checks further down.
    LONG nType;
    LONG nNormal;
    LONG nPressed;
    DWORD nToolTip; // FILL_NO_STRREF: none (which also clears the keys)
    // Either one of the two negative markers or a key-map entry. An entry of 10, say, is passed as
    // the control's first key with the second left at FILL_NO_KEY.
    LONG nHotKey;
};

// Rows are found by nType, not by position, so there may be gaps such as 6 and the order is free.
// The tooltip is a default: FillButton can replace it according to the leader's state.
const CFixedButton s_aFixedButtons[] = {
    {0, 48, 48, FILL_NO_STRREF, FILL_HOTKEY_UNCHANGED},
    {1, 52, 52, FILL_NO_STRREF, FILL_HOTKEY_UNCHANGED},
    {2, 20, 22, 4918, 10},
    {3, 8, 10, 4688, 11},
    {4, 36, 38, 4927, 16},
    {5, 96, 98, 4933, 13},
    {7, 0, 2, 15925, FILL_HOTKEY_NONE},
    {8, 12, 14, 4666, 18},
    {9, 40, 40, 4958, FILL_HOTKEY_NONE},
    {10, 40, 42, 4954, 19},
    {11, 28, 30, 4968, 15},
    {12, 24, 26, 4971, 14},
    {13, 124, 126, 4974, 9},
    {14, 16, 18, 4978, 12},
    {15, 44, 44, 15924, 17},
    {33, 48, 48, FILL_NO_STRREF, FILL_HOTKEY_UNCHANGED},
    {34, 52, 52, FILL_NO_STRREF, FILL_HOTKEY_UNCHANGED},
    {35, 96, 98, 4933, FILL_HOTKEY_UNCHANGED},
    {36, 8, 10, 4688, FILL_HOTKEY_UNCHANGED},
    {37, 16, 18, 4978, FILL_HOTKEY_UNCHANGED},
    {38, 112, 114, 4937, FILL_HOTKEY_UNCHANGED},
    {39, 40, 42, 4954, FILL_HOTKEY_UNCHANGED},
    {40, 20, 22, 4918, FILL_HOTKEY_UNCHANGED},
    {41, 116, 118, 39723, FILL_HOTKEY_UNCHANGED},
    {42, 120, 122, 39724, FILL_HOTKEY_UNCHANGED},
    {50, 56, 58, 39709, 11},
    {51, 60, 62, 39710, 11},
    {52, 64, 66, 39711, 11},
    {53, 68, 70, 39712, 11},
    {54, 72, 74, 39713, 11},
    {55, 76, 78, 39714, 11},
    {56, 80, 82, 39715, 11},
    {57, 84, 86, 39940, 11},
    {119, 92, 94, 32186, 54},
};

// Linear search that returns a pointer into the static table, so the result needs no freeing. Null
// means the type is not a fixed button, and FillButton then treats it as a formation, quick slot
// or empty button.
const CFixedButton* FindFixedButton(LONG nType)
{
    for (const CFixedButton& button : s_aFixedButtons)
        if (button.nType == nType)
            return &button;
    return nullptr;
}

// Class id of each class button 50..57 (57 the cleric's domain).
BYTE ClassOfClassButton(LONG nType)
{
    // The index is not checked here, so nType must be 50..57, which FillButton tests before
    // calling. Type 54 gives index 4 and class 8; type 57 gives index 7 and class 3, the same
    // class as type 51.
    static const BYTE aClasses[] = {2, 3, 4, 7, 8, 10, 11, 3};
    return aClasses[nType - 50];
}

// Empties the drawing cells and the remembered names together. The two pairs must stay in step, so
// change a button's icon through this function or SetIcon rather than by setting one member.
void ClearCells(COrvButtonArrayButton& button)
{
    button.m_cIcon.SetResRefDoubleSize(CResRef(), FALSE);
    button.m_cOverlay.SetResRefDoubleSize(CResRef(), FALSE);
    button.m_iconResRef = CResRef();
    button.m_overlayResRef = CResRef();
}

// Counterpart of ClearCells. The same scale goes to icon and overlay, and an empty overlay name is
// passed for buttons that have none.
void SetIcon(COrvButtonArrayButton& button, const CResRef& icon, const CResRef& overlay, BOOL bDouble)
{
    button.m_cIcon.SetResRefDoubleSize(icon, bDouble);
    button.m_cOverlay.SetResRefDoubleSize(overlay, bDouble);
    button.m_iconResRef = icon;
    button.m_overlayResRef = overlay;
}

// Stops at the first level with something left to cast. The pool counts only when bPool is set, so
// a level with an empty remaining total but a pool of 2 gives TRUE for pool casters and is passed
// over for the others.
BOOL LevelsHaveUses(const CSpellList& list, BOOL bPool)
{
    // Bounded twice: by the list's own highest level and by the fixed maximum, so an oversized
    // level number cannot run past the levels. A highest level of 0 skips the loop and gives
    // FALSE.
    for (DWORD nLevel = 0; nLevel < list.m_nHighestLevel && nLevel < (DWORD)CSPELLLIST_MAX_LEVELS; ++nLevel) {
        const CSpellListLevel& level = list.GetLevel(nLevel);
        if (level.m_nRemainingTotal > 0 || (bPool && level.m_nPool > 0))
            return TRUE;
    }
    return FALSE;
}

} // namespace

// Computed once per fill from the leader.
struct COrvButtonArray::CLeaderFlags {
    // Indexed by caster index, not class id; FillButton converts with GetSpellCasterIndex. The
    // entries stay FALSE when the leader has none of the caster classes.
    BOOL aClassSpells[CSPELLLIST_NUM_CLASSES] = {};
    BOOL bDomainSpells = FALSE;
    BOOL bAnySpells = FALSE;
    BOOL bSpecialAbilities = FALSE;
    BOOL bSongs = FALSE;
    BOOL bCaster = FALSE;
    BOOL bDoubleSize = FALSE;
    BYTE nModalState = 0;
    LONG nCurrentSong = -1; // -1: no song of the master list
};

// Returns TRUE when the panel does not exist, as there is nothing to fill, and FALSE when the
// leader could not be shared. Once the leader is shared there is no early return, so the
// FreeSprite near the end always gives back the share; keep it that way when adding exits.
BOOL COrvButtonArray::UpdateButtons()
{
    CScreenBase* pWorld = ScreenBaseOf<CScreenWorld>();
    CUIPanel* pPanel = pWorld != nullptr ? pWorld->m_cUIManager.GetPanel(FILL_PANEL) : nullptr;
    if (pPanel == nullptr)
        return TRUE;
    LONG nId = -1;
    CGameSprite* pLeader = ShareLeader(nId, FALSE);
    if (pLeader == nullptr)
        return FALSE;
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CLeaderFlags flags;
    flags.bDoubleSize = pWorld->m_cUIManager.m_bDoubleSize;
    const CAIObjectType& type = pLeader->GetAIType();
    // The same class ids that ClassOfClassButton hands out. One valid class is enough, and the
    // result decides both whether the class spell lists are scanned and whether type 36 is
    // enabled.
    for (BYTE nClass : {2, 3, 4, 7, 8, 10, 11})
        flags.bCaster = flags.bCaster || type.IsClassValid(nClass);
    if (flags.bCaster) {
        for (int n = 0; n < CSPELLLIST_NUM_CLASSES; ++n) {
            // The bard's and the sorcerer's levels cast from a shared pool.
            flags.aClassSpells[n] = LevelsHaveUses(pLeader->m_spells[n], n == 0 || n == 5);
            flags.bAnySpells = flags.bAnySpells || flags.aClassSpells[n];
        }
    }
    // Checked outside the caster test, so domain uses alone are enough to set bAnySpells.
    flags.bDomainSpells = LevelsHaveUses(pLeader->m_domainSpells, FALSE);
    flags.bAnySpells = flags.bAnySpells || flags.bDomainSpells;
    // Innate abilities and shapes count as one group: any use left in either, or a shape pool
    // above 0, keeps the ability buttons enabled.
    flags.bSpecialAbilities = pLeader->m_innateSpells.m_nRemainingTotal > 0 ||
                              pLeader->m_shapes.m_nRemainingTotal > 0 || pLeader->m_shapes.m_nPool > 0;
    flags.bSongs = type.IsClassValid(2) && pLeader->m_songs.GetCount() > 0;
    flags.nModalState = pLeader->m_nModalState;
    // The song index comes from creature files and saves: one past the master list shows no
    // song rather than stopping the game.
    if (pGame != nullptr && pLeader->m_nCurrentSong < pGame->m_songs.GetCount())
        flags.nCurrentSong = pLeader->m_nCurrentSong;

    // Running count of enabled quick spells, shared by the whole loop through a reference. It must
    // start at 0 for each fill and the buttons must be visited in bar order, or the second hot
    // keys move to other spells.
    int nQuickSpells = 0;
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i) {
        CUIControlBase* pControl = pPanel->GetControl(FILL_FIRST_CONTROL + i);
        // A button whose control is missing is passed over before anything is written, so it keeps
        // the values of the previous fill.
        if (pControl == nullptr)
            continue;
        COrvButtonArrayButton& button = m_aButtons[i];
        // Starting values that FillButton relies on: several of its branches leave the pressed
        // look or the disabled flag alone. FillButton can also set m_nPressedType to 5, and
        // buttons later in the bar are then compared with that new value.
        button.m_bPressedLook = m_nPressedType == m_aButtonTypes[i];
        button.m_bDisabled = FALSE;
        FillButton(i, m_aButtonTypes[i], *pLeader, flags, nQuickSpells, pControl);
        // This step can only disable. A button already disabled for the leader's own reasons is
        // not asked about again, and a hidden one is skipped.
        if (button.m_bVisible && !button.m_bDisabled)
            button.m_bDisabled = !IsButtonTypeAllowed(m_aButtonTypes[i]);
    }
    // Must come after the loop, since it overwrites icons, counts and tooltips that FillButton has
    // just set, and before FreeSprite, since it still reads the leader's equipment.
    if (m_bHasButtonList)
        FillListEntries(*pLeader);
    if (m_nState == 108)
        FillFormationChoices(*pPanel, flags.bDoubleSize);
    FreeSprite(nId);
    // The buttons are filled in either case; only the repaint is skipped while the world screen
    // reports the bar as covered.
    if (!pWorld->CoversActionBar())
        pPanel->InvalidateRect(nullptr);
    return TRUE;
}

// Works in three stages, each returning when it has matched: the fixed table, then the formation
// types, then the quick slots. The caller must have set m_bPressedLook and m_bDisabled first,
// because not every branch assigns them.
void COrvButtonArray::FillButton(int nButton, LONG nType, CGameSprite& leader, const CLeaderFlags& flags,
                                 int& nQuickSpells, CUIControlBase* pControl)
{
    COrvButtonArrayButton& button = m_aButtons[nButton];
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    char szKey[16];
    // The key text follows the button's place, not its type: button 0 shows F1 and button 11 shows
    // F12.
    snprintf(szKey, sizeof(szKey), "F%d", nButton + 1);
    const CString sKey(szKey);
    auto setHotKey = [&](WORD nFirst, WORD nSecond) { pControl->SetToolTipHotKey(nFirst, nSecond, sKey); };
    auto setToolTip = [&](DWORD nStrRef, DWORD nPrefix, DWORD nSuffix) {
        pControl->SetToolTip(nStrRef, nPrefix, nSuffix);
    };
    // Reset here because the branches below set them only when they apply; otherwise a button
    // changing from a quick spell to a fixed type would keep its old count.
    button.m_nCount = 0;
    button.m_bSelected = FALSE;

    if (const CFixedButton* pFixed = FindFixedButton(nType)) {
        button.m_bVisible = TRUE;
        button.m_bFace = TRUE;
        button.m_bOwnIcon = FALSE;
        button.m_nNormalFrame = pFixed->nNormal;
        button.m_nPressedFrame = pFixed->nPressed;
        ClearCells(button);
        DWORD nToolTip = pFixed->nToolTip;
        DWORD nPrefix = FILL_NO_STRREF;
        BOOL bDisabled = FALSE;
        DWORD nDisabledToolTip = FILL_NO_STRREF;
        switch (nType) {
        case 2:
            bDisabled = !flags.bSongs;
            // nCurrentSong is 0 or more only if UpdateButtons found a game object, so this test
            // also allows pGame to be used without a null check.
            if (flags.nModalState == 1 && flags.nCurrentSong >= 0) {
                button.m_bPressedLook = TRUE;
                const CResRef song = pGame->m_songs.GetResRef((DWORD)flags.nCurrentSong);
                CQuickButtonData entry;
                leader.BuildSpellButton(song, 3, entry, 0, 0, 0);
                // Without a name for the playing song the table's tooltip stays, and no prefix is
                // added.
                if (entry.m_nName != -1) {
                    nToolTip = (DWORD)entry.m_nName;
                    nPrefix = 39824;
                }
            }
            break;
        case 3:
        case 36:
            // Type 3 needs uses left to cast, while type 36 needs only a caster class, so a caster
            // with everything spent sees 3 disabled and 36 enabled.
            bDisabled = nType == 3 ? !flags.bAnySpells : !flags.bCaster;
            nDisabledToolTip = 37450;
            break;
        case 4:
            if (flags.nModalState == 2) {
                button.m_bPressedLook = TRUE;
                m_nPressedType = 5;
            }
            break;
        case 5:
            if (flags.nModalState == 2 || flags.nModalState == 3) {
                nToolTip = flags.nModalState == 2 ? 39826 : 39825;
                m_nPressedType = 5;
            }
            break;
        case 9:
            bDisabled = leader.m_shapes.m_nPool == 0;
            break;
        case 10:
            bDisabled = !flags.bSpecialAbilities || leader.m_derivedStats.IsSpellTypeDisabled(4);
            nDisabledToolTip = 37443;
            // Replaces the look taken from m_nPressedType. While a feat ability is active both
            // tooltips become 39827, so the text is the same whether or not the button is
            // disabled.
            button.m_bPressedLook = HasActiveFeatAbility(&leader);
            if (button.m_bPressedLook)
                nToolTip = nDisabledToolTip = 39827;
            break;
        case 11:
            bDisabled = leader.m_derivedStats.m_aDisabledButtons[0] != 0 || leader.m_nHideRetryDelay > 0;
            if (flags.nModalState == 3) {
                button.m_bPressedLook = TRUE;
                m_nPressedType = 5;
            }
            break;
        case 13:
            bDisabled = leader.GetTurnUndeadLevel() < 1;
            break;
        case 14:
            bDisabled = leader.GetQuickItemButtons(TRUE).empty() || leader.m_derivedStats.m_bDisableItems == 1;
            nDisabledToolTip = 37449;
            break;
        case 33:
        case 34:
            // Undoes the look set by the caller, so these two types never appear pressed even when
            // m_nPressedType matches them.
            button.m_bPressedLook = FALSE;
            break;
        default:
            if (nType >= 50 && nType <= 57) {
                const BYTE nClass = ClassOfClassButton(nType);
                // Types 51 and 57 share class 3, so the class id alone cannot tell them apart: 57
                // looks at the domain spells and 51 at the class's own list.
                const BOOL bFlag = nType == 57 ? flags.bDomainSpells
                                               : flags.aClassSpells[COrvGame::GetSpellCasterIndex(nClass)];
                bDisabled = !LeaderHasClassSpells(nClass) || !bFlag;
            }
            break;
        }
        button.m_bDisabled = bDisabled;
        // Types that set no disabled tooltip keep the normal one. A disabled type 2, for example,
        // still shows 4918 or the song's name.
        if (bDisabled && nDisabledToolTip != FILL_NO_STRREF)
            nToolTip = nDisabledToolTip;
        // The tooltip goes first because setting none also clears the control's keys; keys set
        // before it could be lost.
        setToolTip(nToolTip, nPrefix, FILL_NO_STRREF);
        if (pFixed->nHotKey == FILL_HOTKEY_NONE)
            setHotKey(FILL_NO_KEY, FILL_NO_KEY);
        else if (pFixed->nHotKey >= 0)
            setHotKey((WORD)pFixed->nHotKey, FILL_NO_KEY);
        return;
    }

    const BOOL bDouble = flags.bDoubleSize;
    if (nType >= 21 && nType <= 32) {
        button.m_bVisible = TRUE;
        button.m_bOwnIcon = TRUE;
        button.m_bFace = FALSE;
        button.m_bPressedLook = FALSE;
        // The icon is left empty here. In state 108 FillFormationChoices puts the formation icons
        // in after the loop.
        ClearCells(button);
        setToolTip(FILL_NO_STRREF, FILL_NO_STRREF, FILL_NO_STRREF);
        return;
    }
    if (nType >= 16 && nType <= 20) {
        const int nSlot = (int)(nType - 16);
        if (nSlot >= CORVGAME_FORMATION_SLOTS)
            SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVE_NUM_QUICK_FORMATIONS", nullptr);
        const SHORT nFormation = (SHORT)pGame->m_aFormationSlots[nSlot];
        char szIcon[16];
        // -1 marks a slot without a formation. Numbers above 9 become letters: 10 + 55 is 65, 'A',
        // giving FORMA, and 11 gives FORMB; 5 simply gives FORM5.
        if (nFormation == -1)
            snprintf(szIcon, sizeof(szIcon), "STONFORM");
        else if (nFormation > 9)
            snprintf(szIcon, sizeof(szIcon), "FORM%c", (char)(nFormation + 55));
        else
            snprintf(szIcon, sizeof(szIcon), "FORM%d", (int)nFormation);
        button.m_bVisible = TRUE;
        button.m_bOwnIcon = TRUE;
        button.m_bFace = FALSE;
        SetIcon(button, CResRef(szIcon), CResRef(), bDouble);
        // The sign test comes first because -1 cast to WORD is 65535, which must not be compared
        // with the current formation.
        button.m_bPressedLook = nFormation >= 0 && (WORD)nFormation == pGame->m_nCurrentFormation;
        setToolTip(4935, FILL_NO_STRREF, FILL_NO_STRREF);
        // Types 16..20 map to key-map entries 48..52.
        setHotKey((WORD)(nType + 32), FILL_NO_KEY);
        return;
    }

    // The quick slots: the slot comes from the type, never from the button's place.
    int nKind = 0, nSlot = 0;
    LPCSTR pszPlaceholder = nullptr;
    if (nType >= 60 && nType <= 67) {
        nKind = 1;
        nSlot = (int)(nType - 60);
        // Weapon slots come in pairs, even for the weapon and odd for the shield: type 60 is slot
        // 0 with STONWEAP, type 61 slot 1 with STONSHIL.
        pszPlaceholder = nSlot % 2 == 1 ? "STONSHIL" : "STONWEAP";
    } else if (nType >= 70 && nType <= 78) {
        nKind = 2;
        nSlot = (int)(nType - 70);
        pszPlaceholder = "STONSPEL";
    } else if (nType >= 80 && nType <= 82) {
        nKind = 3;
        nSlot = (int)(nType - 80);
        pszPlaceholder = "STONITEM";
    } else if (nType >= 90 && nType <= 98) {
        nKind = 4;
        nSlot = (int)(nType - 90);
        pszPlaceholder = "STONSPEC";
    } else if (nType >= 110 && nType <= 118) {
        nKind = 6;
        nSlot = (int)(nType - 110);
        pszPlaceholder = "STONSONG";
    }
    if (nKind == 0) {
        // Empty and unknown types show nothing; the character bar's empty slots say why.
        button.m_bVisible = FALSE;
        button.m_bOwnIcon = FALSE;
        button.m_bFace = FALSE;
        button.m_bPressedLook = FALSE;
        button.m_bDisabled = nType == CORVBUTTONARRAY_TYPE_EMPTY;
        ClearCells(button);
        setToolTip(nType == CORVBUTTONARRAY_TYPE_EMPTY && m_nState == STATE_CHARACTER ? 40976 : FILL_NO_STRREF,
                   FILL_NO_STRREF, FILL_NO_STRREF);
        return;
    }
    CQuickButtonData data;
    switch (nKind) {
    case 1:
        leader.GetQuickWeaponButton(nSlot, data);
        break;
    case 2:
        data = leader.m_quickSpells[nSlot];
        break;
    case 3:
        // The refresh must come before the read on the next line, which would otherwise take the
        // slot as it stood before.
        leader.UpdateQuickItemButton(nSlot);
        data = leader.m_quickItems[nSlot];
        break;
    case 4:
        data = leader.m_quickAbilities[nSlot];
        break;
    default:
        data = leader.m_quickSongs[nSlot];
        break;
    }
    button.m_bVisible = TRUE;
    button.m_bOwnIcon = TRUE;
    button.m_bFace = FALSE;
    const CResRef icon = data.m_icon.IsEmpty() ? CResRef(pszPlaceholder) : data.m_icon;
    // Abilities and songs are given an empty overlay even if their data names one.
    const BOOL bKeepsOverlay = nKind == 1 || nKind == 2 || nKind == 3;
    SetIcon(button, icon, bKeepsOverlay ? data.m_launcherIcon : CResRef(), bDouble);
    // When no count is to be shown it stays at the 0 set above. That matters beyond drawing: the
    // spell and item branches treat 0 as nothing left and disable the button.
    if (data.m_bShowCount)
        button.m_nCount = data.m_nCount;
    const DWORD nName = data.m_nName != -1 ? (DWORD)data.m_nName : FILL_NO_STRREF;
    switch (nKind) {
    case 1: {
        // Halving the slot gives the set: slots 4 and 5 both belong to set 2, so both halves of
        // the chosen set are marked.
        button.m_bSelected = nSlot / 2 == (int)leader.m_selectedWeaponSet;
        // Being the equipped weapon is not enough: slot and ability must both match, and a weapon
        // type must be the pressed one, so the look goes away when another kind of action is
        // chosen.
        button.m_bPressedLook = data.m_abilityId.m_nItemSlot == (SHORT)leader.m_equipment.m_selectedWeapon &&
                                data.m_abilityId.m_nItemAbility == (SHORT)leader.m_equipment.m_selectedWeaponAbility &&
                                m_nPressedType >= 60 && m_nPressedType <= 67;
        setToolTip(nName != FILL_NO_STRREF ? nName : 4950, FILL_NO_STRREF, FILL_NO_STRREF);
        if (data.m_abilityId.m_nItemAbility != -1)
            setHotKey((WORD)(41 + nSlot / 2), FILL_NO_KEY);
        break;
    }
    case 2: {
        BOOL bBlocked = FALSE;
        // A spell that cannot be had is neither blocked nor castable.
        BOOL bCastable = FALSE;
        if (!data.m_abilityId.m_res.IsEmpty()) {
            CSpell spell(data.m_abilityId.m_res);
            // The spell's type is read only after a successful Demand, and Release is paired with
            // that success, so it stays inside this block.
            if (spell.Demand()) {
                const WORD nSpellType = spell.GetSpellType();
                bBlocked = leader.m_derivedStats.IsSpellTypeDisabled(nSpellType);
                const DWORD dwKit = pGame != nullptr ? pGame->m_cRuleTables.GetKitMask(
                                                           data.m_abilityId.m_nClass, (BYTE)data.m_abilityId.m_nKitIndex)
                                                     : 0;
                bCastable = leader.HasCastingScore(data.m_abilityId.m_nClass, dwKit, data.m_abilityId.m_res);
                spell.Release();
            }
        }
        const BOOL bNoSpells = !flags.bAnySpells || bBlocked;
        button.m_bDisabled = bNoSpells || !bCastable || button.m_nCount == 0;
        // The class's name follows the spell's when the class cannot cast it.
        if (nName != FILL_NO_STRREF)
            setToolTip(nName, FILL_NO_STRREF,
                       bCastable || data.m_abilityId.m_nLabel == -1 ? FILL_NO_STRREF : (DWORD)data.m_abilityId.m_nLabel);
        else
            setToolTip(bNoSpells ? 37450 : 4688, FILL_NO_STRREF, FILL_NO_STRREF);
        WORD nFirst = FILL_NO_KEY;
        // Looks for a key-map entry named after the spell; the first match wins. The empty-name
        // test keeps an empty slot from matching an entry that has no name.
        for (int nEntry = CORVGAME_KEYMAP_COMMANDS; nEntry < CORVGAME_KEYMAP_SIZE; ++nEntry)
            if (!data.m_abilityId.m_res.IsEmpty() && data.m_abilityId.m_res == CResRef(COrvGame::GetKeymapName(nEntry))) {
                nFirst = (WORD)nEntry;
                break;
            }
        // The first three enabled quick spells, in bar order, take the second keys 38..40.
        WORD nSecond = FILL_NO_KEY;
        // The caller makes this same check later, but it is needed here too: nQuickSpells must
        // count just the buttons that end up enabled. Three enabled spells take 38, 39 and 40, and
        // those after them get no second key.
        if (!button.m_bDisabled && !IsButtonTypeAllowed(nType))
            button.m_bDisabled = TRUE;
        if (nQuickSpells < 3)
            nSecond = (WORD)(38 + nQuickSpells);
        if (!button.m_bDisabled)
            ++nQuickSpells;
        setHotKey(nFirst, nSecond);
        break;
    }
    case 3:
        button.m_bDisabled = button.m_nCount <= 0 || leader.m_derivedStats.m_bDisableItems == 1;
        setToolTip(nName != FILL_NO_STRREF ? nName : (button.m_nCount == 0 ? 37449 : 4978), FILL_NO_STRREF,
                   FILL_NO_STRREF);
        // Types 80..82 map to key-map entries 45..47.
        setHotKey((WORD)(nType - 35), FILL_NO_KEY);
        break;
    case 4: {
        const CResRef& res = data.m_abilityId.m_res;
        struct Feat {
            LPCSTR pszRes;
            DWORD nFeat;
            // TRUE shows the feat's use level as the button's number and presses the button when
            // it is above 0; FALSE uses the level for the pressed look alone.
            BOOL bCounted;
        };
        static const Feat aFeats[] = {{"SPIN275", 47, TRUE},
                                      {"SPIN276", 19, TRUE},
                                      {"SPIN277", 5, FALSE},
                                      {"SPIN278", 27, FALSE},
                                      {"SPIN279", 49, FALSE}};
        // Drops the count copied from the data earlier, because for a counted feat the number
        // comes from the leader's use level instead. With m_bShowCount off it stays 0.
        button.m_nCount = 0;
        const Feat* pFeat = nullptr;
        // Both the resource name and the feat itself must match; an ability with the right name on
        // a leader without the feat is treated as an ordinary one.
        for (const Feat& feat : aFeats)
            if (res == CResRef(feat.pszRes) && leader.HasFeat(feat.nFeat))
                pFeat = &feat;
        if (data.m_bShowCount) {
            if (pFeat != nullptr && pFeat->bCounted) {
                button.m_nCount = leader.GetFeatUseLevel(pFeat->nFeat);
                button.m_bPressedLook = button.m_nCount > 0;
            } else {
                button.m_nCount = data.m_nCount;
            }
        } else if (pFeat != nullptr && !pFeat->bCounted) {
            button.m_bPressedLook = leader.GetFeatUseLevel(pFeat->nFeat) > 0;
        }
        button.m_bDisabled = !flags.bSpecialAbilities || data.m_bDisabled;
        setToolTip(button.m_bDisabled ? 37443 : (nName != FILL_NO_STRREF ? nName : 4954), FILL_NO_STRREF,
                   FILL_NO_STRREF);
        break;
    }
    default: {
        button.m_bDisabled = !flags.bSongs;
        DWORD nEntry = 0;
        // The order of the tests matters: a current song of 0 or more implies a game object, and
        // nEntry is compared only after Find has succeeded.
        button.m_bPressedLook = flags.nModalState == 1 && flags.nCurrentSong >= 0 &&
                                pGame->m_songs.Find(data.m_abilityId.m_res, &nEntry) &&
                                (LONG)nEntry == flags.nCurrentSong;
        setToolTip(nName != FILL_NO_STRREF ? nName : 37436, FILL_NO_STRREF, FILL_NO_STRREF);
        break;
    }
    }
}

// Lays the entries of m_aButtonList over the buttons that the type loop has already filled.
// Whatever is not assigned here, such as the disabled flag in most states, keeps its value from
// that loop.
void COrvButtonArray::FillListEntries(CGameSprite& leader)
{
    CScreenBase* pWorld = ScreenBaseOf<CScreenWorld>();
    SN_ASSERT(pWorld != nullptr, "pWorld != NULL");
    CUIPanel* pPanel = pWorld->m_cUIManager.GetPanel(FILL_PANEL);
    const BOOL bDouble = pWorld->m_cUIManager.m_bDoubleSize;
    const size_t nCount = m_aButtonList.size();
    // With 12 buttons, 12 entries still fit without scrolling. From 13 on, the first and last
    // buttons are left as the type fill made them and buttons 1..10 carry the entries. State 101
    // does not scroll, so entries past the last button are not shown.
    const BOOL bScroll = nCount > (size_t)CORVBUTTONARRAY_NUM_BUTTONS && m_nState != 101;
    const int nFirstButton = bScroll ? 1 : 0;
    const int nLastButton = bScroll ? CORVBUTTONARRAY_NUM_BUTTONS - 2 : CORVBUTTONARRAY_NUM_BUTTONS - 1;
    // The clamp must come before the cast, since a negative offset turned into size_t would be
    // huge and hide every entry.
    const size_t nOffset = m_nState == 101 ? 0 : (size_t)std::max<LONG>(0, m_nScrollOffset);
    LPCSTR pszPlaceholder = "STONSPEC";
    DWORD nDefaultToolTip = 37435;
    switch (m_nState) {
    case 101:
        pszPlaceholder = "STONWEAP";
        nDefaultToolTip = 4950;
        break;
    case 102:
    case 103:
        pszPlaceholder = "STONSPEL";
        nDefaultToolTip = 4938;
        break;
    case 104:
    case 105:
        pszPlaceholder = "STONITEM";
        nDefaultToolTip = 4950;
        break;
    case 113:
    case 122:
        pszPlaceholder = "STONSONG";
        nDefaultToolTip = 37436;
        break;
    default:
        break;
    }
    for (int i = nFirstButton; i <= nLastButton; ++i) {
        CUIControlBase* pControl = pPanel->GetControl(FILL_FIRST_CONTROL + i);
        if (pControl == nullptr)
            continue;
        COrvButtonArrayButton& button = m_aButtons[i];
        // When scrolling with an offset of 10, button 3 shows entry 10 + 3 - 1 = 12.
        const size_t nEntry = nOffset + (size_t)(i - nFirstButton);
        if (nEntry >= nCount) {
            button.m_bVisible = FALSE;
            continue;
        }
        const CQuickButtonData& data = m_aButtonList[nEntry];
        button.m_bVisible = TRUE;
        const CResRef icon = data.m_icon.IsEmpty() ? CResRef(pszPlaceholder) : data.m_icon;
        SetIcon(button, icon, CResRef(), bDouble);
        button.m_nCount = data.m_bShowCount ? data.m_nCount : 0;
        if (m_nState == 102 || m_nState == 103 || m_nState == 113 || m_nState == 122)
            button.m_bDisabled = data.m_bDisabled;
        // Unlike the quick weapon buttons, the list marks the equipped weapon without looking at
        // m_nPressedType.
        if (m_nState == 101)
            button.m_bPressedLook = data.m_abilityId.m_nItemSlot == (SHORT)leader.m_equipment.m_selectedWeapon &&
                                    data.m_abilityId.m_nItemAbility == (SHORT)leader.m_equipment.m_selectedWeaponAbility;
        const LONG nToolTip = (m_nState == 102 || m_nState == 103 || m_nState == 113 || m_nState == 122)
                                  ? data.m_nName
                                  : data.m_abilityId.m_nToolTip;
        // The suffix is added only to an entry's own tooltip, not to the default text used when
        // the entry has none.
        const DWORD nSuffix = (m_nState == 102 || m_nState == 103 || m_nState == 123) && nToolTip != -1
                                  ? (DWORD)data.m_abilityId.m_nToolTip2
                                  : FILL_NO_STRREF;
        pControl->SetToolTip(nToolTip != -1 ? (DWORD)nToolTip : nDefaultToolTip, FILL_NO_STRREF, nSuffix);
        char szKey[16];
        snprintf(szKey, sizeof(szKey), "F%d", i + 1);
        // Removes keys left from the type fill, so an entry does not answer to another button's
        // command, while the F-key text stays.
        pControl->SetToolTipHotKey(FILL_NO_KEY, FILL_NO_KEY, CString(szKey));
    }
}

// Sets icons alone; visibility and the other flags come from FillButton. The icon is chosen by the
// button's place, so button 10 shows FORMA, matching the name FillButton builds for formation 10.
void COrvButtonArray::FillFormationChoices(CUIPanel& panel, BOOL bDouble)
{
    static const char* const aszIcons[CORVBUTTONARRAY_NUM_BUTTONS] = {
        "FORM0", "FORM1", "FORM2", "FORM3", "FORM4", "FORM5", "FORM6", "FORM7", "FORM8", "FORM9", "FORMA", "FORMB"};
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
        if (panel.GetControl(FILL_FIRST_CONTROL + i) != nullptr)
            SetIcon(m_aButtons[i], CResRef(aszIcons[i]), CResRef(), bDouble);
}
