// CScreenWorld.h — the world screen. So far only the engine the application creates at start and drives.
#pragma once
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CScreenWorld : public CScreenBase {
public:
    CScreenWorld();
    ~CScreenWorld() override = default;

    // Appends to the message log; the default form takes the log's own colours.
    void DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText, LONG nValue,
                     BOOL bFlag)
    {
        m_cMessageLog.DisplayString(sLabel, sText, rgbLabel, rgbText, nValue, bFlag, TRUE);
    }
    void DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag)
    {
        DisplayText(sLabel, sText, m_cMessageLog.m_rgbLabelColor, m_cMessageLog.m_rgbTextColor, nValue, bFlag);
    }

    CUIControlTextDisplay m_cMessageLog{nullptr, 0};
    void ResetMultiplayer() {}
};
