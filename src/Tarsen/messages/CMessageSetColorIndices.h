// CMessageSetColorIndices.h — a creature's seven colour values, chosen on one machine, reach
// the other players' copies of it.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageSetColorIndices : public CMessage {
public:
    static constexpr int COLORS = 7;

    // pColors: seven bytes copied, or none for all 0.
    CMessageSetColorIndices(const BYTE* pColors = nullptr, LONG nTargetId = -1, LONG nSourceId = -1);

    WORD GetCommType() const override { return CMESSAGE_PEERS_IF_CONTROLLED; }
    BYTE GetMsgSubType() const override { return 9; }
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    // Strict.
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Colour values 0-6 of a creature and of its animation's ranges; value 7 stays.
    void Run() override;
    CString Describe() const override;

    BYTE m_aColors[COLORS] = {};
};
