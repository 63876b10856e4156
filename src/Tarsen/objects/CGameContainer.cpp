/*
 * Holds the items of a chest, ground pile or similar object and moves them between the area file's
 * record, the live slot list and other machines. Create reads a record into members and items,
 * enters the object into the object array and then places it in its area. StoreState writes the
 * changeable parts back into that record, which MarshalTransfer packs for the peers and
 * ReceiveTransfer hands to Create again. The slot list owns its items and may hold null gaps until
 * CompressItems closes them. Piles also show ground icons and lose most of their contents over a
 * long time jump.
 */
#include "Tarsen/objects/CGameContainer.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/game/CStoreUse.h"
#include "Tarsen/game/CVariable.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/messages/CMessageSetContainerItem.h"
#include "Tarsen/messages/CMessageSetContainerItems.h"
#include "Tarsen/messages/CMessageStoreTransaction.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/rules/CStore.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/video/CVidCell.h"
#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Byte offsets into the fixed container record, shared by reading, storing and the network image.
// A point is two 16-bit values, so y of the position lies at 0x22; the box is four, filling 0x38
// to 0x3F.
constexpr DWORD CGAMECONTAINER_RECORD_POSITION = 0x20;
constexpr DWORD CGAMECONTAINER_RECORD_TYPE = 0x24;
constexpr DWORD CGAMECONTAINER_RECORD_LOCK = 0x26;
constexpr DWORD CGAMECONTAINER_RECORD_FLAGS = 0x28;
constexpr DWORD CGAMECONTAINER_RECORD_TRAP_DETECTION = 0x2C;
constexpr DWORD CGAMECONTAINER_RECORD_TRAPPED = 0x30;
constexpr DWORD CGAMECONTAINER_RECORD_TRAP_DETECTED = 0x32;
constexpr DWORD CGAMECONTAINER_RECORD_BOX = 0x38;
constexpr DWORD CGAMECONTAINER_RECORD_SCRIPT = 0x48;
constexpr DWORD CGAMECONTAINER_RECORD_NOTIFY = 0x58;
constexpr DWORD CGAMECONTAINER_RECORD_KEY = 0x78;
constexpr LONG CGAMECONTAINER_CELL_WIDTH = 16; // a search-map cell: a pile's box when the file gives none
constexpr LONG CGAMECONTAINER_CELL_HEIGHT = 12;
constexpr DWORD CGAMECONTAINER_KEEP_ON_GROUND = 0x1; // item header flag: a pile keeps it past its expiry
constexpr SHORT CGAMECONTAINER_DONE = 255;            // action statuses
constexpr SHORT CGAMECONTAINER_FAILED = 254;
constexpr DWORD CGAMECONTAINER_RECORD_TRAP_REMOVAL = 0x2E;
constexpr DWORD CGAMECONTAINER_RECORD_TRAP_LAUNCH = 0x34;
constexpr DWORD CGAMECONTAINER_FLAG_RESET_TRAP = 0x8;
constexpr DWORD CGAMECONTAINER_ITEM_IDENTIFIED = 0x1; // item record flag
constexpr char CGAMECONTAINER_HEART_AREA[] = "AR6051";
constexpr char CGAMECONTAINER_HEART_ITEM[] = "60HEART"; // and one character: the heart's number

// The debug dump's words for the container types 1 to 12.
const char* const CGAMECONTAINER_TYPE_NAMES[] = {"BAG",   "CHEST",      "DRAWER",    "PILE", "TABLE",  "SHELF",
                                                 "ALTAR", "NONVISIBLE", "SPELLBOOK", "BODY", "BARREL", "CRATE"};

BOOL IsHeartItem(const CItem& item)
{
    // The size of the constant counts its terminating zero, so taking 1 off compares 7 characters:
    // 60HEART, 60HEART3 and 60HEART9 all match.
    return memcmp(item.GetResRef().GetResRef(), CGAMECONTAINER_HEART_ITEM, sizeof(CGAMECONTAINER_HEART_ITEM) - 1) == 0;
}

// "HC" and the heart's eighth character: HC3 names the holder of 60HEART3 (HC for 60HEART).
CString HeartHolderName(const CItem& item)
{
    // 60HEART fills indices 0 to 6 of the name, so index 7 holds either the number or the zero of
    // a shorter name.
    const char cNumber = (char)item.GetResRef().GetResRef()[CRESREF_LENGTH - 1];
    CString sName("HC");
    if (cNumber != '\0')
        sName += cNumber;
    return sName;
}

// A bag's store is named by data; only a plain name may become a file of the temporary folder.
BOOL IsPlainStoreName(const CString& sName)
{
    // An empty name is refused here because the loop below would let it through.
    if (sName.IsEmpty())
        return FALSE;
    for (int i = 0; i < sName.GetLength(); ++i) {
        // Dots, slashes, colons and blanks fall outside this set, so neither a path nor an
        // extension can pass.
        const char c = sName[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '#' ||
              c == '-'))
            return FALSE;
    }
    return TRUE;
}

