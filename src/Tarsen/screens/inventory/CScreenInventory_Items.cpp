// Moving items on the inventory screen. The cursor holds at most one item (m_pHeldItem, ours
// while held); every move is one exchange of it with one slot through the game's inventory
// operations, which decide what a slot takes. Nothing here deletes an item: what cannot be
// placed goes to the game's pending items, which the game deletes at its next frame.
#include "Tarsen/screens/inventory/CScreenInventory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlBase.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Tarsen/screens/inventory/CInventoryMember.h"
#include "Tarsen/TarsenScreens.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

namespace {

// One run of consecutive control ids laid over an equally long run of slots. The last slot is
// implied: {30, 45, 18} covers slots 18 to 33, and {73, 80, 34} carries on from 34 to 41.
struct CInventorySlotRow {
    DWORD nFirstId;
    DWORD nLastId;
    WORD nFirstSlot;
};
// Control ids and the member's slots behind them; slots 9, 10 (the fist), 14 and 42 have none.
constexpr CInventorySlotRow INVENTORY_SLOT_MAP[] = {
    {5, 7, 15},    {11, 11, 1},   {12, 12, 5},   {13, 13, 6},   {14, 14, 0},   {15, 17, 11},
    {21, 21, 2},   {22, 22, 7},   {23, 23, 8},   {24, 24, 4},   {25, 25, 3},   {30, 45, 18},
    {73, 80, 34},  {101, 108, 43},
};

// The hit-test order of the main panel's slots; the paperdoll comes after all of them.
constexpr std::pair<DWORD, DWORD> INVENTORY_HIT_ORDER[] = {
    {101, 108}, {5, 7}, {11, 17}, {68, 72}, {81, 81}, {22, 22}, {24, 24}, {25, 25}, {23, 23}, {21, 21},
    {30, 45},   {73, 80},
};

// This slot has no row in the map, so it must not be given to GetSlotControlId. An item in it
// blocks a change of weapon set.
constexpr WORD INVENTORY_SLOT_OVERRIDE = 42;
// Slots 11 to 13 are the ones behind controls 15 to 17.
constexpr WORD INVENTORY_QUIVER_FIRST = 11;
constexpr WORD INVENTORY_QUIVER_LAST = 13;
constexpr DWORD INVENTORY_FILE_TWO_HANDED = 0x2;
// Compared with a squared distance, so no root is needed: 512 * 512 = 262144 = 0x40000.
constexpr int64_t INVENTORY_REACH_SQUARED = 0x40000; // 512 units
// The bound for each axis, 2^30. Two squares of that size add up to 2^61, which still fits a
// signed 64-bit integer.
constexpr int64_t INVENTORY_REACH_LIMIT = 0x40000000;
constexpr int INVENTORY_CURSOR_HELD = 4;

// Sounds for an inclusive range of item types. Types 60 to 68 have no row because GetItemSound
// picks theirs from the appearance code, and a type found nowhere gets the fallback pair.
struct CItemSoundRow {
    WORD nFirstType;
    WORD nLastType;
    LPCSTR pszPutDown;
    LPCSTR pszPickedUp;
};
// The first matching row wins. No two rows overlap, so their order carries no meaning and types 57
// and 69 can stand beside type 20.
constexpr CItemSoundRow INVENTORY_ITEM_SOUNDS[] = {
    {1, 1, "G_Neck2", "G_Neck1"},     {3, 3, "G_Belt2", "G_Belt1"},     {4, 4, "G_Boot1", "G_Boot1"},
    {5, 5, "G_Arrw2", "G_Arrw1"},     {6, 6, "G_Glove2", "G_Glove1"},   {7, 7, "G_Helm2", "G_Helm1"},
    {8, 8, "G_Key2", "G_Key1"},       {9, 9, "G_Potn2", "G_Potn1"},     {10, 10, "G_Ring2", "G_Ring1"},
    {11, 11, "G_Scrol2", "G_Scrol1"}, {14, 14, "G_Bullt2", "G_Bullt1"}, {15, 15, "G_Bow2", "G_Bow1"},
    {16, 16, "G_Daggr2", "G_Daggr1"}, {17, 17, "G_Mace2", "G_Mace1"},   {18, 18, "G_Sling2", "G_Sling1"},
    {19, 19, "G_SmSwd2", "G_SmSwd1"}, {20, 20, "G_LgSwd2", "G_LgSwd1"}, {57, 57, "G_LgSwd2", "G_LgSwd1"},
    {69, 69, "G_LgSwd2", "G_LgSwd1"}, {21, 21, "G_Hammr2", "G_Hammr1"}, {22, 22, "G_MStar2", "G_MStar1"},
    {23, 23, "G_Flail2", "G_Flail1"}, {24, 24, "G_Dart2", "G_Dart1"},   {25, 25, "G_Axe2", "G_Axe1"},
    {26, 26, "G_Staff2", "G_Staff1"}, {27, 27, "G_CrosB2", "G_CrosB1"}, {29, 29, "G_Spear2", "G_Spear1"},
    {30, 30, "G_HalB2", "G_HalB1"},   {31, 31, "G_Bolt2", "G_Bolt1"},   {32, 32, "G_Cloak2", "G_Cloak1"},
    {33, 33, "G_Gold2", "G_Gold1"},   {34, 34, "G_Gem2", "G_Gem1"},     {35, 35, "G_Wand2", "G_Wand1"},
    {36, 36, "G_B_Arm2", "G_B_Arm1"}, {37, 37, "G_B_Shd2", "G_B_Shd1"}, {38, 38, "G_B_Wpn2", "G_B_Wpn1"},
    {40, 40, "G_Brokn2", "G_Brokn1"}, {41, 41, "G_Buckr2", "G_Buckr1"}, {42, 42, "G_Cand2", "G_Cand1"},
    {43, 43, "G_Child2", "G_Child1"}, {44, 44, "G_Club2", "G_Club1"},   {45, 45, "G_Fem2", "G_Fem1"},
    {46, 46, "G_Keys2", "G_Keys1"},   {47, 47, "G_LgSld2", "G_LgSld1"}, {48, 48, "G_Male2", "G_Male1"},
    {49, 49, "G_MdSld2", "G_MdSld1"}, {50, 50, "G_Papr2", "G_Papr1"},   {51, 51, "G_Rod2", "G_Rod1"},
    {52, 52, "G_Skull2", "G_Skull1"}, {53, 53, "G_SmSld2", "G_SmSld1"}, {54, 54, "G_Spidr2", "G_Spidr1"},
    {55, 55, "G_Tele2", "G_Tele1"},   {56, 56, "G_Wine2", "G_Wine1"},   {59, 59, "G_Lethr2", "G_Lethr1"},
    {70, 70, "G_Glove2", "G_Glove1"}, {71, 71, "G_Sling2", "G_Sling1"}, {72, 72, "G_Glove2", "G_Glove1"},
    {73, 73, "G_Cand2", "G_Cand1"},
};

COrvGame* ItemsGame()
{
    return Game();
}

// Null answers FALSE, so TakeHeldGold can ask about an empty hand without a test of its own.
BOOL IsGold(CItem* pItem)
{
    return pItem != nullptr && pItem->GetResRef() == CResRef(CITEM_GOLD);
}

} // namespace

