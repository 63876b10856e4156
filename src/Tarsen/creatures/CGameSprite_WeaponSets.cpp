// The four weapon sets: switching takes the old set's hands off and puts the new set's on,
// choosing which of its items (or remembered ammunition) becomes the selected weapon; the eight
// quick-weapon buttons are rebuilt from the sets; and a weapon's ability, as it strikes, sends
// each of its effects where its target code says.
#include "Tarsen/creatures/CGameSprite.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"
#include "Tarsen/messages/CMessageSetInventory.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CRuleTables.h"
#include "sarnic/core/SnUtil.h"

namespace {

using Slots = CGameSpriteEquipment;

constexpr BYTE WEAPONSETS_ABILITY_LAUNCHER = 4;
constexpr DWORD WEAPONSETS_ITEM_FLAG_TWO_HANDED = 0x2;
// The swing weights of empty hands: the animation families demand weights for every weapon.
constexpr WORD WEAPONSETS_BARE_HANDS[6] = {34, 33, 33, 0, 0, 0};

BOOL WeaponSetsIsShieldType(WORD nType)
{
    return nType == 41 || nType == 47 || nType == 49 || nType == 53;
}

BOOL WeaponSetsIsAmmunitionSlot(int nSlot)
{
    return nSlot >= Slots::SLOT_AMMO && nSlot < Slots::SLOT_MISC;
}

// Whether the item's ability 0 is a launcher's own ability.
BOOL IsLauncher(CItem* pItem)
{
    if (pItem == nullptr || !pItem->Demand())
        return FALSE;
    const BYTE* pAbility = pItem->GetAbility(0);
    const BOOL bLauncher = pAbility != nullptr && pAbility[0] == WEAPONSETS_ABILITY_LAUNCHER;
    pItem->Release();
    return bLauncher;
}

// The button a set's hand keeps of those listed for it: a launcher's for the remembered
// ammunition, another weapon's for the button's ability; else the first.
const CQuickButtonData& KeptButton(const std::vector<CQuickButtonData>& aListed, BOOL bLauncher, BOOL bAmmunition,
                                   int nRemembered, int nAbility)
{
    const CQuickButtonData* pKept = &aListed.front();
    for (const CQuickButtonData& listed : aListed)
        if (bLauncher ? bAmmunition && listed.m_abilityId.m_nItemSlot == nRemembered : listed.m_abilityId.m_nItemAbility == nAbility)
            pKept = &listed;
    return *pKept;
}

// Only for a creature in an area: the peers know none before it enters one, and a character
// still being made (on the multiplayer screen) is this machine's alone.
void QueueSetInventory(CGameSprite* pSprite)
{
    if (g_pTarsenSarnic != nullptr && pSprite->GetArea() != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetInventory(pSprite->GetId(), pSprite->GetId()),
                                                          FALSE);
}

} // namespace

