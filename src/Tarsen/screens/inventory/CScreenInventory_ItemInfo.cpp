// The item information pop-up (panel 5) and what its two buttons do: identify by spell or by
// scroll, drink, eat or use, write a scroll into the spellbook, open a bag. The item is always
// looked up again by its slot (m_nPopupSlot): it may have gone while the pop-up was open, and
// then every action refuses with 10161 instead of touching it.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddAction.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CSpell.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/screens/inventory/CUIControlButtonInventoryAbility.h"
#include "Tarsen/ui/CUIControlButtonItemDisplay.h"
#include "Tarsen/ui/CUIControlButtonItemPicture.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/screens/inventory/CInventoryMember.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr WORD INFO_TYPE_POTION = 9;
constexpr WORD INFO_TYPE_DRINK = 71;
constexpr DWORD INFO_OPCODE_LEARN_SPELL = 147;
constexpr BYTE INFO_CLASS_BARD = 2;
constexpr BYTE INFO_CLASS_CLERIC = 3;
constexpr BYTE INFO_CLASS_SORCERER = 10;
constexpr BYTE INFO_CLASS_WIZARD = 11;
constexpr DWORD INFO_KIT_MASK = 0xFF8000;
constexpr DWORD INFO_KIT_INNATE_IDENTIFY = 0x80000;
constexpr int INFO_FEEDBACK_IDENTIFY = 83;
constexpr DWORD INFO_SKILL_ALCHEMY = 0;
constexpr DWORD INFO_SKILL_ARCANA = 8;
constexpr SHORT INFO_ACTION_USE_ITEM = 34;
constexpr LPCSTR INFO_IDENTIFY_SPELL = "SPWI110";
constexpr LPCSTR INFO_IDENTIFY_INNATE = "SPIN285";
constexpr LPCSTR INFO_IDENTIFY_SCROLL = "SPWI110Z";
constexpr LPCSTR INFO_BERRY = "gberry";
constexpr LPCSTR INFO_USE_SOUND = "GAM_07";
constexpr LPCSTR INFO_LEARNED_SOUND = "GAM_44";
constexpr LPCSTR INFO_NOT_LEARNED_SOUND = "EFF_M10";
// Indexed by the left button mode, so the order must follow the values of the
// CSCREENINVENTORY_LEFT_ constants.
constexpr DWORD INFO_LEFT_LABELS[] = {11960, 14133};
constexpr int INFO_LOCATION_WEAPON = 1;
constexpr int INFO_LOCATION_QUICK_ITEM = 3;
constexpr WORD INFO_ABILITY_LAUNCHER = 4;
constexpr DWORD INFO_ABILITY_TEXT = 8;
constexpr DWORD INFO_ABILITY_SCROLLBAR = 9;
// The row number is added to this, so row 1 has label 0x10000003.
constexpr DWORD INFO_ABILITY_LABEL_FIRST = 0x10000002;
constexpr DWORD INFO_ABILITY_EXPLANATION = 11322;
// Indexed by the right button mode. A new mode needs its string at the matching place, or
// SetItemInfoRightButtonMode reads past the end.
constexpr DWORD INFO_RIGHT_LABELS[] = {19392, 17104, 10874, 24891, 32477};

BOOL IsDrinkable(WORD nType)
{
    return nType == INFO_TYPE_POTION || nType == INFO_TYPE_DRINK;
}

// Takes ownership of the message in either case: the dispatcher receives it, or it is deleted
// here. Callers must not touch it afterwards.
void QueueInfoMessage(CMessage* pMessage)
{
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(pMessage, FALSE);
    else
        delete pMessage;
}

// The scroll's first effect when it teaches a spell (opcode 147), the caller's; else null.
CGameEffect* LearnSpellEffect(CItem* pItem)
{
    if (pItem == nullptr || pItem->GetItemType() != CITEM_TYPE_SCROLL)
        return nullptr;
    CGameEffect* pEffect = pItem->CreateAbilityEffect(0, 0);
    // An effect of another kind is freed here, so a caller has something to delete only when the
    // result is not null.
    if (pEffect != nullptr && pEffect->m_opcode != INFO_OPCODE_LEARN_SPELL) {
        delete pEffect;
        return nullptr;
    }
    return pEffect;
}

// A launcher's ability is its ammunition's: it has no choice of its own.
BOOL FirstAbilityIsLauncher(CItem* pItem)
{
    // The ability data is read only between Demand and Release; the answer is copied into
    // bLauncher before the release. An item that fails to load, or has no first ability, counts as
    // no launcher.
    if (!pItem->Demand())
        return FALSE;
    const BYTE* pAbility = pItem->GetAbility(0);
    const BOOL bLauncher = pAbility != nullptr && pAbility[0] == INFO_ABILITY_LAUNCHER;
    pItem->Release();
    return bLauncher;
}

// The item became identified: the peers learn of it. The action bar, which reads the members
// itself, is rebuilt by the caller once the member is released (RefreshActionBar).
void MarkIdentified(CGameSprite& sprite, CItem& item)
{
    // The flag is changed on the item itself, so the caller must hold the member while this runs.
    item.m_flags |= CITEM_IDENTIFIED;
    QueueInfoMessage(new CMessageSetInventory(sprite.GetId(), sprite.GetId()));
}

