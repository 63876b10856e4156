// Item operations on a character another player controls: its inventory lives on that
// player's machine, so the operation travels there ("IR") and the result comes back ("Ir").
// The controller refuses a request it cannot trust whole (sizes, slot, count, sender) and
// one that reaches it while it waits itself, so two players who wait on each other both get
// 0 and neither hangs. Update thread.
#include "Tarsen/messages/CTarsenMessage.h"

#include <vector>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSpriteEquipment.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CSessionKinds.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/rules/CItem.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Operation (1), player id (4), remote id (4), slot (2), count (2) and the item flag (1): 1 + 4 +
// 4 + 2 + 2 + 1 = 14. A field added to the request must change this sum, because both ends size
// the frame by it.
constexpr DWORD INVENTORY_REQUEST_FIXED = 14;
// Name length (1), three usage counts (3 x 2), wear (2) and flags (4) make 13; the name's own
// characters come on top.
constexpr DWORD INVENTORY_ITEM_FIXED = 13;
// The highest count a request may carry; it still fits a signed 16-bit number.
constexpr DWORD INVENTORY_COUNT_MAX = 0x7FFF;

// Must agree byte for byte with WriteItemFields, since callers allocate the exact size from it. An
// item with an 8-character name takes 13 + 8 = 21 bytes, a null item none.
DWORD ItemFieldsSize(const CItem* pItem)
{
    return pItem == nullptr ? 0 : INVENTORY_ITEM_FIXED + (DWORD)pItem->GetResRef().FormatResRef().GetLength();
}

// The field order is the wire format: ReadItemFields reads the same sequence back, so the two
// change together.
void WriteItemFields(CByteWriter& writer, CItem& item)
{
    const CString sName = item.GetResRef().FormatResRef();
    writer.WriteU8((BYTE)sName.GetLength());
    writer.WriteBytes((const BYTE*)sName.GetString(), (DWORD)sName.GetLength());
    for (int nAbility = 0; nAbility < 3; ++nAbility)
        writer.WriteU16(item.GetUsageCount(nAbility));
    writer.WriteU16((WORD)item.m_wear);
    writer.WriteU32(item.m_flags);
}

// A new item from the fields at the reader's place; null when they do not read whole or name
// no plain resource.
CItem* ReadItemFields(CByteReader& reader)
{
    // The length comes from the peer, so the frame must hold that many bytes before the name is
    // looked at in place.
    const BYTE nName = reader.ReadU8();
    const uint64_t nAt = reader.GetPosition();
    if (reader.Failed() || !reader.Holds(nAt, nName) ||
        !CTarsenMessage::IsWireResourceName(reader.GetData() + nAt, nName))
        return nullptr;
    // The name has no terminator in the frame, so the string is built from pointer and length.
    const CString sName((LPCSTR)reader.GetData() + nAt, nName);
    reader.Skip(nName);
    const WORD nCount0 = reader.ReadU16();
    const WORD nCount1 = reader.ReadU16();
    const WORD nCount2 = reader.ReadU16();
    const WORD nWear = reader.ReadU16();
    const DWORD dwFlags = reader.ReadU32();
    if (reader.Failed())
        return nullptr;
    // Created only once every field has been read, so the early returns have nothing to free. The
    // caller owns the result.
    CItem* pItem = new CItem;
    pItem->SetResRef(CResRef(sName), FALSE);
    pItem->m_useCount1 = nCount0;
    pItem->m_useCount2 = nCount1;
    pItem->m_useCount3 = nCount2;
    // The wear crosses as an unsigned word and gets its sign back here: -1 travels as 65535 and is
    // -1 again.
    pItem->m_wear = (SHORT)nWear;
    pItem->m_flags = dwFlags;
    return pItem;
}

} // namespace