// An item of a 20-byte item record; null for an empty name, which the container drops.
CItem* ItemOfRecord(const BYTE* pRecord)
{
    const CResRef resRef(pRecord);
    if (resRef.IsEmpty())
        return nullptr;
    // The wear lies at 0x08, before the three use counts, but the constructor takes it after them;
    // the offsets therefore do not rise in argument order.
    return new CItem(resRef, CByteReader::U16At(pRecord + 0x0A), CByteReader::U16At(pRecord + 0x0C),
                     CByteReader::U16At(pRecord + 0x0E), CByteReader::U16At(pRecord + 0x08),
                     CByteReader::U32At(pRecord + 0x10));
}

// Writes the layout ItemOfRecord reads: 8 bytes of name, 2 of wear, 3 times 2 of use counts and 4
// of flags, 20 in all. A change to one of the two needs the same change in the other.
void WriteItemRecord(CByteWriter& writer, const CItem& item)
{
    // Zero filled, so a short name is padded with zeros; StoreState compares these records byte by
    // byte and needs the padding to be the same each time.
    BYTE aName[8] = {};
    CString sName;
    item.GetResRef().GetResRefStr(sName);
    memcpy(aName, sName.GetString(), std::min<size_t>(sName.GetLength(), sizeof(aName)));
    writer.WriteBytes(aName, sizeof(aName));
    writer.WriteU16((WORD)item.m_wear);
    writer.WriteU16(item.m_useCount1);
    writer.WriteU16(item.m_useCount2);
    writer.WriteU16(item.m_useCount3);
    writer.WriteU32(item.m_flags);
}

// Empties the store of a bag lying on an expired pile; TRUE when an item of it stays there
// (it is put into the pile by a message).
BOOL EmptyBagStore(LONG nPileId, CItem& bag)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return FALSE;
    CString sName;
    bag.GetResRef().GetResRefStr(sName);
    if (!IsPlainStoreName(sName)) {
        LogPrintf("Container %d: the bag %s names no plain store; its contents stay\n", (int)nPileId, sName.GetString());
        return FALSE;
    }
    const CResRef store = bag.GetResRef();
    CStoreUse use(*pGame, store);
    // A client whose fetch failed has lost its session; the walk goes on without the bag.
    if (!use.Open())
        return FALSE;
    // In a session each removal is queued as a store transaction; in single player it is made on
    // the open store at once.
    const BOOL bSession = use.GetWay() != CStoreUse::Way::SinglePlayer;
    CStore& bagStore = use.Store();
    BOOL bKept = FALSE;
    if (bagStore.GetType() == CSTORE_TYPE_BAG) {
        // BeforeChange and AfterChange enclose the whole walk, so they run once for the bag and
        // not once per entry.
        use.BeforeChange();
        for (int i = 0; i < bagStore.GetEntryCount(); ++i) {
            CItem entry;
            if (!bagStore.GetItem(i, &entry))
                continue;
            // What may stay on the ground stays, loose in the pile.
            if ((entry.GetItemFlags() & CGAMECONTAINER_KEEP_ON_GROUND) != 0) {
                // Queued instead of added directly: CompressTime is walking the pile's list during
                // this call and replaces that list afterwards, so a direct append would upset the
                // walk and then be lost.
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageSetContainerItem(entry, CMessageSetContainerItem::FIRST_FREE_SLOT, 0, nPileId, nPileId),
                    FALSE);
                bKept = TRUE;
            }
            if (bSession)
                g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
                    new CMessageStoreTransaction(store, entry.GetResRef(), entry.m_flags, i, 1), FALSE);
            else
                bagStore.RemoveItem(entry.GetResRef(), entry.m_flags, -1, 1, nullptr);
        }
        use.AfterChange();
    }
    return bKept;
}

} // namespace

CGameContainer::CGameContainer(CGameArea* pArea)
{
    m_objectType = TYPE_CONTAINER;
    // The name is kept apart from the area pointer because DebugDump falls back on it while
    // m_pArea is null, and MarshalTransfer sends it.
    if (pArea != nullptr)
        m_areaResRef = pArea->m_resRef;
}

CGameContainer::~CGameContainer()
{
    // Deleting a null gap does nothing. Since the list owns its items, code that takes one out to
    // keep it must clear its slot first, as DropAllItemsExcept does.
    for (CItem* pItem : m_aItems)
        delete pItem;
}

// Appends behind the last slot, even when there are gaps before it, and nLimit is compared with
// the slot count, gaps included. TRUE means the list has taken the item over; on FALSE it still
// belongs to the caller.
BOOL CGameContainer::SendAddItem(CItem* pItem, int nCount, int nLimit)
{
    if (pItem == nullptr || (int)m_aItems.size() >= nLimit)
        return FALSE;
    // Only the controlling machine changes the list the others see: a copy goes there, and
    // its list, which holds it, replaces this one's.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() && !IsLocallyControlled())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetContainerItem(*pItem, CMessageSetContainerItem::FIRST_FREE_SLOT, 1, m_id, m_id), FALSE);
    return SetItem((int)m_aItems.size(), pItem);
}

// Takes the item over and appends it on this machine alone: unlike SetItem it tells neither the
// screen nor the peers, and it leaves the heart names as they are.
void CGameContainer::AddItem(CItem* pItem)
{
    if (pItem == nullptr)
        return;
    m_aItems.push_back(pItem);
    m_bItemsChanged = TRUE;
    RefreshIcons();
}

CItem* CGameContainer::GetItem(int nSlot) const
{
    // Null stands for a gap as well as for a slot outside the list. The container keeps ownership
    // of what it returns.
    return nSlot >= 0 && nSlot < (int)m_aItems.size() ? m_aItems[(size_t)nSlot] : nullptr;
}