void RefreshActionBar()
{
    if (COrvGame* pGame = Game())
        pGame->m_cButtonArray.UpdateButtons();
}

} // namespace

CItem* CScreenInventory::GetPopupItem()
{
    // The negative test comes before the casts, since -1 as a DWORD would turn into a huge slot
    // id. Ground slots are refused because the lookup below only covers what the member carries.
    if (m_nPopupSlot < 0 || IsGroundSlot((DWORD)m_nPopupSlot) ||
        (!IsEquipmentSlot((DWORD)m_nPopupSlot) && !IsBackpackSlot((DWORD)m_nPopupSlot)))
        return nullptr;
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    if (member.Get() == nullptr)
        return nullptr;
    // The item still belongs to the member, who is released as this returns. Callers fetch it
    // again for each action instead of keeping the pointer.
    return member.Get()->m_equipment.m_items[GetCreatureSlot((DWORD)m_nPopupSlot)];
}

void CScreenInventory::OpenItemInfoPopup(DWORD nId)
{
    if (!m_bCanHandle || IsGroundSlot(nId))
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const LONG nOld = m_nPopupSlot;
    // GetPopupItem reads m_nPopupSlot, so the new slot has to be in place before the test. An
    // empty slot puts the old value back, and a pop-up already open keeps its item.
    m_nPopupSlot = (LONG)nId;
    if (GetPopupItem() == nullptr) {
        m_nPopupSlot = nOld;
        return;
    }
    LogPrintf("Inventory screen: the item information of slot %u\n", nId);
    SummonPopup(CSCREENINVENTORY_PANEL_ITEM_INFO);
}

// There is no dice roll: the skill alone is compared with the lore value, and a tie succeeds. The
// modifier only serves the feedback text. Skill 12 against lore 12 succeeds whatever the modifier;
// skill 0 shows a modifier of 0.
BOOL CScreenInventory::IdentifyRollSucceeds(int nSkill, int nModifier, int nLore, int& nShownModifier)
{
    // Without a rank in the skill the intelligence gives nothing either.
    nShownModifier = nSkill == 0 ? 0 : nModifier;
    return nSkill >= nLore;
}

void CScreenInventory::TryIdentifyBySkill()
{
    BOOL bIdentified = FALSE;
    {
        // The inner block releases the member before RefreshActionBar, because the action bar
        // reads the members itself.
        CInventoryMember member(m_nSelectedCharacter, TRUE);
        bIdentified = IdentifyBySkill(member.Get());
    }
    if (bIdentified)
        RefreshActionBar();
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ITEM_INFO))
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENINVENTORY_INFO_TEXT))) {
            // The old text is cleared whether or not the item was identified, leaving a single
            // blank line.
            pText->RemoveAll();
            DisplayTextFormat(pText, "%s", " ");
        }
}

// Expects the member to be held by the caller, which is why it reads the slot directly instead of
// going through GetPopupItem. Every missing piece gives FALSE without any feedback.
BOOL CScreenInventory::IdentifyBySkill(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    if (pSprite == nullptr || pGame == nullptr || m_nPopupSlot < 0)
        return FALSE;
    CItem* pItem = pSprite->m_equipment.m_items[GetCreatureSlot((DWORD)m_nPopupSlot)];
    if (pItem == nullptr)
        return FALSE;
    const int nModifier = pGame->m_cRuleTables.GetAbilityModifier(pSprite->m_derivedStats.m_nINT);
    const BOOL bDrink = IsDrinkable(pItem->GetItemType());
    // Potions and drinks are judged by alchemy, everything else by arcana; the success and failure
    // strings are picked by the same test.
    const int nSkill = pSprite->m_derivedStats.m_aSkills[bDrink ? INFO_SKILL_ALCHEMY : INFO_SKILL_ARCANA];
    const DWORD nSuccess = bDrink ? 39261 : 39264;
    const DWORD nFailure = bDrink ? 39262 : 39263;
    const int nLore = (int)pItem->GetLoreValue();
    int nShown = 0;
    const BOOL bSuccess = IdentifyRollSucceeds(nSkill, nModifier, nLore, nShown);
    // The feedback splits the skill into a base and the intelligence part. Skill 10 with modifier
    // 2 shows as 8 and 2. Skill 1 with modifier 3 would give a base of -2, which is raised to 0.
    pSprite->DisplayRollFeedback(INFO_FEEDBACK_IDENTIFY, std::max(0, nSkill - nShown), nShown, nLore,
                                 bSuccess ? nSuccess : nFailure, 0, 0);
    if (bSuccess)
        MarkIdentified(*pSprite, *pItem);
    return bSuccess;
}

