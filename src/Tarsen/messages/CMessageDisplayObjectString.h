// CMessageDisplayObjectString.h — a feedback line by string references for the player who
// controls the target creature: the frame and run of the line by reference, delivered only
// where the creature is controlled.
#pragma once
#include "Tarsen/messages/CMessageDisplayTextRef.h"

class CMessageDisplayObjectString : public CMessageDisplayTextRef {
public:
    explicit CMessageDisplayObjectString(LONG nNameRef = -1, LONG nTextRef = -1, COLORREF rgbLabel = 0,
                                         COLORREF rgbText = 0, LONG nValue = -1, LONG nSourceId = -1,
                                         LONG nTargetId = -1)
        : CMessageDisplayTextRef(nNameRef, nTextRef, rgbLabel, rgbText, nValue, 0, nSourceId, nTargetId)
    {
    }

    WORD GetCommType() const override { return CMESSAGE_TO_CONTROLLER; }
    BYTE GetMsgSubType() const override { return 70; }
};