// Puts an item, or null for a gap, into a slot and takes it over. The item that was there is
// neither freed nor returned, so a caller must fetch it first or lose it. A slot past the end is
// not padded: with 3 slots, slot 10 appends at index 3, and null there changes nothing and returns
// FALSE.
BOOL CGameContainer::SetItem(int nSlot, CItem* pItem)
{
    SN_ASSERT(nSlot >= 0, "nSlotNum >= 0");
    // Must come before the slot is overwritten: clearing a heart looks at the item still in the
    // slot to learn which name to release.
    if (InHeartArea())
        UpdateHeartName(nSlot, pItem);
    if (nSlot < (int)m_aItems.size()) {
        m_aItems[(size_t)nSlot] = pItem;
    } else {
        if (pItem == nullptr)
            return FALSE;
        m_aItems.push_back(pItem);
    }
    m_bItemsChanged = TRUE;
    RefreshIcons();
    NotifySlotChanged(nSlot);
    SendChange();
    return TRUE;
}

// Closes the slot up, so later items move down by one, whereas SetItem with null leaves a gap and
// keeps their numbers.
void CGameContainer::RemoveItem(int nSlot)
{
    if (nSlot >= 0 && nSlot < (int)m_aItems.size()) {
        // As in SetItem, the name is released while the item can still be found in its slot.
        if (InHeartArea())
            UpdateHeartName(nSlot, nullptr);
        CItem* pItem = m_aItems[(size_t)nSlot];
        m_aItems.erase(m_aItems.begin() + nSlot);
        COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
        // While there is a game, the item is handed to its pending items and not freed here.
        if (pGame != nullptr && pItem != nullptr)
            pGame->AddPendingItem(pItem);
        else
            delete pItem;
        m_bItemsChanged = TRUE;
        RefreshIcons();
    }
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageSetContainerItem(CItem(), CMessageSetContainerItem::FIRST_FREE_SLOT, 1, m_id, m_id), FALSE);
}

void CGameContainer::CompressItems()
{
    // A peer closing gaps on its own would number its slots differently from the controlling
    // machine, whose list replaces the peer's anyway.
    if (g_pTarsenSarnic != nullptr && g_pTarsenSarnic->cNetwork.GetSessionOpen() && !IsLocallyControlled())
        return;
    // The erase returns how many gaps it removed. Joining the result in with OR keeps a change
    // noted earlier even when there was no gap this time.
    m_bItemsChanged |= std::erase(m_aItems, nullptr) != 0;
    RefreshIcons();
    // No single slot is named, since closing a gap can shift every slot behind it.
    NotifySlotChanged(-1);
    SendChange();
}

void CGameContainer::NotifySlotChanged(int nSlot)
{
    // The cast gives null both for no active engine and for one that is not a CScreenBase; in
    // either case there is nobody to tell.
    CScreenBase* pScreen =
        g_pTarsenSarnic != nullptr ? dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine()) : nullptr;
    if (pScreen != nullptr)
        pScreen->OnContainerItemsChanged(m_id, (SHORT)nSlot);
}

BOOL CGameContainer::InHeartArea() const
{
    // FALSE until the area pointer is set. Items read from a record are therefore not named while
    // they are read, and Create names them once the container is in its area.
    return m_pArea != nullptr && m_pArea->m_resRef == CResRef(CGAMECONTAINER_HEART_AREA);
}

// Keeps the area's name table pointing at the container that holds each heart. An item passed in
// claims its name, so 60HEART3 sets HC3 to this container's id; null releases the name of the item
// still in the slot. Other items change nothing.
void CGameContainer::UpdateHeartName(int nSlot, const CItem* pItem)
{
    if (m_pArea == nullptr)
        return;
    CGameObjectNameTable* pNames = m_pArea->GetObjectNameTable();
    if (pItem != nullptr) {
        if (!IsHeartItem(*pItem))
            return;
        pNames->SetValue(HeartHolderName(*pItem), m_id);
        return;
    }
    const CItem* pHeld = GetItem(nSlot);
    if (pHeld == nullptr || !IsHeartItem(*pHeld))
        return;
    // The name may have passed to another container since; then it stays.
    const CString sName = HeartHolderName(*pHeld);
    const CVariable* pEntry = pNames->Find(sName);
    // If 60HEART3 is put into container 12 before it is cleared from container 7, HC3 already
    // reads 12 when 7 is cleared, and the entry is left alone.
    if (pEntry != nullptr && pEntry->m_intValue == m_id)
        pNames->Remove(sName, FALSE, 0);
}

// Sends the whole list and not just a slot, so peers end up with the same numbering. It does
// nothing outside a session or on a machine that does not control the container.
void CGameContainer::SendChange()
{
    if (g_pTarsenSarnic == nullptr || !g_pTarsenSarnic->cNetwork.GetSessionOpen() || !IsLocallyControlled())
        return;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetContainerItems(*this, m_id, m_id), FALSE);
}

void CGameContainer::ExtendSlots(int nSlots)
{
    // The list only grows here, and the new slots are gaps. ItemRecords skips gaps, so the stored
    // items stay the same and no change needs to be noted.
    if (nSlots > (int)m_aItems.size())
        m_aItems.resize((size_t)nSlots, nullptr);
}

