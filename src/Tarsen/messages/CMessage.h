// CMessage.h — the base of every game message: a change of game state that the machines of
// a session apply alike. The dispatcher decides by the delivery kind where it runs; it owns
// every message it is handed.
//
// Frame: 0xFF, the type letter, the subtype (3 bytes the network layer puts in front), then
// the payload Marshal writes: for a message that acts on an object the target's remote id
// pair (player, object; 32-bit each) at offsets 3 and 7, then the class's own fields, all
// little-endian and packed. Unmarshal is handed the whole frame.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CByteReader;
class CByteWriter;
class CGameObject;
class CGameSprite;
class CResRef;

// Delivery kinds: where a message is applied and to whom it is sent.
constexpr WORD CMESSAGE_TO_CONTROLLER = 1;       // where its target is controlled
constexpr WORD CMESSAGE_HERE_AND_IF_CONTROLLED = 2; // here; to all when controlled here
constexpr WORD CMESSAGE_PEERS_IF_CONTROLLED = 3;    // to all when controlled here, never here
constexpr WORD CMESSAGE_HERE_AND_PEERS = 4;          // here and to all
constexpr WORD CMESSAGE_PEERS_ONLY = 5;              // to all, never here

// The multiplayer settings' permissions that let a client send a kind of the party's shared
// state (SenderMayShare); NONE: only the host, or the controller of the message's objects.
constexpr int CMESSAGE_PERMISSION_NONE = -1;
constexpr int CMESSAGE_PERMISSION_STORE = 0;
constexpr int CMESSAGE_PERMISSION_DIALOG = 2;
constexpr int CMESSAGE_PERMISSION_CHARACTERS = 7;

constexpr BYTE CMESSAGE_MARKER = 0xFF; // first byte of a frame with type and subtype
constexpr BYTE CMESSAGE_TYPE_GAME = 'C';
constexpr BYTE CMESSAGE_SUBTYPE_NONE = 255; // a message that has no frame of its own
constexpr BYTE CMESSAGE_SUBTYPE_LAST = 121;
constexpr DWORD CMESSAGE_HEADER_LENGTH = 3;       // marker, type, subtype
constexpr DWORD CMESSAGE_TARGET_FRAME_LENGTH = 11; // the header and the target pair
constexpr DWORD CMESSAGE_STATICBUFFERSIZE = 16384; // the one marshal buffer: no payload is longer

class CMessage {
public:
    CMessage(LONG nTargetId, LONG nSourceId) : m_targetId(nTargetId), m_sourceId(nSourceId) {}
    virtual ~CMessage() = default;
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;
    // A received message that runs at once is built in the receive step's one temporary
    // storage, which CMessageFactory::CreateTemporary lends; every other message is a heap
    // object. Either way delete is the way to destroy it.
    static void* operator new(size_t nSize);
    static void operator delete(void* p);

    virtual WORD GetCommType() const = 0;
    virtual BYTE GetMsgType() const { return CMESSAGE_TYPE_GAME; }
    virtual BYTE GetMsgSubType() const = 0;
    // Writes the payload (the frame from offset 3 on) at *ppData, which the dispatcher points
    // at its marshal buffer of CMESSAGE_STATICBUFFERSIZE bytes, and its length into *pSize.
    // A length of 0 means nothing is sent (no frame, or a target that cannot be reached).
    // Update thread.
    virtual void Marshal(BYTE** ppData, DWORD* pSize);
    // Fills a message made with default arguments from a whole received frame. FALSE drops
    // the frame: a target pair that does not map here (strict classes), a length other than
    // the fields give, or a field that would pass the end. The reason is GetRefusal().
    virtual BOOL Unmarshal(const BYTE* pData, DWORD nSize);
    // Whether a received frame of this class may be run when its sender is the player
    // nSenderId (already admitted to the session): by default kinds 1 run where the target
    // is controlled here, 2 and 3 only from the target's controller, 4 and 5 as
    // SenderMayShare with no permission: from the host or the controller of their objects.
    // Classes that no machine sends refuse every frame unless s_bAcceptUnsentClasses.
    virtual BOOL MayRunFrom(DWORD nSenderId) const;
    // Applies the change on this machine; update thread.
    virtual void Run() = 0;
    // "<class> target <id> source <id>" and its own fields, for the message trace.
    virtual CString Describe() const = 0;

    // Why the last Unmarshal refused its frame; null when it did not.
    LPCSTR GetRefusal() const { return m_pszRefusal; }

    // A debug switch: frames of the classes no machine sends are taken like any other.
    static BOOL s_bAcceptUnsentClasses;

