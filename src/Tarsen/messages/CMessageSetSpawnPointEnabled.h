// CMessageSetSpawnPointEnabled.h — switches a spawn point on (1) or off (0) on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSpawnPointEnabled : public CMessage {
public:
    explicit CMessageSetSpawnPointEnabled(BYTE nEnabled = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nEnabled(nEnabled)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 75; }
    // The target pair and the byte: 12 bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A spawn-point target, held exclusively, takes the byte as its enabled word.
    void Run() override;
    CString Describe() const override;

    BYTE m_nEnabled;
};
