// The spellbook's model: the member's class tabs (caster-index order, the domain tab right
// after the cleric's), the memorised slots and the known list of the tab and level shown, the
// daily slots from the rule tables, memorising and unmemorising one copy, and the flash that
// shows the change. The spell lists and the remembered tab and level come from creature data:
// every class, level and master index is checked before it picks a list or a name.
#include "Tarsen/screens/spellbook/CScreenSpellbook.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CSpellList.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookClass.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookLevel.h"
#include "Tarsen/screens/spellbook/CUIControlButtonSpellbookSpell.h"
#include "Tarsen/ui/CUIControlButtonPortraitBitmap.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Rect.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Keeps the screen's copy of the selected member's spells in step with the member and draws that
// copy into the main panel. UpdateCharacter loads the level, tabs and slots, and UpdateMainPanel
// then shows them, so a change of tab or level calls them in that order. The member is reached
// through WithSelectedMember, and lists found by GetShownLevel belong to that member and are used
// only during the hold. A spell click changes the member first, then the slot arrays, then starts
// a flash. FlashTick advances the flash and leaves the closing refresh to RunPendingRefresh
// through an atomic flag.
constexpr LPCSTR SPELLBOOKMODEL_FLASH_SOUND = "GAM_24";
constexpr DWORD SPELLBOOKMODEL_STRREF_DOMAIN = 39722;
constexpr DWORD SPELLBOOKMODEL_STRREF_CONFIRM = 11824;
constexpr DWORD SPELLBOOKMODEL_STRREF_UNMEMORIZE = 17507;
constexpr DWORD SPELLBOOKMODEL_STRREF_CANCEL = 13727;
// Seven caster indices plus the one domain tab make eight, exactly CSCREENSPELLBOOK_MAX_TABS.
// Raising this number without enlarging m_aClassTabs would let UpdateCharacter write past its end.
constexpr int SPELLBOOKMODEL_CASTER_INDICES = 7;
// A position in the order of COrvGame::GetSpellCasterClass, not a class id; the cleric's class id
// is CSCREENSPELLBOOK_CLERIC, 3.
constexpr int SPELLBOOKMODEL_CLERIC_INDEX = 1;
constexpr BYTE SPELLBOOKMODEL_QUICK_SPELL_KIND = 1;
constexpr int SPELLBOOKMODEL_PERMISSION_SPELLS = 6;

// Callers test IsDomainTab first, since the domain tab holds a placeholder and no class id. For
// these classes the free count comes from the level's m_nPool, and the memorised slots stay blank.
BOOL IsPoolClass(int nClass)
{
    return nClass == CSCREENSPELLBOOK_BARD || nClass == CSCREENSPELLBOOK_SORCERER;
}

// The spell of an entry: its master index checked against the master list.
CResRef SpellOfEntry(const CSpellListEntry& entry)
{
    // An unknown index or a missing game gives an empty name, which callers treat as no spell:
    // RebuildSlots skips the entry and UpdateKnownRows blanks its row.
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || entry.m_nId >= pGame->m_spells.GetCount())
        return CResRef();
    return pGame->m_spells.GetResRef(entry.m_nId);
}

// Null covers three cases: no panel, no such control, or a control of another class. Callers test
// the result, so a panel file that lacks a control loses that part of the display and nothing
// else.
template <class T> T* SpellbookControl(CUIPanel* pPanel, DWORD nId)
{
    return pPanel != nullptr ? dynamic_cast<T*>(pPanel->GetControl(nId)) : nullptr;
}

// The text goes through "%s" and is not used as the format itself, so a percent sign in a spell's
// or member's name is printed as it stands.
void SpellbookLabel(CUIPanel* pPanel, DWORD nId, const CString& sText)
{
    if (pPanel != nullptr && pPanel->GetControl(nId) != nullptr)
        SetLabelTextFormat(pPanel, nId, "%s", sText.GetString());
}

} // namespace

