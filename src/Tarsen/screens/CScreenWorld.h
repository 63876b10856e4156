// CScreenWorld.h — the world screen. So far only the engine the application creates at start
// and drives, and its message window.
#pragma once
#include "Tarsen/screens/CScreenBase.h"

class CUIControlTextDisplay;
class CUIPanel;

class CScreenWorld : public CScreenBase {
public:
    CScreenWorld();
    ~CScreenWorld() override;

    // Appends to the message log; the default form takes the log's own colours.
    void DisplayText(const CString& sLabel, const CString& sText, COLORREF rgbLabel, COLORREF rgbText, LONG nValue,
                     BOOL bFlag);
    void DisplayTextDefault(const CString& sLabel, const CString& sText, LONG nValue, BOOL bFlag);
    void ResetMultiplayer() {}

    // The message window: a text display on a panel of its own, built from records made here
    // until the screen's panel file carries it. The panel owns the display.
    CUIPanel* m_pMessagePanel = nullptr;
    CUIControlTextDisplay* m_pMessageLog = nullptr;
};