// Blocks until the controller answers or the wait ends. pItem goes both ways: on 1 the caller's
// item is deleted and replaced by the one in the reply, which may be null; on any other result the
// caller keeps its item untouched. The returns before the send leave nOutNumber as it was.
BYTE CTarsenMessage::SendInventoryRequest(BYTE nOperation, LONG nCharacterId, WORD nSlot, CItem*& pItem,
                                         LONG& nOutNumber, WORD nCount)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (!network.GetSessionOpen())
        return 0;
    LONG nPlayerId = 0, nRemoteId = -1;
    // The controller knows the character by this pair, not by the local id, so the pair is what
    // travels.
    if (!ReadRemoteIdentity(nCharacterId, nPlayerId, nRemoteId))
        return 0;
    const int nController = network.FindPlayerLocationByID((DWORD)nPlayerId, FALSE);
    if (nController < 0 || (DWORD)nPlayerId == network.m_nLocalPlayerId.load())
        return 0;
    CString sController;
    network.GetPlayerName(nController, sController);
    std::vector<BYTE> aPayload(INVENTORY_REQUEST_FIXED + ItemFieldsSize(pItem));
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU8(nOperation);
    writer.WriteS32(nPlayerId);
    writer.WriteS32(nRemoteId);
    writer.WriteU16(nSlot);
    writer.WriteU16(nCount);
    writer.WriteU8(pItem != nullptr ? 1 : 0);
    if (pItem != nullptr)
        WriteItemFields(writer, *pItem);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    network.SendSpecificMessage(sController, TO_PLAYER, TYPE_INVENTORY, SUBTYPE_INVENTORY_REQUEST, aPayload.data(),
                                (DWORD)aPayload.size());
    DWORD nSize = 0;
    BYTE* pReply = WaitForReply(sController, TYPE_INVENTORY, SUBTYPE_INVENTORY_REPLY, nSize, DEFAULT_REPLY_TIMEOUT_MS);
    if (pReply == nullptr) {
        nOutNumber = -1;
        return 0;
    }
    CItem* pBack = nullptr;
    const BYTE nResult = ReadInventoryReply(pReply, nSize, pBack, nOutNumber);
    delete[] pReply;
    // Exactly one of the two items survives, so neither leaks nor is freed twice.
    if (nResult == 1) {
        delete pItem;
        pItem = pBack;
    } else {
        delete pBack;
    }
    return nResult;
}

BOOL CTarsenMessage::OnInventoryRequest(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    if (pGame == nullptr || !network.GetSessionOpen() || network.GetPlayerID(nSenderSlot) == 0)
        return FALSE;
    CByteReader reader(pMessage, nSize);
    // The message still has its kind header in front, while the sender built only the payload
    // behind it.
    reader.Skip(CSESSIONKIND_HEADER);
    const BYTE nOperation = reader.ReadU8();
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    const WORD nSlot = reader.ReadU16();
    const WORD nCount = reader.ReadU16();
    const BYTE bItem = reader.ReadU8();
    // The sizes first: 17 bytes without an item, 30 + L with one.
    const BYTE nName = bItem == 1 && nSize > CSESSIONKIND_HEADER + INVENTORY_REQUEST_FIXED
                           ? pMessage[CSESSIONKIND_HEADER + INVENTORY_REQUEST_FIXED]
                           : 0;
    // The frame must match this sum exactly, so trailing bytes are refused too. With an
    // 8-character item name it is 3 + 14 + 13 + 8 = 38.
    const uint64_t nWhole = (uint64_t)CSESSIONKIND_HEADER + INVENTORY_REQUEST_FIXED +
                            (bItem == 1 ? INVENTORY_ITEM_FIXED + (uint64_t)nName : 0);
    if (reader.Failed() || bItem > 1 || nWhole != nSize || nSlot >= CGAMESPRITEEQUIPMENT_SLOTS ||
        nCount > INVENTORY_COUNT_MAX) {
        SnReport(__LINE__, __FILE__, "IR: an inventory request that does not read whole or names no slot dropped");
        return FALSE;
    }
    CItem* pItem = bItem == 1 ? ReadItemFields(reader) : nullptr;
    if (bItem == 1 && pItem == nullptr) {
        SnReport(__LINE__, __FILE__, "IR: an inventory request of no plain item name dropped");
        return FALSE;
    }
    LONG nLocalId = -1;
    // These defaults are the answer when nothing is performed: result 0, no item, number -1.
    BYTE nResult = 0;
    LONG nOutNumber = -1;
    // Only this machine's own characters, asked by a player of the session, and not inside a wait.
    const BOOL bPerform = !m_bInPendingPoll && pGame->GetRemoteObjectArray().Find(nPlayerId, nRemoteId, nLocalId) &&
                          (DWORD)nPlayerId == network.m_nLocalPlayerId.load();
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (bPerform && !pGame->CanPeerUseInventory(nSender, nLocalId, nOperation == 'G')) {
        // The request is a peer's claim: only a player who may handle this object acts on it.
        SnReport(__LINE__, __FILE__, "IR: an inventory request from a player who may not use the object refused");
        nOutNumber = (LONG)CORVGAME_ITEM_OTHER_PLAYER;
    } else if (bPerform) {
        // 'g' and 'P' address the character by party position, so for one outside the party they
        // do nothing and the result stays 0. 'G' works on the object id and needs no position.
        const SHORT nPosition = pGame->GetPartySlot(nLocalId);
        switch (nOperation) {
        case 'G':
            nResult = pGame->AddItemToCharacter(nLocalId, nSlot, pItem, nOutNumber, nCount, TRUE);
            break;
        case 'g':
            if (nPosition >= 0)
                nResult = pGame->TakeItemFromCharacter(nPosition, pItem, nSlot, nOutNumber, nCount, TRUE, TRUE);
            break;
        case 'P':
            if (nPosition >= 0)
                nResult = pGame->SwapItemSlots(nPosition, nSlot, pItem, nOutNumber, nCount, TRUE);
            break;
        default:
            break;
        }
    }
    // A refused or unknown operation is answered as well, so the requester does not sit out its
    // whole timeout. The item goes along only with result 1.
    SendInventoryReply(nSenderSlot, nResult, nResult == 1 ? pItem : nullptr, nOutNumber);
    // The reply carried just the item's fields, so whatever pItem points to now is still this
    // method's to free.
    delete pItem;
    return TRUE;
}