// Gets the member's object id from the selected party slot, takes the hold, runs fn and releases
// the hold in the same mode. TRUE says that the object was held: if it is no CGameSprite, fn is
// skipped and the result is still TRUE. Pointers into the sprite must not be kept after fn
// returns.
BOOL CScreenSpellbook::WithSelectedMember(BOOL bExclusive, const std::function<void(CGameSprite&)>& fn)
{
    COrvGame* pGame = Game();
    // The slot is checked against the party's size before it indexes m_aCharacterIds; a negative
    // slot means nobody can be looked up.
    if (pGame == nullptr || m_nSelectedCharacter < 0 || m_nSelectedCharacter >= (LONG)pGame->m_nCharacters)
        return FALSE;
    const LONG nId = pGame->m_aCharacterIds[m_nSelectedCharacter];
    CGameObjectArray& objects = pGame->GetObjectArray();
    CGameObject* pObject = nullptr;
    const BYTE nResult = bExclusive ? objects.GetDenyWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject)
                                    : objects.GetShareWaiting(nId, CGameObjectArray::THREAD_ASYNCH, &pObject);
    if (nResult != CGameObjectArray::SUCCESS)
        return FALSE;
    if (auto* pSprite = dynamic_cast<CGameSprite*>(pObject))
        fn(*pSprite);
    if (bExclusive)
        objects.FreeDeny(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    else
        objects.FreeShare(nId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

// The bound is the array's size, not the number of tabs in use. Entries at or above m_nClassTabs
// are leftovers from an earlier member, so compare the tab with m_nClassTabs before relying on the
// answer.
int CScreenSpellbook::GetTabClass(int nTab) const
{
    SN_ASSERT(nTab >= 0 && nTab < CSCREENSPELLBOOK_MAX_TABS, "nIndex < CSPELLLIST_NUM_CLASSES");
    return m_aClassTabs[nTab];
}

// The tab and level are checked here because both can be out of range, as with the initial tab
// value 11 before UpdateCharacter has run. Domain spells live in a list of their own, so that tab
// must branch off before its placeholder could be used as a class id. The pointer leads into the
// sprite and is good only while the sprite is held.
CSpellListLevel* CScreenSpellbook::GetShownLevel(CGameSprite& sprite)
{
    if (m_nClassTabs == 0 || m_nCurrentClassTab >= m_nClassTabs || m_nCurrentLevel < 0 ||
        m_nCurrentLevel >= CSPELLLIST_MAX_LEVELS)
        return nullptr;
    if (IsDomainTab())
        return &sprite.m_domainSpells.GetLevel((DWORD)m_nCurrentLevel);
    return sprite.GetSpellListLevel((BYTE)GetTabClass(m_nCurrentClassTab), (DWORD)m_nCurrentLevel);
}

// UpdateCharacter reloads the level from the member, so the copy written to the sprite is the one
// that makes the choice last. Levels count from 0 here: 2 is the third spell level.
void CScreenSpellbook::SetCurrentLevel(int nLevel)
{
    if (nLevel < 0 || nLevel >= CSCREENSPELLBOOK_LEVELS)
        return;
    m_nCurrentLevel = nLevel;
    WithSelectedMember(FALSE, [nLevel](CGameSprite& sprite) { sprite.m_nSpellbookLevel = (BYTE)nLevel; });
}

// The tab must already lie below m_nClassTabs; OnTabButtonClick checks this before it calls. As
// with the level, UpdateCharacter reads the choice back from the sprite.
void CScreenSpellbook::SetClassTab(BYTE nTab)
{
    SN_ASSERT(nTab < m_nClassTabs, "nNewClassIndex < nNumberOfSpellClasses");
    m_nCurrentClassTab = nTab;
    WithSelectedMember(FALSE, [nTab](CGameSprite& sprite) { sprite.m_nSpellbookClassTab = nTab; });
}

// Refills the slot arrays from the shown list, closing the gaps. Entries with m_nMax 2, 0 and 1
// give slot 0 the first spell and slot 1 the third, so a slot number is not an index into the
// list.
void CScreenSpellbook::RebuildSlots(CGameSprite& sprite)
{
    for (int n = 0; n < CSCREENSPELLBOOK_SLOTS; ++n) {
        m_aMemorizedSpells[n] = CResRef();
        m_aUsesLeft[n] = m_aTimesMemorized[n] = 0;
    }
    m_nMemorizedSlots = 0;
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    if (pLevel == nullptr)
        return;
    const size_t nEntries = std::min(pLevel->m_List.size(), (size_t)CSCREENSPELLBOOK_SLOTS);
    for (size_t i = 0; i < nEntries; ++i) {
        const CSpellListEntry& entry = pLevel->m_List[i];
        const CResRef spell = SpellOfEntry(entry);
        // Entries with m_nMax 0 are known but not memorised. Those with bit 0 of m_nExtra set, or
        // with no valid spell, are left out of the slots as well.
        if (entry.m_nMax == 0 || (entry.m_nExtra & 1) != 0 || spell.IsEmpty())
            continue;
        m_aMemorizedSpells[m_nMemorizedSlots] = spell;
        m_aUsesLeft[m_nMemorizedSlots] = entry.m_nRemaining;
        m_aTimesMemorized[m_nMemorizedSlots] = entry.m_nMax;
        ++m_nMemorizedSlots;
    }
}

// The steps depend on each other: the tabs must exist before the remembered tab can be checked,
// and both tab and level must be settled before GetShownLevel can pick the list for the slots and
// the known count. It does not redraw the spells; UpdateMainPanel does that afterwards.
void CScreenSpellbook::UpdateCharacter()
{
    WithSelectedMember(FALSE, [this](CGameSprite& sprite) {
        m_nCurrentLevel = sprite.m_nSpellbookLevel;
        // The remembered level comes from creature data, so a value of 9 or more falls back to 0
        // and is corrected in the member too.
        if (m_nCurrentLevel >= CSCREENSPELLBOOK_LEVELS) {
            m_nCurrentLevel = 0;
            sprite.m_nSpellbookLevel = 0;
        }
        m_nClassTabs = 0;
        m_nDomainTab = -1;
        // A member without spells gets no tabs, even with a casting class. GetShownLevel then
        // returns null and UpdateMainPanel clears the lists.
        const BOOL bKnowsSpells = sprite.CountAllSpells() > 0;
        const CAIObjectType& type = sprite.GetAIType();
        for (int nIndex = 0; nIndex < SPELLBOOKMODEL_CASTER_INDICES && bKnowsSpells; ++nIndex) {
            const BYTE nClass = COrvGame::GetSpellCasterClass(nIndex);
            if (!type.IsClassValid(nClass))
                continue;
            m_aClassTabs[m_nClassTabs++] = nClass;
            if (nIndex == SPELLBOOKMODEL_CLERIC_INDEX) {
                // The count has already moved past the cleric's tab, so it is now the index of the
                // next one. With valid classes at indices 1 and 6 the array becomes the cleric,
                // the placeholder 7 and the other class: m_nDomainTab is 1 and m_nClassTabs is 3.
                m_nDomainTab = m_nClassTabs;
                m_aClassTabs[m_nClassTabs++] = CSCREENSPELLBOOK_DOMAIN_PLACEHOLDER;
            }
        }
        // A remembered tab that no longer exists falls back to the first: 4 remembered with three
        // tabs gives 0. With no tabs it is 0 as well, which is why m_nClassTabs has to be tested
        // separately.
        m_nCurrentClassTab = sprite.m_nSpellbookClassTab < m_nClassTabs ? sprite.m_nSpellbookClassTab : 0;
        sprite.m_nSpellbookClassTab = m_nCurrentClassTab;
        RebuildSlots(sprite);
        const CSpellListLevel* pLevel = GetShownLevel(sprite);
        m_nKnownSpells = pLevel != nullptr ? (int)pLevel->m_List.size() : 0;
    });
    // An old offset could lie past the end of a shorter list, so a newly loaded list is shown from
    // its top.
    m_nTopKnownSpell = 0;
    UpdateTabButtons();
    UpdateLevelButtons();
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    if (auto* pBar = SpellbookControl<CUIControlScrollBar>(pMain, CSCREENSPELLBOOK_SCROLLBAR))
        pBar->UpdateScrollBar(m_nTopKnownSpell, m_nKnownSpells, CSCREENSPELLBOOK_KNOWN_ROWS);
}

void CScreenSpellbook::UpdateTabButtons()
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    COrvGame* pGame = Game();
    // Four buttons show up to eight tabs in two pages, and the page follows the current tab. Tab 5
    // gives a first tab of 4, so the second button is the selected one.
    const int nFirst = m_nCurrentClassTab < CSCREENSPELLBOOK_TABS_PER_PAGE || m_nClassTabs == 0
                           ? 0
                           : CSCREENSPELLBOOK_TABS_PER_PAGE;
    for (int nButton = 0; nButton < CSCREENSPELLBOOK_TABS_PER_PAGE; ++nButton) {
        auto* pTab = SpellbookControl<CUIControlButtonSpellbookClass>(pMain, CSCREENSPELLBOOK_FIRST_TAB + (DWORD)nButton);
        if (pTab == nullptr)
            continue;
        const int nTab = nFirst + nButton;
        pTab->SetSelected(FALSE);
        if (nTab >= m_nClassTabs) {
            pTab->SetText(CString(" "));
            pTab->SetEnabled(FALSE);
            continue;
        }
        CString sName;
        // This test must come first: the domain tab's entry in m_aClassTabs is a placeholder, not
        // a class whose name the rule tables should be asked for.
        if (nTab == m_nDomainTab)
            sName = FetchString(SPELLBOOKMODEL_STRREF_DOMAIN);
        else if (pGame != nullptr)
            pGame->m_cRuleTables.GetClassKitNameText((BYTE)GetTabClass(nTab), 0, 0, sName, TRUE);
        pTab->SetText(sName);
        pTab->SetEnabled(TRUE);
        pTab->SetSelected(nTab == m_nCurrentClassTab);
    }
}

void CScreenSpellbook::UpdateLevelButtons()
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    // Without tabs no level is marked, although m_nCurrentLevel still holds a number.
    for (int nLevel = 0; nLevel < CSCREENSPELLBOOK_LEVELS; ++nLevel)
        if (auto* pButton = SpellbookControl<CUIControlButtonSpellbookLevel>(pMain, CSCREENSPELLBOOK_FIRST_LEVEL + (DWORD)nLevel))
            pButton->SetSelected(m_nClassTabs > 0 && nLevel == m_nCurrentLevel);
}

