// What a click on the action bar does: a left click runs the rule of the bar's state (or, on the
// character and empty bars, of the clicked button's type), a right click opens the customisation
// and selection sub-menus, and a key-map hot key opens a type's sub-menu. Each click holds the
// selection's leader exclusively for its whole run, on the update thread, and lets it go before
// it returns; the world cursor is the game's interaction mode and targeting byte.
#include "Tarsen/ui/COrvButtonArray.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/app/CEngine.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/scripts/CScriptAction.h"
#include "sarnic/app/CEngine.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr LONG CLICK_TYPE_SCROLL_LEFT = 33;
constexpr LONG CLICK_TYPE_SCROLL_RIGHT = 34;
// The entries one scroll click moves by, and also the window width that limits the offset: a list
// of 25 entries stops scrolling right at offset 15.
constexpr LONG CLICK_PAGE = 10;
constexpr BYTE CLICK_TARGET_ATTACK = 12;
constexpr BYTE CLICK_TARGET_THIEVING = 36;
constexpr BYTE CLICK_TARGET_THIEVING_OLD = 40;
constexpr WORD CLICK_MODE_TARGET = 2;
constexpr WORD CLICK_MODE_GUARD = 3;
constexpr BYTE CLICK_MODAL_SINGING = 1;
constexpr BYTE CLICK_MODAL_SEARCHING = 2;
constexpr BYTE CLICK_MODAL_STEALTH = 3;
constexpr LONG CLICK_STEALTH_DELAY = 90;
constexpr WORD CLICK_OPCODE_HIDE_BROKEN = 136;
constexpr WORD CLICK_OPCODE_QUICK_SAVE_SLOT = 286;
constexpr SHORT CLICK_ACTION_HIDE = 18;
constexpr int CLICK_FEEDBACK_SEARCH = 67;
constexpr int CLICK_FEEDBACK_CANNOT_CAST = 89;
constexpr int CLICK_FEEDBACK_WEAPON_BLOCKED = 91;
constexpr int CLICK_FEEDBACK_WEAPON_FIXED = 12;
constexpr DWORD CLICK_ITEM_FIXED = 0x10;
constexpr BYTE CLICK_CLASS_CLERIC = 3;
// The classes of spell pages in the order the bar counts them.
constexpr BYTE CLICK_CASTERS[] = {2, 3, 4, 7, 8, 10, 11};
// Indexed by type - 50, so type 53 gives class 7. Type 57 has no entry here: the code that reads
// the table tests for it first and takes the cleric class with the leader's kit as domain value.
constexpr BYTE CLICK_CLASS_OF_TYPE[] = {2, 3, 4, 7, 8, 10, 11}; // types 50..56

COrvGame* ClickGame() { return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr; }

// Reads Shift from the active engine. Without an engine the key counts as not held, so the click
// takes its plain meaning.
BOOL ShiftHeld()
{
    CEngine* pEngine = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetActiveEngine() : nullptr;
    return pEngine != nullptr && pEngine->GetShiftKeyState();
}

void SetMode(WORD nMode)
{
    if (COrvGame* pGame = ClickGame())
        pGame->m_nPointerMode = nMode;
}
// Gives 0 without a game, the same value the click rules write to cancel a pending cursor command.
WORD GetMode()
{
    COrvGame* pGame = ClickGame();
    return pGame != nullptr ? pGame->m_nPointerMode : 0;
}
// Changes the target byte and drops the cursor's icon, so an icon set for an earlier command does
// not stay with the new one. The mode is left alone, and the callers set it to CLICK_MODE_TARGET
// themselves.
void SetTargeting(BYTE nTarget)
{
    if (COrvGame* pGame = ClickGame()) {
        pGame->m_nChosenCursor = nTarget;
        pGame->m_iconResRef = CResRef();
    }
}
BYTE GetTargeting()
{
    COrvGame* pGame = ClickGame();
    return pGame != nullptr ? pGame->m_nChosenCursor : 0;
}

// Puts the message in the dispatcher's queue. The callers here build it with new and do not touch
// it again after this call.
void QueueClickMessage(CMessage* pMessage)
{
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
}

// Opcode x from the leader on the leader, as every bar toggle of a feat applies it.
void ApplyEffect(CGameSprite& leader, WORD nOpcode)
{
    // The record starts cleared for the opcode, so duration type 1 is the only field chosen by
    // hand. The leader is source as well as target, and no effect message is queued when the
    // effect cannot be created.
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, nOpcode);
    record.durationType = 1;
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, leader.m_pos, leader.GetId(), POINT{-1, -1});
    if (pEffect != nullptr)
        QueueClickMessage(new CMessageAddEffect(pEffect, leader.GetId(), leader.GetId()));
}

// Turns the entry's class and kit index into a kit mask through the rule tables, then lets the
// leader test its casting score for that class, kit and spell. It gives no feedback; CheckCasting
// adds that.
BOOL LeaderCanCast(CGameSprite& leader, const CQuickButtonData& entry)
{
    COrvGame* pGame = ClickGame();
    const DWORD dwKit =
        pGame->m_cRuleTables.GetKitMask(entry.m_abilityId.m_nClass, (BYTE)entry.m_abilityId.m_nKitIndex);
    return leader.HasCastingScore(entry.m_abilityId.m_nClass, dwKit, entry.m_abilityId.m_res);
}

// The class test of a quick spell before it is used: FALSE, with the leader's feedback, when
// its casting score falls short.
BOOL CheckCasting(CGameSprite& leader, const CQuickButtonData& entry)
{
    if (LeaderCanCast(leader, entry))
        return TRUE;
    const DWORD nName = ClickGame()->m_cRuleTables.GetCasterClassNameRef(entry.m_abilityId.m_nClass);
    leader.DisplayRollFeedback(CLICK_FEEDBACK_CANNOT_CAST, 0, 0, 0, nName, 0, 0);
    return FALSE;
}

// Tells whether the off-hand button of a weapon set should act as the main-hand button beside it.
// OnQuickWeaponClick uses the answer to redirect the click.
BOOL IsShieldItem(CItem* pItem)
{
    if (pItem == nullptr)
        return TRUE; // an empty off hand selects its set's weapon as a shield does
    const WORD nType = pItem->GetItemType();
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

// The spell list of a casting class or of the domain (class 0) has uses left.
BOOL ListHasUses(CGameSprite& leader, BYTE nClass)
{
    // The domain spells have their own list outside the class lists, hence the special class 0. A
    // class without a list counts as having no uses.
    CSpellList* pList = nClass == 0 ? &leader.m_derivedStats.m_domainSpells
                                    : leader.m_derivedStats.GetClassSpellList(nClass);
    return pList != nullptr && pList->GetNumUsesLeft() > 0;
}

} // namespace