// Adds the id's offset within its row to the row's first slot: control 16 lies in {15, 17, 11},
// giving slot 11 + 1 = 12. An unmapped id asserts and yields 0, which is also the real slot of
// control 14, so the id has to be known as a mapped one before the call.
WORD CScreenInventory::GetCreatureSlot(DWORD nControlId)
{
    for (const CInventorySlotRow& row : INVENTORY_SLOT_MAP)
        if (nControlId >= row.nFirstId && nControlId <= row.nLastId)
            return (WORD)(row.nFirstSlot + (nControlId - row.nFirstId));
    SN_ASSERT(FALSE, "FALSE");
    return 0;
}

// The inverse of GetCreatureSlot: slot 36 lies in {73, 80, 34}, giving control 73 + 2 = 75. A slot
// without a control asserts and returns a value that stands for no control.
DWORD CScreenInventory::GetSlotControlId(WORD nSlot)
{
    for (const CInventorySlotRow& row : INVENTORY_SLOT_MAP)
        if (nSlot >= row.nFirstSlot && nSlot <= row.nFirstSlot + (row.nLastId - row.nFirstId))
            return row.nFirstId + (nSlot - row.nFirstSlot);
    SN_ASSERT(FALSE, "FALSE");
    return CSCREENINVENTORY_NO_SLOT;
}

// The three ranges written out here all have rows in the slot map, so such an id can go straight
// to GetCreatureSlot. A new equipment control needs an entry in both places.
BOOL CScreenInventory::IsEquipmentSlot(DWORD nId)
{
    return (nId >= 5 && nId <= 7) || (nId >= 11 && nId <= 17) || (nId >= 21 && nId <= 25) || IsWeaponSlot(nId);
}

// Returns a control id, not a creature slot, or -1 for a miss. The first control containing the
// point wins, so a slot lying over the paperdoll is found before it.
LONG CScreenInventory::GetSlotAtPoint(LONG x, LONG y)
{
    CUIPanel* pMain = GetMainPanel();
    if (pMain == nullptr)
        return -1;
    for (const auto& range : INVENTORY_HIT_ORDER)
        for (DWORD nId = range.first; nId <= range.second; ++nId)
            if (CUIControlBase* pControl = pMain->GetControl(nId))
                if (pControl->IsInside(x, y))
                    return (LONG)nId;
    if (CUIControlBase* pPaperdoll = pMain->GetControl(CSCREENINVENTORY_PAPERDOLL))
        if (pPaperdoll->IsInside(x, y))
            return (LONG)CSCREENINVENTORY_PAPERDOLL;
    return -1;
}

