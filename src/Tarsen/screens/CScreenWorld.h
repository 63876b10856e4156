// CScreenWorld.h — the world screen. So far only the engine the application creates at start
// and drives, its message window, the critical section the areas' list changes run under and
// the counters the world clock keeps with it.
#pragma once
#include "platform/CCriticalSection.h"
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
    // The world's tick: the clock, then the area moves counting down.
    // FIXME: the areas' updates and the rest of the world's tick come with the world screen.
    void OnAsyncTick() override;
    // The interface panels hide for a scene and come back after it.
    // FIXME: the panels themselves come with the world screen; until then only the state.
    void HideInterface() { m_bInterfaceHidden = TRUE; }
    void UnhideInterface() { m_bInterfaceHidden = FALSE; }

    // Taken before an area's list lock: every change of an area's drawing lists, its unload
    // and its destruction run under it.
    CCriticalSection m_csWorld;
    BYTE m_nStoppedTime = 0;       // clock stops that hid nothing yet
    DWORD m_nHiddenInterface = 0;  // hides that a restart of the clock undoes
    DWORD m_nClockAdvance = 0;     // ticks of the last advance of the clock
    BOOL m_bInterfaceHidden = FALSE;

    // The message window: a text display on a panel of its own, built from records made here
    // until the screen's panel file carries it. The panel owns the display.
    CUIPanel* m_pMessagePanel = nullptr;
    CUIControlTextDisplay* m_pMessageLog = nullptr;
};
