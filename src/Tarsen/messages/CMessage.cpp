// Object access follows the table's rules: a shared hold to read a pair while marshalling,
// an exclusive hold to run; both wait while another thread holds the object the other way,
// and both are given back before the operation returns.
#include "Tarsen/messages/CMessage.h"

#include "Tarsen/messages/CMessageFactory.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"
#include "Tarsen/objects/CGameObjectArray.h"
#include "Tarsen/objects/CGameRemoteObjectArray.h"
#include "Tarsen/messages/CMessageRecords.h"
#include "sarnic/res/CResRef.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

// Turns messages into byte frames and back, and decides whether a received one may be applied. On
// sending, a local object id becomes a player and object pair through GetRemotePair and goes out
// ahead of the class's own fields; on receiving, MapRemotePair turns the pair back into this
// machine's id. The Marshal helpers set the payload length before they write, and EndMarshal
// compares it with what was written. The Unmarshal helpers begin with ReadHeader, which clears the
// old refusal, and each later failure records its reason through Refuse. The permission checks and
// the hold helpers look objects up by m_targetId at the moment of the call.
BOOL CMessage::s_bAcceptUnsentClasses = FALSE;

// The default for a class without a frame: the length of 0 tells the dispatcher to send nothing. A
// class that is sent overrides this.
void CMessage::Marshal(BYTE** ppData, DWORD* pSize)
{
    SN_ASSERT(ppData != nullptr && pSize != nullptr, "pData != NULL && dwSize != NULL");
    *ppData = nullptr;
    *pSize = 0;
}

BOOL CMessage::Unmarshal(const BYTE* pData, DWORD nSize)
{
    return Refuse("no frame of this class is received");
}

void* CMessage::operator new(size_t nSize)
{
    return CMessageFactory::AllocateMessage(nSize);
}

void CMessage::operator delete(void* p)
{
    CMessageFactory::FreeMessage(p);
}

// Control is judged from this machine's own record of the object, not from anything the frame
// claims. An object that cannot be had fails the test, so kinds 1 to 3 are then refused.
BOOL CMessage::MayRunFrom(DWORD nSenderId) const
{
    const DWORD nLocal = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->cNetwork.m_nLocalPlayerId.load() : 0;
    LONG nController = 0;
    LONG nRemoteId = -1;
    switch (GetCommType()) {
    case CMESSAGE_TO_CONTROLLER:
        return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nLocal;
    case CMESSAGE_HERE_AND_IF_CONTROLLED:
    case CMESSAGE_PEERS_IF_CONTROLLED:
        return GetRemotePair(m_targetId, nController, nRemoteId) && (DWORD)nController == nSenderId;
    case CMESSAGE_HERE_AND_PEERS:
    case CMESSAGE_PEERS_ONLY:
        return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_NONE);
    // A delivery kind outside the five is refused, so a new kind needs a case here before its
    // frames can run.
    default:
        return FALSE;
    }
}

BOOL CMessage::SenderIsHost(DWORD nSenderId)
{
    return g_pTarsenSarnic != nullptr && nSenderId != 0 && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId.load();
}

// The tests run from host to controller to permission, and the first that holds is enough.
BOOL CMessage::SenderMayShare(DWORD nSenderId, int nPermission) const
{
    // Player id 0 is turned away first, since an object whose pair carries player 0 would
    // otherwise match it in the loop below.
    if (g_pTarsenSarnic == nullptr || nSenderId == 0)
        return FALSE;
    if (SenderIsHost(nSenderId))
        return TRUE;
    LONG nController = 0;
    LONG nRemoteId = -1;
    // Controlling either object is enough: a sender that controls only the source passes too.
    for (LONG nObject : {m_targetId, m_sourceId})
        if (nObject != -1 && GetRemotePair(nObject, nController, nRemoteId) && (DWORD)nController == nSenderId)
            return TRUE;
    if (nPermission == CMESSAGE_PERMISSION_NONE)
        return FALSE;
    COrvGame* pGame = Game();
    // Permissions are kept by player slot, so the id is translated first; a negative slot means
    // the sender has none and is refused.
    const int nSlot = g_pTarsenSarnic->cNetwork.FindPlayerLocationByID(nSenderId, TRUE);
    return pGame != nullptr && nSlot >= 0 && pGame->m_cMultiplayerSettings.GetPermission(nSlot, nPermission) != 0;
}

// The separating space is added only when there are fields: target 5, source 7 and "flag 1" give
// "<class> target 5 source 7 flag 1".
CString CMessage::DescribeAs(LPCSTR pszClass, const CString& sFields) const
{
    CString sText;
    sText.Format("%s target %d source %d%s%s", pszClass, m_targetId, m_sourceId, sFields.IsEmpty() ? "" : " ",
                 sFields.GetString());
    return sText;
}

CGameObject* CMessage::HoldTarget() const
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetDenyWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