// Returns the party index of the portrait under the point, or -1. The search stops at the number
// of characters in the game, so a portrait control without a member behind it is not hit.
LONG CScreenInventory::GetPortraitAtPoint(LONG x, LONG y)
{
    CUIPanel* pPortraits = m_cUIManager.GetPanel(CSCREENBASE_PORTRAIT_PANEL);
    COrvGame* pGame = ItemsGame();
    if (pPortraits == nullptr || pGame == nullptr)
        return -1;
    for (LONG n = 0; n < (LONG)pGame->m_nCharacters && n < CSCREENINVENTORY_PARTY; ++n)
        if (CUIControlBase* pPortrait = pPortraits->GetControl((DWORD)n)) {
            RECT r;
            pPortrait->GetScreenRect(r);
            // All four edges count as inside. Where two portraits share an edge, the lower index
            // wins.
            if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom)
                return n;
        }
    return -1;
}

// Describes what a ground, equipment or backpack control shows. The outputs are cleared before
// anything can return, so after an early 0 the caller reads a null item and a zero count, not
// leftovers.
BYTE CScreenInventory::GetSlotInfo(DWORD nId, CItem*& pItem, DWORD& nNameRef, CResRef& icon, CResRef& item,
                                   WORD& nCount)
{
    pItem = nullptr;
    nNameRef = CUICONTROL_NO_STRREF;
    icon = CResRef();
    item = CResRef();
    nCount = 0;
    COrvGame* pGame = ItemsGame();
    if (pGame == nullptr)
        return 0;
    if (IsGroundSlot(nId)) {
        const LONG nPile = GetGroundPile(m_nSelectedCharacter, FALSE);
        if (nPile < 0)
            return 0;
        // The ground controls are a window onto the pile that starts at m_nGroundTop: with a top
        // of 6, the third control asks for item 6 + 2 = 8.
        return pGame->GetContainerItemInfo(nPile, (WORD)(m_nGroundTop + (LONG)(nId - CSCREENINVENTORY_GROUND_FIRST)),
                                           pItem, nNameRef, icon, item, nCount);
    }
    // Keeps ids such as the paperdoll's away from GetCreatureSlot, which would assert on them.
    if (!IsEquipmentSlot(nId) && !IsBackpackSlot(nId))
        return 0;
    return pGame->GetInventorySlotInfo((SHORT)m_nSelectedCharacter, GetCreatureSlot(nId), pItem, nNameRef, icon, item,
                                       nCount, TRUE);
}

// Vertical distance is stretched by 4/3 before squaring. With 300 units on each axis, dy becomes
// 400 and the sum is 90000 + 160000 = 250000, just inside INVENTORY_REACH_SQUARED.
int64_t CScreenInventory::ReachDistanceSquared(const POINT& a, const POINT& b)
{
    // Widening before the subtraction keeps the difference of two far coordinates from overflowing
    // a LONG.
    const int64_t dx = (int64_t)a.x - b.x;
    // Multiplying before dividing keeps the precision: a difference of 2 gives 8 / 3 = 2, while 2
    // / 3 * 4 would give 0.
    const int64_t dy = ((int64_t)a.y - b.y) * 4 / 3;
    // Points this far apart are out of any reach; their squares would not fit.
    if (dx > INVENTORY_REACH_LIMIT || dx < -INVENTORY_REACH_LIMIT || dy > INVENTORY_REACH_LIMIT ||
        dy < -INVENTORY_REACH_LIMIT)
        return INT64_MAX;
    return dx * dx + dy * dy;
}

