// CMessageSetRestEncounterChance.h — an area's rest-encounter chances by day and by night,
// set by a script on one machine, repeated on the others. Frame: the day and the night
// chance (signed 16-bit each), 7 bytes, no object. The sender writes its target's area's
// current chances; a receiver applies them to its visible area, as it has no object to find
// the area by.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetRestEncounterChance : public CMessage {
public:
    explicit CMessageSetRestEncounterChance(LONG nDay = 0, LONG nNight = 0, LONG nTargetId = -1, LONG nSourceId = -1)
        : CMessage(nTargetId, nSourceId), m_nDay(nDay), m_nNight(nNight)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_PEERS_ONLY; }
    BYTE GetMsgSubType() const override { return 110; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return SenderMayShare(nSenderId, CMESSAGE_PERMISSION_DIALOG); }
    // Nothing is sent when the target cannot be had or stands in no area.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    void Run() override;
    CString Describe() const override;

    LONG m_nDay;
    LONG m_nNight;
};
