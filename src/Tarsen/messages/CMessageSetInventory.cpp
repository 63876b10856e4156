/*
 * Sends a creature's whole equipment and brings another machine's copy into line with it. Marshal
 * reads the live slots, or the message's own items if it was received; Unmarshal builds new items
 * into m_apItems, which owns them; Run moves them slot by slot into the creature and hands
 * replaced or surplus items to the game's pending list. A received message must therefore be
 * marshalled again before Run, which empties m_apItems. Whatever is left there goes with the
 * destructor.
 */
#include "Tarsen/messages/CMessageSetInventory.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

using Slots = CGameSpriteEquipment;

constexpr DWORD FIXED_BYTES = 6;   // count, selection, ability, set
// Two bytes for each of slot, three counts and wear, and four for the flags: 2 + 6 + 2 + 4 = 14.
constexpr DWORD RECORD_BYTES = 14; // slot, three counts, wear, flags, besides the name
constexpr int LAST_WORN_SLOT = 9;

// Compares everything a record carries besides the slot, so two items that match here need no
// exchange.
BOOL SameItem(CItem* pA, CItem* pB)
{
    return pA->m_useCount1 == pB->m_useCount1 && pA->m_useCount2 == pB->m_useCount2 &&
           pA->m_useCount3 == pB->m_useCount3 && pA->m_wear == pB->m_wear && pA->m_flags == pB->m_flags &&
           pA->GetResRef() == pB->GetResRef();
}

BOOL IsWeaponSlot(int nSlot)
{
    return (nSlot >= Slots::SLOT_AMMO && nSlot < Slots::SLOT_MISC) || nSlot >= Slots::SLOT_WEAPON;
}

} // namespace

// Frees what Run did not take, such as the items of a refused frame or of a target that is gone.
// Run clears each entry it takes, so nothing is deleted twice.
CMessageSetInventory::~CMessageSetInventory()
{
    for (CItem*& pItem : m_apItems) {
        delete pItem;
        pItem = nullptr;
    }
}

void CMessageSetInventory::Marshal(BYTE** ppData, DWORD* pSize)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    CGameObject* pObject = nullptr;
    *pSize = 0;
    // Shared access is enough, as the equipment is only read. It is kept until the last byte is
    // written because apItems may point straight into the creature.
    if (pGame == nullptr || pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH,
                                                                     &pObject) != CGameObjectArray::SUCCESS)
        return;
    // The creature's items, or those a received message still holds.
    CItem* const* apItems = m_apItems;
    BYTE nSelected = m_nSelectedWeapon;
    SHORT nAbility = m_nSelectedAbility;
    BYTE nSet = m_nWeaponSet;
    if (!m_bReceived && pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        apItems = pSprite->m_equipment.m_items;
        nSelected = pSprite->m_equipment.m_selectedWeapon;
        nAbility = (SHORT)pSprite->m_equipment.m_selectedWeaponAbility;
        nSet = pSprite->m_selectedWeaponSet;
    }
    // MarshalTarget is given the full size before any record is written, so the slots are walked
    // twice. With two items it is 8 + 6 + 2 * 14 = 42 plus the space of the two names.
    DWORD nLength = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + FIXED_BYTES;
    SHORT nCount = 0;
    for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n)
        if (apItems[n] != nullptr) {
            ++nCount;
            nLength += RECORD_BYTES + CMessageRecords::ResRef8Size(apItems[n]->GetResRef());
        }
    *pSize = nLength;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (MarshalTarget(ppData, pSize, writer, TRUE)) {
        writer.WriteU16((WORD)nCount); // 11
        writer.WriteU8(nSelected);     // 13
        writer.WriteU16((WORD)nAbility);
        writer.WriteU8(nSet);
        for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
            CItem* pItem = apItems[n];
            if (pItem == nullptr)
                continue;
            writer.WriteU16((WORD)n);
            CMessageRecords::WriteResRef8(writer, pItem->GetResRef());
            // The counts as held: an item whose file is missing keeps them too.
            writer.WriteU16(pItem->m_useCount1);
            writer.WriteU16(pItem->m_useCount2);
            writer.WriteU16(pItem->m_useCount3);
            writer.WriteU16((WORD)pItem->m_wear);
            writer.WriteU32(pItem->m_flags);
        }
        EndMarshal(writer, *pSize);
    }
    // Reached whether or not MarshalTarget succeeded, since the share was granted above.
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL CMessageSetInventory::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    m_bReceived = TRUE;
    const SHORT nCount = reader.ReadS16();
    m_nSelectedWeapon = reader.ReadU8();
    m_nSelectedAbility = reader.ReadS16();
    m_nWeaponSet = reader.ReadU8();
    // Checked before the count is used, so a frame cut short does not enter the loop with a count
    // it never held.
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (nCount < 0 || nCount > CGAMESPRITEEQUIPMENT_SLOTS)
        return Refuse("more item records than a creature has slots");
    if (m_nWeaponSet > MAX_WEAPON_SET)
        return Refuse("a weapon set past the four");
    for (SHORT n = 0; n < nCount; ++n) {
        const SHORT nSlot = reader.ReadS16();
        CResRef resRef;
        if (!CMessageRecords::ReadResRef8(reader, resRef))
            return Refuse("an item name that is too long, runs past the end or holds other characters");
        const WORD nCount0 = reader.ReadU16();
        const WORD nCount1 = reader.ReadU16();
        const WORD nCount2 = reader.ReadU16();
        const WORD nWear = reader.ReadU16();
        const DWORD dwFlags = reader.ReadU32();
        if (reader.Failed())
            return Refuse("an item record passes the end of the frame");
        if (nSlot < 0 || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS)
            return Refuse("an item for a slot a creature does not have");
        // Overwriting the pointer would lose the first item, which nothing else owns. Items stored
        // before a refusal stay in m_apItems for the destructor.
        if (m_apItems[nSlot] != nullptr)
            return Refuse("two items for one slot");
        CItemRecord record;
        record.m_resRef = resRef;
        record.m_useCount1 = nCount0;
        record.m_useCount2 = nCount1;
        record.m_useCount3 = nCount2;
        record.m_wear = nWear;
        record.m_flags = dwFlags;
        m_apItems[nSlot] = CItem::CItemFromRecord(&record);
        ++m_nItems;
    }
    return EndUnmarshal(reader);
}