int CGameContainer::GetItemIndex(const CResRef& item) const
{
    // Of several equal items the lowest slot is returned.
    for (size_t i = 0; i < m_aItems.size(); ++i)
        if (m_aItems[i] != nullptr && m_aItems[i]->GetResRef() == item)
            return (int)i;
    return -1;
}

WORD CGameContainer::CountItems(const CResRef& item) const
{
    DWORD nCount = 0;
    // An item that can stack counts with its first use count, any other as one: a stack of 20 and
    // two single items of the same name would give 20 or 2 by that rule, according to the item's
    // stack limit.
    for (CItem* pItem : m_aItems)
        if (pItem != nullptr && pItem->GetResRef() == item)
            nCount += pItem->GetMaxStackAmount() >= 2 ? pItem->GetUsageCount(0) : 1;
    // The sum is kept in 32 bits and held at 65535, as a plain cast would turn 65540 into 4.
    return (WORD)std::min<DWORD>(nCount, 0xFFFF);
}

// Counts as CountItems does, but over all items save the named one; an empty name leaves nothing
// out. A bag adds what the game reports for its contents and nothing for itself: two swords, a
// stack of 20 and a bag reporting 5 give 27.
WORD CGameContainer::CountItemsExcept(const CResRef& item) const
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    DWORD nCount = 0;
    for (CItem* pItem : m_aItems) {
        if (pItem == nullptr || (!item.IsEmpty() && pItem->GetResRef() == item))
            continue;
        if (pItem->GetMaxStackAmount() >= 2)
            nCount += pItem->GetUsageCount(0);
        else if (pItem->GetItemType() == CITEM_TYPE_BAG)
            nCount += pGame != nullptr ? (DWORD)pGame->GetNumberOfItemsInBag(pItem->GetResRef(), CString()) : 0;
        else
            ++nCount;
    }
    return (WORD)std::min<DWORD>(nCount, 0xFFFF);
}

// Packs the container into one block: a length byte and the area name, two 16-bit counts, the
// fixed record, the pick points and the item records. On TRUE the caller receives an array made
// with new[]; on FALSE it gets null and size 0.
BOOL CGameContainer::MarshalTransfer(BYTE** ppData, DWORD* pSize)
{
    *ppData = nullptr;
    *pSize = 0;
    // Brings flags, trap state, script and items in the record up to date before the record is
    // copied below.
    StoreState();
    CString sArea;
    m_areaResRef.GetResRefStr(sArea);
    const DWORD nNameLength = (DWORD)sArea.GetLength();
    DWORD nItems = 0;
    // Gaps are not sent, so an item behind one has a lower slot number in the container built from
    // the image.
    for (const CItem* pItem : m_aItems)
        nItems += pItem != nullptr ? 1 : 0;
    // For area AR6051 with 3 points and 2 items this is 1 + 6 + 4 bytes, 12 for points and 40 for
    // items, so 63 plus the fixed record. The sum is 64 bits wide so that it cannot wrap before
    // the limit is checked.
    const uint64_t nSize = 1 + nNameLength + 2 + 2 + CGAMECONTAINER_RECORD_BYTES +
                           (uint64_t)m_aPickPoints.size() * CAREAFILERECORD_VERTEX_BYTES +
                           (uint64_t)nItems * CAREAFILERECORD_ITEM_BYTES;
    // A pile that large cannot go in one announcement; the peers go without it.
    if (nSize > CGAMECONTAINER_TRANSFER_LIMIT) {
        LogPrintf("Container %d: its image of %llu bytes is too large to send; the peers go without it\n", (int)m_id,
                  (unsigned long long)nSize);
        return FALSE;
    }
    BYTE aRecord[CGAMECONTAINER_RECORD_BYTES];
    // The changes below go into this copy; the container's own record keeps the list positions it
    // was read with.
    memcpy(aRecord, m_record.GetLayout() != nullptr ? m_record.GetRecord() : m_aRecord, sizeof(aRecord));
    if (m_record.GetLayout() == nullptr && IsPile()) {
        // A pile made during play has no record: its place and box go as a record's.
        CByteWriter place(aRecord + CGAMECONTAINER_RECORD_POSITION, 6);
        place.WriteU16((WORD)m_pos.x);
        place.WriteU16((WORD)m_pos.y);
        place.WriteU16(CGAMECONTAINER_TYPE_PILE);
        CByteWriter box(aRecord + CGAMECONTAINER_RECORD_BOX, 8);
        box.WriteU16((WORD)m_box.left);
        box.WriteU16((WORD)m_box.top);
        // A record's right and bottom edges lie inside the box, those of m_box just past it, so
        // 112 is sent as 111 and ReadRecord adds the 1 back. The floor of 0 keeps an empty box
        // from being written as 65535.
        box.WriteU16((WORD)std::max<LONG>(m_box.right - 1, 0));
        box.WriteU16((WORD)std::max<LONG>(m_box.bottom - 1, 0));
    }
    // The image's lists follow the record, so its first indices are 0.
    CByteWriter items(aRecord + CAreaFileRecord::CONTAINER.nItemStartAt, 8);
    items.WriteU32(0);
    items.WriteU32(nItems);
    CByteWriter points(aRecord + CAreaFileRecord::CONTAINER.aStartAt[0], 6);
    points.WriteU32(0);
    points.WriteU16((WORD)m_aPickPoints.size());
    *ppData = new BYTE[nSize];
    CByteWriter writer(*ppData, nSize);
    writer.WriteU8((BYTE)nNameLength);
    writer.WriteBytes(sArea.GetString(), nNameLength);
    writer.WriteU16((WORD)m_aPickPoints.size());
    writer.WriteU16((WORD)nItems);
    writer.WriteBytes(aRecord, sizeof(aRecord));
    for (const POINT& pt : m_aPickPoints) {
        writer.WriteU16((WORD)pt.x);
        writer.WriteU16((WORD)pt.y);
    }
    for (const CItem* pItem : m_aItems)
        if (pItem != nullptr)
            WriteItemRecord(writer, *pItem);
    // The size was worked out before the writing, so this ties the two together: a field added to
    // one and not the other shows up here.
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == *dwSize");
    *pSize = (DWORD)nSize;
    return TRUE;
}

