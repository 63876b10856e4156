// CMessageSetSpawnPointEnabled.h — switches a spawn point on (1) or off (0) on every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetSpawnPointEnabled : public CMessage {
public:
    CMessageSetSpawnPointEnabled(BYTE nEnabled, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nEnabled(nEnabled)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 75; }
    // A spawn-point target, held exclusively, takes the byte as its enabled word.
    void Run() override;
    CString Describe() const override;

    BYTE m_nEnabled;
};