// Refills the whole pop-up from the item now in the slot. With bDescription false the text box
// keeps its content and scroll position while icon, labels and buttons are renewed.
void CScreenInventory::UpdateItemInfoPanel(BOOL bDescription)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ITEM_INFO);
    if (pPanel == nullptr)
        return;
    // Set before the item is looked up, so the mouse wheel has its scroll bar even when the item
    // is gone and the rest is skipped.
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(CSCREENINVENTORY_INFO_SCROLLBAR));
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr)
        return;
    if (auto* pPicture = dynamic_cast<CUIControlButtonItemPicture*>(pPanel->GetControl(CSCREENINVENTORY_INFO_PICTURE)))
        pPicture->SetPicture(pItem->GetDescriptionPicture());
    if (bDescription)
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENINVENTORY_INFO_TEXT))) {
            pText->RemoveAll();
            pItem->WriteDescription(pText);
            // Returns to the first line, as the text before it may have been scrolled down.
            pText->SetTopString(pText->GetItemPosAt(0));
        }
    if (auto* pDisplay = dynamic_cast<CUIControlButtonItemDisplay*>(pPanel->GetControl(CSCREENINVENTORY_INFO_ICON)))
        pDisplay->SetItem(pItem);
    const BOOL bIdentified = (pItem->m_flags & CITEM_IDENTIFIED) != 0;
    // The real name appears only once the item is identified; until then the general name and the
    // note label are shown.
    const DWORD nName = bIdentified ? pItem->GetIdentifiedNameRef() : pItem->GetNameRef();
    // The label is looked for first, so a panel file without it only loses that text.
    if (pPanel->GetControl(CSCREENINVENTORY_INFO_LABEL_NAME) != nullptr)
        SetLabelTextFormat(pPanel, CSCREENINVENTORY_INFO_LABEL_NAME, "%s", FetchString(nName).GetString());
    if (pPanel->GetControl(CSCREENINVENTORY_INFO_LABEL_NOTE) != nullptr)
        SetLabelTextFormat(pPanel, CSCREENINVENTORY_INFO_LABEL_NOTE, "%s",
                           bIdentified ? "" : FetchString(CSCREENINVENTORY_STRREF_NOT_IDENTIFIED).GetString());
    UpdateItemInfoButtons();
    pPanel->InvalidateRect(nullptr);
}

int CScreenInventory::GetItemRightButtonMode(WORD nItemType, const CResRef& item)
{
    switch (nItemType) {
    case INFO_TYPE_POTION:
        // Berries are potions by type and are told apart by their resource name alone.
        return item == CResRef(INFO_BERRY) ? CSCREENINVENTORY_RIGHT_EAT : CSCREENINVENTORY_RIGHT_DRINK;
    case INFO_TYPE_DRINK:
        return CSCREENINVENTORY_RIGHT_USE;
    case CITEM_TYPE_BAG:
        return CSCREENINVENTORY_RIGHT_OPEN_BAG;
    // Every other type gets the write mode, swords included. That offers nothing wrong, because
    // IsItemInfoRightButtonEnabled then demands a scroll that teaches a spell.
    default:
        return CSCREENINVENTORY_RIGHT_WRITE;
    }
}

void CScreenInventory::SetItemInfoLeftButtonMode(int nMode)
{
    // The text is fetched and set only when the mode changes, though UpdateItemInfoButtons calls
    // this on every refresh.
    if (nMode == m_nItemLeftButtonMode)
        return;
    m_nItemLeftButtonMode = nMode;
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ITEM_INFO))
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENINVENTORY_INFO_LEFT)))
            pButton->SetText(FetchString(INFO_LEFT_LABELS[nMode]));
}

void CScreenInventory::SetItemInfoRightButtonMode(int nMode)
{
    if (nMode == m_nItemRightButtonMode)
        return;
    m_nItemRightButtonMode = nMode;
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ITEM_INFO))
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl(CSCREENINVENTORY_INFO_RIGHT)))
            pButton->SetText(FetchString(INFO_RIGHT_LABELS[nMode]));
}

void CScreenInventory::UpdateItemInfoButtons()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ITEM_INFO);
    CItem* pItem = GetPopupItem();
    if (pPanel == nullptr || pItem == nullptr)
        return;
    // Both modes must be set before the button states are asked for: IsItemInfoLeftButtonEnabled
    // and IsItemInfoRightButtonEnabled decide by the stored modes, and with the old ones they
    // would answer for the previous item.
    SetItemInfoLeftButtonMode((pItem->m_flags & CITEM_IDENTIFIED) == 0 ? CSCREENINVENTORY_LEFT_IDENTIFY
                                                                       : CSCREENINVENTORY_LEFT_ABILITIES);
    SetItemInfoRightButtonMode(GetItemRightButtonMode(pItem->GetItemType(), pItem->GetResRef()));
    const BOOL abEnabled[] = {IsItemInfoLeftButtonEnabled(), IsItemInfoRightButtonEnabled()};
    const DWORD anIds[] = {CSCREENINVENTORY_INFO_LEFT, CSCREENINVENTORY_INFO_RIGHT};
    for (int n = 0; n < 2; ++n)
        if (CUIControlBase* pButton = pPanel->GetControl(anIds[n])) {
            pButton->SetActive((BYTE)abEnabled[n]);
            pButton->SetInactiveRender(abEnabled[n]);
            pButton->Invalidate();
        }
}