CGameContainer* CGameContainer::ReceiveTransfer(const BYTE* pData, DWORD nSize)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || pData == nullptr)
        return nullptr;
    CByteReader reader(pData, nSize);
    const BYTE nNameLength = reader.ReadU8();
    // The length is checked before the name is read, because szArea has room for CRESREF_LENGTH
    // characters and its closing zero.
    if (reader.Failed() || nNameLength > CRESREF_LENGTH) {
        LogPrintf("Container image of %u bytes: bad area name; not built\n", (unsigned)nSize);
        return nullptr;
    }
    char szArea[CRESREF_LENGTH + 1] = {};
    reader.ReadBytes(szArea, nNameLength);
    const DWORD nPoints = reader.ReadU16();
    const DWORD nItems = reader.ReadU16();
    // The counts come from the peer: the image must hold exactly what they claim.
    const uint64_t nExpected = 1 + (uint64_t)nNameLength + 4 + CGAMECONTAINER_RECORD_BYTES +
                               (uint64_t)nPoints * CAREAFILERECORD_VERTEX_BYTES +
                               (uint64_t)nItems * CAREAFILERECORD_ITEM_BYTES;
    // The test asks for an exact match, so both a short image and one with bytes left over are
    // refused. The pointers computed below rely on it.
    if (reader.Failed() || nExpected != nSize) {
        LogPrintf("Container image of %u bytes: its counts (%u points, %u items) do not fit; not built\n",
                  (unsigned)nSize, (unsigned)nPoints, (unsigned)nItems);
        return nullptr;
    }
    CGameArea* pArea = pGame->GetArea(CResRef(szArea));
    if (pArea == nullptr) {
        LogPrintf("Container image for area %s: the area is not loaded; not built\n", szArea);
        return nullptr;
    }
    // The 4 bytes skipped after the name are the two 16-bit counts.
    const BYTE* pRecord = pData + 1 + nNameLength + 4;
    const BYTE* pVertices = pRecord + CGAMECONTAINER_RECORD_BYTES;
    const BYTE* pItems = pVertices + nPoints * CAREAFILERECORD_VERTEX_BYTES;
    // From here on the image is treated like a record from an area file, which is why
    // MarshalTransfer sets the list positions in its copy to 0.
    CGameContainer* pContainer = Create(pArea, pRecord, pVertices, nPoints, pItems, nItems);
    if (pContainer == nullptr)
        LogPrintf("Container image for area %s: its record leaves the image; not built\n", szArea);
    return pContainer;
}

// Cuts a box into pieces of at most 512 by 512, row by row. A box of 1300 by 300 gives one row of
// 1300 / 512 + 1 = 3 columns, 512, 512 and 276 wide. A side of exactly 512 still counts as one
// piece.
void CGameContainer::BuildDrawTiles(const RECT& box, std::vector<RECT>& aTiles)
{
    constexpr LONG PIECE = 512;
    aTiles.clear();
    const LONG nWidth = box.right - box.left;
    const LONG nHeight = box.bottom - box.top;
    if (nWidth <= PIECE && nHeight <= PIECE) {
        aTiles.push_back(box);
        return;
    }
    const LONG nRows = nHeight <= PIECE ? 1 : nHeight / PIECE + 1;
    const LONG nColumns = nWidth <= PIECE ? 1 : nWidth / PIECE + 1;
    for (LONG i = 0; i < nRows; ++i)
        for (LONG j = 0; j < nColumns; ++j) {
            const LONG nLeft = box.left + PIECE * j;
            const LONG nTop = box.top + PIECE * i;
            // A box of an exact multiple of 512 gives an empty last piece; it draws nothing.
            aTiles.push_back({nLeft, nTop, nLeft + std::min(box.right - nLeft, PIECE),
                              nTop + std::min(box.bottom - nTop, PIECE)});
        }
}

