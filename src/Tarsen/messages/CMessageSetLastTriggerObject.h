// CMessageSetLastTriggerObject.h — makes the machine that controls a scripted object remember an
// object as this machine did: the kind, a trigger id, picks which remembered object.
#pragma once
#include "Tarsen/messages/CMessage.h"
#include "Tarsen/scripts/CAIObjectType.h"

class CMessageSetLastTriggerObject : public CMessage {
public:
    explicit CMessageSetLastTriggerObject(const CAIObjectType& type = CAIObjectType(), SHORT nKind = 0, LONG nTargetId = -1,
                                    LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_type(type), m_nKind(nKind)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 47; }
    // The target pair and the selector record with the 16-bit kind between its class mask
    // and its instance pair: 41 + L bytes. Strict both ways.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Kinds 2, 6, 32, 3, 7 and 47 choose remembered objects 0, 1, 5, 6, 9 and 10, 0x401C
    // chooses 8 and any other 7; a target that is not scripted changes nothing.
    void Run() override;
    CString Describe() const override;
    // The remembered object the kind chooses.
    static int IndexOfKind(SHORT nKind);

    CAIObjectType m_type;
    SHORT m_nKind;
};