// Starts from FALSE, so a member that cannot be had or controlled stays locked. Outside a session,
// on the host, or for the local player's own member the answer is TRUE; otherwise the party's
// permission settings decide. OnSpellClick relies on the stored result, so this has to run again
// when any of those conditions changes.
void CScreenSpellbook::UpdateCanMemorize()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    m_bCanMemorize = FALSE;
    WithSelectedMember(FALSE, [this, pApp, pGame](CGameSprite& sprite) {
        if (!sprite.IsControllable())
            return;
        const BOOL bSession = pApp != nullptr && pApp->cNetwork.GetSessionOpen();
        // The order matters: bSession is FALSE when pApp is null, so the later terms use pApp only
        // when it exists.
        if (!bSession || pApp->cNetwork.GetSessionHosting() ||
            sprite.m_remotePlayerId == (LONG)pApp->cNetwork.m_nLocalPlayerId.load()) {
            m_bCanMemorize = TRUE;
            return;
        }
        // Another player's member: the local player's permission over the party's spells.
        const CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
        // Permissions are kept by player position, so the local player's network id is first
        // turned into that position.
        const int nSlot = pApp->cNetwork.FindPlayerLocationByID(pApp->cNetwork.m_nLocalPlayerId.load(), FALSE);
        m_bCanMemorize = settings.GetPermission(nSlot, SPELLBOOKMODEL_PERMISSION_SPELLS) != 0;
    });
}

// The rule tables count levels from 1, hence the added one. The domain tab asks as a cleric,
// because its placeholder is no casting class, and reduces any positive result to a single slot.
int CScreenSpellbook::GetMaxSlots(CGameSprite& sprite)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || m_nClassTabs == 0 || m_nCurrentClassTab >= m_nClassTabs)
        return 0;
    const BOOL bDomain = IsDomainTab();
    const BYTE nClass = bDomain ? CSCREENSPELLBOOK_CLERIC : (BYTE)GetTabClass(m_nCurrentClassTab);
    int nBonus = 0;
    const int nBase = pGame->m_cRuleTables.GetMaxSpells(nClass, sprite.GetAIType(), sprite.m_derivedStats,
                                                        sprite.GetKit(), m_nCurrentLevel + 1, nBonus);
    // A bonus counts only where the class has slots of its own: base 3 with bonus 1 gives 4, but
    // base 0 with bonus 2 gives 0. The sum is made in 64 bits so that it cannot overflow before
    // the clamp.
    const int64_t nSum = (int64_t)nBase + (nBase > 0 ? nBonus : 0);
    if (bDomain)
        return nSum > 0 ? 1 : 0;
    return (int)std::clamp<int64_t>(nSum, INT32_MIN, INT32_MAX);
}

// Outside the pool classes this is the maximum less all memorised copies. With a maximum of 4 and
// entries of 2, 0 and 1 copies, one slot is free. It sums m_nMax, not m_nRemaining, so a copy that
// has been used still fills its slot.
int CScreenSpellbook::GetFreeSlots(CGameSprite& sprite)
{
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    if (pLevel == nullptr)
        return 0;
    if (!IsDomainTab() && IsPoolClass(GetTabClass(m_nCurrentClassTab)))
        return (int)std::min<DWORD>(pLevel->m_nPool, INT32_MAX);
    int64_t nUsed = 0;
    for (const CSpellListEntry& entry : pLevel->m_List)
        nUsed += entry.m_nMax;
    // The result is negative when more is memorised than the maximum now allows, as 3 less 5 gives
    // -2. MemorizeSpell refuses on that, and UpdateMainPanel shows it as 0.
    return (int)std::clamp<int64_t>((int64_t)GetMaxSlots(sprite) - nUsed, INT32_MIN, INT32_MAX);
}