BOOL CScreenInventory::IsItemInfoLeftButtonEnabled()
{
    // Any unidentified item may be identified, so this answer comes before the tests on type and
    // slot.
    if (m_nItemLeftButtonMode == CSCREENINVENTORY_LEFT_IDENTIFY)
        return TRUE;
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr || pItem->GetItemType() == CITEM_TYPE_SCROLL)
        return FALSE;
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    CGameSprite* pSprite = member.Get();
    if (pSprite == nullptr)
        return FALSE;
    const DWORD nId = (DWORD)m_nPopupSlot;
    const int nSlot = GetCreatureSlot(nId);
    // Slots 5 to 7 are the quick items. The button is worth offering only with more than one
    // ability to choose from, so a potion with a single use leaves it disabled.
    if (nId >= 5 && nId <= 7)
        return pSprite->GetItemAbilityButtons(nSlot, INFO_LOCATION_QUICK_ITEM, -1).size() > 1;
    if (IsWeaponSlot(nId))
        return !FirstAbilityIsLauncher(pItem) &&
               pSprite->GetItemAbilityButtons(nSlot, INFO_LOCATION_WEAPON, -1).size() > 1;
    // Items in other slots, such as the backpack, have no quick button to store a choice in.
    return FALSE;
}

void CScreenInventory::ResetAbilityPanel()
{
    CInventoryMember member(m_nSelectedCharacter, TRUE);
    CGameSprite* pSprite = member.Get();
    // List and choice are emptied first. If the member or item is missing they stay at an empty
    // list and 0, which ApplyAbilityChoice refuses, as 0 is not below a size of 0.
    m_aAbilityList.clear();
    m_nChosenAbility = 0;
    CItem* pItem = pSprite != nullptr && m_nPopupSlot >= 0 ? pSprite->m_equipment.m_items[GetCreatureSlot((DWORD)m_nPopupSlot)]
                                                           : nullptr;
    if (pItem != nullptr) {
        const DWORD nId = (DWORD)m_nPopupSlot;
        const int nSlot = GetCreatureSlot(nId);
        if (nId >= 5 && nId <= 7) {
            // Slot 6 becomes quick item button 1.
            const int nButton = (int)(nId - 5);
            SN_ASSERT(nButton < CGAMESAVECHARACTER_NUM_QUICK_ITEMS22, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_ITEMS22");
            // The button is brought up to date before the list is built and its current ability is
            // read as the preselected row.
            pSprite->UpdateQuickItemButton(nButton);
            m_aAbilityList = pSprite->GetItemAbilityButtons(nSlot, INFO_LOCATION_QUICK_ITEM, -1);
            m_nChosenAbility = pSprite->m_quickItems[nButton].m_abilityId.m_nItemAbility;
        } else if (IsWeaponSlot(nId)) {
            const int nButton = (int)(nId - CSCREENINVENTORY_WEAPON_FIRST);
            m_aAbilityList = pSprite->GetItemAbilityButtons(nSlot, INFO_LOCATION_WEAPON, -1);
            CQuickButtonData button;
            pSprite->GetQuickWeaponButton(nButton, button);
            // For a launcher the choice is -1: no row appears selected, and ApplyAbilityChoice
            // leaves the weapon as it was.
            m_nChosenAbility = FirstAbilityIsLauncher(pItem) ? -1 : button.m_abilityId.m_nItemAbility;
        }
    }
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ABILITY))
        if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(INFO_ABILITY_TEXT))) {
            pText->RemoveAll();
            DisplayTextFormat(pText, "%s", FetchString(INFO_ABILITY_EXPLANATION).GetString());
        }
}

void CScreenInventory::UpdateAbilityPanel()
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENINVENTORY_PANEL_ABILITY);
    if (pPanel == nullptr)
        return;
    m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(INFO_ABILITY_SCROLLBAR));
    // Rows count from 1, the list from 0. With two abilities, rows 1 and 2 show entries 0 and 1,
    // while row 3 gets empty button data, no selection and a blank label, so nothing stays behind
    // from an earlier item.
    for (DWORD nRow = 1; nRow <= 3; ++nRow) {
        auto* pButton = dynamic_cast<CUIControlButtonInventoryAbility*>(pPanel->GetControl(nRow));
        const BOOL bEntry = nRow <= m_aAbilityList.size();
        if (pButton != nullptr) {
            pButton->SetButtonData(bEntry ? m_aAbilityList[nRow - 1] : CQuickButtonData());
            pButton->SetActive((BYTE)bEntry);
            pButton->SetInactiveRender(TRUE);
            pButton->SetSelected(bEntry && (LONG)(nRow - 1) == m_nChosenAbility);
        }
        const DWORD nLabel = INFO_ABILITY_LABEL_FIRST + nRow;
        if (pPanel->GetControl(nLabel) != nullptr)
            SetLabelTextFormat(pPanel, nLabel, "%s",
                               bEntry ? FetchString((DWORD)m_aAbilityList[nRow - 1].m_nName).GetString() : "");
    }
}