// Measures from the member the held item came from to the member who is to receive it. With no
// origin recorded there is nothing to measure from, and every target passes.
BOOL CScreenInventory::IsWithinReach(LONG nIndex)
{
    if (m_nHeldItemCharacter < 0)
        return TRUE;
    CInventoryMember owner(m_nHeldItemCharacter);
    CInventoryMember target(nIndex);
    if (owner.Get() == nullptr || target.Get() == nullptr)
        return FALSE;
    // Testing the owner's area for null is enough, since the comparison then rules out a null area
    // for the target too.
    if (owner->GetArea() == nullptr || owner->GetArea() != target->GetArea())
        return FALSE;
    // Death is tested for the target alone, so an item that came from a dead member can still be
    // passed on. A dead member cannot take back an item of their own.
    if ((target->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0)
        return FALSE;
    return ReachDistanceSquared(owner->m_pos, target->m_pos) <= INVENTORY_REACH_SQUARED;
}

// Turns held gold into party gold. The amount is read before the item is handed to the pending
// list, and the pointer is cleared after it because the game owns the item from then on.
void CScreenInventory::TakeHeldGold()
{
    if (!IsGold(m_pHeldItem))
        return;
    COrvGame* pGame = ItemsGame();
    if (pGame == nullptr)
        return;
    pGame->ChangePartyGold((LONG)m_pHeldItem->m_useCount1);
    pGame->AddPendingItem(m_pHeldItem);
    m_pHeldItem = nullptr;
    UpdateMainPanel(FALSE);
}

// The equipment branch of SwapWithSlot, which has already checked the game pointer and the reach.
// On refusal nStrref carries the reason back for the message.
BOOL CScreenInventory::SwapWithEquipment(DWORD nId, WORD nCount, LONG& nStrref)
{
    COrvGame* pGame = ItemsGame();
    DWORD nTest = CUICONTROL_NO_STRREF;
    // An empty hand means an item is being taken off, so there is nothing to test against the
    // character.
    if (m_pHeldItem != nullptr && !pGame->TestItemForCharacter((SHORT)m_nSelectedCharacter, m_pHeldItem, nTest, TRUE)) {
        nStrref = (LONG)nTest;
        return FALSE;
    }
    const WORD nSlot = GetCreatureSlot(nId);
    if (!pGame->SwapItemSlots((SHORT)m_nSelectedCharacter, nSlot, m_pHeldItem, nStrref, nCount, FALSE))
        return FALSE;
    // Runs after a successful exchange, because the buttons are rebuilt from what the slots now
    // hold.
    UpdateQuickButtons(nId, -1);
    return TRUE;
}

// Brings the member's quick buttons in line with a changed slot. Weapon, quiver and quick item
// controls matter here; armour and the like return early. The caller must pass a mapped control id
// and have a valid selected member.
void CScreenInventory::UpdateQuickButtons(DWORD nId, LONG)
{
    const WORD nSlot = GetCreatureSlot(nId);
    const BOOL bWeapon = IsWeaponSlot(nId);
    const BOOL bQuiver = nSlot >= INVENTORY_QUIVER_FIRST && nSlot <= INVENTORY_QUIVER_LAST;
    const BOOL bQuick = nId >= 5 && nId <= 7;
    if (!bWeapon && !bQuiver && !bQuick)
        return;
    COrvGame* pGame = ItemsGame();
    const LONG nMemberId = pGame->m_aCharacterIds[m_nSelectedCharacter];
    CGameObject* pObject = nullptr;
    // Success here has to be paired with the FreeDeny below. A failed cast skips the update but
    // still reaches the release, so no return may be added in between.
    if (pGame->GetObjectArray().GetDeny(nMemberId, CGameObjectArray::THREAD_ASYNCH, &pObject, -1) !=
        CGameObjectArray::SUCCESS)
        return;
    if (CGameSprite* pSprite = dynamic_cast<CGameSprite*>(pObject)) {
        if (bQuick) {
            // Controls 5, 6 and 7 become buttons 0, 1 and 2.
            pSprite->UpdateQuickItemButton((int)(nId - 5));
        } else {
            // A launcher's button follows the ammunition its quiver now holds; the weapon set
            // applied again rebuilds every quick weapon from its slot.
            pSprite->SetWeaponSet(pSprite->m_selectedWeaponSet);
            pSprite->BuildQuickWeaponButtons();
        }
    }
    pGame->GetObjectArray().FreeDeny(nMemberId, CGameObjectArray::THREAD_ASYNCH, -1);
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() == this)
        pGame->UpdateActionBar();
}