// The member must be held exclusively. nRow is a visible row, not a list index: the spell is the
// one UpdateKnownRows last stored for that row, so scrolling is already accounted for. After
// adding the copy it brings the slot arrays up to date by itself, without a full rebuild.
BOOL CScreenSpellbook::MemorizeSpell(CGameSprite& sprite, int nRow)
{
    if (nRow < 0 || nRow >= CSCREENSPELLBOOK_KNOWN_ROWS || m_aKnownSpells[nRow].IsEmpty() ||
        GetFreeSlots(sprite) <= 0)
        return FALSE;
    const CResRef spell = m_aKnownSpells[nRow];
    const BOOL bAdded = IsDomainTab() ? sprite.AddDomainSpell((DWORD)m_nCurrentLevel, spell, 1, 0, 0)
                                      : sprite.AddSpell((BYTE)GetTabClass(m_nCurrentClassTab), (DWORD)m_nCurrentLevel,
                                                        spell, 1, 0, 0);
    if (!bAdded)
        return FALSE;
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    COrvGame* pGame = Game();
    DWORD nId = 0, nIndex = 0;
    // The list is looked up again after the addition, and the entry is found by way of the spell's
    // master index. If that fails, the copy has still been added, so the answer stays TRUE; the
    // slot arrays just keep their old numbers until the next RebuildSlots.
    if (pLevel == nullptr || pGame == nullptr || !pGame->m_spells.Find(spell, &nId) || !pLevel->Find(nId, &nIndex))
        return TRUE;
    const CSpellListEntry& entry = pLevel->GetAt(nIndex);
    // A spell already in a slot has its counts replaced there, so one spell does not take two
    // slots. A new one goes behind the last, leaving the slots before it in place.
    for (int n = 0; n < m_nMemorizedSlots; ++n)
        if (m_aMemorizedSpells[n] == spell) {
            m_aUsesLeft[n] = entry.m_nRemaining;
            m_aTimesMemorized[n] = entry.m_nMax;
            return TRUE;
        }
    if (m_nMemorizedSlots < CSCREENSPELLBOOK_SLOTS) {
        m_aMemorizedSpells[m_nMemorizedSlots] = spell;
        m_aUsesLeft[m_nMemorizedSlots] = entry.m_nRemaining;
        m_aTimesMemorized[m_nMemorizedSlots] = entry.m_nMax;
        ++m_nMemorizedSlots;
    }
    return TRUE;
}

// The member must be held exclusively. The counts are read back from the list after the removal
// and not worked out here, because the member's code decides whether a used or an unused copy
// goes. An entry that can no longer be found counts as 0/0 and gives up its slot.
BOOL CScreenSpellbook::UnmemorizeSpell(CGameSprite& sprite, int nSlot)
{
    if (nSlot < 0 || nSlot >= m_nMemorizedSlots || m_aMemorizedSpells[nSlot].IsEmpty())
        return FALSE;
    // A copy, because the slot array may be shifted further down.
    const CResRef spell = m_aMemorizedSpells[nSlot];
    const BOOL bDomain = IsDomainTab();
    const BYTE nClass = bDomain ? CSCREENSPELLBOOK_CLERIC : (BYTE)GetTabClass(m_nCurrentClassTab);
    const BOOL bRemoved = bDomain ? sprite.RemoveDomainSpell((DWORD)m_nCurrentLevel, spell, FALSE, 1, 0)
                                  : sprite.RemoveSpell(nClass, (DWORD)m_nCurrentLevel, spell, FALSE, 1, 0);
    if (!bRemoved)
        return FALSE;
    COrvGame* pGame = Game();
    DWORD nUses = 0, nTimes = 0;
    DWORD nId = 0, nIndex = 0;
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    if (pLevel != nullptr && pGame != nullptr && pGame->m_spells.Find(spell, &nId) && pLevel->Find(nId, &nIndex)) {
        nUses = pLevel->GetAt(nIndex).m_nRemaining;
        nTimes = pLevel->GetAt(nIndex).m_nMax;
    }
    if (pGame != nullptr) {
        const DWORD nKitIndex = bDomain ? pGame->m_cRuleTables.GetKitIndex(CSCREENSPELLBOOK_CLERIC, sprite.GetKit()) : 0;
        // Must be worked out before the slot's numbers are overwritten below. If the uses fall
        // from 2 to 1, one is lost and the quick spells are changed by -1; if only the memorised
        // count falls, they are left alone.
        const int nLost = (int)m_aUsesLeft[nSlot] - (int)nUses;
        if (nLost > 0)
            sprite.UpdateQuickSpell(SPELLBOOKMODEL_QUICK_SPELL_KIND, spell, nClass, (BYTE)(m_nCurrentLevel + 1),
                                    nKitIndex, -nLost, FALSE, FALSE);
        pGame->m_cButtonArray.UpdateButtons();
    }
    if (nUses > 0 || nTimes > 0) {
        m_aUsesLeft[nSlot] = nUses;
        m_aTimesMemorized[nSlot] = nTimes;
    } else {
        // Closes the gap so that the filled slots stay in one run from 0. Removing slot 1 of A, B,
        // C moves C into slot 1, and the old last slot is then blanked.
        for (int n = nSlot; n + 1 < m_nMemorizedSlots; ++n) {
            m_aMemorizedSpells[n] = m_aMemorizedSpells[n + 1];
            m_aUsesLeft[n] = m_aUsesLeft[n + 1];
            m_aTimesMemorized[n] = m_aTimesMemorized[n + 1];
        }
        // Reduced first, so that the count is now the index of the slot that was last.
        --m_nMemorizedSlots;
        m_aMemorizedSpells[m_nMemorizedSlots] = CResRef();
        m_aUsesLeft[m_nMemorizedSlots] = m_aTimesMemorized[m_nMemorizedSlots] = 0;
    }
    StartFlash(nSlot);
    PlayGUISound(CResRef(SPELLBOOKMODEL_FLASH_SOUND));
    return TRUE;
}

