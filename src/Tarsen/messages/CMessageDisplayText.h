// CMessageDisplayText.h — a labelled line of text for the message log of every machine.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDisplayText : public CMessage {
public:
    CMessageDisplayText(const CString& sLabel = CString(), const CString& sText = CString(), COLORREF rgbLabel = 0,
                        COLORREF rgbText = 0, LONG nValue = -1, BYTE bFlag = 0, LONG nSourceId = -1,
                        LONG nTargetId = -1)
        : CMessage(nTargetId, nSourceId), m_sLabel(sLabel), m_sText(sText), m_rgbLabel(rgbLabel), m_rgbText(rgbText),
          m_nValue(nValue), m_bFlag(bFlag)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_HERE_AND_PEERS; }
    BYTE GetMsgSubType() const override { return 16; }
    BOOL MayRunFrom(DWORD nSenderId) const override { return TRUE; }
    // The target pair, the label and the text (each a 16-bit length and its characters), the
    // two colours, the value and the flag. Lenient: an unreachable target travels as the none
    // pair and the line is still shown.
    void Marshal(BYTE** ppData, DWORD* pSize) override;
    BOOL Unmarshal(const BYTE* pData, DWORD nSize) override;
    // Appends the line to the world screen's message log; the target is not touched.
    void Run() override;
    CString Describe() const override;

    CString m_sLabel;
    CString m_sText;
    COLORREF m_rgbLabel;
    COLORREF m_rgbText;
    LONG m_nValue;
    BYTE m_bFlag;
};