// The central exchange between the cursor and a control, used by auto-equip and by the return of a
// held item. It checks reach, lets the branch for the kind of slot do the move, redraws, then
// records where the new held item came from. bShow affects messages and sound but not the move,
// and bMerge reaches the backpack branch alone.
BOOL CScreenInventory::SwapWithSlot(DWORD nId, BOOL bShow, WORD nCount, BOOL bMerge)
{
    COrvGame* pGame = ItemsGame();
    if (pGame == nullptr)
        return FALSE;
    // A weapon control is usable while its offset from the first one is below the member's limit:
    // a limit of 4 admits offsets 0 to 3. Such a refusal shares its message with the reach test.
    if ((IsWeaponSlot(nId) &&
         (LONG)(nId - CSCREENINVENTORY_WEAPON_FIRST) >= pGame->GetCharacterRuleLimit((SHORT)m_nSelectedCharacter)) ||
        !IsWithinReach(m_nSelectedCharacter)) {
        if (bShow)
            DisplayMessage(CSCREENINVENTORY_STRREF_TOO_FAR, CSCREENINVENTORY_WHITE);
        return FALSE;
    }
    // Remembered because the exchange replaces m_pHeldItem, and the sound depends on whether
    // something was put down.
    CItem* pBefore = m_pHeldItem;
    LONG nStrref = -1;
    BOOL bResult = FALSE;
    if (IsEquipmentSlot(nId)) {
        bResult = SwapWithEquipment(nId, nCount, nStrref);
    } else if (IsBackpackSlot(nId)) {
        bResult = pGame->TakeItemFromCharacter((SHORT)m_nSelectedCharacter, m_pHeldItem, GetCreatureSlot(nId), nStrref,
                                               nCount, FALSE, bMerge) != 0;
    } else if (IsGroundSlot(nId)) {
        bResult = SwapWithGround(nId, bShow, nCount, nStrref);
    } else {
        return FALSE;
    }
    UpdateMainPanel(FALSE);
    if (CUIPanel* pMain = GetMainPanel())
        if (CUIControlBase* pControl = pMain->GetControl(nId))
            pControl->Invalidate();
    if (bShow) {
        if (bResult) {
            DisplayMessage(IsEquipmentSlot(nId) ? (DWORD)nStrref : CUICONTROL_NO_STRREF, CSCREENINVENTORY_WHITE);
            PlayItemSound(pBefore, m_pHeldItem);
        } else {
            DisplayMessage((DWORD)nStrref, CSCREENINVENTORY_WHITE);
        }
    }
    // Has to come before the origin is recorded. Picked-up gold leaves the hand empty again, so
    // the fields below are reset to -1 and do not name a slot for an item that is gone.
    TakeHeldGold();
    if (bResult) {
        const BOOL bHeld = m_pHeldItem != nullptr;
        // Whatever is held now came out of this slot, so it becomes the new origin. Later reach
        // tests measure from this member, and ReturnHeldItem tries this slot first.
        m_nHeldItemCharacter = bHeld ? m_nSelectedCharacter : -1;
        m_nHeldItemSlot = bHeld ? (LONG)nId : -1;
        UpdateHeldItemCursor();
    }
    return bResult;
}

// Gives the held item to a party member by index. The member it came from gets it in a free
// backpack slot chosen here; for anyone else the game picks the slot, provided they are within
// reach.
BOOL CScreenInventory::GiveToCharacter(LONG nIndex, BOOL bShow)
{
    COrvGame* pGame = ItemsGame();
    if (pGame == nullptr || m_pHeldItem == nullptr)
        return FALSE;
    WORD nTarget = CSCREENINVENTORY_ANY_SLOT;
    LONG nStrref = -1;
    BOOL bAllowed = TRUE;
    if (nIndex == m_nHeldItemCharacter) {
        CInventoryMember member(nIndex);
        if (member.Get() == nullptr || (member->m_derivedStateFlags & CGAMESPRITE_STATE_DEAD) != 0) {
            nStrref = (LONG)CSCREENINVENTORY_STRREF_TOO_FAR;
            bAllowed = FALSE;
        } else {
            // Slots 18 to 41 are the two backpack rows of the slot map. Choosing the slot here,
            // and not leaving it to the game, also tells the redraw below which control has
            // changed.
            const int nFree = member->FindEmptySlot(18, 41);
            if (nFree < 0) {
                nStrref = (LONG)CSCREENINVENTORY_STRREF_BACKPACK_FULL;
                bAllowed = FALSE;
            } else {
                nTarget = (WORD)nFree;
            }
        }
    } else if (!IsWithinReach(nIndex)) {
        nStrref = (LONG)CSCREENINVENTORY_STRREF_TOO_FAR;
        bAllowed = FALSE;
    }
    CItem* pBefore = m_pHeldItem;
    BOOL bResult = FALSE;
    if (bAllowed)
        bResult = pGame->TakeItemFromCharacter((SHORT)nIndex, m_pHeldItem, nTarget, nStrref, CSCREENINVENTORY_ALL,
                                               FALSE, TRUE) != 0;
    if (bResult) {
        UpdateHeldItemCursor();
        // Compares with the origin, so this must run before the origin is cleared at the end of
        // the method.
        if (nIndex == m_nHeldItemCharacter)
            if (CUIPanel* pMain = GetMainPanel()) {
                pMain->InvalidateRect(nullptr);
                if (nTarget != CSCREENINVENTORY_ANY_SLOT)
                    if (CUIControlBase* pControl = pMain->GetControl(GetSlotControlId(nTarget)))
                        pControl->Invalidate();
            }
    }
    if (bShow) {
        if (bResult) {
            DisplayMessage(CUICONTROL_NO_STRREF, CSCREENINVENTORY_WHITE);
            PlayItemSound(pBefore, m_pHeldItem);
        } else {
            DisplayMessage((DWORD)nStrref, CSCREENINVENTORY_WHITE);
        }
    }
    if (bResult) {
        m_nHeldItemCharacter = -1;
        m_nHeldItemSlot = -1;
    }
    return bResult;
}

