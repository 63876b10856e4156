// CMessageDisplayTextRefColor.h — a line of feedback for the player of the target: a text by
// string reference, with the speaker's name (-1 none), in a colour.
#pragma once
#include "Tarsen/messages/CMessage.h"

class CMessageDisplayTextRefColor : public CMessage {
public:
    CMessageDisplayTextRefColor(LONG nSpeakerRef, LONG nTextRef, COLORREF rgbColour, LONG nTargetId, LONG nSourceId)
        : CMessage(nTargetId, nSourceId), m_nSpeakerRef(nSpeakerRef), m_nTextRef(nTextRef), m_rgbColour(rgbColour)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 70; }
    // Prints the line in the message log of the world screen.
    void Run() override;
    CString Describe() const override;

    LONG m_nSpeakerRef;
    LONG m_nTextRef;
    COLORREF m_rgbColour;
};