void CScreenInventory::OnAbilityButton(DWORD nRow)
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // Refuses rows beyond the list and entries without an icon. The row test has to come first, as
    // the third test indexes the list with nRow - 1.
    if (nRow < 1 || nRow > m_aAbilityList.size() || m_aAbilityList[nRow - 1].m_icon.IsEmpty())
        return;
    // Only remembers the choice and redraws the pop-up. The member's buttons are not touched until
    // ApplyAbilityChoice.
    m_nChosenAbility = (LONG)(nRow - 1);
    if (CUIPanel* pTop = GetTopPopup())
        RefreshPopup(pTop->m_nID);
}

// Writes the remembered choice into the member's quick item or quick weapon. It relies on
// ResetAbilityPanel having filled the list for the same slot, since the stored index means nothing
// for another item.
void CScreenInventory::ApplyAbilityChoice()
{
    if (m_nChosenAbility < 0 || m_nChosenAbility >= (LONG)m_aAbilityList.size() || m_nPopupSlot < 0)
        return;
    {
        // Held only within this block, so that the member is free again when RefreshActionBar
        // reads it.
        CInventoryMember member(m_nSelectedCharacter, TRUE);
        CGameSprite* pSprite = member.Get();
        if (pSprite == nullptr)
            return;
        const DWORD nId = (DWORD)m_nPopupSlot;
        const CQuickButtonData& chosen = m_aAbilityList[(size_t)m_nChosenAbility];
        // The slot range decides the target: slot 7 writes quick item 2, and a weapon slot writes
        // the quick weapon at its distance from the first one.
        if (nId >= 5 && nId <= 7) {
            pSprite->m_quickItems[nId - 5] = chosen;
        } else if (IsWeaponSlot(nId)) {
            const int nButton = (int)(nId - CSCREENINVENTORY_WEAPON_FIRST);
            SN_ASSERT(nButton < CGAMESPRITE_NUM_QUICK_WEAPONS, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22");
            pSprite->m_quickWeapons[nButton] = chosen;
            // The weapon in hand uses the chosen ability from now on.
            if (pSprite->m_equipment.m_selectedWeapon == GetCreatureSlot(nId))
                pSprite->m_equipment.m_selectedWeaponAbility = (WORD)m_nChosenAbility;
        }
    }
    RefreshActionBar();
}

// There are two separate questions. In the drink, eat, use and bag modes the game's own item test
// decides. In the write mode the member must be a wizard who can cast the scroll's spell and does
// not have it yet.
BOOL CScreenInventory::IsItemInfoRightButtonEnabled()
{
    CItem* pItem = GetPopupItem();
    COrvGame* pGame = Game();
    if (pItem == nullptr || pGame == nullptr)
        return FALSE;
    if (m_nItemRightButtonMode != CSCREENINVENTORY_RIGHT_WRITE) {
        const WORD nType = pItem->GetItemType();
        // The test wants a place for its refusal string; here only the yes or no matters, and the
        // string is dropped.
        DWORD nRefusal = CUICONTROL_NO_STRREF;
        return (IsDrinkable(nType) || nType == CITEM_TYPE_BAG) &&
               pGame->TestItemForCharacter((SHORT)m_nSelectedCharacter, pItem, nRefusal, FALSE) != 0;
    }
    CGameEffect* pEffect = LearnSpellEffect(pItem);
    if (pEffect == nullptr)
        return FALSE;
    // The resource is copied out first, because the effect is this method's to free and is gone
    // after the next line.
    const CResRef spellRes = pEffect->m_resource;
    delete pEffect;
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    CGameSprite* pSprite = member.Get();
    if (pSprite == nullptr || !pSprite->m_derivedStats.HasClass(INFO_CLASS_WIZARD))
        return FALSE;
    CSpell spell(spellRes);
    // From here on the spell is loaded and the method runs through to the Release at its end; a
    // return added in between would have to release it too.
    if (!spell.Demand())
        return FALSE;
    BOOL bEnabled = FALSE;
    DWORD nIndex = 0;
    const int nLevel = pGame->GetSpellLevel(spellRes, INFO_CLASS_WIZARD, 0);
    // Levels count from 0 here, so below 9 means the nine levels 0 to 8.
    if (spell.IsUsableBy(pSprite) && nLevel < 9 && pSprite->HasCastingScore(INFO_CLASS_WIZARD, 0, spellRes)) {
        if (!pGame->m_spells.Find(spellRes, &nIndex)) {
            // A mod's scroll of a spell the game does not list: nothing to write it into.
            LogPrintf("Inventory screen: the scroll's spell %s is not in the master list\n",
                      spellRes.FormatResRef().GetString());
        } else {
            DWORD nEntry = 0;
            // The button is enabled only when the spell is not found at its level of the wizard's
            // list.
            bEnabled = !pSprite->m_spells[COrvGame::GetSpellCasterIndex(INFO_CLASS_WIZARD)]
                            .GetLevel((DWORD)nLevel)
                            .Find(nIndex, &nEntry);
        }
    }
    spell.Release();
    return bEnabled;
}

void CScreenInventory::OnItemInfoLeftButton()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    // An item that went while the pop-up was open closes it and shows the message; nothing further
    // is tried.
    if (GetPopupItem() == nullptr) {
        DismissPopup();
        DisplayMessage(CSCREENINVENTORY_STRREF_ITEM_GONE, CSCREENINVENTORY_WHITE);
        return;
    }
    // The state is tested again at the click, as the member or item may have changed since the
    // button was last drawn.
    if (!IsItemInfoLeftButtonEnabled())
        return;
    // The question only opens a second pop-up. What it costs is settled later, in IdentifyBySpell
    // or IdentifyByScroll.
    if (m_nItemLeftButtonMode == CSCREENINVENTORY_LEFT_IDENTIFY)
        ShowMessagePopup(CSCREENINVENTORY_ERROR_IDENTIFY, CSCREENINVENTORY_STRREF_IDENTIFY_QUESTION,
                         {CSCREENINVENTORY_STRREF_BY_SPELL, CSCREENINVENTORY_STRREF_BY_SCROLL, CSCREENINVENTORY_STRREF_CANCEL});
    else
        SummonPopup(CSCREENINVENTORY_PANEL_ABILITY);
}