// Used when there is no list to show. Emptying m_aKnownSpells matters beyond the display, since
// MemorizeSpell refuses a row with no spell, and the zero count lets the caller set the scroll bar
// for an empty list.
void CScreenSpellbook::ClearShownSpells()
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    SpellbookLabel(pMain, CSCREENSPELLBOOK_FREE_LABEL, " ");
    for (int n = 0; n < CSCREENSPELLBOOK_SLOTS; ++n) {
        if (auto* pSlot = SpellbookControl<CUIControlButtonSpellbookSpell>(pMain, CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n)) {
            pSlot->SetSpell(CResRef());
            pSlot->SetEnabled(FALSE);
        }
        SpellbookLabel(pMain, CSCREENSPELLBOOK_FIRST_SLOT_LABEL + (DWORD)n, " ");
    }
    for (int r = 0; r < CSCREENSPELLBOOK_KNOWN_ROWS; ++r) {
        m_aKnownSpells[r] = CResRef();
        for (DWORD nId : {CSCREENSPELLBOOK_FIRST_KNOWN_ICON + (DWORD)r, CSCREENSPELLBOOK_FIRST_KNOWN_NAME + (DWORD)r})
            if (auto* pButton = SpellbookControl<CUIControlButtonSpellbookSpell>(pMain, nId)) {
                pButton->SetSpell(CResRef());
                pButton->SetEnabled(FALSE);
            }
        SpellbookLabel(pMain, CSCREENSPELLBOOK_FIRST_ROW_LABEL + (DWORD)r, "");
    }
    m_nKnownSpells = 0;
}

// Draws the slot arrays as they stand, so RebuildSlots or a spell change must have filled them.
// Slots of a pool class are blank and disabled, whatever the list holds.
void CScreenSpellbook::UpdateSlotControls(CGameSprite& sprite, BOOL bControlledHere)
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    const BOOL bPool = !IsDomainTab() && IsPoolClass(GetTabClass(m_nCurrentClassTab));
    const int nEntries = pLevel != nullptr ? (int)std::min<size_t>(pLevel->m_List.size(), INT32_MAX) : 0;
    for (int n = 0; n < CSCREENSPELLBOOK_SLOTS; ++n) {
        auto* pSlot = SpellbookControl<CUIControlButtonSpellbookSpell>(pMain, CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n);
        const DWORD nLabel = CSCREENSPELLBOOK_FIRST_SLOT_LABEL + (DWORD)n;
        const BOOL bShown = n < nEntries && !bPool;
        const BOOL bHasSpell = bShown && n < m_nMemorizedSlots && !m_aMemorizedSpells[n].IsEmpty();
        if (pSlot != nullptr) {
            // pLevel is not null here, because bShown needs n below nEntries, which is 0 without a
            // list. With an m_nRemainingTotal of 6, slots 0 to 5 at most can be marked usable.
            pSlot->m_bUsable = bShown && (DWORD)n < pLevel->m_nRemainingTotal && m_bCanMemorize && bControlledHere;
            pSlot->m_bHasSpell = bHasSpell;
            pSlot->SetSpell(bHasSpell ? m_aMemorizedSpells[n] : CResRef());
            pSlot->SetEnabled(bHasSpell);
        }
        if (bHasSpell) {
            CString sCount;
            sCount.Format("%u/%u", m_aUsesLeft[n], m_aTimesMemorized[n]);
            SpellbookLabel(pMain, nLabel, sCount);
        } else {
            SpellbookLabel(pMain, nLabel, " ");
        }
    }
}

// Row r shows list entry m_nTopKnownSpell + r: with the top at 3, row 2 shows entry 5. An entry
// without a valid spell leaves its row blank but keeps its place, so rows and list entries stay
// aligned, unlike the packed slots.
void CScreenSpellbook::UpdateKnownRows(CGameSprite& sprite)
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    const CSpellListLevel* pLevel = GetShownLevel(sprite);
    const BOOL bPool = !IsDomainTab() && IsPoolClass(GetTabClass(m_nCurrentClassTab));
    m_nKnownSpells = pLevel != nullptr ? (int)std::min<size_t>(pLevel->m_List.size(), INT32_MAX) : 0;
    for (int r = 0; r < CSCREENSPELLBOOK_KNOWN_ROWS; ++r) {
        auto* pName = SpellbookControl<CUIControlButtonSpellbookSpell>(pMain, CSCREENSPELLBOOK_FIRST_KNOWN_NAME + (DWORD)r);
        auto* pIcon = SpellbookControl<CUIControlButtonSpellbookSpell>(pMain, CSCREENSPELLBOOK_FIRST_KNOWN_ICON + (DWORD)r);
        const int nEntry = m_nTopKnownSpell + r;
        CResRef spell;
        if (pLevel != nullptr && nEntry < m_nKnownSpells)
            spell = SpellOfEntry(pLevel->m_List[(size_t)nEntry]);
        // Clicks read this array later, so it must change together with the buttons.
        m_aKnownSpells[r] = spell;
        if (spell.IsEmpty()) {
            SpellbookLabel(pMain, CSCREENSPELLBOOK_FIRST_ROW_LABEL + (DWORD)r, "");
            for (CUIControlButtonSpellbookSpell* pButton : {pName, pIcon})
                if (pButton != nullptr) {
                    pButton->SetSpell(CResRef());
                    pButton->SetEnabled(FALSE);
                }
            continue;
        }
        CSpell data(spell);
        SpellbookLabel(pMain, CSCREENSPELLBOOK_FIRST_ROW_LABEL + (DWORD)r, FetchString(data.GetNameRef()));
        if (pName != nullptr) {
            pName->SetSpell(spell);
            // For a pool class the name button is off, while the icon stays on.
            pName->SetEnabled(!bPool);
        }
        if (pIcon != nullptr) {
            pIcon->SetSpell(spell);
            pIcon->SetEnabled(TRUE);
        }
    }
}