// Maps an item type to the controls AutoEquip should try. SINGLE names one control, FREE_SLOT
// looks for an empty one among a few, RANGE keeps trying until a slot accepts the item, and a
// default rule means no slot at all.
CInventoryAutoEquip CScreenInventory::GetAutoEquipRule(WORD nType, BOOL bTwoHanded)
{
    using K = CInventoryAutoEquip;
    auto single = [](DWORD nId) { return CInventoryAutoEquip{K::SINGLE, nId, nId, 1}; };
    auto free = [](DWORD a, DWORD b) { return CInventoryAutoEquip{K::FREE_SLOT, a, b, 1}; };
    auto range = [](DWORD a, DWORD b, DWORD nStep) { return CInventoryAutoEquip{K::RANGE, a, b, nStep}; };
    switch (nType) {
    case 1:
    case 70:
        return single(14);
    case 3:
        return single(21);
    case 4:
        return single(25);
    case 5:
    case 14:
    case 31:
        return free(15, 17);
    case 6:
    case 73:
        return single(12);
    case 7:
    case 72:
        return single(13);
    case 10:
        return free(22, 23);
    case 32:
        return single(24);
    case 12:
    case 39:
        return CInventoryAutoEquip{};
    case 15:
    case 27:
        // The step of 2 visits 101, 103, 105 and 107, while the types below that start at 102
        // visit the even ids up to 108.
        return range(101, 107, 2);
    case 41:
    case 47:
    case 49:
    case 53:
        return range(102, 108, 2);
    default:
        break;
    }
    if (nType >= 60 && nType <= 68)
        return single(11);
    // A two-handed weapon tries the odd ids 101 to 107; any other weapon of these types tries all
    // eight.
    if ((nType >= 16 && nType <= 26) || (nType >= 28 && nType <= 30) || nType == 44 || nType == 57 || nType == 69)
        return bTwoHanded ? range(101, 108, 2) : range(101, 108, 1);
    // Type 2 and types past the table come from item files: they have no slot, which is no fault of ours.
    if (nType == 2 || nType > 73)
        return CInventoryAutoEquip{};
    // Types not named above go to the quick item controls, type 9 for example.
    return free(5, 7);
}

// Returns the first empty control, or the last usable one examined when all are full, so that the
// caller exchanges with its occupant: with 15, 16 and 17 filled the answer is 17. If nothing could
// be examined, nLast comes back.
DWORD CScreenInventory::FindFreeSlot(DWORD nFirst, DWORD nLast, DWORD nStep, BOOL bFist)
{
    COrvGame* pGame = ItemsGame();
    // A step of 0 would never advance the loop below.
    if (pGame == nullptr || nStep == 0)
        return nLast;
    const LONG nUsable = pGame->GetCharacterRuleLimit((SHORT)m_nSelectedCharacter);
    DWORD nExamined = nLast;
    for (DWORD nId = nFirst; nId <= nLast; nId += nStep) {
        if (IsWeaponSlot(nId) && (LONG)(nId - CSCREENINVENTORY_WEAPON_FIRST) >= nUsable)
            continue;
        nExamined = nId;
        CItem* pItem = nullptr;
        DWORD nName = 0;
        CResRef icon, item;
        WORD nCount = 0;
        if (bFist) {
            GetSlotInfo(nId, pItem, nName, icon, item, nCount);
        } else {
            pGame->GetInventorySlotInfo((SHORT)m_nSelectedCharacter, GetCreatureSlot(nId), pItem, nName, icon, item,
                                        nCount, FALSE);
        }
        if (pItem == nullptr)
            return nId;
    }
    return nExamined;
}

// Equips the held item by its type and tells whether a slot took it. PrepareMove and FinishMove
// bracket the attempts, and each kind of rule reaches FinishMove, even the one that moves nothing.
BOOL CScreenInventory::AutoEquip()
{
    if (m_pHeldItem == nullptr)
        return FALSE;
    const CInventoryAutoEquip rule =
        GetAutoEquipRule(m_pHeldItem->GetItemType(), (m_pHeldItem->GetItemFlags() & INVENTORY_FILE_TWO_HANDED) != 0);
    BOOL bDone = FALSE;
    PrepareMove();
    switch (rule.nKind) {
    case CInventoryAutoEquip::NONE:
        break;
    case CInventoryAutoEquip::SINGLE:
        bDone = SwapWithSlot(rule.nFirst, TRUE, CSCREENINVENTORY_ALL, TRUE);
        break;
    case CInventoryAutoEquip::FREE_SLOT:
        bDone = SwapWithSlot(FindFreeSlot(rule.nFirst, rule.nLast, rule.nStep, TRUE), TRUE, CSCREENINVENTORY_ALL, TRUE);
        break;
    case CInventoryAutoEquip::RANGE:
        for (DWORD nStart = rule.nFirst; nStart <= rule.nLast && !bDone;) {
            const DWORD nSlot = FindFreeSlot(nStart, rule.nLast, rule.nStep, FALSE);
            bDone = SwapWithSlot(nSlot, TRUE, CSCREENINVENTORY_ALL, TRUE);
            // The search resumes behind the slot that refused. If 101 is full and 103 is empty but
            // refuses, the next search starts at 105; once 107 has been tried, the start becomes
            // 109 and the loop ends.
            nStart = nSlot + rule.nStep;
        }
        break;
    }
    FinishMove();
    return bDone;
}