// Rebuilds the pile's icon list from its first items. Gaps are passed over, so cell numbers are
// not slot numbers: slots holding null, A and B put A into cell 0. Cells from m_nIcons on may
// still hold old icons for reuse and do not count. Other container types end with no icons.
void CGameContainer::RefreshIcons()
{
    m_nIcons = 0;
    if (!IsPile())
        return;
    for (CItem* pItem : m_aItems) {
        if (m_nIcons >= ICON_CELLS)
            break;
        if (pItem == nullptr)
            continue;
        CResRef icon = pItem->GetGroundIcon();
        if (icon.IsEmpty())
            icon = CResRef("GSACK01");
        std::unique_ptr<CVidCell>& pCell = m_apIconCells[m_nIcons];
        // A cell keeps its resource while the pile shows the same icon in that place.
        if (pCell == nullptr || !(pCell->m_cResCell.GetResRef() == icon))
            pCell = std::make_unique<CVidCell>(icon, FALSE);
        // A reused cell keeps its last sequence and frame, so both are set back to the start.
        pCell->SequenceSet(0);
        pCell->FrameSet(0);
        ++m_nIcons;
    }
}

// Moves items other than the named one into the ground pile the game gives for this container. An
// empty container counts as done; failing to get at the pile counts as failed and moves nothing.
SHORT CGameContainer::DropAllItemsExcept(const CResRef& item)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || m_pArea == nullptr || m_aItems.empty())
        return CGAMECONTAINER_DONE;
    const LONG nPileId = pGame->GetGroundPile(m_id);
    CGameObject* pObject = nullptr;
    // Access to the pile is held from here until FreeDeny below, so a return added in between
    // would have to release it too.
    if (nPileId == -1 || pGame->GetObjectArray().GetDenyWaiting(nPileId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
                             CGameObjectArray::SUCCESS)
        return CGAMECONTAINER_FAILED;
    CGameContainer* pPile = static_cast<CGameContainer*>(pObject);
    // After a compaction the next item slides into slot i and waits for the next call.
    for (size_t i = 0; i < m_aItems.size(); ++i) {
        // With A, B and C and none excepted, i = 0 moves A and leaves B, C; i = 1 then moves C,
        // and B remains for the next call.
        CItem* pItem = m_aItems[i];
        // The pile found can be this very container; its items then stay where they are.
        if (pItem != nullptr && !(pItem->GetResRef() == item) && pPile != this) {
            // The slot is cleared before the hand-over so that the item is not in two owning lists
            // at once. If the pile refuses it, it goes back into the same slot.
            SetItem((int)i, nullptr);
            if (!pPile->SendAddItem(pItem, 1, 0x7FFF))
                SetItem((int)i, pItem);
        }
        CompressItems();
    }
    pGame->GetObjectArray().FreeDeny(nPileId, CGameObjectArray::THREAD_ASYNCH, -1);
    return CGAMECONTAINER_DONE;
}

// Lets a jump in time act on the container at once. Only piles expire, and only when the jump is
// longer than the limit; one of exactly CGAMECONTAINER_EXPIRY_TICKS keeps everything. FALSE tells
// the caller that the container is to go.
BOOL CGameContainer::CompressTime(DWORD nDeltaTime)
{
    // The elapsed time is unsigned, so in 32 bits 10 - 100 would wrap to a huge number; in 64 bits
    // it is -90 and becomes 0.
    m_nHighlightCountdown = (SHORT)std::max<int64_t>(0, (int64_t)m_nHighlightCountdown - nDeltaTime);
    if (nDeltaTime <= CGAMECONTAINER_EXPIRY_TICKS || !IsPile())
        return TRUE;
    std::vector<CItem*> aKept;
    BOOL bBagKept = FALSE;
    for (CItem* pItem : m_aItems) {
        if (pItem == nullptr)
            continue;
        // The bag's own name leads to its store, so the store is emptied before the bag may be
        // deleted below.
        if (pItem->GetItemType() == CITEM_TYPE_BAG)
            bBagKept |= EmptyBagStore(m_id, *pItem);
        if ((pItem->GetItemFlags() & CGAMECONTAINER_KEEP_ON_GROUND) != 0)
            aKept.push_back(pItem);
        else
            delete pItem;
    }
    // Dropped gaps count as a change here too, since the old size includes them.
    m_bItemsChanged |= aKept.size() != m_aItems.size();
    m_aItems = std::move(aKept);
    RefreshIcons();
    // An empty list is not enough to remove the pile: items kept from a bag are still on their way
    // in messages addressed to this id.
    if (!m_aItems.empty() || bBagKept)
        return TRUE;
    // The container is only marked here, so it still exists when the caller gets the result;
    // AIUpdate removes it.
    m_bRemoveSelf = 1;
    return FALSE;
}

void CGameContainer::AIUpdate()
{
    // The mark is looked at first, and the return must follow directly, as no member may be
    // touched once the object is deleted.
    if (m_bRemoveSelf) {
        RemoveFromArea(); // deletes the container
        return;
    }
    if (m_nHighlightCountdown > 0)
        --m_nHighlightCountdown;
    UpdateScripts();
}