CGameSprite* CMessage::HoldTargetCreature() const
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return nullptr;
    // The type is checked under the hold and before the cast. An object of another kind is
    // released here because the caller, given null, has nothing to release.
    if (pObject->GetObjectType() != CGameObject::TYPE_SPRITE) {
        ReleaseTarget();
        return nullptr;
    }
    return static_cast<CGameSprite*>(pObject);
}

CGameObject* CMessage::ShareTarget() const
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr ||
        pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return nullptr;
    return pObject;
}

// Call it only after ShareTarget returned an object; the game pointer is not tested again here.
void CMessage::FreeSharedTarget() const
{
    Game()->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

// The release finds the object by m_targetId, so that id must not change between the hold and this
// call.
void CMessage::ReleaseTarget() const
{
    g_pTarsenSarnic->GetObjectGame()->GetObjectArray().FreeDeny(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
}

BOOL CMessage::GetRemotePair(LONG nObjectId, LONG& nPlayerId, LONG& nRemoteId)
{
    // The outputs are set before any test, so each failure leaves the none pair, which a lenient
    // Marshal then writes as it stands.
    nPlayerId = 0;
    nRemoteId = -1;
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    // Every machine runs a script object of the game of its own: no peer could place its pair.
    if (pGame == nullptr || nObjectId == -1 || nObjectId == pGame->m_nGameAIId ||
        pGame->GetObjectArray().GetShareWaiting(nObjectId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return FALSE;
    // The pair is copied out while the share is held; no pointer to the object is kept past
    // FreeShare.
    nPlayerId = pObject->m_remotePlayerId;
    nRemoteId = pObject->m_remoteObjectId;
    pGame->GetObjectArray().FreeShare(nObjectId, CGameObjectArray::THREAD_ASYNCH, -1);
    return TRUE;
}

BOOL CMessage::TargetHasSequence(WORD nSequence) const
{
    COrvGame* pGame = Game();
    CGameObject* pObject = nullptr;
    if (pGame == nullptr || m_targetId == -1 ||
        pGame->GetObjectArray().GetShareWaiting(m_targetId, CGameObjectArray::THREAD_ASYNCH, &pObject) !=
            CGameObjectArray::SUCCESS)
        return TRUE;
    const BOOL bHas = pObject->GetObjectType() != CGameObject::TYPE_SPRITE ||
                      static_cast<const CGameSprite*>(pObject)->HasSequence(nSequence);
    pGame->GetObjectArray().FreeShare(m_targetId, CGameObjectArray::THREAD_ASYNCH, -1);
    return bHas;
}

// The none pair succeeds with -1, which lets callers tell a message without a target from a pair
// that is unknown here. Only the latter returns FALSE.
BOOL CMessage::MapRemotePair(LONG nPlayerId, LONG nRemoteId, LONG& nLocalId)
{
    nLocalId = -1;
    if (nPlayerId == 0 && nRemoteId == -1)
        return TRUE;
    COrvGame* pGame = Game();
    return pGame != nullptr && pGame->GetRemoteObjectArray().Find(nPlayerId, nRemoteId, nLocalId);
}

// The caller sets *pSize to the whole payload length beforehand; this adds only the pair's 8 bytes
// and changes *pSize only on a strict failure.
BOOL CMessage::MarshalTarget(BYTE** ppData, DWORD* pSize, CByteWriter& writer, BOOL bStrict) const
{
    SN_ASSERT(ppData != nullptr && pSize != nullptr, "pData != NULL && dwSize != NULL");
    LONG nPlayerId = 0;
    LONG nRemoteId = -1;
    if (!GetRemotePair(m_targetId, nPlayerId, nRemoteId) && bStrict) {
        *pSize = 0;
        return FALSE;
    }
    SN_ASSERT(*pSize <= CMESSAGE_STATICBUFFERSIZE, "*dwSize <= STATICBUFFERSIZE");
    writer.WriteS32(nPlayerId);
    writer.WriteS32(nRemoteId);
    return TRUE;
}

// The payload is 8 bytes of pair, 4 of length and the list: a list of 20 bytes gives 32. The
// longest list that fits the buffer is 16372 bytes. The caller writes the list itself and then
// calls EndMarshal.
BOOL CMessage::MarshalListHead(BYTE** ppData, DWORD* pSize, CByteWriter& writer, DWORD nLength)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + 4 + nLength;
    if (*pSize > CMESSAGE_STATICBUFFERSIZE) {
        *pSize = 0;
        return FALSE;
    }
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return FALSE;
    writer.WriteS32((LONG)nLength); // 11
    return TRUE;
}

BOOL CMessage::UnmarshalListHead(CByteReader& reader, DWORD nEntryBytes, LONG& nLength)
{
    if (!ReadHeader(reader))
        return FALSE;
    reader.Skip(8); // the pair is mapped after the list is read
    nLength = reader.ReadS32();
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    // The sign is tested before the cast to an unsigned 64-bit value, where a negative length
    // would turn huge. With 4-byte entries a length of 12 passes and 10 is refused; 0 is a valid
    // empty list. nEntryBytes must not be 0.
    if (nLength < 0 || nLength % (LONG)nEntryBytes != 0 || !reader.Holds(reader.GetPosition(), (uint64_t)nLength))
        return Refuse("a list length that is no whole number of entries within the frame");
    return TRUE;
}

// The reader must stand just behind the body when this is called. With three 4-byte entries that
// is offset 3 + 8 + 4 + 12 = 27; the pair is read from offset 3, then the reader returns to 27 so
// that EndUnmarshal measures the real end.
BOOL CMessage::UnmarshalTargetAfterBody(CByteReader& reader)
{
    const uint64_t nEnd = reader.GetPosition();
    reader.Seek(CMESSAGE_HEADER_LENGTH);
    if (!UnmarshalTarget(reader, TRUE))
        return FALSE;
    reader.Seek(nEnd);
    return EndUnmarshal(reader);
}

void CMessage::EndMarshal(const CByteWriter& writer, DWORD nSize)
{
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == *dwSize");
}

BOOL CMessage::ReadHeader(CByteReader& reader)
{
    // Cleared at the start of each frame, so GetRefusal cannot report the reason of an earlier
    // one.
    m_pszRefusal = nullptr;
    const BYTE nMarker = reader.ReadU8();
    const BYTE nType = reader.ReadU8();
    const BYTE nSubType = reader.ReadU8();
    if (reader.Failed())
        return Refuse("shorter than its header");
    if (nMarker != CMESSAGE_MARKER || nType != GetMsgType() || nSubType != GetMsgSubType())
        return Refuse("a header of another class");
    return TRUE;
}

BOOL CMessage::UnmarshalTarget(CByteReader& reader, BOOL bStrict)
{
    const LONG nPlayerId = reader.ReadS32();
    const LONG nRemoteId = reader.ReadS32();
    if (reader.Failed())
        return Refuse("shorter than its target pair");
    if (!MapRemotePair(nPlayerId, nRemoteId, m_targetId)) {
        // A lenient message goes on with no target, so its Run has to cope with -1.
        m_targetId = -1;
        if (bStrict)
            return Refuse("a target pair that does not map here");
    }
    return TRUE;
}

// Both directions are checked: a frame too short has failed the reader, and one too long leaves
// the position before the size.
BOOL CMessage::EndUnmarshal(const CByteReader& reader)
{
    if (reader.Failed())
        return Refuse("a field passes the end of the frame");
    if (reader.GetPosition() != reader.GetSize())
        return Refuse("bytes past its last field");
    return TRUE;
}

void CMessage::MarshalTargetOnly(BYTE** ppData, DWORD* pSize, BOOL bStrict)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (MarshalTarget(ppData, pSize, writer, bStrict))
        EndMarshal(writer, *pSize);
}

BOOL CMessage::UnmarshalTargetOnly(const BYTE* pData, DWORD nSize, BOOL bStrict)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, bStrict))
        return FALSE;
    return EndUnmarshal(reader);
}