// Switches the selected member to weapon set 0 to 3. The switch is refused if the weapon cannot be
// unequipped or slot 42 is filled, and in a multiplayer game if the member is not controlled
// locally.
void CScreenInventory::SelectWeaponSet(BYTE nSet)
{
    SN_ASSERT(nSet < 4, "nIndex < CCREATUREFILEEQUIPMENT21_WEAPON_NUM_SETS");
    COrvGame* pGame = ItemsGame();
    if (pGame == nullptr)
        return;
    DWORD nMessage = CUICONTROL_NO_STRREF;
    BOOL bAllowed = FALSE;
    {
        CInventoryMember member(m_nSelectedCharacter);
        if (member.Get() != nullptr && (!CScreenWorld::IsMultiplayerGame() || member->IsLocallyControlled())) {
            // Means the player may command this member, not that the set has changed. A refused
            // switch still redraws the controls below, while someone else's member leaves the
            // screen untouched.
            bAllowed = TRUE;
            if (!member->CanUnequipWeapon(FALSE))
                nMessage = CSCREENINVENTORY_STRREF_CANNOT_UNEQUIP;
            else if (member->m_equipment.m_items[INVENTORY_SLOT_OVERRIDE] != nullptr)
                nMessage = CSCREENINVENTORY_STRREF_OVERRIDE_HELD;
            else
                member->SetWeaponSet(nSet);
        } else {
            nMessage = CSCREENINVENTORY_STRREF_NOT_YOURS;
        }
    }
    if (nMessage != CUICONTROL_NO_STRREF)
        DisplayMessage(nMessage, CSCREENINVENTORY_WHITE);
    if (!bAllowed)
        return;
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->GetActiveEngine() == this)
        pGame->UpdateActionBar();
    // By now the inner scope has ended and the member object is destroyed, so the message and the
    // redraw run without it.
    UpdateMainPanel(FALSE);
    if (CUIPanel* pMain = GetMainPanel())
        for (DWORD nId = CSCREENINVENTORY_WEAPON_FIRST; nId <= CSCREENINVENTORY_WEAPON_SET_BUTTON + 3; ++nId)
            if (CUIControlBase* pControl = pMain->GetControl(nId))
                pControl->Invalidate();
}

// Shows the held item's icon as the cursor, but only while the game's cursor state is the held
// one. Any other state is passed on as it is, and an empty hand or an open popup gives cursor 0.
void CScreenInventory::UpdateHeldItemCursor()
{
    COrvGame* pGame = ItemsGame();
    COrvCursor* pCursor = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->m_pCursor : nullptr;
    if (pGame == nullptr || pCursor == nullptr)
        return;
    if (pGame->m_nCursorState != INVENTORY_CURSOR_HELD) {
        pCursor->SetCursor(pGame->m_nCursorState, FALSE);
        return;
    }
    if (m_pHeldItem == nullptr || IsPopupOpen()) {
        pCursor->SetCursor(0, FALSE);
        return;
    }
    // A count is passed for types that can stack, even when a single piece is held; -1 stands for
    // no number.
    const LONG nNumber = m_pHeldItem->GetMaxStackAmount() >= 2 ? (LONG)m_pHeldItem->m_useCount1 : -1;
    pCursor->SetCustomCursor(m_pHeldItem->GetIcon(), 1, nNumber);
}

// Picks the put-down or pick-up sound for an item. Types 60 to 68 go by appearance: 0x4133 splits
// into 'A' and '3' and gives the G_Chain pair. An 'A' with another second character than 2, 3 or 4
// ends at the fallback.
CResRef CScreenInventory::GetItemSound(WORD nType, WORD nAppearance, BOOL bPutDown)
{
    auto pick = [bPutDown](LPCSTR pszDown, LPCSTR pszUp) { return CResRef(bPutDown ? pszDown : pszUp); };
    if (nType >= 60 && nType <= 68) {
        // The two characters of the appearance code, the first in the high byte.
        const char c1 = (char)(nAppearance >> 8);
        const char c2 = (char)(nAppearance & 0xFF);
        if (c1 == 'A' || c1 == 'a') {
            if (c2 == '2')
                return pick("G_Lethr2", "G_Lethr1");
            if (c2 == '3')
                return pick("G_Chain2", "G_Chain1");
            if (c2 == '4')
                return pick("G_Plate2", "G_Plate1");
        }
        if (c1 == 'W' || c1 == 'w')
            return pick("G_Cloak2", "G_Cloak1");
        return pick("GAM_21B", "GAM_21A");
    }
    for (const CItemSoundRow& row : INVENTORY_ITEM_SOUNDS)
        if (nType >= row.nFirstType && nType <= row.nLastType)
            return pick(row.pszPutDown, row.pszPickedUp);
    return pick("GAM_21B", "GAM_21A");
}