void CMessageSetInventory::Run()
{
    CGameSprite* pSprite = HoldTargetCreature();
    if (pSprite == nullptr)
        return; // the items are freed with the message
    COrvGame* pGame = g_pTarsenSarnic->GetObjectGame();
    CItem** aItems = pSprite->m_equipment.m_items;

    // The creature's own selection, and the launcher it shoots from.
    if (aItems[pSprite->m_equipment.m_selectedWeapon % CGAMESPRITEEQUIPMENT_SLOTS] == nullptr)
        pSprite->SelectWeapon(Slots::SLOT_FIST, 0, 0, 0);
    // Read after the fallback to the fist, so slot and ability both describe the weapon that is
    // selected now.
    const int nSelected = pSprite->m_equipment.m_selectedWeapon % CGAMESPRITEEQUIPMENT_SLOTS;
    const int nAbility = pSprite->m_equipment.m_selectedWeaponAbility;
    CItem* pLauncher = nullptr;
    // GetAbility is asked only once Demand has succeeded, and Release is paired with that success.
    if (CItem* pWeapon = aItems[nSelected]; pWeapon != nullptr && pWeapon->Demand()) {
        int nLauncherSlot = 0;
        pLauncher = pSprite->GetLauncher(pWeapon->GetAbility(nAbility), nLauncherSlot);
        pWeapon->Release();
    }

    for (int n = 0; n < CGAMESPRITEEQUIPMENT_SLOTS; ++n) {
        CItem* pNew = m_apItems[n];
        CItem* pOld = aItems[n];
        if (pNew == nullptr && pOld == nullptr)
            continue;
        // Ownership leaves the message here, before the branches, so the destructor cannot free an
        // item that the creature or the pending list now has.
        m_apItems[n] = nullptr;
        // For an identical item the old object stays in place, so it is not taken off and put on
        // again; the new copy is the one given up.
        if (pNew != nullptr && pOld != nullptr && SameItem(pNew, pOld)) {
            pGame->AddPendingItem(pNew);
            continue;
        }
        if (pOld != nullptr) {
            // Only items in use are taken off: worn ones in slots 0 to 9, the selected weapon and
            // its launcher. A spare weapon just leaves its slot. This comes first, while the old
            // item is still in the slot.
            if (n <= LAST_WORN_SLOT || (IsWeaponSlot(n) && (n == nSelected || pOld == pLauncher)))
                pSprite->UnequipSlot(n);
            aItems[n] = nullptr;
            pGame->AddPendingItem(pOld);
        }
        aItems[n] = pNew;
        if (pNew != nullptr && n <= LAST_WORN_SLOT)
            pSprite->EquipSlot(n);
        // A replacement in the selected slot is selected anew, with the ability noted before the
        // loop.
        if (pNew != nullptr && n == nSelected)
            pSprite->SelectWeapon(n, nAbility, 0, 1);
    }
    if (aItems[Slots::SLOT_FIST] == nullptr) {
        // The fist is never empty: a peer's frame without one gets it back.
        aItems[Slots::SLOT_FIST] = new CItem(CResRef("00FIST"), 0, 0, 0, 0, 0);
        pSprite->SetMonkFist();
        // The restored fist is put in use only if it is the selected weapon; otherwise it just
        // fills its slot.
        if (pSprite->m_equipment.m_selectedWeapon == Slots::SLOT_FIST)
            pSprite->EquipItemAt(Slots::SLOT_FIST, FALSE);
    }
    // The same set is not switched again: an unchanged equipment puts nothing on or off.
    if (m_nWeaponSet != pSprite->m_selectedWeaponSet)
        pSprite->SetWeaponSet(m_nWeaponSet);
    CScreenBase::TellInventoryChanged(m_targetId);
    ReleaseTarget();
}

CString CMessageSetInventory::Describe() const
{
    CString sFields;
    sFields.Format("items %d weapon %u ability %d set %u", m_nItems, (unsigned)m_nSelectedWeapon,
                   (int)m_nSelectedAbility, (unsigned)m_nWeaponSet);
    return DescribeAs("CMessageSetInventory", sFields);
}
