// CMessageClearGameTableEntry.h — frees one entry of the game's table of 100 objects. It
// names no object, so its frame is the header and the 16-bit entry. No machine sends it;
// frames are refused unless the debug switch takes them.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageClearGameTableEntry : public CMessage {
public:
    explicit CMessageClearGameTableEntry(SHORT nEntry = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nEntry(nEntry)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 7; }
    // 5 bytes.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // An entry outside the table is refused.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    BOOL MayRunFrom(DWORD nSenderId) const override { return s_bAcceptUnsentClasses; }
    // The entry's object, when there is one, is deleted and the entry emptied.
    void Run() override;
    CString Describe() const override;

    SHORT m_nEntry;
};
