// CMessageSetStaticFlag.h — shows or hides a static animation on every machine: the frozen
// flag (8) of a static is cleared (shown) for a non-zero byte and set (hidden) for 0.
// Frame: the target pair, then the byte: 12 bytes. Strict.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetStaticFlag : public CMessage {
public:
    explicit CMessageSetStaticFlag(BYTE nClear = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nClear(nClear)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 77; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A static target, held exclusively, clears flag 8 for a non-zero byte and sets it for 0;
    // any other object is left alone.
    void Run() override;
    CString Describe() const override;

    BYTE m_nClear; // non-zero clears flag 8, 0 sets it
};