void CGameSprite::SetWeaponSet(BYTE nSet)
{
    if (nSet >= CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS) {
        // Saves and messages carry the set; one past the four would index past slot 50.
        CString sNote;
        sNote.Format("weapon set %d of a creature refused; it keeps set %d", nSet, m_selectedWeaponSet);
        SnReport(__LINE__, __FILE__, sNote);
        return;
    }
    CItem** aItems = m_equipment.m_items;
    if (aItems[Slots::SLOT_MISC_LAST] != nullptr) {
        SelectWeapon(Slots::SLOT_MISC_LAST, m_equipment.m_selectedWeaponAbility, 1, 1);
        return;
    }
    const int nSelected = m_equipment.m_selectedWeapon;
    if (CItem* pSelected = aItems[nSelected]; pSelected != nullptr && pSelected->Demand()) {
        int nLauncherSlot = 0;
        if (GetLauncher(pSelected->GetAbility(m_equipment.m_selectedWeaponAbility), nLauncherSlot) != nullptr)
            UnequipItemAt(nSelected, TRUE, FALSE);
        pSelected->Release();
    }
    const int nOldMain = Slots::SLOT_WEAPON + 2 * m_selectedWeaponSet;
    if (aItems[nOldMain] != nullptr)
        UnequipItemAt(nOldMain, TRUE, FALSE);
    else if (m_animation != nullptr)
        m_animation->EquipWeapon(CString(), nullptr, 0, WEAPONSETS_BARE_HANDS);
    UnequipItemAt(nOldMain + 1, TRUE, FALSE);
    if (m_animation != nullptr)
        m_animation->EquipShield(CString(), nullptr);
    m_bSelectedWeaponOff = TRUE; // the old hands are off already

    m_selectedWeaponSet = nSet;
    CQuickButtonData mainButton;
    GetQuickWeaponButton(2 * nSet, mainButton);

    const int nMain = Slots::SLOT_WEAPON + 2 * nSet;
    const int nOff = nMain + 1;
    CItem* pMain = aItems[nMain];
    CItem* pOff = aItems[nOff];
    BYTE& nRemembered = m_quickButtonBytes[2 * nSet];
    if (pMain != nullptr && IsLauncher(pMain)) {
        BOOL bRemembered = FALSE;
        if (WeaponSetsIsAmmunitionSlot(nRemembered) && aItems[nRemembered] != nullptr && aItems[nRemembered]->Demand()) {
            int nLauncherSlot = 0;
            bRemembered = GetLauncher(aItems[nRemembered]->GetAbility(0), nLauncherSlot) == pMain;
            aItems[nRemembered]->Release();
        }
        if (bRemembered) {
            SelectWeapon(nRemembered, std::max<int>(0, mainButton.m_abilityId.m_nItemAbility), 0, 1);
        } else if (SelectAmmunition(pMain, FALSE) == ACTION_STATUS_FAILED) {
            SelectWeapon(Slots::SLOT_FIST, 0, 0, 1);
            nRemembered = 0;
        } else {
            nRemembered = m_equipment.m_selectedWeapon;
        }
    } else if (pMain != nullptr) {
        SelectWeapon(nMain, KeptAbility(nMain, mainButton), 0, 1);
        nRemembered = 0;
    } else if (pOff == nullptr) {
        SelectWeapon(Slots::SLOT_FIST, 0, 0, 1);
    } else if (WeaponSetsIsShieldType(pOff->GetItemType())) {
        SelectWeapon(Slots::SLOT_FIST, 0, 0, 1);
        EquipItemAt(nOff, FALSE);
    } else {
        // An off hand's rebuilt button keeps ability 0 alone.
        SelectWeapon(nOff, 0, 0, 1);
    }
    if (pMain != nullptr && pOff != nullptr)
        EquipItemAt(nOff, FALSE);

    m_bSelectedWeaponOff = FALSE;
    BuildQuickWeaponButtons();
    UpdateNumberOfAttacks();
    QueueSetInventory(this);
}

int CGameSprite::KeptAbility(int nSlot, const CQuickButtonData& button)
{
    // The hand takes the ability its rebuilt button keeps (0 where none is left): a set read
    // back from the buttons it wrote selects the same.
    const int nAbility = button.m_abilityId.m_nItemAbility;
    const std::vector<CQuickButtonData> aListed = GetItemAbilityButtons(nSlot, 1, nAbility);
    return aListed.empty() ? 0 : std::max<int>(0, KeptButton(aListed, FALSE, FALSE, 0, nAbility).m_abilityId.m_nItemAbility);
}

BOOL CGameSprite::HasFreeHand()
{
    CItem* pMain = m_equipment.m_items[Slots::SLOT_WEAPON + 2 * m_selectedWeaponSet];
    if (pMain == nullptr)
        return TRUE;
    if ((pMain->GetItemFlags() & WEAPONSETS_ITEM_FLAG_TWO_HANDED) != 0)
        return FALSE;
    return m_equipment.m_items[GetOffHandSlot()] == nullptr;
}

void CGameSprite::BuildQuickWeaponButtons()
{
    for (int nSet = 0; nSet < CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS; ++nSet) {
        const int nMain = Slots::SLOT_WEAPON + 2 * nSet;
        CQuickButtonData current;
        GetQuickWeaponButton(2 * nSet, current);
        BYTE& nRemembered = m_quickButtonBytes[2 * nSet];
        CItem* pMain = m_equipment.m_items[nMain];
        const BOOL bLauncher = IsLauncher(pMain);
        const BOOL bAmmunition = bLauncher && WeaponSetsIsAmmunitionSlot(nRemembered) && m_equipment.m_items[nRemembered] != nullptr;
        const std::vector<CQuickButtonData> aMain = GetItemAbilityButtons(nMain, 1, bLauncher ? 0 : current.m_abilityId.m_nItemAbility);
        if (aMain.empty()) {
            m_quickWeapons[2 * nSet] = CQuickButtonData();
            nRemembered = 0;
        } else {
            // The remembered ammunition of a launcher, the button's ability of another weapon;
            // else the first button, so that a button never shows a weapon no longer held.
            const CQuickButtonData* pChosen = &KeptButton(aMain, bLauncher, bAmmunition, nRemembered, current.m_abilityId.m_nItemAbility);
            m_quickWeapons[2 * nSet] = *pChosen;
            nRemembered = bLauncher ? (BYTE)pChosen->m_abilityId.m_nItemSlot : 0;
        }
        const std::vector<CQuickButtonData> aOff = GetItemAbilityButtons(nMain + 1, 1, 0);
        m_quickWeapons[2 * nSet + 1] = aOff.empty() ? CQuickButtonData() : aOff.front();
        m_quickButtonBytes[2 * nSet + 1] =
            !aOff.empty() && WeaponSetsIsAmmunitionSlot(aOff.front().m_abilityId.m_nItemSlot) ? (BYTE)aOff.front().m_abilityId.m_nItemSlot : 0;
    }
    QueueSetInventory(this);
}

