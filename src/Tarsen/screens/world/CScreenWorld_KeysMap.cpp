// The world screen's key-map commands: a key the fixed keys leave is looked up in the game's
// key map (the first entry with the key and the Ctrl state wins) and runs the entry's command.
// Action-bar commands need the action panel shown; commands on the leader take it
// exclusively through the object table for the time of the command.
#include "Tarsen/screens/world/CScreenWorld.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMultiplayerSettings.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/ui/COrvButtonArray.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/core/SnUtil.h"

namespace {

// The named commands by key-map entry.
enum : int {
    // The values are positions in the key map, and the code below does arithmetic and range tests
    // on them, so neither their order nor their gaps can change freely. Entries 1 to 6 have no
    // name here because they are only used as indices into s_aKeymapScreens.
    KEYMAP_INVENTORY = 0,
    KEYMAP_CHARACTER_ARBITRATION = 7,
    KEYMAP_GUARD = 8,
    KEYMAP_TURN_UNDEAD = 9,
    KEYMAP_BATTLE_SONG = 10,
    KEYMAP_CAST_SPELL = 11,
    KEYMAP_USE_ITEM = 12,
    KEYMAP_DIALOG = 13,
    KEYMAP_THIEVING = 14,
    KEYMAP_STEALTH = 15,
    KEYMAP_TRAP_DETECTION = 16,
    KEYMAP_GROUP_STOP = 17,
    KEYMAP_GROUP_ATTACK = 18,
    KEYMAP_SPECIAL_ABILITIES = 19,
    KEYMAP_EQUIP_MELEE = 20,
    KEYMAP_EQUIP_RANGED = 21,
    KEYMAP_QUICK_LOAD = 22,
    KEYMAP_HIDE_INTERFACE = 23,
    KEYMAP_CHAT_WINDOW = 24,
    KEYMAP_LOCATION = 25,
    KEYMAP_QUICK_SAVE = 26,
    KEYMAP_TOGGLE_AI = 27,
    KEYMAP_TOGGLE_INTERFACE = 28,
    KEYMAP_REST = 29,
    KEYMAP_TOGGLE_PORTRAIT_HP = 30,
    KEYMAP_FORMATION = 31,
    // A command with several keys names only its first entry. Its range ends just before the next
    // name, and the entry minus the first name gives the key's place in the group.
    KEYMAP_MULTISELECT_PAIRS = 32,   // 32..34
    KEYMAP_MULTISELECT_TRIPLES = 35, // 35, 36
    KEYMAP_MULTISELECT_ALL = 37,
    KEYMAP_QUICK_SPELL = 38,         // 38..40
    KEYMAP_QUICK_WEAPON = 41,        // 41..44
    KEYMAP_QUICK_ITEM = 45,          // 45..47
    KEYMAP_QUICK_FORMATION = 48,     // 48..52
};

// The screens of entries 0..7, by switch code.
constexpr int s_aKeymapScreens[KEYMAP_CHARACTER_ARBITRATION + 1] = {5, 8, 0, 6, 7, 4, 9, 13};

// Button types of the action bar.
constexpr LONG BUTTON_BATTLE_SONG = 2;
constexpr LONG BUTTON_CAST_SPELL = 3;
constexpr LONG BUTTON_TRAPS = 4;
constexpr LONG BUTTON_DIALOG = 5;
constexpr LONG BUTTON_GUARD = 7;
constexpr LONG BUTTON_ATTACK = 8;
constexpr LONG BUTTON_SPECIAL = 10;
constexpr LONG BUTTON_STEALTH = 11;
constexpr LONG BUTTON_THIEVING = 12;
constexpr LONG BUTTON_TURN_UNDEAD = 13;
constexpr LONG BUTTON_USE_ITEM = 14;
constexpr LONG BUTTON_STOP = 15;
constexpr LONG BUTTON_FIRST_FORMATION = 16;
constexpr LONG BUTTON_LAST_FORMATION = 20;
constexpr LONG BUTTON_FIRST_QUICK_SPELL = 70;
constexpr LONG BUTTON_LAST_QUICK_SPELL = 78;
constexpr LONG BUTTON_QUICK_ITEM_OFFSET = 35; // entry + 35: types 80..82
// This is a position on the bar that goes straight to a click, unlike the button types above,
// which FindButton must first turn into a position.
constexpr int BUTTON_QUICK_WEAPON_SET = 1;    // the button whose right press shows the weapon sets
constexpr DWORD COMMAND_PARTY_AI_CONTROL = 14;
constexpr COLORREF KEYMAP_TEXT_COLOR = 0xCFF3F;
constexpr DWORD KEYMAP_QUICK_SAVED_STRREF = 10237;
constexpr BYTE KEYMAP_CURSOR_NORMAL = 4;
constexpr BYTE KEYMAP_STATUS_PRESENT = 11;
constexpr BYTE KEYMAP_STATUS_EMPTY = 12;
// The quick save is written here first: only a whole save replaces the quick save.
constexpr LPCSTR KEYMAP_QUICK_SAVE_NEW = "000000002-Quick-Save-New";
constexpr LPCSTR KEYMAP_QUICK_SAVE_OLD = "000000002-Quick-Save-Old";

// A plain file with this name does not count as a folder. The test against INVALID_FILE_ATTRIBUTES
// has to be there because that value has all bits set, the directory bit included, so a missing
// path would otherwise look like a folder.
BOOL FolderExists(const CString& sPath)
{
    const DWORD dwAttributes = GetFileAttributesA(sPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A result that is not null also proves that g_pTarsenSarnic is set, which is why the callers use
// that pointer without a test of their own once they have the game.
COrvGame* MapGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// A panel that the manager does not have counts as not shown, so the bar commands then do nothing.
BOOL ActionPanelShown(CScreenWorld& world)
{
    const CUIPanel* pAction = world.m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    return pAction != nullptr && pAction->IsShown();
}

// The first enabled button of the type gets a press (a right press with bRight); FALSE
// when the bar has none.
BOOL PressType(COrvButtonArray& bar, LONG nType, BOOL bRight = FALSE)
{
    // The position is looked up afresh for each press, because a press can change which buttons
    // the bar holds. PressTypeThroughDialog depends on this for its second try.
    const BYTE nButton = bar.FindButton(nType);
    if (nButton == CORVBUTTONARRAY_NOT_FOUND)
        return FALSE;
    if (bRight)
        bar.OnRButtonClick(nButton);
    else
        bar.OnLButtonClick(nButton);
    return TRUE;
}

// A mode button the bar may hold only under its dialogue button: that one is pressed first.
void PressTypeThroughDialog(COrvButtonArray& bar, LONG nType)
{
    // The direct try comes first so that the dialogue button is left alone when the mode button is
    // already on the bar. If the type is still not there after the dialogue press, nothing more is
    // pressed and that press stays in effect.
    if (PressType(bar, nType))
        return;
    if (PressType(bar, BUTTON_DIALOG))
        PressType(bar, nType);
}

// Without an enabled button of the type, the bar gets the type itself as a custom hot key. The
// right-press wish is lost on that path, since OnCustomHotKey is given only the type.
void PressTypeOrList(COrvButtonArray& bar, LONG nType, BOOL bRight = FALSE)
{
    if (!PressType(bar, nType, bRight))
        bar.OnCustomHotKey(nType);
}

// The selection is exactly the party members of slots nFirst.. nFirst + nCount - 1, in order.
BOOL SelectionIsSlots(COrvGame& game, LONG nFirst, LONG nCount)
{
    // The ids are compared position by position, so the same members selected in another order do
    // not match. A count of 0 matches an empty selection, and the select-all command therefore
    // also tests that the party has members.
    const std::vector<LONG> aIds = game.GetGroup()->GetMemberIds();
    if ((LONG)aIds.size() != nCount)
        return FALSE;
    for (LONG i = 0; i < nCount; ++i)
        if (aIds[(size_t)i] != game.m_aCharacterIds[nFirst + i])
            return FALSE;
    return TRUE;
}

// The first press selects the slots, and a second press with exactly those slots selected centres
// the view on the first of them instead.
void Multiselect(CScreenWorld& world, COrvGame& game, LONG nFirst, LONG nSize)
{
    const LONG nParty = game.m_nCharacters;
    // Leaving here also keeps nCount at 1 or more below, so no slot past the party is read.
    if (nFirst >= nParty)
        return;
    // The last group may be short: with a party of 5, entry 34 gives nFirst 4, and min(2, 5 - 4)
    // selects slot 4 alone.
    const LONG nCount = std::min(nSize, nParty - nFirst);
    if (SelectionIsSlots(game, nFirst, nCount)) {
        game.CenterOnCharacter(nFirst);
        return;
    }
    // With Ctrl or Shift held the slots are added to the present selection; otherwise they replace
    // it.
    if (!world.GetCtrlKeyState() && !world.GetShiftKeyState())
        game.UnselectAll();
    for (LONG i = 0; i < nCount; ++i)
        game.SelectCharacter(game.m_aCharacterIds[nFirst + i], TRUE);
    // The bar is updated once, after the whole selection is in place, and not for each member.
    game.UpdateActionBar();
}

// The leader held exclusively for one call; nothing when nothing is selected or it is busy.
template <class CALL> void WithLeader(COrvGame& game, CALL call)
{
    // A successful GetDeny must be matched by a FreeDeny with the same id and thread, so there is
    // no return between the two. The type test sits inside the pair: an object that is not a
    // sprite skips the call but is still released.
    const LONG nId = game.GetGroup()->GetLeader();
    CGameObjectArray& objects = game.GetObjectArray();
    CGameObject* pObject = nullptr;
    if (objects.GetDeny(nId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) != CGameObjectArray::SUCCESS)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE)
        call(*static_cast<CGameSprite*>(pObject));
    objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

void ShowLocation(CScreenWorld& world, COrvGame& game)
{
    CGameArea* pArea = game.GetVisibleArea();
    if (pArea == nullptr)
        return;
    // The pointer position is in screen coordinates, and the viewport of the visible area turns it
    // into a point of that area.
    const POINT pt = pArea->m_cViewport.ScreenToWorld(CUIManager::GetPointerPosition());
    CString sText;
    sText.Format("Mouse Position: x=%ld, y=%ld  ", (long)pt.x, (long)pt.y);
    sText += " Area: ";
    sText += pArea->m_resRef.GetResRefBuffer();
    world.DisplayTextDefault(CString(), sText, -1, FALSE);
}

void TogglePortraitHitPoints(COrvGame& game)
{
    // This is a reference into the options, so the flip takes effect before the portraits are
    // refreshed and the value is written to the ini file. Any value other than 0 becomes 0, and 0
    // becomes 1.
    int& bShow = game.m_cOptions.m_bShowCharacterHP;
    bShow = bShow ? 0 : 1;
    // The loop covers the slots up to the maximum and not just the present members.
    for (SHORT nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        game.RefreshPortrait(nSlot, TRUE);
    CString sValue;
    sValue.Format("%d", bShow);
    if (g_pTarsenSarnic != nullptr)
        WritePrivateProfileStringA(SN_SECTION_GAME_OPTIONS, SN_KEY_SHOW_CHARACTER_HP, sValue,
                                   g_pTarsenSarnic->GetIniFileName());
}

// The key gives a right press to the formation button that is now selected, the lowest type first.
// Nothing happens with fewer than two characters selected or when no formation button is marked as
// selected.
void PressFormation(CScreenWorld& world, COrvGame& game)
{
    if (game.GetGroup()->GetCount() < 2)
        return;
    COrvButtonArray& bar = game.m_cButtonArray;
    for (LONG nType = BUTTON_FIRST_FORMATION; nType <= BUTTON_LAST_FORMATION; ++nType) {
        const BYTE nButton = bar.FindButton(nType);
        if (nButton != CORVBUTTONARRAY_NOT_FOUND && bar.m_aButtons[nButton].m_bSelected) {
            bar.OnRButtonClick(nButton);
            return;
        }
    }
    (void)world;
}

// The slot counts only the spell types that the bar holds now, not the type numbers. If the bar
// has types 71, 74 and 78, slot 1 skips 70, counts 71 as 0 and presses 74. A slot beyond the last
// one found does nothing.
void PressQuickSpell(COrvButtonArray& bar, int nSlot, BOOL bRight)
{
    int nFound = 0;
    for (LONG nType = BUTTON_FIRST_QUICK_SPELL; nType <= BUTTON_LAST_QUICK_SPELL; ++nType) {
        if (bar.FindButton(nType) == CORVBUTTONARRAY_NOT_FOUND)
            continue;
        if (nFound++ == nSlot) {
            PressType(bar, nType, bRight);
            return;
        }
    }
}

void ClickPartyAI(CScreenWorld& world)
{
    // The click goes through the button's own handler, at the button's own position, so the key
    // takes the same path as the mouse. A missing panel, a missing control or a control of another
    // class ends as a null pointer and the key does nothing.
    CUIPanel* pCommand = world.m_cUIManager.GetPanel(CScreenWorld::GetMultiplayerBarPanelId());
    CUIControlButton* pButton =
        pCommand != nullptr ? dynamic_cast<CUIControlButton*>(pCommand->GetControl(COMMAND_PARTY_AI_CONTROL)) : nullptr;
    if (pButton != nullptr)
        pButton->OnLButtonClick(pButton->m_nX, pButton->m_nY);
}

void ToggleHideInterface(CScreenWorld& world)
{
    // The counter and its second are cleared before either branch, so hiding and showing both
    // start from zero.
    world.m_nHideInterfaceCount = 0;
    world.m_nHideInterfaceSecond = 0;
    if (world.IsInterfaceHidden()) {
        world.UnhideInterface();
    } else {
        world.HideInterface();
        world.m_cUIManager.KillToolTip();
    }
}

// For entries past the named commands, the key map's name for the entry is itself the resource
// name of the spell. No button is pressed for it: the leader readies the spell directly, and the
// bar is then set to match.
void ReadySpellKey(CScreenWorld& world, COrvGame& game, int nEntry)
{
    COrvButtonArray& bar = game.m_cButtonArray;
    // The cast button stands for the ability to cast at this moment, so a spell key has no effect
    // when the bar does not offer it, even if the leader knows the spell.
    if (!ActionPanelShown(world) || bar.FindButton(BUTTON_CAST_SPELL) == CORVBUTTONARRAY_NOT_FOUND) {
        LogPrintf("Spell key: %s not readied, the action bar casts no spells now\n", COrvGame::GetKeymapName(nEntry));
        return;
    }
    WithLeader(game, [&](CGameSprite& leader) {
        // The mode is cleared first so that the test after ReadySpell can tell whether a pointer
        // mode was set meanwhile. If it is still 0, the pressed mark on the cast button is taken
        // back; otherwise the mark stays.
        game.m_nPointerMode = 0;
        bar.SetPressedType(BUTTON_CAST_SPELL);
        leader.SetModalState(0, TRUE);
        const CResRef spell(COrvGame::GetKeymapName(nEntry));
        const BOOL bReady = leader.ReadySpell(spell);
        LogPrintf(bReady ? "Spell key: %s readies %s\n" : "Spell key: %s has no %s ready to cast\n",
                  leader.GetName().GetString(), spell.FormatResRef().GetString());
        if (game.m_nPointerMode == 0)
            bar.SetPressedType(CORVBUTTONARRAY_BUTTON_NONE);
        game.m_nCursorState = KEYMAP_CURSOR_NORMAL;
        // The refresh comes last because the pressed type and the cursor state must be final
        // before the bar is brought up to date.
        bar.RefreshState();
    });
}

// The action-bar commands; FALSE for an entry that is not one.
BOOL RunBarCommand(CScreenWorld& world, COrvGame& game, int nEntry)
{
    COrvButtonArray& bar = game.m_cButtonArray;
    const BOOL bShift = world.GetShiftKeyState();
    // TRUE means that the entry belongs to the bar, not that a button took the press: the results
    // of the presses are dropped, so a key without its button is still handled.
    switch (nEntry) {
    case KEYMAP_GUARD: PressType(bar, BUTTON_GUARD); return TRUE;
    case KEYMAP_TURN_UNDEAD: PressTypeThroughDialog(bar, BUTTON_TURN_UNDEAD); return TRUE;
    case KEYMAP_BATTLE_SONG: PressType(bar, BUTTON_BATTLE_SONG, bShift); return TRUE;
    case KEYMAP_CAST_SPELL: PressTypeOrList(bar, BUTTON_CAST_SPELL); return TRUE;
    case KEYMAP_USE_ITEM: PressTypeOrList(bar, BUTTON_USE_ITEM); return TRUE;
    case KEYMAP_DIALOG: PressTypeOrList(bar, BUTTON_DIALOG); return TRUE;
    case KEYMAP_THIEVING: PressTypeThroughDialog(bar, BUTTON_THIEVING); return TRUE;
    case KEYMAP_STEALTH: PressTypeThroughDialog(bar, BUTTON_STEALTH); return TRUE;
    case KEYMAP_TRAP_DETECTION: PressTypeThroughDialog(bar, BUTTON_TRAPS); return TRUE;
    case KEYMAP_GROUP_STOP: PressType(bar, BUTTON_STOP); return TRUE;
    case KEYMAP_GROUP_ATTACK:
        // Without an attack button on the bar, the button at position 1 gets the press, whatever
        // its type.
        if (!PressType(bar, BUTTON_ATTACK))
            bar.OnLButtonClick(1);
        return TRUE;
    case KEYMAP_SPECIAL_ABILITIES: PressTypeOrList(bar, BUTTON_SPECIAL); return TRUE;
    case KEYMAP_EQUIP_MELEE:
        // Both weapon commands bypass the bar's buttons and act on the leader, so they need the
        // exclusive hold that WithLeader gives.
        WithLeader(game, [](CGameSprite& leader) { leader.SelectBestWeapon(nullptr); });
        return TRUE;
    case KEYMAP_EQUIP_RANGED:
        WithLeader(game, [](CGameSprite& leader) { leader.SelectRangedWeapon(nullptr); });
        return TRUE;
    case KEYMAP_FORMATION: PressFormation(world, game); return TRUE;
    default: break;
    }
    if (nEntry >= KEYMAP_QUICK_SPELL && nEntry < KEYMAP_QUICK_WEAPON) {
        PressQuickSpell(bar, nEntry - KEYMAP_QUICK_SPELL, bShift);
        return TRUE;
    }
    if (nEntry >= KEYMAP_QUICK_WEAPON && nEntry < KEYMAP_QUICK_ITEM) {
        // The right press must come first, because the left press below picks from the weapon sets
        // it shows. Each set starts three positions after the one before: entry 43 gives 3 * (43 -
        // 41), position 6. With Shift held no set is picked and the sets stay on show.
        bar.OnRButtonClick(BUTTON_QUICK_WEAPON_SET);
        if (!bShift)
            bar.OnLButtonClick(3 * (nEntry - KEYMAP_QUICK_WEAPON));
        return TRUE;
    }
    if (nEntry >= KEYMAP_QUICK_ITEM && nEntry < KEYMAP_QUICK_FORMATION) {
        // The entry is shifted straight to its button type: entry 46 plus 35 is type 81.
        PressTypeOrList(bar, nEntry + BUTTON_QUICK_ITEM_OFFSET, bShift);
        return TRUE;
    }
    if (nEntry >= KEYMAP_QUICK_FORMATION && nEntry < CORVGAME_KEYMAP_COMMANDS) {
        // Entry 50 gives 50 - 48 + 16, formation type 18. Shift turns it into a right press.
        PressType(bar, nEntry - KEYMAP_QUICK_FORMATION + BUTTON_FIRST_FORMATION, bShift);
        return TRUE;
    }
    return FALSE;
}

// This must cover the same entries as RunBarCommand, whose result the caller ignores: an entry
// accepted only here would do nothing, and one handled only there would never reach it. Asking
// first lets RunKeymapCommand drop a bar key while the panel is not shown.
BOOL IsBarCommand(int nEntry)
{
    return (nEntry >= KEYMAP_GUARD && nEntry <= KEYMAP_EQUIP_RANGED) || nEntry == KEYMAP_FORMATION ||
           (nEntry >= KEYMAP_QUICK_SPELL && nEntry < CORVGAME_KEYMAP_COMMANDS);
}

} // namespace

// Both parts must be equal, so an entry without Ctrl is not found while Ctrl is held. The result
// is -1 when no entry fits.
int CScreenWorld::FindKeymapEntry(const COrvGame& game, BYTE nKey, BYTE bCtrl)
{
    for (int i = 0; i < CORVGAME_KEYMAP_SIZE; ++i)
        if (game.m_aKeymap[i] == nKey && game.m_aKeymapCtrl[i] == bCtrl)
            return i;
    return -1;
}

void CScreenWorld::OnKeymapKey(BYTE nKey)
{
    COrvGame* pGame = MapGame();
    if (pGame == nullptr)
        return;
    // The Ctrl state is reduced to exactly 1 or 0, because the lookup compares it for equality
    // with the stored byte.
    const int nEntry = FindKeymapEntry(*pGame, nKey, GetCtrlKeyState() ? 1 : 0);
    if (nEntry >= 0)
        RunKeymapCommand(nEntry);
}

void CScreenWorld::RunKeymapCommand(int nEntry)
{
    SN_ASSERT(nEntry >= 0 && nEntry < CORVGAME_KEYMAP_SIZE, "index >= 0 && index < CORVGAME_KEYMAP_SIZE");
    COrvGame* pGame = MapGame();
    if (pGame == nullptr)
        return;
    COrvGame& game = *pGame;
    // Entries 0 to 7 index the table directly: entry 0 switches to screen code 5 and entry 7 to
    // 13. A longer table needs this limit moved with it.
    if (nEntry <= KEYMAP_CHARACTER_ARBITRATION) {
        g_pTarsenSarnic->SwitchScreen(s_aKeymapScreens[nEntry]);
        return;
    }
    // Every entry from this limit up to the end of the key map is a spell key. They are taken out
    // before the bar test and the switch, which deal only with named commands.
    if (nEntry >= CORVGAME_KEYMAP_COMMANDS) {
        ReadySpellKey(*this, game, nEntry);
        return;
    }
    if (IsBarCommand(nEntry)) {
        if (ActionPanelShown(*this))
            RunBarCommand(*this, game, nEntry);
        return;
    }
    switch (nEntry) {
    case KEYMAP_QUICK_LOAD: QuickLoad(); return;
    case KEYMAP_HIDE_INTERFACE: ToggleHideInterface(*this); return;
    case KEYMAP_CHAT_WINDOW:
        // Outside multiplayer the key does nothing. The edit is emptied before it gets the focus,
        // so typing starts on a blank line.
        if (IsMultiplayerGame()) {
            ClearChatEdit();
            FocusChatEdit();
        }
        return;
    case KEYMAP_LOCATION: ShowLocation(*this, game); return;
    case KEYMAP_QUICK_SAVE: QuickSave(); return;
    case KEYMAP_TOGGLE_AI: ClickPartyAI(*this); return;
    case KEYMAP_TOGGLE_INTERFACE: ToggleInterfaceLayout(); return;
    case KEYMAP_REST: RestParty(); return;
    case KEYMAP_TOGGLE_PORTRAIT_HP: TogglePortraitHitPoints(game); return;
    case KEYMAP_MULTISELECT_ALL:
        // As with the smaller groups, the key centres on the first member once the whole party is
        // selected in slot order. The count test keeps an empty party, which matches an empty
        // selection, from centring on a slot without a character.
        if (SelectionIsSlots(game, 0, game.m_nCharacters) && game.m_nCharacters > 0)
            game.CenterOnCharacter(0);
        else
            game.SelectAll(TRUE);
        return;
    default: break;
    }
    // The place in the group times its size gives the first slot: entry 33 starts at slot 2 and
    // entry 36 at slot 3.
    if (nEntry >= KEYMAP_MULTISELECT_PAIRS && nEntry < KEYMAP_MULTISELECT_TRIPLES)
        Multiselect(*this, game, 2 * (nEntry - KEYMAP_MULTISELECT_PAIRS), 2);
    else if (nEntry >= KEYMAP_MULTISELECT_TRIPLES && nEntry < KEYMAP_MULTISELECT_ALL)
        Multiselect(*this, game, 3 * (nEntry - KEYMAP_MULTISELECT_TRIPLES), 3);
}

// The save goes through three folders: the game is written to the new one, the present quick save
// is moved to the old one, and the new one then takes the quick-save name. Each step runs only if
// the one before it succeeded.
void CScreenWorld::QuickSave()
{
    COrvGame* pGame = MapGame();
    if (pGame == nullptr)
        return;
    DWORD nRefusal = (DWORD)-1;
    if (!pGame->CanSaveGame(nRefusal, 0, 0)) {
        DisplayText(CString(), FetchString(nRefusal), 0, KEYMAP_TEXT_COLOR, -1, FALSE);
        return;
    }
    const CString sSaveDir = pGame->GetSaveDir();
    const CString sQuick = sSaveDir + CORVGAME_QUICK_SAVE;
    const CString sNew = sSaveDir + KEYMAP_QUICK_SAVE_NEW;
    const CString sOld = sSaveDir + KEYMAP_QUICK_SAVE_OLD;
    // Folders left by an earlier run must go first, because MoveFileA fails when its target exists
    // and the new save should not mix with stale files.
    for (const CString& sLeftover : {sNew, sOld})
        if (FolderExists(sLeftover))
            DeleteFolderOfFiles(sLeftover);
    const BOOL bMultiplayer = IsMultiplayerGame();
    const BOOL b3d = g_pTarsenSarnic->cVideo.Is3dAccelerated();
    if (!bMultiplayer) {
        pGame->m_bSaveScreenshotWanted = 1;
        // Without 3d acceleration the picture is made here, before the save is written, and the
        // taken flag keeps it from being made a second time.
        if (!b3d && !pGame->m_bSaveScreenshotTaken) {
            pGame->SaveScreenshotAndPortraits();
            pGame->m_bSaveScreenshotTaken = 1;
        }
    }
    // The new save is whole before the old quick save and its backup are touched: a save
    // that fails leaves both as they were.
    pGame->m_sSaveGame = KEYMAP_QUICK_SAVE_NEW;
    BOOL bOk = pGame->SaveGame(1, 0, 1);
    if (bOk && FolderExists(sQuick)) {
        // The backup is rotated while the quick save still has its own name. If either call fails,
        // bOk stops the next move.
        bOk = pGame->RotateQuickSave() && MoveFileA(sQuick, sOld);
    }
    // When the new folder cannot take the name, the old one is moved back. If there was no quick
    // save before, that move finds no source and changes nothing.
    if (bOk && !MoveFileA(sNew, sQuick)) {
        MoveFileA(sOld, sQuick);
        bOk = FALSE;
    }
    if (FolderExists(sOld))
        DeleteFolderOfFiles(sOld);
    // The temporary name was needed only while SaveGame ran. Both names are set on success and on
    // failure, so the game does not go on under the temporary one.
    pGame->m_sSaveGame = CORVGAME_QUICK_SAVE;
    g_pTarsenSarnic->m_sCurrentSaveName = CORVGAME_QUICK_SAVE;
    if (bOk)
        pGame->MoveSaveImageRequest(CORVGAME_QUICK_SAVE);
    if (!bOk) {
        if (FolderExists(sNew))
            DeleteFolderOfFiles(sNew);
        LogPrintf("Quick save: not written; the previous quick save is kept\n");
        DisplayTextDefault(CString(), "Quick save failed: the previous quick save is kept.", -1, FALSE);
        return;
    }
    DisplayText(CString(), FetchString(KEYMAP_QUICK_SAVED_STRREF), 0, KEYMAP_TEXT_COLOR, -1, FALSE);
    if (!bMultiplayer && b3d)
        pGame->m_bSaveScreenshotWanted = 1;
}

void CScreenWorld::QuickLoad()
{
    COrvGame* pGame = MapGame();
    // A multiplayer game is one with a provider chosen, whether or not its session is open.
    if (pGame == nullptr || g_pTarsenSarnic->cNetwork.GetServiceProviderSelected())
        return;
    // A quick save that is not there or not valid ends the key silently, while one that fails the
    // fuller check below is reported to the player.
    if (!pGame->IsValidSaveGame(CORVGAME_QUICK_SAVE))
        return;
    // The whole save is checked while the running game still stands: a refused one leaves it.
    CString sReason;
    if (!pGame->CheckSaveFolder(CORVGAME_QUICK_SAVE, sReason, pGame->m_sCheckSaveDirectory)) {
        LogPrintf("Quick load: \"%s\" refused: %s\n", CORVGAME_QUICK_SAVE, sReason.GetString());
        DisplayTextDefault(CString(), "The quick save cannot be loaded: " + sReason + ".", -1, FALSE);
        return;
    }
    // There is no way back from here, so the checks that can refuse the load come before it. The
    // name is set before LoadGame, which gets no name of its own, and EnterLoadedGame runs only if
    // LoadGame succeeded.
    pGame->DestroyGame(1, 0);
    pGame->m_sSaveGame = CORVGAME_QUICK_SAVE;
    g_pTarsenSarnic->m_sCurrentSaveName = CORVGAME_QUICK_SAVE;
    // The running game is gone: a quick save that gives no game to enter leaves the player at
    // the connection screen, not in a world without an area.
    if (!pGame->LoadGame(1, 0) || !pGame->EnterLoadedGame()) {
        QuitToConnectionScreen();
        return;
    }
    // Empty slots are signalled too, so that no status from the game before the load stays behind.
    // An id of -1 marks a slot without a character.
    for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
        pGame->m_cMultiplayerSettings.SignalCharacterStatus(
            nSlot, pGame->GetCharacterId(nSlot) != -1 ? KEYMAP_STATUS_PRESENT : KEYMAP_STATUS_EMPTY, TRUE, TRUE);
    if (pGame->m_bGameRunning)
        OnActivate();
}

// The layout is reached by replaying the toggle from the full layout, which is why any other
// starting state returns at once. A hidden bottom panel takes one toggle, and a hidden command bar
// alone takes two.
void CScreenWorld::RestoreInterfaceLayout(BOOL bBottomHidden, BOOL bBarHidden)
{
    // The layouts come in the interface key's order: bottom panel hidden, then command bar hidden.
    if (!m_bPortraitBarShown || !m_bCommandBarShown)
        return;
    if (bBottomHidden || bBarHidden)
        ToggleInterfaceLayout();
    if (!bBottomHidden && bBarHidden)
        ToggleInterfaceLayout();
}

// Each call moves one step through a cycle of three: both panels shown, action panel hidden, then
// action panel shown with the command bar hidden, and back to both. The two shown flags say which
// step comes next.
void CScreenWorld::ToggleInterfaceLayout()
{
    CUIPanel* pAction = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_ACTION);
    CUIPanel* pCommand = m_cUIManager.GetPanel(GetMultiplayerBarPanelId());
    // The panels come from the panel file, which is data: a file without them keeps its layout.
    if (pAction == nullptr || pCommand == nullptr || IsInterfaceHidden())
        return;
    // The layout does not change while the container panel is open.
    if (const CUIPanel* pContainer = m_cUIManager.GetPanel(CSCREENWORLD_PANEL_CONTAINER))
        if (pContainer->IsShown())
            return;
    RECT rView{};
    GetViewportRect(rView);
    LONG nBottom = rView.bottom;
    if (m_bPortraitBarShown && m_bCommandBarShown) {
        pAction->SetEnabled(FALSE);
        m_bPortraitBarShown = FALSE;
        // The bottom edge of the full layout is kept here because the third step restores it from
        // this field.
        m_nSavedViewportBottom = rView.bottom;
        nBottom = g_rViewportLayout[VIEWPORT_LAYOUT_NO_ACTION].bottom;
    } else if (m_bCommandBarShown) {
        pAction->SetEnabled(TRUE);
        // The panel moves down by the height of the hidden command bar, to take its place.
        // Starting from m_nY0 and not from the present position keeps repeated cycles from adding
        // up: 400 with a height of 80 gives 480 each time.
        pAction->m_nY = pAction->m_nY0 + pCommand->m_nHeight;
        pCommand->SetEnabled(FALSE);
        m_bPortraitBarShown = TRUE;
        m_bCommandBarShown = FALSE;
        nBottom = g_rViewportLayout[VIEWPORT_LAYOUT_NO_COMMAND].bottom;
    } else {
        pCommand->SetEnabled(TRUE);
        pCommand->SetActive(TRUE);
        pAction->m_nY = pAction->m_nY0;
        m_bCommandBarShown = TRUE;
        nBottom = m_nSavedViewportBottom;
    }
    m_cUIManager.InvalidateRect(nullptr);
    // The default layout gets the new bottom as well as the viewport, so that whoever reads the
    // default later finds the edge that matches the panels now shown.
    g_rViewportLayout[VIEWPORT_LAYOUT_DEFAULT].bottom = nBottom;
    SetViewportRect(rView.left, rView.top, rView.right, nBottom, FALSE);
}
