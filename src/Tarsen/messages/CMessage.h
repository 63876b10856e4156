// CMessage.h — the base of every game message: a change of game state that the machines of
// a session apply alike. The dispatcher decides by the delivery kind where it runs; it owns
// every message it is handed.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CGameObject;

// Delivery kinds: where a message is applied and to whom it is sent.
constexpr WORD CMESSAGE_TO_CONTROLLER = 1;       // where its target is controlled
constexpr WORD CMESSAGE_HERE_AND_IF_CONTROLLED = 2; // here; to all when controlled here
constexpr WORD CMESSAGE_PEERS_IF_CONTROLLED = 3;    // to all when controlled here, never here
constexpr WORD CMESSAGE_HERE_AND_PEERS = 4;          // here and to all
constexpr WORD CMESSAGE_PEERS_ONLY = 5;              // to all, never here

constexpr BYTE CMESSAGE_TYPE_GAME = 'C';
constexpr BYTE CMESSAGE_SUBTYPE_NONE = 255; // a message that has no frame of its own yet

class CMessage {
public:
    CMessage(LONG nTargetId, LONG nSourceId) : m_targetId(nTargetId), m_sourceId(nSourceId) {}
    virtual ~CMessage() = default;
    CMessage(const CMessage&) = delete;
    CMessage& operator=(const CMessage&) = delete;

    virtual WORD GetCommType() const = 0;
    virtual BYTE GetMsgType() const { return CMESSAGE_TYPE_GAME; }
    virtual BYTE GetMsgSubType() const = 0;
    // Its payload as a new buffer the caller frees with delete[]; none (null, 0) until the
    // message has a frame, and then nothing is sent.
    virtual void Marshal(BYTE** ppData, DWORD* pSize)
    {
        *ppData = nullptr;
        *pSize = 0;
    }
    // Applies the change on this machine; update thread.
    virtual void Run() = 0;
    // "<class> target <id> source <id>" and its own fields, for the message trace.
    virtual CString Describe() const = 0;

    LONG m_targetId;
    LONG m_sourceId;

protected:
    CString DescribeAs(LPCSTR pszClass, const CString& sFields) const;
    // The target held exclusively from the update thread, waiting while another thread
    // shares it; null when it is gone or there is no game. Each hold is given back with
    // ReleaseTarget.
    CGameObject* HoldTarget() const;
    void ReleaseTarget() const;
};