// Takes its own shared hold, so the click handlers call it after their exclusive hold has ended.
// It reads the tab, level and slots already loaded and does not reload them from the member's
// remembered values.
void CScreenSpellbook::UpdateMainPanel()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    if (pMain == nullptr)
        return;
    WithSelectedMember(FALSE, [this, pApp, pMain](CGameSprite& sprite) {
        const BOOL bControlledHere = pApp == nullptr || !pApp->cNetwork.GetSessionOpen() ||
                                     sprite.m_remotePlayerId == (LONG)pApp->cNetwork.m_nLocalPlayerId.load();
        auto* pBar = SpellbookControl<CUIControlScrollBar>(pMain, CSCREENSPELLBOOK_SCROLLBAR);
        // While a pop-up is open the mouse wheel stays with it; a refresh behind it must not take
        // the wheel back for the known list.
        if (GetTopPopup() == nullptr)
            m_pWheelScrollBar = pBar;
        SpellbookLabel(pMain, CSCREENSPELLBOOK_NAME_LABEL, sprite.GetName());
        if (auto* pPortrait = SpellbookControl<CUIControlButtonPortraitBitmap>(pMain, CSCREENSPELLBOOK_PORTRAIT))
            pPortrait->SetPortrait(sprite.m_portraitRef);
        CSpellListLevel* pLevel = GetShownLevel(sprite);
        if (pLevel == nullptr) {
            ClearShownSpells();
        } else {
            CString sFree;
            if (!IsDomainTab() && IsPoolClass(GetTabClass(m_nCurrentClassTab)))
                sFree.Format("%u/%u", pLevel->m_nPool, pLevel->m_nPoolMax);
            else
                sFree.Format("%d", std::max(0, GetFreeSlots(sprite)));
            SpellbookLabel(pMain, CSCREENSPELLBOOK_FREE_LABEL, sFree);
            UpdateSlotControls(sprite, bControlledHere);
            UpdateKnownRows(sprite);
        }
        // Comes last because UpdateKnownRows or ClearShownSpells has just set m_nKnownSpells.
        if (pBar != nullptr)
            pBar->UpdateScrollBar(m_nTopKnownSpell, m_nKnownSpells, CSCREENSPELLBOOK_KNOWN_ROWS);
    });
    pMain->InvalidateRect(nullptr);
}

// The id alone decides the action: 6-29 is a slot, 30-37 and 46-53 are the icon and name of a
// known row. Control 48 is therefore row 2, the same as control 32.
void CScreenSpellbook::OnSpellClick(DWORD nControlId)
{
    const BOOL bSlot = nControlId >= CSCREENSPELLBOOK_FIRST_SLOT &&
                       nControlId < CSCREENSPELLBOOK_FIRST_SLOT + CSCREENSPELLBOOK_SLOTS;
    const BOOL bIcon = nControlId >= CSCREENSPELLBOOK_FIRST_KNOWN_ICON &&
                       nControlId < CSCREENSPELLBOOK_FIRST_KNOWN_ICON + CSCREENSPELLBOOK_KNOWN_ROWS;
    const BOOL bName = nControlId >= CSCREENSPELLBOOK_FIRST_KNOWN_NAME &&
                       nControlId < CSCREENSPELLBOOK_FIRST_KNOWN_NAME + CSCREENSPELLBOOK_KNOWN_ROWS;
    if (!bSlot && !bIcon && !bName) {
        LogPrintf("Spellbook screen: control %u is no spell button\n", nControlId);
        return;
    }
    if (IsFlashing() || !m_bCanMemorize)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    if (bSlot) {
        const int nSlot = (int)(nControlId - CSCREENSPELLBOOK_FIRST_SLOT);
        if (nSlot >= m_nMemorizedSlots || m_aMemorizedSpells[nSlot].IsEmpty())
            return;
        // Asks first only while all copies are unused: 2/2 opens the question, 1/2 is unmemorised
        // at once. m_nConfirmSlot keeps the slot for the answer, and the state and texts are set
        // before the pop-up is summoned.
        if (m_aUsesLeft[nSlot] > 0 && m_aUsesLeft[nSlot] == m_aTimesMemorized[nSlot]) {
            m_nErrorState = CSCREENSPELLBOOK_STATE_UNMEMORIZE;
            m_nConfirmSlot = nSlot;
            m_strErrorText = SPELLBOOKMODEL_STRREF_CONFIRM;
            m_strErrorButtonText[0] = SPELLBOOKMODEL_STRREF_UNMEMORIZE;
            m_strErrorButtonText[1] = SPELLBOOKMODEL_STRREF_CANCEL;
            SummonPopup(CSCREENSPELLBOOK_MESSAGE2_PANEL);
            return;
        }
        WithSelectedMember(TRUE, [this, nSlot](CGameSprite& sprite) { UnmemorizeSpell(sprite, nSlot); });
        UpdateMainPanel();
        return;
    }
    const int nRow = (int)(nControlId - (bIcon ? CSCREENSPELLBOOK_FIRST_KNOWN_ICON : CSCREENSPELLBOOK_FIRST_KNOWN_NAME));
    // Copied now because the refresh at the end rewrites the rows, and the name is needed for the
    // log and for finding the slot.
    const CResRef spell = m_aKnownSpells[nRow];
    BOOL bMemorized = FALSE;
    BOOL bPool = FALSE;
    WithSelectedMember(TRUE, [&](CGameSprite& sprite) {
        bPool = !IsDomainTab() && IsPoolClass(GetTabClass(m_nCurrentClassTab));
        bMemorized = MemorizeSpell(sprite, nRow);
    });
    if (bMemorized) {
        CString sName = spell.FormatResRef();
        LogPrintf("Spellbook screen: %s memorised at level %d\n", sName.GetString(), m_nCurrentLevel + 1);
    }
    if (bMemorized && !bPool) {
        // The flash starts on the row's icon even when the name was clicked. Its second half goes
        // to the slot that holds the spell; if no slot has it, the destination stays the source
        // and FlashTick plays only one half.
        m_pFlashSource = pMain != nullptr ? pMain->GetControl(CSCREENSPELLBOOK_FIRST_KNOWN_ICON + (DWORD)nRow) : nullptr;
        m_pFlashDestination = m_pFlashSource;
        for (int n = 0; n < m_nMemorizedSlots; ++n)
            if (m_aMemorizedSpells[n] == spell && pMain != nullptr && pMain->GetControl(CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n))
                m_pFlashDestination = pMain->GetControl(CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n);
        if (m_pFlashSource != nullptr) {
            StartFlashOn(m_pFlashSource);
            // StartFlashOn leaves the direction flags alone, so they are set here. They keep
            // IsFlashing true across both halves.
            m_bFlashUnmemorizing = FALSE;
            m_bFlashMemorizing = TRUE;
        }
        PlayGUISound(CResRef(SPELLBOOKMODEL_FLASH_SOUND));
    }
    UpdateMainPanel();
}