// Builds a container from a record, its vertices and its items, for area files and network images
// alike. It returns null, with nothing left behind, when there is no game, the record cannot be
// read or the object array does not take the object.
CGameContainer* CGameContainer::Create(CGameArea* pArea, const BYTE* pRecord, const BYTE* pVertices, DWORD nVertices,
                                       const BYTE* pItems, DWORD nItems)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return nullptr;
    CGameContainer* pContainer = new CGameContainer(pArea);
    if (!pContainer->m_record.Read(CAreaFileRecord::CONTAINER, pRecord, pVertices, nVertices, pItems, nItems)) {
        delete pContainer;
        return nullptr;
    }
    // Needs the successful Read above, because it takes points and items from m_record. The place
    // is returned and not taken from the record, since a pile stands elsewhere than its recorded
    // position.
    const POINT pos = pContainer->ReadRecord(pRecord);
    // The array fills in m_id, which the name table entries below store, so this has to come
    // before them.
    if (pGame->GetObjectArray().Add(&pContainer->m_id, pContainer, -1) != CGameObjectArray::SUCCESS) {
        delete pContainer;
        return nullptr;
    }
    pContainer->AddToArea(pArea, pos, 0, LIST_BACK);
    // ReadRecord puts items straight into the list without SetItem, so the hearts among them are
    // given their names here.
    if (pContainer->InHeartArea())
        for (size_t i = 0; i < pContainer->m_aItems.size(); ++i)
            if (pContainer->m_aItems[i] != nullptr)
                pContainer->UpdateHeartName((int)i, pContainer->m_aItems[i]);
    // Scripts of the area find a named container by its name.
    CString sName = pContainer->GetScriptNameText();
    // Trimming works on a local copy and only tests for a name of nothing but blanks; the entry
    // itself is made under the untrimmed name.
    if (pContainer->m_pArea != nullptr && !sName.TrimLeft().IsEmpty())
        pContainer->m_pArea->GetObjectNameTable()->SetValue(pContainer->GetScriptNameText(), pContainer->GetId());
    return pContainer;
}

POINT CGameContainer::GetLaunchPoint() const
{
    // The launch point has no member of its own. It is read from m_record, or from the raw copy in
    // m_aRecord when m_record has no layout.
    const BYTE* pRecord = m_record.GetLayout() != nullptr ? m_record.GetRecord() : m_aRecord;
    return POINT{(LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_LAUNCH),
                 (LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_LAUNCH + 2)};
}

void CGameContainer::DebugDump(const CString& sMessage, BOOL bEchoToScreen)
{
    if (!bEchoToScreen)
        return;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    const char* pszType = "";
    // Types start at 1 and the table at 0, so type 4 takes entry 3, PILE. Type 0 or 13 is reported
    // and shown with an empty name.
    if (m_nContainerType >= 1 && (size_t)m_nContainerType <= std::size(CGAMECONTAINER_TYPE_NAMES))
        pszType = CGAMECONTAINER_TYPE_NAMES[m_nContainerType - 1];
    else
        SnReport(__LINE__, __FILE__, "CGameContainer::DebugDump: a container type outside 1..12");
    // What the container keeps no member for is shown from the record it was read from.
    const BYTE* pRecord = m_record.GetLayout() != nullptr ? m_record.GetRecord() : m_aRecord;
    CLockedObjectDump dump;
    dump.pszKind = "CGameContainer";
    dump.sKindLine.Format("Container Type: %s", pszType);
    dump.area = m_pArea != nullptr ? m_pArea->m_resRef : m_areaResRef;
    dump.pos = m_pos;
    dump.bLocked = (m_dwFlags & FLAG_LOCKED) != 0;
    dump.nLockDifficulty = m_nLockDifficulty;
    dump.key = m_keyItem;
    dump.bTrapped = m_nTrapped != 0;
    dump.bTrapDetected = m_nTrapDetected != 0;
    dump.bResetTrap = (m_dwFlags & CGAMECONTAINER_FLAG_RESET_TRAP) != 0;
    dump.nTrapDetection = m_nTrapDetectionDifficulty;
    dump.nTrapRemoval = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_REMOVAL);
    dump.trapScript = CResRef(reinterpret_cast<const BYTE*>(m_scriptResRef));
    dump.trapLaunch = POINT{(LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_LAUNCH),
                            (LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_LAUNCH + 2)};
    if (!WriteLockedObjectDump(sMessage, dump))
        return;
    auto line = [&](const CString& sText) { pWorld->DisplayTextDefault(CString(), sText, -1, FALSE); };
    CString sText;
    line("Contents:");
    for (const CItem* pItem : m_aItems) {
        if (pItem == nullptr)
            continue;
        // The precision of 8 caps the printed name at the length of a resource name.
        sText.Format((pItem->m_flags & CGAMECONTAINER_ITEM_IDENTIFIED) != 0 ? "    %.*s, %d, %d, %d, IDENTIFIED\n"
                                                                             : "    %.*s, %d, %d, %d\n",
                     8, pItem->GetResRef().FormatResRef().GetString(), (int)pItem->m_useCount1,
                     (int)pItem->m_useCount2, (int)pItem->m_useCount3);
        line(sText);
    }
}