void CScreenInventory::OnItemInfoRightButton()
{
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr) {
        DismissPopup();
        DisplayMessage(CSCREENINVENTORY_STRREF_ITEM_GONE, CSCREENINVENTORY_WHITE);
        return;
    }
    if (!IsItemInfoRightButtonEnabled())
        return;
    switch (m_nItemRightButtonMode) {
    case CSCREENINVENTORY_RIGHT_WRITE:
        WriteScroll();
        DismissPopup();
        return;
    // The bag opens as a store with the member passed as both parties and the bag's own resource
    // as the store's name. Unlike the other cases, this one does not call DismissPopup.
    case CSCREENINVENTORY_RIGHT_OPEN_BAG: {
        CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
        CInventoryMember member(m_nSelectedCharacter, FALSE);
        if (pWorld != nullptr && member.Get() != nullptr) {
            const CAIObjectType self = member.Get()->GetAIType();
            pWorld->StartStore(self, self, pItem->GetResRef(), TRUE);
        }
        return;
    }
    // Drink, eat and use differ only in their label; all three take this path.
    default:
        UseItem();
        DismissPopup();
        PlayGUISound(CResRef(INFO_USE_SOUND));
        return;
    }
}

// Changes nothing on the item itself. It queues an action that carries the creature slot number,
// so the use happens when the member's action runs.
void CScreenInventory::UseItem()
{
    CItem* pItem = GetPopupItem();
    if (pItem == nullptr || !IsDrinkable(pItem->GetItemType()))
        return;
    CInventoryMember member(m_nSelectedCharacter, FALSE);
    CGameSprite* pSprite = member.Get();
    if (pSprite == nullptr)
        return;
    // Aimed at the member itself: the action looks its target up and a use on nobody fails.
    CScriptAction action(INFO_ACTION_USE_ITEM, pSprite->GetAIType(), CString(), (LONG)GetCreatureSlot((DWORD)m_nPopupSlot), 0);
    LogPrintf("Inventory screen: %s uses the item of slot %d\n", pSprite->GetName().GetString(), (int)action.m_nParam1);
    QueueInfoMessage(new CMessageAddAction(action, pSprite->GetId(), pSprite->GetId()));
}

BOOL CScreenInventory::IdentifyBySpell()
{
    BOOL bDone = FALSE;
    {
        // The inner block ends before FinishIdentify, because that refreshes the action bar and
        // looks the item up again through a CInventoryMember of its own.
        CInventoryMember member(m_nSelectedCharacter, TRUE);
        bDone = SpendIdentifySpell(member.Get());
    }
    return FinishIdentify(bDone);
}

// The common end of both ways to identify. Success redraws the pop-up with its description, since
// name, text and left button all change with the identified flag.
BOOL CScreenInventory::FinishIdentify(BOOL bDone)
{
    if (!bDone) {
        // Nothing was spent, or the item went: it stays as it was.
        DisplayMessage(CSCREENINVENTORY_STRREF_ITEM_GONE, CSCREENINVENTORY_WHITE);
        return FALSE;
    }
    RefreshActionBar();
    UpdateItemInfoPanel(TRUE);
    return TRUE;
}