    LONG m_targetId;
    LONG m_sourceId;

protected:
    CString DescribeAs(LPCSTR pszClass, const CString& sFields) const;
    // The target held exclusively from the update thread, waiting while another thread
    // shares it; null when it is gone or there is no game. Each hold is given back with
    // ReleaseTarget.
    CGameObject* HoldTarget() const;
    void ReleaseTarget() const;
    // The target held as HoldTarget holds it while it is a creature; null, nothing left held,
    // for any other object.
    CGameSprite* HoldTargetCreature() const;
    // The target shared from the update thread, waiting while another thread holds it; null
    // when it is gone or there is no game. Each share is given back with FreeSharedTarget.
    CGameObject* ShareTarget() const;
    void FreeSharedTarget() const;

    // The host's authority over the shared state: TRUE when the sender is the session's host,
    // controls the message's target or source here, or holds nPermission of the multiplayer
    // settings (CMESSAGE_PERMISSION_NONE: no permission is enough). Every receiving machine
    // asks, as frames between clients pass the host's relay unread.
    BOOL SenderMayShare(DWORD nSenderId, int nPermission) const;
    static BOOL SenderIsHost(DWORD nSenderId);

    // The remote id pair of an object, read under a shared hold; the none pair (0, -1) and
    // FALSE when the id is -1 or its object cannot be had.
    static BOOL GetRemotePair(LONG nObjectId, LONG& nPlayerId, LONG& nRemoteId);
    // The local id of a received pair: -1 for the none pair; FALSE when another pair does
    // not map here.
    static BOOL MapRemotePair(LONG nPlayerId, LONG nRemoteId, LONG& nLocalId);
    // Whether a creature target can show a peer's animation sequence (its family has it); a
    // target of another kind, or one that cannot be had now, passes and its run decides.
    BOOL TargetHasSequence(WORD nSequence) const;
    // The first step of every Marshal of a message that acts on an object: the target's pair
    // into the writer. FALSE, with *pSize 0, when the target cannot be had and bStrict (the
    // message is then not sent); a lenient class writes the none pair instead.
    BOOL MarshalTarget(BYTE** ppData, DWORD* pSize, CByteWriter& writer, BOOL bStrict) const;
    // The last step: the count written must be the length computed first (our own bug
    // otherwise).
    static void EndMarshal(const CByteWriter& writer, DWORD nSize);
    // Reads the target pair at offset 3 into m_targetId. FALSE when it is missing, or when
    // it does not map here and bStrict; a lenient class keeps -1.
    BOOL UnmarshalTarget(CByteReader& reader, BOOL bStrict);
    // The last step: every field read and nothing left over.
    BOOL EndUnmarshal(const CByteReader& reader);
    // Records why a frame is refused; always FALSE.
    BOOL Refuse(LPCSTR pszReason)
    {
        m_pszRefusal = pszReason;
        return FALSE;
    }
    // The header of a received frame, checked for this class; the reader stands at offset 3.
    BOOL ReadHeader(CByteReader& reader);
    // Marshal and Unmarshal of a class whose frame is the header and the target pair alone.
    void MarshalTargetOnly(BYTE** ppData, DWORD* pSize, BOOL bStrict);
    BOOL UnmarshalTargetOnly(const BYTE* pData, DWORD nSize, BOOL bStrict);
    // The same for a lenient frame of the target pair and one counted resource name.
    void MarshalResRefFrame(BYTE** ppData, DWORD* pSize, const CResRef& resRef);
    BOOL UnmarshalResRefFrame(const BYTE* pData, DWORD nSize, CResRef& resRef);
    CString DescribeResRef(LPCSTR pszClass, const CResRef& resRef) const;
    // The same for a frame of one flag byte and no target (the target is -1 once read).
    void MarshalFlagFrame(BYTE** ppData, DWORD* pSize, BYTE nFlag);
    BOOL UnmarshalFlagFrame(const BYTE* pData, DWORD nSize, BYTE& nFlag);
    CString DescribeFlag(LPCSTR pszClass, BYTE nFlag) const;
    // A strict frame of the target pair, a length and a list of that many bytes. The first
    // step of its Marshal: the size, the pair and the length; FALSE, with *pSize 0, when the
    // frame passes the static buffer or the target cannot be had.
    BOOL MarshalListHead(BYTE** ppData, DWORD* pSize, CByteWriter& writer, DWORD nLength);
    // The first step of its Unmarshal: the header and the length, a whole number of
    // nEntryBytes entries within the frame; the reader then stands at the list.
    BOOL UnmarshalListHead(CByteReader& reader, DWORD nEntryBytes, LONG& nLength);
    // The last step of an Unmarshal whose body is read before the target pair that precedes
    // it: the pair, then the frame's end from where the body ended.
    BOOL UnmarshalTargetAfterBody(CByteReader& reader);
    // Takes the target exclusively and gives it back: a run that only waits its turn.
    void HoldAndRelease() const;

private:
    LPCSTR m_pszRefusal = nullptr;
};