BOOL CTarsenMessage::SendInventoryReply(int nPlayerSlot, BYTE nResult, CItem* pItem, LONG nOutNumber)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    CString sName;
    network.GetPlayerName(nPlayerSlot, sName);
    if (!network.GetSessionOpen() || sName.IsEmpty())
        return FALSE;
    // On success: result, item flag, item fields and number, so 6 bytes without an item and 2 + 21
    // + 4 = 27 with an 8-character name. Otherwise only result and number, 5 bytes.
    const DWORD nSize = nResult == 1 ? 2 + ItemFieldsSize(pItem) + 4 : 5;
    std::vector<BYTE> aPayload(nSize);
    CByteWriter writer(aPayload.data(), aPayload.size());
    writer.WriteU8(nResult);
    if (nResult == 1) {
        writer.WriteU8(pItem != nullptr ? 1 : 0);
        if (pItem != nullptr)
            WriteItemFields(writer, *pItem);
    }
    writer.WriteS32(nOutNumber);
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == aPayload.size(), "cnt == dwSize");
    return network.SendSpecificMessage(sName, TO_PLAYER, TYPE_INVENTORY, SUBTYPE_INVENTORY_REPLY, aPayload.data(),
                                       nSize);
}

// On a malformed reply the outputs stay at null and -1 and the result is 0. An item handed out
// belongs to the caller.
BYTE CTarsenMessage::ReadInventoryReply(const BYTE* pMessage, DWORD nSize, CItem*& pItem, LONG& nOutNumber)
{
    pItem = nullptr;
    nOutNumber = -1;
    CByteReader reader(pMessage, nSize);
    reader.Skip(CSESSIONKIND_HEADER);
    const BYTE nResult = reader.ReadU8();
    // The item flag is on the wire only after result 1; reading it for another result would shift
    // the number by one byte.
    if (nResult == 1 && reader.ReadU8() == 1) {
        pItem = ReadItemFields(reader);
        if (pItem == nullptr)
            return 0;
    }
    const LONG nNumber = reader.ReadS32();
    // An item may already have been built when the number turns out short or bytes are left over,
    // so it is freed here.
    if (reader.Failed() || reader.GetPosition() != nSize) {
        delete pItem;
        pItem = nullptr;
        return 0;
    }
    // Set for a failed operation too: this is how a refusal code such as
    // CORVGAME_ITEM_OTHER_PLAYER reaches the requester.
    nOutNumber = nNumber;
    return nResult == 1 ? 1 : 0;
}

// Acts only on a client, and only on a frame from the host with exactly one payload byte.
BOOL CTarsenMessage::OnKindpP(int nSenderSlot, const BYTE* pMessage, DWORD nSize)
{
    CNetwork& network = g_pTarsenSarnic->cNetwork;
    COrvGame* pGame = Game();
    const DWORD nSender = network.GetPlayerID(nSenderSlot);
    if (pGame == nullptr || !network.GetSessionOpen() || network.GetSessionHosting() || nSender == 0 ||
        nSender != network.m_nHostPlayerId.load() || nSize != CSESSIONKIND_HEADER + 1)
        return FALSE;
    CScreenWorld* pWorld = ScreenOf<CScreenWorld>();
    // With another screen active or the container panel open the message counts as handled, but
    // changes nothing.
    if (pWorld == nullptr || g_pTarsenSarnic->GetActiveEngine() != pWorld || pWorld->GetBottomPanelId() == CSCREENWORLD_PANEL_CONTAINER)
        return TRUE;
    pWorld->m_nListIndex = -1;
    pWorld->ClearPendingMode();
    // Zero restarts the clock and lifts the pause together; any other value leaves both as they
    // are.
    if (pMessage[CSESSIONKIND_HEADER] == 0) {
        pGame->m_worldTime.StartTime();
        pWorld->m_bPaused = 0;
    }
    return TRUE;
}