// Finds the group's leader and takes it exclusively, waiting at most CORVGAME_PARTY_WAIT_MS. On
// TRUE the caller owns the lock and must pass nId to UnlockLeader; on FALSE pLeader is null and
// nothing is held, so UnlockLeader must not be called.
BOOL COrvButtonArray::LockLeader(LONG& nId, CGameSprite*& pLeader)
{
    COrvGame* pGame = ClickGame();
    pLeader = nullptr;
    nId = pGame != nullptr ? pGame->GetGroup()->GetLeader() : -1;
    CGameObject* pObject = nullptr;
    // The id is -1 both for a missing game and for a group without a leader. Testing it first
    // keeps the rest of the condition from using a null game.
    if (nId == -1 || pGame->GetObjectArray().GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject,
                                                          CORVGAME_PARTY_WAIT_MS) != CGameObjectArray::SUCCESS)
        return FALSE;
    pLeader = dynamic_cast<CGameSprite*>(pObject);
    if (pLeader == nullptr) {
        // The lock was granted, but the object is not a sprite. It has to be given back here
        // because the caller does not unlock after FALSE.
        pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
        return FALSE;
    }
    return TRUE;
}

void COrvButtonArray::UnlockLeader(LONG nId)
{
    if (COrvGame* pGame = ClickGame())
        pGame->GetObjectArray().FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// Puts a button type in the custom slot that m_nSelectedIndex names. The bar's own row and the
// leader's row are written together so that both hold the same layout. The index must have been
// set beforehand, as a right click on the character bar does.
void COrvButtonArray::SetCustomButton(CGameSprite& leader, LONG nType)
{
    const LONG j = m_nSelectedIndex;
    if (j < 0 || j >= CORVBUTTONARRAY_NUM_CUSTOM_BUTTONS)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_CUSTOM_BUTTONS22", nullptr);
    m_aCustomButtons[j] = nType;
    leader.m_quickSpellClasses[j] = (DWORD)nType;
}

// Ends a list menu. The list is freed first, so pointers obtained from ListEntry are dead after
// this call. With bDone TRUE the pressed type stays as the used button left it, for instance while
// a target is still to be picked; with FALSE it is cleared and the bar is refreshed here.
void COrvButtonArray::BackAndPressNone(BOOL bDone)
{
    FreeButtonList();
    if (bDone) {
        ReturnFromState(TRUE);
        return;
    }
    ReturnFromState(FALSE);
    m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
    UpdateButtons();
}

// Returns TRUE when the click is used up, which includes a click on a disabled button. FALSE means
// that the index is off the bar or that the leader could not be locked.
BOOL COrvButtonArray::OnLButtonClick(int nButton)
{
    if (nButton < 0 || nButton >= CORVBUTTONARRAY_NUM_BUTTONS)
        return FALSE;
    const LONG nType = m_aButtonTypes[nButton];
    if (m_aButtons[nButton].m_bDisabled) {
        if (m_nState == STATE_CHARACTER)
            return TRUE;
        // Some disabled buttons still react. In state 102 the entries 21 to 32 pass, because a
        // spell that cannot be used now may still be assigned to a quick slot; OnListEntryClick
        // then skips its use. Other menus let through the classes 50 to 56, the item slots 80 to
        // 82 and the empty type.
        const BOOL bGoesOn = m_nState == 102 ? (nType >= 21 && nType <= 32)
                                             : ((nType >= 50 && nType <= 56) || (nType >= 80 && nType <= 82) ||
                                                nType == CORVBUTTONARRAY_TYPE_EMPTY);
        if (!bGoesOn)
            return TRUE;
    }
    // The target ids are reset before the leader is locked, so they are cleared even when the lock
    // fails and no rule runs.
    if (COrvGame* pGame = ClickGame())
        std::fill(std::begin(pGame->m_aTargetIds), std::end(pGame->m_aTargetIds), -1);
    LONG nId = -1;
    CGameSprite* pLeader = nullptr;
    if (!LockLeader(nId, pLeader))
        return FALSE;
    if (m_nState == STATE_NONE || m_nState == STATE_CHARACTER)
        OnTypeClick(nType, *pLeader);
    else
        OnStateClick(nButton, nType, *pLeader);
    UnlockLeader(nId);
    return TRUE;
}

// Runs the click rule of an open menu or of the group bar. The leader is already locked by
// OnLButtonClick, and stays locked until this returns. Most rules end by freeing the list before
// they leave the state.
void COrvButtonArray::OnStateClick(int nButton, LONG nType, CGameSprite& leader)
{
    COrvGame* pGame = ClickGame();
    switch (m_nState) {
    case 101: {
        const CQuickButtonData* pEntry = ListEntry(nButton);
        if (pEntry != nullptr) {
            // UseQuickButton is given only a slot number and works on what the slot holds, so the
            // chosen weapon must be stored before it is used. pEntry points into the list, which
            // is why the list is freed only afterwards.
            SetQuickButton(leader, *pEntry, m_nSelectedIndex, 1);
            UseQuickButton(leader, m_nSelectedIndex, 1);
        } else {
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        }
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    }
    case 102: case 103: case 104: case 105: case 113: case 122:
        // TRUE for states 102 and 103 lets Shift jump between spell levels; the other lists move
        // by pages only.
        if (ScrollClick(nType, m_nState == 102 || m_nState == 103))
            return;
        OnListEntryClick(nButton, leader);
        return;
    case 106: case 107: case 123:
        if (ScrollClick(nType, FALSE))
            return;
        if (m_nState == 123)
            OnFeatLevelClick(nButton, leader);
        else
            OnAbilityEntryClick(nButton, leader);
        return;
    case 108:
        // The button's own number is the formation, so button 4 stores formation 4. It goes into
        // the slot picked by the right click on the group bar and becomes the current formation at
        // once.
        if (nButton <= 11 && m_nSelectedIndex >= 0 && m_nSelectedIndex < CORVGAME_FORMATION_SLOTS) {
            pGame->m_aFormationSlots[m_nSelectedIndex] = (WORD)nButton;
            pGame->m_nCurrentFormation = pGame->m_aFormationSlots[m_nSelectedIndex];
        }
        ReturnFromState(FALSE);
        return;
    case STATE_GROUP:
        if (nType == 7 || nType == 8) {
            // On the group bar, guard and attack must not end the leader's modal state, so
            // bModalOff is FALSE here.
            OnTypeClick(nType, leader, FALSE);
        } else if (nType == 15) {
            SetMode(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
            pGame->GetGroup()->ClearActions();
            UpdateButtons();
        } else if (nType >= 16 && nType <= 20) {
            // Types 16 to 20 stand for formation slots 0 to 4: type 18 makes the formation of slot
            // 2 current.
            pGame->m_nCurrentFormation = pGame->m_aFormationSlots[nType - 16];
            SetState(STATE_GROUP, FALSE);
            UpdateButtons();
        } else {
            UpdateButtons();
        }
        return;
    case 115:
        // The rules behind these types free the list and return from the state themselves, so
        // nothing is left to do here after the call.
        if (nType == 4 || (nType >= 11 && nType <= 13) || nType == 119) {
            OnTypeClick(nType, leader);
        } else {
            FreeButtonList();
            ReturnFromState(FALSE);
        }
        return;
    case 116:
        if (nType == 4 || (nType >= 11 && nType <= 13) || nType == 119) {
            // The same set of types as in state 115, but here the click places the button in the
            // custom slot instead of running its rule.
            SetCustomButton(leader, nType);
            SetMode(0);
            UpdateButtons();
            FreeButtonList();
            ReturnFromState(TRUE);
        } else {
            FreeButtonList();
            ReturnFromState(FALSE);
        }
        return;
    case STATE_CUSTOMIZE:
        OnCustomizeClick(nType, leader);
        return;
    case 118:
        if (nType >= 50 && nType <= 57) {
            // Class and domain value together name the spell list to show, and both are set before
            // state 103 is entered. Type 57 means the domain spells: the cleric class plus the
            // leader's kit. A plain class must reset the domain value to 0.
            m_nCurrentSelectedSpellClass = nType == 57 ? CLICK_CLASS_CLERIC : CLICK_CLASS_OF_TYPE[nType - 50];
            m_nDomainValue = nType == 57 ? (LONG)leader.m_derivedStats.m_nKit : 0;
            SetMode(0);
            UpdateButtons();
            SetState(103, TRUE);
        } else {
            m_nCurrentSelectedSpellClass = 0;
            m_nDomainValue = 0;
            FreeButtonList();
            ReturnFromState(FALSE);
        }
        return;
    case 119:
        if (nType >= 50 && nType <= 57) {
            SetCustomButton(leader, nType);
            UpdateButtons();
            FreeButtonList();
            ReturnFromState(TRUE);
        } else {
            FreeButtonList();
            ReturnFromState(FALSE);
        }
        return;
    case 120:
        if (nType >= 80 && nType <= 82) {
            SetCustomButton(leader, nType);
            UpdateButtons();
            FreeButtonList();
            ReturnFromState(TRUE);
        } else {
            UpdateButtons();
            FreeButtonList();
            ReturnFromState(FALSE);
        }
        return;
    case 121:
        if (nType >= 60 && nType <= 67) {
            // Two types share one weapon set, main hand and off hand: 60 and 61 give set 0, 66 and
            // 67 give set 3. The bar then reads the set back from the leader, so it shows the set
            // the leader really has.
            leader.SetWeaponSet((BYTE)((nType - 60) / 2));
            m_nWeaponSet = leader.m_selectedWeaponSet;
        }
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    default:
        return;
    }
}

// Maps a button to its list entry, or to null when there is no list or the button lies past its
// end; callers treat null as a cancel. The pointer goes into m_aButtonList and is valid only until
// that list is freed or rebuilt.
const CQuickButtonData* COrvButtonArray::ListEntry(int nButton) const
{
    // A list too long for the bar gives button 0 to scrolling, so its entries start at button 1:
    // at offset 10, button 3 shows entry 12. State 101 does not scroll and maps button n straight
    // to entry n.
    const LONG nFirst = (LONG)m_aButtonList.size() > CORVBUTTONARRAY_NUM_BUTTONS ? 1 : 0;
    const LONG nAt = (m_nState == 101 ? 0 : m_nScrollOffset) + nButton - (m_nState == 101 ? 0 : nFirst);
    if (!m_bHasButtonList || nAt < 0 || nAt >= (LONG)m_aButtonList.size())
        return nullptr;
    return &m_aButtonList[(size_t)nAt];
}

// Returns TRUE when the click is finished, also when a scroll button is already at its end or
// there is no list at all. FALSE tells the caller to treat the click as one on an entry. Scroll
// buttons must be tested here first, since ListEntry would map them to an entry too.
BOOL COrvButtonArray::ScrollClick(LONG nType, BOOL bLevelJumps)
{
    if (!m_bHasButtonList) {
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        UpdateButtons();
        return TRUE;
    }
    const LONG nCount = (LONG)m_aButtonList.size();
    if (nType == CLICK_TYPE_SCROLL_LEFT) {
        if (m_nScrollOffset > 0) {
            // The plain step stops at the start of the list: offset 4 goes to 0, not to -6.
            m_nScrollOffset = bLevelJumps && ShiftHeld() ? GetPreviousGroupStart()
                                                         : std::max<LONG>(0, m_nScrollOffset - CLICK_PAGE);
            UpdateButtons();
        }
        return TRUE;
    }
    if (nType == CLICK_TYPE_SCROLL_RIGHT) {
        if (m_nScrollOffset < nCount - CLICK_PAGE) {
            // The plain step stops where the last page is full: with 25 entries, offset 10 goes to
            // 15, not 20. A Shift jump from the last level gets 0 from GetNextGroupStart and so
            // wraps to the start of the list.
            m_nScrollOffset = bLevelJumps && ShiftHeld() ? GetNextGroupStart()
                                                         : std::min<LONG>(nCount - CLICK_PAGE, m_nScrollOffset + CLICK_PAGE);
            UpdateButtons();
        }
        return TRUE;
    }
    return FALSE;
}

// Finds the first later entry with another spell level, which relies on entries of one level
// standing together. With levels 1, 1, 1, 2, 2, 3, offset 0 gives 3 and offset 3 gives 5. It
// returns 0 when no other level follows or the offset is outside the list.
LONG COrvButtonArray::GetNextGroupStart() const
{
    SN_ASSERT(m_bHasButtonList, "pButtonList != NULL");
    const LONG nCount = (LONG)m_aButtonList.size();
    if (m_nScrollOffset < 0 || m_nScrollOffset >= nCount)
        return 0;
    const BYTE nLevel = m_aButtonList[(size_t)m_nScrollOffset].m_abilityId.m_nLevel;
    for (LONG n = m_nScrollOffset + 1; n < nCount; ++n)
        if (m_aButtonList[(size_t)n].m_abilityId.m_nLevel != nLevel)
            return n;
    return 0;
}

LONG COrvButtonArray::GetPreviousGroupStart() const
{
    SN_ASSERT(m_bHasButtonList, "pButtonList != NULL");
    const LONG nCount = (LONG)m_aButtonList.size();
    // An offset equal to the count is accepted, because only entries before the offset are read in
    // that case.
    if (m_nScrollOffset <= 0 || m_nScrollOffset > nCount)
        return 0;
    auto level = [&](LONG n) { return m_aButtonList[(size_t)n].m_abilityId.m_nLevel; };
    if (m_nScrollOffset < nCount && level(m_nScrollOffset - 1) == level(m_nScrollOffset))
        return m_nScrollOffset;
    // The offset stands at the start of a level here, so the walk goes back through the level
    // before it. With levels 1, 1, 2, 2, 2, 3 and offset 5 it begins at 4 and ends at 2.
    LONG nStart = m_nScrollOffset - 1;
    while (nStart > 0 && level(nStart - 1) == level(m_nScrollOffset - 1))
        --nStart;
    return nStart;
}

// Handles a click on a spell, item or song entry. States 102, 104 and 113 store the entry in a
// quick slot, while 103, 105 and 122 use it directly. Each path closes the menu through
// BackAndPressNone.
void COrvButtonArray::OnListEntryClick(int nButton, CGameSprite& leader)
{
    const CQuickButtonData* pEntry = ListEntry(nButton);
    if (pEntry == nullptr) {
        BackAndPressNone(FALSE);
        return;
    }
    // A copy, because pEntry points into the list and the calls below may change or free that
    // list.
    const CQuickButtonData entry = *pEntry;
    const BOOL bDisabled = m_aButtons[nButton].m_bDisabled;
    const BOOL bUseNow = m_nState == 103 || m_nState == 105 || m_nState == 122;
    BOOL bDone = FALSE;
    // Only direct casting tests the casting score. State 102 skips the test, so a spell may be
    // assigned even if the leader cannot cast it now.
    if (m_nState == 103 && !bDisabled) {
        if (!CheckCasting(leader, entry)) {
            BackAndPressNone(FALSE);
            return;
        }
        // With Shift held, a cleric spell of kit index 0 is handed over for spontaneous casting
        // instead of being cast itself. Entries with another kit index or with their disabled flag
        // set take the normal path.
        if (ShiftHeld() && entry.m_abilityId.m_nClass == CLICK_CLASS_CLERIC && entry.m_abilityId.m_nKitIndex == 0 &&
            entry.m_bDisabled == 0) {
            leader.CastSpontaneously(&entry);
            BackAndPressNone(FALSE);
            return;
        }
    }
    const LONG j = m_nSelectedIndex;
    if (m_nState == 102) {
        SetQuickButton(leader, entry, j, 2);
        // The button type carries the slot number: slot 2 becomes type 72, which OnQuickSpellClick
        // turns back into slot 2. Songs work the same way from 110.
        SetCustomButton(leader, 70 + j);
        bDone = TRUE;
    } else if (m_nState == 113) {
        SetQuickButton(leader, entry, j, 6);
        SetCustomButton(leader, 110 + j);
        bDone = TRUE;
    } else if (m_nState == 104) {
        // Only the slot's content changes. The button type of an item slot is 80 plus the slot,
        // whatever item ability it holds, so no custom button is set.
        SetQuickButton(leader, entry, j, 3);
        bDone = TRUE;
    }
    // A disabled entry can be stored above but is not used. In the calls below the use stands left
    // of the || so that it still runs when bDone is already TRUE.
    if (!bDisabled) {
        if (m_nState == 102 || m_nState == 103)
            bDone = UseSpellButton(leader, entry, bUseNow) || bDone;
        else if (m_nState == 104 || m_nState == 105)
            bDone = UseItemButton(leader, entry, bUseNow) || bDone;
        else
            bDone = UseSongButton(leader, entry, bUseNow) || bDone;
    }
    BackAndPressNone(bDone);
}

// Switches one of three feats between use level 0 and 1 and queues the matching effect in both
// directions. Any level of 1 or more goes to 0. FALSE means that the resource is not one of the
// three and nothing was changed.
BOOL COrvButtonArray::ToggleFeat(CGameSprite& leader, const CResRef& res)
{
    static const struct {
        const char* pszSpell;
        DWORD nFeat;
        WORD nOpcode;
    } aToggles[] = {{"SPIN277", 5, 455}, {"SPIN278", 27, 456}, {"SPIN279", 49, 457}};
    for (const auto& toggle : aToggles) {
        if (res == CResRef(toggle.pszSpell)) {
            leader.SetFeatUseLevel(toggle.nFeat, leader.GetFeatUseLevel(toggle.nFeat) < 1 ? 1 : 0);
            ApplyEffect(leader, toggle.nOpcode);
            return TRUE;
        }
    }
    return FALSE;
}

// These two abilities take a chosen level instead of a plain on or off. The leader must also have
// the matching feat; otherwise the entry is handled like any other ability.
BOOL COrvButtonArray::IsLevelFeat(CGameSprite& leader, const CResRef& res)
{
    return (res == CResRef("SPIN275") && leader.m_feats.test(47)) || (res == CResRef("SPIN276") && leader.m_feats.test(19));
}

void COrvButtonArray::OnAbilityEntryClick(int nButton, CGameSprite& leader)
{
    const CQuickButtonData* pEntry = ListEntry(nButton);
    if (pEntry == nullptr) {
        BackAndPressNone(FALSE);
        return;
    }
    const CQuickButtonData entry = *pEntry;
    BOOL bDone = FALSE;
    if (m_nState == 107) {
        // State 107 stores the ability and gives its custom slot the type 90 plus the index, so
        // index 4 becomes type 94.
        SetQuickButton(leader, entry, m_nSelectedIndex, 4);
        SetCustomButton(leader, 90 + m_nSelectedIndex);
    }
    if (m_nState == 106 && IsLevelFeat(leader, entry.m_abilityId.m_res)) {
        // The ability is remembered because the list of state 123 holds only levels, and
        // OnFeatLevelClick needs to know which feat they belong to. The function returns without
        // BackAndPressNone since the level menu takes over from here.
        m_featAbility = entry.m_abilityId.m_res;
        FreeButtonList();
        SetState(123, TRUE);
        return;
    }
    // The state is tested first, so placing a toggle feat on the bar in state 107 does not also
    // switch it. There UseSpellButton runs with bUseNow FALSE.
    if (m_nState == 106 && ToggleFeat(leader, entry.m_abilityId.m_res))
        bDone = TRUE;
    else
        bDone = UseSpellButton(leader, entry, m_nState == 106);
    BackAndPressNone(bDone);
}

// Sets the use level of the feat in m_featAbility to the clicked entry's level and queues its
// effect. The feat is tested again before the level is written. A click off the list changes
// nothing and just closes the menu.
void COrvButtonArray::OnFeatLevelClick(int nButton, CGameSprite& leader)
{
    if (const CQuickButtonData* pEntry = ListEntry(nButton)) {
        const LONG nLevel = pEntry->m_abilityId.m_nLevel;
        if (m_featAbility == CResRef("SPIN275") && leader.m_feats.test(47)) {
            leader.SetFeatUseLevel(47, nLevel);
            ApplyEffect(leader, 453);
        } else if (m_featAbility == CResRef("SPIN276") && leader.m_feats.test(19)) {
            leader.SetFeatUseLevel(19, nLevel);
            ApplyEffect(leader, 454);
        }
        // Level 0 switches the feat off, so the remembered ability is dropped as well.
        if (nLevel == 0)
            m_featAbility = CResRef();
    }
    BackAndPressNone(FALSE);
}

void COrvButtonArray::OnCustomizeClick(LONG nType, CGameSprite& leader)
{
    // Pairs of a customisation button and the bar button it places, so a click on 36 puts type 3
    // in the slot. A type in neither this table nor the tests below just closes the menu.
    static const std::pair<LONG, LONG> aChoices[] = {{35, 5}, {36, 3}, {37, 14}, {39, 10}, {40, 2}, {41, 100}};
    for (const auto& choice : aChoices) {
        if (choice.first == nType) {
            SetCustomButton(leader, choice.second);
            break;
        }
    }
    // An item button needs one more choice, which of the slots 80 to 82 to place, so this opens
    // state 120 instead of closing.
    if (nType == 38) {
        SetMode(0);
        UpdateButtons();
        SetState(120, TRUE);
        return;
    }
    if (nType == 42) {
        // The order matters: the leader's row is cleared, InitQuickSlotKinds works on the cleared
        // row, and only then does the bar take the row over. Copying earlier would leave the bar
        // with a different layout from the leader's.
        std::fill(std::begin(leader.m_quickSpellClasses), std::end(leader.m_quickSpellClasses), 0u);
        leader.InitQuickSlotKinds();
        SetCustomButtons(leader.m_quickSpellClasses);
    }
    UpdateButtons();
    FreeButtonList();
    ReturnFromState(FALSE);
}

// Runs the rule of a button type, for the character and empty bars and for the menus that pass
// their clicks on. bModalOff matters only for types 7 and 8, where FALSE keeps the leader's modal
// state.
void COrvButtonArray::OnTypeClick(LONG nType, CGameSprite& leader, BOOL bModalOff)
{
    COrvGame* pGame = ClickGame();
    auto modalOff = [&] {
        if (bModalOff)
            leader.SetModalState(0);
    };
    switch (nType) {
    case 2:
        if (leader.m_nModalState == CLICK_MODAL_SINGING) {
            leader.SetModalState(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
            UpdateButtons();
        } else {
            SetMode(0);
            UpdateButtons();
            SetState(122, TRUE);
        }
        return;
    case 3: case 5: case 10: case 14: case 80: case 81: case 82:
        OpenMenu(nType, &leader);
        return;
    case 4:
        if (leader.m_nModalState == CLICK_MODAL_SEARCHING) {
            leader.SetModalState(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        } else {
            leader.DisplayRollFeedback(CLICK_FEEDBACK_SEARCH, 0, 0, 0, (DWORD)-1, 0, 0);
            leader.SetModalState(CLICK_MODAL_SEARCHING);
            // The pressed button is type 5, the menu that offers searching and stealth, and not
            // type 4. While a modal state is active, a click on type 5 ends that state instead of
            // opening the menu.
            m_nPressedType = 5;
        }
        SetMode(0);
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    case 7:
        if (GetMode() == CLICK_MODE_GUARD) {
            SetMode(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        } else {
            SetMode(CLICK_MODE_GUARD);
            m_nPressedType = 7;
        }
        modalOff();
        UpdateButtons();
        return;
    case 8:
        // Mode 2 is shared by attack and thieving, so the target byte must match too before a
        // second click counts as a cancel. Otherwise a click on attack during thieving would
        // cancel instead of switching.
        if (GetMode() == CLICK_MODE_TARGET && GetTargeting() == CLICK_TARGET_ATTACK) {
            SetMode(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        } else {
            SetMode(CLICK_MODE_TARGET);
            SetTargeting(CLICK_TARGET_ATTACK);
            m_nPressedType = 8;
        }
        modalOff();
        UpdateButtons();
        return;
    case 11:
        if (leader.m_nModalState == CLICK_MODAL_STEALTH) {
            leader.SetModalState(0);
            // Ending stealth by hand starts the retry delay and queues the hide-broken effect on
            // the leader. OpenMenu sets the same delay when type 5 ends stealth.
            leader.m_nHideRetryDelay = CLICK_STEALTH_DELAY;
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
            ApplyEffect(leader, CLICK_OPCODE_HIDE_BROKEN);
        } else {
            leader.SetModalState(CLICK_MODAL_STEALTH);
            m_nPressedType = 5;
            // The modal state is set directly, while the hide action itself goes to the leader as
            // a queued message.
            QueueClickMessage(new CMessageAddAction(CScriptAction(CLICK_ACTION_HIDE, POINT{-1, -1}, 0, -1),
                                                    leader.GetId(), leader.GetId()));
        }
        SetMode(0);
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    case 12:
        // Both thieving target bytes count as this command being active, so either is cancelled by
        // a second click. A new start sets only CLICK_TARGET_THIEVING.
        if (GetMode() == CLICK_MODE_TARGET &&
            (GetTargeting() == CLICK_TARGET_THIEVING || GetTargeting() == CLICK_TARGET_THIEVING_OLD)) {
            SetMode(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        } else {
            SetMode(CLICK_MODE_TARGET);
            SetTargeting(CLICK_TARGET_THIEVING);
            m_nPressedType = 12;
        }
        leader.SetModalState(0);
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    case 13:
        // Turning undead runs as a spell: a temporary button is built for its resource and used at
        // once. Without a turn level nothing is cast, but the menu still closes.
        if (leader.GetTurnUndeadLevel() > 0) {
            CQuickButtonData button;
            leader.BuildSpellButton(CResRef("SPIN108"), 2, button, 0, 0, 0);
            UseSpellButton(leader, button, TRUE);
        }
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    case 50: case 51: case 52: case 53: case 54: case 55: case 56: case 57:
        m_nCurrentSelectedSpellClass = nType == 57 ? CLICK_CLASS_CLERIC : CLICK_CLASS_OF_TYPE[nType - 50];
        m_nDomainValue = nType == 57 ? (LONG)leader.m_derivedStats.m_nKit : 0;
        SetMode(0);
        UpdateButtons();
        SetState(103, TRUE);
        return;
    case 119: {
        ITEM_EFFECT record;
        CGameEffect::ClearItemEffect(&record, CLICK_OPCODE_QUICK_SAVE_SLOT);
        record.targetType = 1;
        CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, POINT{-1, -1}, -1, POINT{-1, -1});
        if (pEffect != nullptr) {
            // The effect was created without position or source, so the leader's position and id
            // are filled in before it is queued. Only bit 0 of the flags is cleared; the other
            // bits keep their values.
            pEffect->m_targetX = leader.m_pos.x;
            pEffect->m_targetY = leader.m_pos.y;
            pEffect->m_sourceId = leader.GetId();
            pEffect->m_flags &= ~1u;
            QueueClickMessage(new CMessageAddEffect(pEffect, leader.GetId(), leader.GetId()));
        }
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        SetMode(0);
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
        return;
    }
    default:
        break;
    }
    // The remaining types carry a slot number above a base: 73 is quick spell 3 and 112 is quick
    // song 2. The handlers subtract the base to find the slot.
    if (nType >= 60 && nType <= 67) {
        OnQuickWeaponClick(nType, leader);
    } else if (nType >= 70 && nType <= 78) {
        OnQuickSpellClick(nType, leader);
    } else if (nType >= 90 && nType <= 98) {
        OnQuickAbilityClick(nType, leader);
    } else if (nType >= 110 && nType <= 118) {
        // While the leader sings, a click on a quick song only stops the singing, even if another
        // song was clicked; starting that one takes a second click.
        if (leader.m_nModalState == CLICK_MODAL_SINGING) {
            leader.SetModalState(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        } else {
            UseSongButton(leader, leader.m_quickSongs[nType - 110], TRUE);
        }
        SetMode(0);
        UpdateButtons();
        FreeButtonList();
        ReturnFromState(FALSE);
    }
    (void)pGame;
}

void COrvButtonArray::OnQuickWeaponClick(LONG nType, CGameSprite& leader)
{
    // Shift opens the weapon list for this slot. m_nSelectedIndex keeps the slot number for state
    // 101, which stores the choice there.
    if (ShiftHeld()) {
        SetMode(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        m_nSelectedIndex = nType - 60;
        UpdateButtons();
        SetState(101, TRUE);
        return;
    }
    LONG t = nType;
    // Odd types are off hands, with their items from index 44 on: type 61 looks at item 44, type
    // 67 at item 50. If the off hand holds a shield or nothing, the click moves to the even type
    // beside it, so 61 acts as 60.
    if ((nType - 60) % 2 == 1 && IsShieldItem(leader.GetEquipment()->m_items[43 + nType - 60]))
        t = nType - 1;
    // The comparison uses the redirected type, so a click on the shield also cancels the pressed
    // main-hand weapon.
    if (m_nPressedType == t) {
        SetMode(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        UpdateButtons();
        return;
    }
    // The mode must be 0 before the weapon is used, because the test after the call reads it as a
    // result: still 0 means that no target is awaited and the button need not stay pressed.
    SetMode(0);
    leader.SetModalState(0);
    m_nPressedType = t;
    UseQuickButton(leader, t - 60, 1);
    if (GetMode() == 0)
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
    UpdateButtons();
}

void COrvButtonArray::OnQuickSpellClick(LONG nType, CGameSprite& leader)
{
    if (m_nPressedType == nType) {
        SetMode(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        UpdateButtons();
        return;
    }
    const int n = nType - 70;
    const CQuickButtonData record = leader.m_quickSpells[n];
    // A failed casting test has already given its feedback and leaves the mode, the pressed button
    // and the modal state as they were.
    if (!CheckCasting(leader, record))
        return;
    if (m_nState == STATE_CHARACTER && record.m_abilityId.m_nClass == CLICK_CLASS_CLERIC &&
        record.m_abilityId.m_nKitIndex == 0 && ShiftHeld() && record.m_bDisabled == 0) {
        leader.CastSpontaneously(&record);
        return;
    }
    SetMode(0);
    m_nPressedType = nType;
    leader.SetModalState(0);
    UpdateButtons();
    // Either the count shown on the bar or the one stored in the slot is enough to use the spell.
    // With both at 0 nothing is used, the mode stays 0 and the button is released below.
    if (m_aButtons[FindButtonIndex(nType)].m_nCount > 0 || record.m_nCount > 0)
        UseQuickButton(leader, n, 2);
    if (GetMode() == 0)
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
}

void COrvButtonArray::OnQuickAbilityClick(LONG nType, CGameSprite& leader)
{
    if (m_nPressedType == nType) {
        SetMode(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        UpdateButtons();
        return;
    }
    SetMode(0);
    m_nPressedType = nType;
    leader.SetModalState(0);
    const int n = nType - 90;
    const CResRef res = leader.m_quickAbilities[n].m_abilityId.m_res;
    // A feat with levels opens the level menu instead of being used, with its resource kept in
    // m_featAbility for OnFeatLevelClick.
    if (IsLevelFeat(leader, res)) {
        m_featAbility = res;
        SetState(123, TRUE);
        return;
    }
    ToggleFeat(leader, res);
    if (leader.m_quickAbilities[n].m_nCount > 0)
        UseQuickButton(leader, n, 4);
    if (GetMode() == 0)
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
}

// Returns 0 for an absent type as well as for a hit on button 0, so the result has meaning only
// for a type that is on the bar. OnQuickSpellClick asks for the type of the button that was
// clicked.
int COrvButtonArray::FindButtonIndex(LONG nType) const
{
    for (int i = 0; i < CORVBUTTONARRAY_NUM_BUTTONS; ++i)
        if (m_aButtonTypes[i] == nType)
            return i;
    return 0;
}

// Opens the sub-menu of a type, or takes a shortcut when there is nothing to choose. Left clicks
// and hot keys both come here, with the leader already locked by the caller.
void COrvButtonArray::OpenMenu(LONG nType, CGameSprite* pLeader)
{
    SN_ASSERT(pLeader != nullptr, "pSprite != NULL");
    CGameSprite& leader = *pLeader;
    switch (nType) {
    case 3: {
        UpdateButtons();
        int nFound = 0;
        BYTE nLast = 0;
        for (BYTE nClass : CLICK_CASTERS) {
            // Two sources are enough to need the class menu, so the count stops there. No source
            // opens nothing, and a single one leads straight to its spell list.
            if (nFound >= 2)
                break;
            if (ListHasUses(leader, nClass)) {
                ++nFound;
                nLast = nClass;
            }
        }
        BOOL bDomainOnly = FALSE;
        // The domain counts as a source of its own: a leader with uses in one class and in the
        // domain gets the class menu. If the domain is the only source, its list is shown through
        // the cleric class with the kit as domain value.
        if (nFound < 2 && ListHasUses(leader, 0)) {
            bDomainOnly = nFound == 0;
            ++nFound;
            if (bDomainOnly)
                nLast = CLICK_CLASS_CLERIC;
        }
        if (nFound >= 2) {
            SetState(118, TRUE);
        } else if (nFound == 1) {
            m_nCurrentSelectedSpellClass = nLast;
            m_nDomainValue = bDomainOnly ? (LONG)leader.m_derivedStats.m_nKit : 0;
            SetState(103, TRUE);
        }
        return;
    }
    case 5:
        // An active modal state turns this button into its off switch, so the menu opens only when
        // no modal state is running.
        if (leader.m_nModalState != 0) {
            if (leader.m_nModalState == CLICK_MODAL_STEALTH)
                leader.m_nHideRetryDelay = CLICK_STEALTH_DELAY;
            leader.SetModalState(0);
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
            UpdateButtons();
        } else {
            SetMode(0);
            UpdateButtons();
            SetState(115, TRUE);
        }
        return;
    case 10:
        SetMode(0);
        UpdateButtons();
        SetState(106, TRUE);
        return;
    case 14:
        SetMode(0);
        m_nPressedType = 14;
        leader.SetModalState(0);
        UpdateButtons();
        SetState(105, TRUE);
        return;
    case 80: case 81: case 82: {
        // The item slot is the type minus 65, so types 80 to 82 look at slots 15 to 17. Several
        // abilities open state 104 for a choice; with one or none, the quick slot is used
        // directly.
        const std::vector<CQuickButtonData> aAbilities = leader.GetItemAbilityButtons(nType - 65, 3, -1);
        if (aAbilities.size() > 1) {
            m_nPressedType = nType;
            // The quick item slot for state 104, where OnListEntryClick stores the chosen ability:
            // type 81 gives slot 1.
            m_nSelectedIndex = nType - 80;
            SetState(104, TRUE);
            return;
        }
        SetMode(0);
        // A second click on the pressed item only cancels it. The mode was already reset above, so
        // just the pressed type is left to clear.
        if (m_nPressedType == nType) {
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
            UpdateButtons();
            return;
        }
        m_nPressedType = nType;
        leader.SetModalState(0);
        UseQuickButton(leader, nType - 80, 3);
        if (GetMode() == 0)
            m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        return;
    }
    default:
        return;
    }
}

// Works on the character bar only. Once the leader is locked the key counts as handled and TRUE is
// returned, even for a type that has no menu.
BOOL COrvButtonArray::OnCustomHotKey(LONG nType)
{
    if (m_nState != STATE_CHARACTER)
        return FALSE;
    LONG nId = -1;
    CGameSprite* pLeader = nullptr;
    if (!LockLeader(nId, pLeader))
        return FALSE;
    if (nType == 3 || nType == 5 || nType == 10 || nType == 14 || (nType >= 80 && nType <= 82))
        OpenMenu(nType, pLeader);
    UnlockLeader(nId);
    return TRUE;
}

// The cases leave the switch with break and not with return, because FreeSprite after it must give
// the leader back.
BOOL COrvButtonArray::OnRButtonClick(int nButton)
{
    if (nButton < 0 || nButton >= CORVBUTTONARRAY_NUM_BUTTONS)
        return FALSE;
    LONG nId = -1;
    CGameSprite* pLeader = ShareLeader(nId, TRUE);
    if (pLeader == nullptr)
        return TRUE;
    CGameSprite& leader = *pLeader;
    const LONG nType = m_aButtonTypes[nButton];
    auto inRange = [&](LONG nFirst, LONG nLast) { return nType >= nFirst && nType <= nLast; };
    switch (m_nState) {
    case STATE_GROUP:
        if (inRange(16, 20)) {
            m_nSelectedIndex = nType - 16;
            SetState(108, TRUE);
        }
        break;
    case STATE_CHARACTER:
        if (inRange(2, 5) || inRange(10, 14) || inRange(50, 57) || inRange(70, 78) || inRange(80, 82) ||
            inRange(90, 98) || nType == CORVBUTTONARRAY_TYPE_EMPTY || inRange(110, 119)) {
            // The custom buttons begin at button 3, so button 5 selects custom slot 2.
            // SetCustomButton later writes to this index.
            m_nSelectedIndex = nButton - 3;
            SetState(STATE_CUSTOMIZE, TRUE);
        } else if (inRange(60, 67)) {
            CItem** apItems = leader.GetEquipment()->m_items;
            CItem* pWeapon = apItems[leader.GetEquipment()->m_selectedWeapon];
            CItem* pOffHand = apItems[leader.GetOffHandSlot()];
            // One item with the fixed flag, in the selected weapon slot or the off hand, is enough
            // to refuse a change of weapon set. This is tested before the leader's own block, so
            // its feedback wins when both apply.
            const BOOL bFixed = (pWeapon != nullptr && (pWeapon->GetItemFlags() & CLICK_ITEM_FIXED) != 0) ||
                                (pOffHand != nullptr && (pOffHand->GetItemFlags() & CLICK_ITEM_FIXED) != 0);
            if (bFixed) {
                leader.DisplayRollFeedback(CLICK_FEEDBACK_WEAPON_FIXED, 0, 0, 0, (DWORD)-1, 0, 0);
            } else if (leader.m_bWeaponChangeBlocked) {
                leader.DisplayRollFeedback(CLICK_FEEDBACK_WEAPON_BLOCKED, 0, 0, 0, (DWORD)-1, 0, 0);
            } else {
                m_nSelectedIndex = nType - 60;
                SetState(121, TRUE);
            }
        }
        break;
    case STATE_CUSTOMIZE:
        OnCustomizeRightClick(nType, leader);
        break;
    case 119:
        if (inRange(50, 57)) {
            m_nCurrentSelectedSpellClass = nType == 57 ? CLICK_CLASS_CLERIC : CLICK_CLASS_OF_TYPE[nType - 50];
            m_nDomainValue = nType == 57 ? (LONG)leader.m_derivedStats.m_nKit : 0;
            // Type 57 has to ask for the domain list with 0, since the selected class was just set
            // to cleric for it. Without uses left the spell list does not open.
            if (ListHasUses(leader, nType == 57 ? 0 : m_nCurrentSelectedSpellClass))
                SetState(102, TRUE);
        }
        break;
    default:
        break;
    }
    FreeSprite(nId);
    return TRUE;
}

// A right click on the customisation menu opens the selection list for a kind of button, where a
// left click places the kind itself. Empty lists of innate abilities or songs are not opened.
void COrvButtonArray::OnCustomizeRightClick(LONG nType, CGameSprite& leader)
{
    switch (nType) {
    case 35:
        SetState(116, TRUE);
        return;
    case 36: {
        int nFound = 0;
        BYTE nLast = 0;
        for (BYTE nClass : CLICK_CASTERS) {
            CSpellList* pList = leader.m_derivedStats.GetClassSpellList(nClass);
            // Counts classes by their highest spell level and not by uses left, unlike OpenMenu,
            // so a caster who has spent all spells still gets the class menu.
            if (nFound < 2 && pList != nullptr && pList->m_nHighestLevel > 0) {
                ++nFound;
                nLast = nClass;
            }
        }
        if (nFound < 2 && leader.m_derivedStats.m_domainSpells.m_nHighestLevel > 0)
            ++nFound;
        if (nFound >= 2) {
            SetState(119, TRUE);
        } else if (nFound == 1 && nLast != 0 && ListHasUses(leader, nLast)) {
            // Reached with exactly one class that has uses left. nLast stays 0 when only the
            // domain was counted, and then no list opens.
            m_nCurrentSelectedSpellClass = nLast;
            SetState(102, TRUE);
        }
        return;
    }
    case 38:
        SetState(120, TRUE);
        return;
    case 39:
        if (!leader.GetInnateButtons().empty())
            SetState(107, TRUE);
        return;
    case 40:
        if (!leader.GetSongButtons().empty())
            SetState(113, TRUE);
        return;
    default:
        return;
    }
}

// Uses what a quick slot holds, by kind: 1 weapon, 2 spell, 3 item, 4 ability, 6 song, the same
// numbers as in SetQuickButton. Other kinds do nothing. The slot must be filled beforehand, as
// only its number is passed on.
void COrvButtonArray::UseQuickButton(CGameSprite& leader, int nSlot, int nKind)
{
    switch (nKind) {
    case 1: leader.OnQuickWeaponButton(nSlot); break;
    case 2: case 4: case 6: leader.UseQuickButton(nSlot, nKind, FALSE); break;
    case 3: leader.UseQuickItem(nSlot, FALSE); break;
    default: break;
    }
}

// The leader's method takes the opposite flag, hence the negation. The fixed TRUE becomes the
// bDone of the menu rules, so a menu closes as done after a use.
BOOL COrvButtonArray::UseSpellButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow)
{
    leader.UseSpellButton(button, !bUseNow);
    return TRUE;
}

BOOL COrvButtonArray::UseItemButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow)
{
    leader.UseItemButton(button, !bUseNow);
    return TRUE;
}

// Starts the entry's song or stops the current one. An unknown song, or bUseNow FALSE as when
// state 113 assigns a slot, changes nothing and still returns TRUE so that the menu closes as
// done.
BOOL COrvButtonArray::UseSongButton(CGameSprite& leader, const CQuickButtonData& button, BOOL bUseNow)
{
    COrvGame* pGame = ClickGame();
    DWORD nSong = 0;
    if (pGame == nullptr || !pGame->m_songs.Find(button.m_abilityId.m_res, &nSong) || !bUseNow)
        return TRUE;
    // The bit is looked for in both the current stats and their snapshot, and one hit is enough to
    // refuse the song. The refusal also ends any modal state and pending cursor command.
    if ((leader.m_derivedStats.m_generalState & 0x1000) != 0 ||
        (leader.m_derivedStatsSnapshot.m_generalState & 0x1000) != 0) {
        leader.DisplayRollFeedback(51, 0, 0, 0, (DWORD)-1, 0, 0);
        leader.SetModalState(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
        SetMode(0);
        UpdateButtons();
    } else if (leader.m_nModalState == CLICK_MODAL_SINGING) {
        leader.SetModalState(0);
        m_nPressedType = CORVBUTTONARRAY_BUTTON_NONE;
    } else {
        // The song number is stored before the singing state is switched on, so the state never
        // starts with the previous song.
        leader.m_nCurrentSong = (BYTE)nSong;
        leader.SetModalState(CLICK_MODAL_SINGING);
        m_nPressedType = 2;
        QueueClickMessage(new CMessageAddAction(CScriptAction(83, POINT{-1, -1}, 0, -1), leader.GetId(),
                                                leader.GetId()));
    }
    return TRUE;
}

// Overwrites a whole quick slot with the given entry. Each kind has its own array and its own
// limit, which the assertion checks before the write.
void COrvButtonArray::SetQuickButton(CGameSprite& leader, const CQuickButtonData& button, int nSlot, int nKind)
{
    switch (nKind) {
    case 1:
        SN_ASSERT(nSlot >= 0 && nSlot < CGAMESPRITE_NUM_QUICK_WEAPONS, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22");
        leader.m_quickWeapons[nSlot] = button;
        // Weapons also keep their item slot as a byte. A negative slot cannot be held there and is
        // stored as 0, so -1 becomes 0 while 12 stays 12.
        leader.m_quickButtonBytes[nSlot] = (BYTE)std::max<SHORT>(0, button.m_abilityId.m_nItemSlot);
        break;
    case 2:
        SN_ASSERT(nSlot >= 0 && nSlot < CGAMESAVECHARACTER_NUM_QUICK_SPELLS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_SPELLS22");
        leader.m_quickSpells[nSlot] = button;
        break;
    case 3:
        SN_ASSERT(nSlot >= 0 && nSlot < CGAMESAVECHARACTER_NUM_QUICK_ITEMS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ITEMS22");
        leader.m_quickItems[nSlot] = button;
        break;
    case 4:
        SN_ASSERT(nSlot >= 0 && nSlot < CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22,
                  "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ABILITIES22");
        leader.m_quickAbilities[nSlot] = button;
        break;
    case 6:
        SN_ASSERT(nSlot >= 0 && nSlot < CGAMESAVECHARACTER_NUM_QUICK_SONGS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_SONGS22");
        leader.m_quickSongs[nSlot] = button;
        break;
    default:
        break;
    }
}