// Pays for the identification with one use, trying the innate ability first, then the domain
// spells, then each class's list. The first source that pays sets bSpent, which stops all later
// loops, so no more than one use is lost.
BOOL CScreenInventory::SpendIdentifySpell(CGameSprite* pSprite)
{
    COrvGame* pGame = Game();
    CItem* pItem = pSprite != nullptr && m_nPopupSlot >= 0
                       ? pSprite->m_equipment.m_items[GetCreatureSlot((DWORD)m_nPopupSlot)]
                       : nullptr;
    if (pItem == nullptr || pGame == nullptr)
        return FALSE;
    BOOL bSpent = FALSE;
    const CResRef innate(INFO_IDENTIFY_INNATE);
    DWORD nInnate = 0;
    // The innate ability is only for clerics whose kit bits under the mask match exactly; it must
    // also be known to the game and be held by the member.
    if (pSprite->m_derivedStats.HasClass(INFO_CLASS_CLERIC) && (pSprite->GetKit() & INFO_KIT_MASK) == INFO_KIT_INNATE_IDENTIFY &&
        pGame->m_innateSpells.Find(innate, &nInnate) && pSprite->HasInnateSpell(innate, TRUE))
        bSpent = pSprite->ExpendInnateSpell(innate, 1, FALSE);
    const CResRef spell(INFO_IDENTIFY_SPELL);
    DWORD nSpell = 0;
    // The spell's index is needed only if the innate ability did not pay. Without it the lists
    // cannot be searched, so the attempt ends.
    if (!bSpent && !pGame->m_spells.Find(spell, &nSpell)) {
        LogPrintf("Inventory screen: unable to find the Identify spell %s\n", INFO_IDENTIFY_SPELL);
        return FALSE;
    }
    for (DWORD nLevel = 0; !bSpent && nLevel < pSprite->m_domainSpells.m_nHighestLevel; ++nLevel) {
        const CSpellListLevel& level = pSprite->m_domainSpells.GetLevel(nLevel);
        DWORD nEntry = 0;
        // A spell that is listed but used up is passed over, and the search goes on at the next
        // level.
        if (level.Find(nSpell, &nEntry) && level.GetAt(nEntry).m_nRemaining > 0)
            bSpent = pSprite->ExpendDomainSpell(nLevel, spell, 1, FALSE);
    }
    for (int nCaster = 0; !bSpent && nCaster < CSPELLLIST_NUM_CLASSES; ++nCaster) {
        CSpellList& list = pSprite->m_spells[nCaster];
        for (DWORD nLevel = 0; !bSpent && nLevel < list.m_nHighestLevel; ++nLevel) {
            CSpellListLevel& level = list.GetLevel(nLevel);
            DWORD nEntry = 0;
            // Looks at the spell's own entry: the level is skipped if the spell is absent or has
            // no use left.
            if (!level.Find(nSpell, &nEntry) || level.GetAt(nEntry).m_nRemaining == 0)
                continue;
            const BYTE nClass = COrvGame::GetSpellCasterClass(nCaster);
            // Bards and sorcerers cast from a pool shared by the whole level, so the cost falls on
            // the level and not on this one spell.
            if (nClass == INFO_CLASS_BARD || nClass == INFO_CLASS_SORCERER) {
                // One slot of the level's pool: every spell of that level has one use fewer.
                bSpent = list.ExpendPool(nLevel, 1, FALSE);
                // Each spell of the level gets its quick button updated. Levels count from 0 in
                // the list but from 1 in this call, so index 0 is passed as 1.
                for (const CSpellListEntry& entry : level.m_List)
                    pSprite->UpdateQuickSpell(1, pGame->m_spells.GetResRef(entry.m_nId), nClass, (BYTE)(nLevel + 1), 0,
                                              -1, FALSE, FALSE);
            } else {
                // The other classes lose a use of this spell alone, so one quick button is enough.
                bSpent = list.ExpendUses(nSpell, nLevel, 1, FALSE);
                if (bSpent)
                    pSprite->UpdateQuickSpell(1, spell, nClass, (BYTE)(nLevel + 1), 0, -1, FALSE, FALSE);
            }
        }
    }
    if (!bSpent)
        return FALSE;
    // Reached only after a use was paid; on the earlier returns the item keeps its flag.
    MarkIdentified(*pSprite, *pItem);
    return TRUE;
}

BOOL CScreenInventory::IdentifyByScroll()
{
    BOOL bDone = FALSE;
    {
        CInventoryMember member(m_nSelectedCharacter, TRUE);
        bDone = SpendIdentifyScroll(member.Get());
    }
    return FinishIdentify(bDone);
}

// Pays with the first identify scroll found, going up through the member's slots from 0, and
// returns FALSE before anything changes if there is none.
BOOL CScreenInventory::SpendIdentifyScroll(CGameSprite* pSprite)
{
    CItem* pItem = pSprite != nullptr && m_nPopupSlot >= 0
                       ? pSprite->m_equipment.m_items[GetCreatureSlot((DWORD)m_nPopupSlot)]
                       : nullptr;
    int nScrollSlot = -1;
    for (int n = 0; pSprite != nullptr && n < CGAMESPRITEEQUIPMENT_SLOTS && nScrollSlot < 0; ++n)
        if (CItem* pScroll = pSprite->m_equipment.m_items[n])
            if (pScroll->GetResRef() == CResRef(INFO_IDENTIFY_SCROLL))
                nScrollSlot = n;
    // The scroll or the item may have gone while the question was open.
    if (pItem == nullptr || nScrollSlot < 0)
        return FALSE;
    CItem* pScroll = pSprite->m_equipment.m_items[nScrollSlot];
    // The test keeps a count of 0 from wrapping round or going negative. A stack of 3 drops to 2
    // and stays in place.
    if (pScroll->m_useCount1 > 0)
        --pScroll->m_useCount1;
    // The last scroll, or one whose count was 0 already, leaves its slot. The slot is cleared
    // before the item goes to AddPendingItem, so the member no longer points to it.
    if (pScroll->m_useCount1 == 0) {
        pSprite->m_equipment.m_items[nScrollSlot] = nullptr;
        Game()->AddPendingItem(pScroll);
    }
    MarkIdentified(*pSprite, *pItem);
    return TRUE;
}