// Does not ask for m_bCanMemorize, so a spell can be described even when the member's spells may
// not be changed.
void CScreenSpellbook::OnSpellRightClick(const CResRef& spell)
{
    if (spell.IsEmpty() || IsFlashing())
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_cResSpellDescription = spell;
    SummonPopup(CSCREENSPELLBOOK_DESCRIPTION_PANEL);
}

// Control 55 is level 0, so 57 selects level 2, the third. The level has to be stored before
// UpdateCharacter, which would otherwise load the old one again.
void CScreenSpellbook::OnLevelButtonClick(DWORD nControlId)
{
    if (nControlId < CSCREENSPELLBOOK_FIRST_LEVEL || nControlId >= CSCREENSPELLBOOK_FIRST_LEVEL + CSCREENSPELLBOOK_LEVELS)
        return;
    SetCurrentLevel((int)(nControlId - CSCREENSPELLBOOK_FIRST_LEVEL));
    UpdateCharacter();
    UpdateMainPanel();
}

// Stays at -1, and so does nothing, when there is no page in the wanted direction. The chosen tab
// is stored before UpdateCharacter reads it back.
void CScreenSpellbook::OnTabButtonClick(DWORD nControlId)
{
    if (nControlId < CSCREENSPELLBOOK_FIRST_TAB || nControlId > CSCREENSPELLBOOK_TAB_NEXT)
        return;
    int nTab = -1;
    if (nControlId == CSCREENSPELLBOOK_TAB_PREVIOUS) {
        // Moves to the same button on the first page: from tab 5 to tab 1.
        if (m_nCurrentClassTab >= CSCREENSPELLBOOK_TABS_PER_PAGE && m_nCurrentClassTab < m_nClassTabs)
            nTab = m_nCurrentClassTab - CSCREENSPELLBOOK_TABS_PER_PAGE;
    } else if (nControlId == CSCREENSPELLBOOK_TAB_NEXT) {
        // The second page may be shorter, so the target is held to the last tab: from tab 2 with
        // six tabs it would be 6 and becomes 5.
        if (m_nCurrentClassTab < CSCREENSPELLBOOK_TABS_PER_PAGE && m_nClassTabs > CSCREENSPELLBOOK_TABS_PER_PAGE)
            nTab = std::min(m_nCurrentClassTab + CSCREENSPELLBOOK_TABS_PER_PAGE, m_nClassTabs - 1);
    } else {
        const int nButton = (int)(nControlId - CSCREENSPELLBOOK_FIRST_TAB);
        // The button counts within the page on show: on the second page the button with id 89 is
        // tab 5.
        nTab = m_nCurrentClassTab >= CSCREENSPELLBOOK_TABS_PER_PAGE && m_nCurrentClassTab < m_nClassTabs
                   ? nButton + CSCREENSPELLBOOK_TABS_PER_PAGE
                   : nButton;
        if (nTab >= m_nClassTabs) {
            UpdateMainPanel();
            return;
        }
    }
    if (nTab < 0)
        return;
    SetClassTab((BYTE)nTab);
    UpdateCharacter();
    UpdateMainPanel();
}

void CScreenSpellbook::ScrollKnownUp()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_nTopKnownSpell = std::max(0, m_nTopKnownSpell - 1);
    UpdateMainPanel();
}

void CScreenSpellbook::ScrollKnownDown()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // The last top row is the known count less 8, so 11 spells stop at 3. With fewer than eight
    // the difference is negative, and the outer max brings it back to 0.
    m_nTopKnownSpell = std::max(0, std::min(m_nTopKnownSpell + 1, m_nKnownSpells - CSCREENSPELLBOOK_KNOWN_ROWS));
    UpdateMainPanel();
}

void CScreenSpellbook::PageKnownUp(DWORD nLines)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // A large count moves seven of the eight rows, so one row stays in view as a link. The
    // comparison is unsigned and comes before the cast, so a huge count cannot turn negative.
    const int nStep = nLines < (DWORD)CSCREENSPELLBOOK_KNOWN_ROWS ? (int)nLines : CSCREENSPELLBOOK_KNOWN_ROWS - 1;
    m_nTopKnownSpell = std::max(0, m_nTopKnownSpell - nStep);
    UpdateMainPanel();
}

void CScreenSpellbook::PageKnownDown(DWORD nLines)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const int nStep = nLines < (DWORD)CSCREENSPELLBOOK_KNOWN_ROWS ? (int)nLines : CSCREENSPELLBOOK_KNOWN_ROWS - 1;
    m_nTopKnownSpell = std::max(0, std::min(m_nTopKnownSpell + nStep, m_nKnownSpells - CSCREENSPELLBOOK_KNOWN_ROWS));
    UpdateMainPanel();
}

void CScreenSpellbook::DragKnownThumb(LONG nPosition, LONG nTravel)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // A track of no length has nowhere to put the thumb: the list stays at its top.
    if (m_nKnownSpells < CSCREENSPELLBOOK_KNOWN_ROWS || nTravel <= 0 || nPosition <= 0) {
        m_nTopKnownSpell = 0;
    } else {
        // Scales the thumb's position to the range of top rows. With 20 spells, a travel of 100
        // and a position of 50, the top is 50 * 12 / 100 = 6. The product is 64-bit to avoid
        // overflow, and the clamp covers a position beyond the travel.
        const int64_t nTop = (int64_t)nPosition * (m_nKnownSpells - CSCREENSPELLBOOK_KNOWN_ROWS) / nTravel;
        m_nTopKnownSpell = (int)std::clamp<int64_t>(nTop, 0, m_nKnownSpells - CSCREENSPELLBOOK_KNOWN_ROWS);
    }
    UpdateMainPanel();
}