void CGameSprite::GetQuickWeaponButton(int nButton, CQuickButtonData& button)
{
    if (nButton < 0 || nButton >= CGAMESPRITE_NUM_QUICK_WEAPONS)
        SnAssert(__LINE__, __FILE__, "buttonNum<CGAMESAVECHARACTER_NUM_QUICK_WEAPONS22",
                 "Trying to access illegal quick weapon slot");
    if (m_equipment.m_items[Slots::SLOT_MISC_LAST] != nullptr) {
        const std::vector<CQuickButtonData> aButtons = GetItemAbilityButtons(Slots::SLOT_MISC_LAST, 1, 0);
        if (!aButtons.empty())
            button = aButtons.front();
        return;
    }
    button = m_quickWeapons[nButton];
    const int nSet = nButton / 2;
    CItem* pOff = m_equipment.m_items[Slots::SLOT_WEAPON + 2 * nSet + 1];
    const BOOL bShield = pOff != nullptr && WeaponSetsIsShieldType(pOff->GetItemType());
    if (nButton % 2 == 0) {
        if ((bShield && (button.m_abilityId.m_nItemSlot == -1 || button.m_abilityId.m_nItemSlot == Slots::SLOT_FIST)) ||
            (pOff == nullptr && button.m_abilityId.m_nItemSlot == -1)) {
            const std::vector<CQuickButtonData> aFist = GetItemAbilityButtons(Slots::SLOT_FIST, 1, 0);
            if (!aFist.empty()) {
                button = aFist.front();
                m_quickWeapons[nButton] = button;
            }
        }
    } else if (bShield) {
        button = CQuickButtonData();
        button.m_icon = pOff->GetIcon();
        button.m_nName = (LONG)pOff->GetNameRef();
        button.m_abilityId.m_nToolTip = button.m_nName;
        button.m_abilityId.m_nKind = CQuickSlotRef::KIND_ITEM; // a shield: an item without an ability
        button.m_abilityId.m_nItemSlot = (SHORT)(Slots::SLOT_WEAPON + nButton);
        button.m_abilityId.m_nItemAbility = -1;
        button.m_abilityId.m_nTargetType = -1;
    }
}

void CGameSprite::ApplyItemAbilityEffects(std::vector<CGameEffect*>& aTargets, CItem* pWeapon, int nAbility,
                                          const POINT& ptTarget)
{
    if (pWeapon == nullptr || !pWeapon->Demand())
        return;
    auto send = [&](CItem* pItem, int nFromAbility) {
        for (int nEffect = 0;; ++nEffect) {
            CGameEffect* pEffect = pItem->CreateAbilityEffect(nFromAbility, nEffect);
            if (pEffect == nullptr)
                break;
            StampReleasedEffect(pEffect, ptTarget);
            SendAbilityEffect(pEffect, aTargets);
        }
    };
    send(pWeapon, nAbility);
    int nLauncherSlot = 0;
    if (CItem* pLauncher = GetLauncher(pWeapon->GetAbility(nAbility), nLauncherSlot); pLauncher != nullptr) {
        if (pLauncher->Demand()) {
            send(pLauncher, 0);
            pLauncher->Release();
        }
    }
    pWeapon->Release();
}

void CGameSprite::SendAbilityEffect(CGameEffect* pEffect, std::vector<CGameEffect*>& aTargets)
{
    switch (pEffect->m_targetType) {
    case 1:
        if (g_pTarsenSarnic != nullptr) {
            g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pEffect, GetId(), GetId()), FALSE);
            return;
        }
        break;
    case 2:
        aTargets.push_back(pEffect);
        return;
    case 3:
        AddEffectToParty(pEffect);
        break;
    case 4:
    case 5:
    case 6:
    case 8:
        if (m_pArea != nullptr)
            m_pArea->AddEffectToCreatures(pEffect, pEffect->m_targetType == 5, pEffect->m_targetType == 6,
                                          GetAIType().m_nSpecific, pEffect->m_targetType == 8 ? this : nullptr);
        break;
    default:
        // 7 goes to nobody; any other code comes from item data and is dropped unapplied.
        break;
    }
    delete pEffect;
}
