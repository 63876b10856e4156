// CMessageSetLastAttacker.h — a creature that was attacked remembers its attacker alike on
// every machine that runs it.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CMessageSetLastAttacker : public CMessage {
public:
    explicit CMessageSetLastAttacker(const CAIObjectType& attacker = CAIObjectType(), LONG nSourceId = -1,
                                     LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_attacker(attacker)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 46; }
    // The target pair and the attacker's selector record: 39 + L bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // A creature target keeps the selector as the object of its attacked trigger; any other
    // target is left alone.
    void Run() override;
    CString Describe() const override;

    CAIObjectType m_attacker;
};