// Fills the members from the record and returns where the container is to stand. It expects
// m_record to have been read already and the list to be empty, as it appends.
POINT CGameContainer::ReadRecord(const BYTE* pRecord)
{
    memcpy(m_aRecord, pRecord, CGAMECONTAINER_RECORD_BYTES);
    memcpy(m_scriptName, pRecord, CGAMEAIBASE_SCRIPT_NAME_LENGTH);
    m_dwFlags = CByteReader::U32At(pRecord + CGAMECONTAINER_RECORD_FLAGS);
    memcpy(m_scriptResRef, pRecord + CGAMECONTAINER_RECORD_SCRIPT, CGAMECONTAINER_SCRIPT_BYTES);
    m_nContainerType = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TYPE);
    m_nLockDifficulty = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_LOCK);
    m_nTrapDetectionDifficulty = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_DETECTION);
    m_nTrapped = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAPPED);
    m_nTrapDetected = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_TRAP_DETECTED);
    m_keyItem = CResRef(pRecord + CGAMECONTAINER_RECORD_KEY);
    // The field runs from 0x58 to the key at 0x78, 32 bytes, and a name that fills it has no
    // closing zero; the bounded length keeps the key out of the name.
    m_trapNotifyName = CString((const char*)pRecord + CGAMECONTAINER_RECORD_NOTIFY,
                               (int)strnlen((const char*)pRecord + CGAMECONTAINER_RECORD_NOTIFY, 32));
    const POINT recordPos{(LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_POSITION),
                          (LONG)CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_POSITION + 2)};
    LONG aBox[4];
    for (int i = 0; i < 4; ++i)
        aBox[i] = CByteReader::U16At(pRecord + CGAMECONTAINER_RECORD_BOX + 2 * i);
    // A pile the file gives no box covers the search-map cell it lies in; the box is kept.
    if (m_nContainerType == CGAMECONTAINER_TYPE_PILE && aBox[0] == 0 && aBox[1] == 0 && aBox[2] == 0 && aBox[3] == 0) {
        // The whole-number division rounds down to the cell's corner: position (100, 50) gives 96
        // and 48, and with the far edges 111 and 59 the box covers 16 by 12.
        aBox[0] = recordPos.x / CGAMECONTAINER_CELL_WIDTH * CGAMECONTAINER_CELL_WIDTH;
        aBox[1] = recordPos.y / CGAMECONTAINER_CELL_HEIGHT * CGAMECONTAINER_CELL_HEIGHT;
        aBox[2] = aBox[0] + CGAMECONTAINER_CELL_WIDTH - 1;
        aBox[3] = aBox[1] + CGAMECONTAINER_CELL_HEIGHT - 1;
        for (int i = 0; i < 4; ++i)
            m_record.SetU16(CGAMECONTAINER_RECORD_BOX + 2 * i, (WORD)aBox[i]);
    }
    // The record's far edges are part of the box, while a RECT ends just past them: 96, 48, 111,
    // 59 becomes 96, 48, 112, 60.
    m_box = {aBox[0], aBox[1], aBox[2] + 1, aBox[3] + 1};
    m_aPickPoints = CAreaFileRecord::ReducedPolygon(m_record.GetPoints(0));
    BuildDrawTiles(m_box, m_aDrawTiles);
    const std::vector<BYTE>& aItems = m_record.GetItems();
    // The bound asks for a full item record, so a cut-off one at the end is passed over and not
    // read.
    for (size_t i = 0; i + CAREAFILERECORD_ITEM_BYTES <= aItems.size(); i += CAREAFILERECORD_ITEM_BYTES)
        if (CItem* pItem = ItemOfRecord(&aItems[i]))
            m_aItems.push_back(pItem);
        else
            m_bItemsChanged = TRUE; // the nameless record is not written back
    // Taken after nameless records were dropped, and in the form StoreState will produce, so that
    // the two can be compared directly.
    m_aItemsAsRead = ItemRecords();
    if (IsPile()) {
        RefreshIcons();
        // A pile stands in the middle of its box: the cell 96, 48, 111, 59 gives (103, 53).
        return {(aBox[0] + aBox[2]) / 2, (aBox[1] + aBox[3]) / 2};
    }
    return recordPos;
}

// Puts into the record what play can change; fields not named here keep the bytes they were read
// with. A container without a file record has nothing to update.
void CGameContainer::StoreState()
{
    if (m_record.GetLayout() == nullptr)
        return;
    m_record.SetU32(CGAMECONTAINER_RECORD_FLAGS, m_dwFlags);
    m_record.SetU16(CGAMECONTAINER_RECORD_TRAPPED, m_nTrapped);
    m_record.SetU16(CGAMECONTAINER_RECORD_TRAP_DETECTED, m_nTrapDetected);
    m_record.SetBytes(CGAMECONTAINER_RECORD_SCRIPT, reinterpret_cast<const BYTE*>(m_scriptResRef),
                      CGAMECONTAINER_SCRIPT_BYTES);
    // Items nobody changed keep the file's records byte for byte; an item changed in place
    // (its charges, its flags) since it was read is written anew.
    std::vector<BYTE> aItems = ItemRecords();
    // Both tests are needed. The comparison finds an item altered in its slot, which sets no flag;
    // the flag covers a dropped nameless record, which is already missing from the list compared
    // against.
    if (!m_bItemsChanged && aItems == m_aItemsAsRead)
        return;
    m_record.SetItems(std::move(aItems));
}

std::vector<BYTE> CGameContainer::ItemRecords() const
{
    std::vector<BYTE> aItems;
    for (const CItem* pItem : m_aItems) {
        if (pItem == nullptr)
            continue;
        const size_t nAt = aItems.size();
        aItems.resize(nAt + CAREAFILERECORD_ITEM_BYTES);
        // A new writer is made for each item because the resize above may move the buffer and
        // leave an older pointer dangling.
        CByteWriter writer(aItems.data() + nAt, CAREAFILERECORD_ITEM_BYTES);
        WriteItemRecord(writer, *pItem);
    }
    return aItems;
}