// In an exchange both items are set and the one put down is heard; the one picked up sounds when
// the hand was empty before. With neither there is no sound.
void CScreenInventory::PlayItemSound(CItem* pPutDown, CItem* pPickedUp)
{
    CItem* pItem = pPutDown != nullptr ? pPutDown : pPickedUp;
    if (pItem == nullptr)
        return;
    PlayGUISound(GetItemSound(pItem->GetItemType(), pItem->GetAppearanceCode(), pPutDown != nullptr));
}

// Empties the cursor in falling order of preference: the original slot, an empty backpack slot,
// the ground, the pending items. It works on the selected member, which OnLeave first sets to the
// item's origin.
void CScreenInventory::ReturnHeldItem()
{
    COrvGame* pGame = ItemsGame();
    if (pGame != nullptr && m_nHeldItemSlot >= 0 &&
        (IsEquipmentSlot((DWORD)m_nHeldItemSlot) || IsBackpackSlot((DWORD)m_nHeldItemSlot))) {
        CItem* pItem = nullptr;
        DWORD nName = 0;
        CResRef icon, item;
        WORD nCount = 0;
        pGame->GetInventorySlotInfo((SHORT)m_nSelectedCharacter, GetCreatureSlot((DWORD)m_nHeldItemSlot), pItem, nName,
                                    icon, item, nCount, FALSE);
        // Only an empty slot will do, since exchanging with a filled one would put another item on
        // the cursor.
        if (pItem == nullptr) {
            PrepareMove();
            SwapWithSlot((DWORD)m_nHeldItemSlot, FALSE, CSCREENINVENTORY_ALL, TRUE);
            FinishMove();
        }
    }
    // Ids 46 to 72 lie between the two backpack runs and are filtered out. The loop ends as soon
    // as the hand is empty.
    for (DWORD nId = 30; nId <= 80 && m_pHeldItem != nullptr; ++nId) {
        if (!IsBackpackSlot(nId))
            continue;
        CItem* pItem = nullptr;
        DWORD nName = 0;
        CResRef icon, item;
        WORD nCount = 0;
        GetSlotInfo(nId, pItem, nName, icon, item, nCount);
        if (pItem == nullptr)
            SwapWithSlot(nId, FALSE, CSCREENINVENTORY_ALL, TRUE);
    }
    if (m_pHeldItem == nullptr || pGame == nullptr)
        return;
    // The ground takes what is left: the member's pile, dead or not, else the leader's. A full
    // backpack never costs another item its place, and nothing held is deleted.
    LONG nPile = GetGroundPile(m_nSelectedCharacter, TRUE);
    if (nPile < 0 && m_nSelectedCharacter != 0)
        nPile = GetGroundPile(0, TRUE);
    LONG nStrref = -1;
    if (nPile >= 0 &&
        pGame->AddItemToCharacter(nPile, CSCREENINVENTORY_ANY_SLOT, m_pHeldItem, nStrref, CSCREENINVENTORY_ALL, FALSE)) {
        SendCompressRequest(nPile);
        // Tells OnLeave to report that the item ended up on the ground.
        m_bHeldItemOnGround = TRUE;
    }
    if (m_pHeldItem != nullptr) {
        // No area holds the party: the game keeps the item until its next frame.
        SnReport(__LINE__, __FILE__, "OnLeave: a held item found no slot and no ground");
        pGame->AddPendingItem(m_pHeldItem);
        m_pHeldItem = nullptr;
    }
}

// Leaves no item on the cursor when the screen closes. Popups are cancelled first, then the item
// is returned, and the ground piles are compressed last because the item may just have joined one.
void CScreenInventory::OnLeave()
{
    while (IsPopupOpen())
        OnPopupCancel();
    if (m_pHeldItem != nullptr) {
        const LONG nSelected = m_nSelectedCharacter;
        // The return works on the selected member, so the item's origin is selected for its
        // duration. The player's own selection is restored afterwards.
        if (m_nHeldItemCharacter >= 0)
            m_nSelectedCharacter = m_nHeldItemCharacter;
        m_bHeldItemReturned = TRUE;
        m_bHeldItemOnGround = FALSE;
        ReturnHeldItem();
        if (m_bHeldItemOnGround)
            if (CScreenWorld* pWorld = ScreenOf<CScreenWorld>())
                pWorld->DisplayTextDefault(CString(), FetchString(CSCREENINVENTORY_STRREF_ON_GROUND), -1, FALSE);
        m_nSelectedCharacter = nSelected;
        UpdateHeldItemCursor();
    }
    // Cleared only now, because ReturnHeldItem needs the origin slot and the reach test needs the
    // origin member.
    m_nHeldItemCharacter = -1;
    m_nHeldItemSlot = -1;
    CompressGroundPiles();
}
