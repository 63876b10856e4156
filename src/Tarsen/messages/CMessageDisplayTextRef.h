// CMessageDisplayTextRef.h — a line for the message log of every machine given by string
// references, with the text's sound played at the target.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDisplayTextRef : public CMessage {
public:
    CMessageDisplayTextRef(LONG nNameRef = -1, LONG nTextRef = -1, COLORREF rgbLabel = 0, COLORREF rgbText = 0,
                           LONG nValue = -1, BYTE bFlag = 0, LONG nSourceId = -1, LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_nNameRef(nNameRef), m_nTextRef(nTextRef), m_rgbLabel(rgbLabel),
          m_rgbText(rgbText), m_nValue(nValue), m_bFlag(bFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 17; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // Lenient: an unreachable target travels as the none pair; the line is still shown.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // The label is the talk table's text of the name reference, or for -7 .. -2 the name of
    // the character in party slot -reference - 2 (empty when the slot is).
    void Run() override;
    CString Describe() const override;

    LONG m_nNameRef;
    LONG m_nTextRef;
    COLORREF m_rgbLabel;
    COLORREF m_rgbText;
    LONG m_nValue;
    BYTE m_bFlag;
};