// ResRef8Size has to agree with the bytes WriteResRef8 writes, or EndMarshal asserts. The result
// of MarshalTarget is ignored because a lenient call always returns TRUE.
void CMessage::MarshalResRefFrame(BYTE** ppData, DWORD* pSize, const CResRef& resRef)
{
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + CMessageRecords::ResRef8Size(resRef);
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    MarshalTarget(ppData, pSize, writer, FALSE);
    CMessageRecords::WriteResRef8(writer, resRef); // 11
    EndMarshal(writer, *pSize);
}

BOOL CMessage::UnmarshalResRefFrame(const BYTE* pData, DWORD nSize, CResRef& resRef)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, FALSE))
        return FALSE;
    if (!CMessageRecords::ReadResRef8(reader, resRef))
        return Refuse("a resource name that is too long, runs past the end or holds other characters");
    return EndUnmarshal(reader);
}

CString CMessage::DescribeResRef(LPCSTR pszClass, const CResRef& resRef) const
{
    return DescribeAs(pszClass, CString("resref ") + resRef.GetResRefBuffer().szName);
}

// With no pair in front, the flag sits at offset 3 of the frame, which is 4 bytes long in all.
void CMessage::MarshalFlagFrame(BYTE** ppData, DWORD* pSize, BYTE nFlag)
{
    *pSize = 1;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    writer.WriteU8(nFlag); // 3
    EndMarshal(writer, *pSize);
}

BOOL CMessage::UnmarshalFlagFrame(const BYTE* pData, DWORD nSize, BYTE& nFlag)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader))
        return FALSE;
    // The frame carries no target, so the id is set here instead of keeping what the constructor
    // was given.
    m_targetId = -1;
    nFlag = reader.ReadU8();
    return EndUnmarshal(reader);
}

CString CMessage::DescribeFlag(LPCSTR pszClass, BYTE nFlag) const
{
    CString sFields;
    sFields.Format("flag %d", (int)nFlag);
    return DescribeAs(pszClass, sFields);
}

void CMessage::HoldAndRelease() const
{
    if (HoldTarget() != nullptr)
        ReleaseTarget();
}