// The unmemorising flag is set only once a target is found. Without a target no flash would end to
// clear it, and IsFlashing would go on blocking input.
void CScreenSpellbook::StartFlash(int nSlot)
{
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    CUIControlBase* pTarget = pMain != nullptr ? pMain->GetControl(CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)nSlot) : nullptr;
    if (pTarget == nullptr)
        return;
    StartFlashOn(pTarget);
    m_bFlashUnmemorizing = TRUE;
}

// Starts one half of a flash at frame 0 and does not say which kind it is: the caller sets the
// direction flag. FlashTick uses it again for the second half, when the memorising flag is still
// set.
void CScreenSpellbook::StartFlashOn(CUIControlBase* pTarget)
{
    m_pFlashTarget = pTarget;
    m_bFlashRunning = TRUE;
    m_nFlashFrame = 0;
    m_bFlashFailureSaid = FALSE;
    m_cFlash.SequenceSet(0);
    m_cFlash.FrameSet(0);
    pTarget->Invalidate();
}

void CScreenSpellbook::FlashTick()
{
    if (!m_bFlashRunning || m_pFlashTarget == nullptr)
        return;
    // Missing art counts as no frames, so the flash ends on its first tick and input is not held
    // up. With five frames, frames 0 to 4 are shown and the tick after frame 4 ends the run.
    const int nFrames = m_cFlash.m_cResCell.GetRes() != nullptr ? m_cFlash.GetSequenceLength(0, FALSE) : 0;
    if (m_nFlashFrame + 1 < nFrames) {
        ++m_nFlashFrame;
        m_cFlash.FrameSet((SHORT)m_nFlashFrame);
        m_pFlashTarget->Invalidate();
        return;
    }
    m_bFlashRunning = FALSE;
    CUIControlBase* pEnded = m_pFlashTarget;
    // Redraws the control once more, so that the last frame does not stay on it.
    pEnded->Invalidate();
    m_pFlashTarget = nullptr;
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENSPELLBOOK_MAIN_PANEL);
    if (m_bFlashUnmemorizing) {
        m_bFlashUnmemorizing = FALSE;
        // This runs on the main thread, so the refresh is only requested here.
        m_bRefreshPending = TRUE;
        if (pMain != nullptr)
            pMain->InvalidateRect(nullptr);
        return;
    }
    if (!m_bFlashMemorizing)
        return;
    // The first half has ended on the icon, so the second begins on the slot. The memorising flag
    // stays set, which keeps clicks out between the halves.
    if (pEnded == m_pFlashSource && m_pFlashDestination != nullptr && m_pFlashDestination != m_pFlashSource) {
        m_bRefreshPending = TRUE;
        StartFlashOn(m_pFlashDestination);
        return;
    }
    m_bFlashMemorizing = FALSE;
    for (int n = 0; n < m_nMemorizedSlots && pMain != nullptr; ++n)
        if (pMain->GetControl(CSCREENSPELLBOOK_FIRST_SLOT + (DWORD)n) == pEnded) {
            CString sName = m_aMemorizedSpells[n].FormatResRef();
            LogPrintf("Spellbook screen: slot %d shows %s (%u/%u)\n", n, sName.GetString(), m_aUsesLeft[n],
                      m_aTimesMemorized[n]);
        }
    m_pFlashSource = m_pFlashDestination = nullptr;
}

void CScreenSpellbook::RunPendingRefresh()
{
    // Reading and clearing are one step, so a request made while UpdateMainPanel runs is kept for
    // the next call.
    if (m_bRefreshPending.exchange(FALSE))
        UpdateMainPanel();
}

void CScreenSpellbook::DrawFlash(CUIControlBase* pTarget, const RECT& rClip)
{
    CVidMode* pMode = g_pSarnic != nullptr ? g_pSarnic->cVideo.GetCurrentVidMode() : nullptr;
    // Called for a control being rendered; any but the current target returns at once. An empty
    // clip is not a failure and is not logged.
    if (!m_bFlashRunning || pTarget != m_pFlashTarget || pMode == nullptr || IsRectEmpty(&rClip))
        return;
    RECT rControl;
    pTarget->GetScreenRect(rControl);
    BOOL bDrawn = FALSE;
    if (m_cFlash.m_cResCell.GetRes() != nullptr && pMode->LockBackSurface(rClip)) {
        m_cFlash.SequenceSet(0);
        m_cFlash.FrameSet((SHORT)m_nFlashFrame);
        if (m_cFlash.m_cResCell.Demand() != nullptr) {
            POINT ptCenter{};
            SIZE size{};
            // The geometry comes from the cell's companion when it has one, which the
            // demand above does not hold: the queries demand it themselves.
            m_cFlash.GetCurrentCenterPoint(ptCenter, FALSE);
            m_cFlash.GetCurrentFrameSize(size, FALSE);
            m_cFlash.RealizePalette(CVIDPALETTE_KEEP_KEY);
            // The locked surface starts at the clip's corner, so positions are relative to rClip.
            // With the control at 100, the clip at 90, a width of 40, a frame of 30 and a centre
            // of 5, x is 10 + 5 + 5 = 20.
            const LONG x = rControl.left - rClip.left + (pTarget->m_nWidth - size.cx) / 2 + ptCenter.x;
            const LONG y = rControl.top - rClip.top + (pTarget->m_nHeight - size.cy) / 2 + ptCenter.y;
            const RECT rLock{0, 0, rClip.right - rClip.left, rClip.bottom - rClip.top};
            bDrawn = pMode->RenderCell(&m_cFlash, x, y, rLock, TRUE, 8);
            // Pairs with the successful Demand above; the surface is unlocked afterwards whether
            // or not the demand succeeded.
            m_cFlash.m_cResCell.Release();
        }
        pMode->UnlockBackSurface();
    }
    // Missing or broken art costs the flash, not the frame: it is said once a flash.
    if (!bDrawn && !m_bFlashFailureSaid) {
        // StartFlashOn clears this again, so repeated renders of the same run do not fill the log.
        m_bFlashFailureSaid = TRUE;
        LogPrintf("Spellbook screen: FLASH (type 1000) cannot be drawn\n");
    }
}