// Uses up one scroll, queues its learn effect for the member and arms the check that later reports
// the result. The spell is not in the book when this returns: CheckLearnResult finds out.
void CScreenInventory::WriteScroll()
{
    CItem* pItem = GetPopupItem();
    // The effect is made before the scroll is used up, as it comes from the item. Until it is
    // handed to the message it belongs to this method, and each early return deletes it.
    CGameEffect* pEffect = LearnSpellEffect(pItem);
    COrvGame* pGame = Game();
    if (pEffect == nullptr || pGame == nullptr) {
        delete pEffect;
        return;
    }
    const CResRef spellRes = pEffect->m_resource;
    // Kept outside the block because the message needs the id after the member has been released.
    LONG nMemberId = -1;
    {
        CInventoryMember member(m_nSelectedCharacter, TRUE);
        CGameSprite* pSprite = member.Get();
        if (pSprite == nullptr) {
            delete pEffect;
            return;
        }
        nMemberId = pSprite->GetId();
        const WORD nSlot = GetCreatureSlot((DWORD)m_nPopupSlot);
        if (pItem->m_useCount1 > 0)
            --pItem->m_useCount1;
        if (pItem->m_useCount1 == 0) {
            pSprite->m_equipment.m_items[nSlot] = nullptr;
            pGame->AddPendingItem(pItem);
            // With the last scroll gone the pop-up has no item any more, and GetPopupItem answers
            // null from here on.
            m_nPopupSlot = -1;
        }
    }
    pEffect->m_sourceId = nMemberId;
    // The message takes the effect over; pEffect is not used below this line, and the spell is
    // found through the copied resource.
    QueueInfoMessage(new CMessageAddEffect(pEffect, nMemberId, nMemberId));
    DWORD nIndex = 0;
    CSpell spell(spellRes);
    const int nLevel = pGame->GetSpellLevel(spellRes, INFO_CLASS_WIZARD, 0);
    if (spell.Demand()) {
        // A spell missing from the game's list arms no check, so no result is shown for it.
        if (pGame->m_spells.Find(spellRes, &nIndex) && nLevel < 9) {
            SN_ASSERT(nLevel + 1 <= CSPELLLIST_MAX_LEVELS, "nSpellLevel <= CSPELLLIST_MAX_LEVELS");
            m_nLearnSpellIndex = (LONG)nIndex;
            // Stored counting from 1, unlike nLevel; CheckLearnResult takes the 1 off again.
            m_nLearnSpellLevel = nLevel + 1;
            // A countdown of 1 leaves one call of CheckLearnResult between the queued effect and
            // the test, time for the message to be handled.
            m_nLearnCountdown = 1;
        }
        spell.Release();
    }
    LogPrintf("Inventory screen: the scroll of %s is written\n", spellRes.FormatResRef().GetString());
}

// Counts down once a call. Armed with 1, the first call only lowers it to 0, the second looks for
// the spell and lowers it to -1, and later calls return at once until WriteScroll arms it again.
void CScreenInventory::CheckLearnResult()
{
    if (m_nLearnCountdown < 0)
        return;
    if (m_nLearnCountdown == 0 && m_nLearnSpellLevel >= 1 && m_nLearnSpellLevel <= 9) {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        BOOL bLearned = FALSE;
        // Tells a member who could not be reached from one who failed to learn: without the member
        // there is neither sound nor message, rather than a false failure.
        BOOL bReached = FALSE;
        {
            // Released before the sound and the message pop-up; only the two flags are carried out
            // of the block.
            CInventoryMember member(m_nSelectedCharacter, TRUE);
            if (CGameSprite* pSprite = member.Get()) {
                bReached = TRUE;
                DWORD nEntry = 0;
                bLearned = pSprite->m_spells[COrvGame::GetSpellCasterIndex(INFO_CLASS_WIZARD)]
                               .GetLevel((DWORD)(m_nLearnSpellLevel - 1))
                               .Find((DWORD)m_nLearnSpellIndex, &nEntry);
            }
        }
        if (bReached) {
            LogPrintf("Inventory screen: the written spell is %s\n", bLearned ? "learned" : "not learned");
            PlayGUISound(CResRef(bLearned ? INFO_LEARNED_SOUND : INFO_NOT_LEARNED_SOUND));
            ShowMessagePopup(CSCREENINVENTORY_ERROR_LEARN_RESULT,
                             bLearned ? CSCREENINVENTORY_STRREF_LEARNED : CSCREENINVENTORY_STRREF_NOT_LEARNED,
                             {CSCREENINVENTORY_STRREF_OK});
        }
    }
    // Runs also when the member was not reached or the level was out of range, so the check ends
    // after one try.
    --m_nLearnCountdown;
}
