// CUIControlNumberPair.h — two numbers over a two-state background: the first pair's current value at the top
// left in a digit font chosen by how near it is to the maximum ("NUMBER" up to 80 %, "NUMBER2" up to 100 %,
// "NUMBER3" past it), the maximum at the bottom right in "NUMBER"; the second pair only lights the background
// (frame 1) once its current value reaches a maximum above 0. The digit fonts are cells: frames 0-9 the
// digits, frame 10 the sign drawn after each number.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr LPCSTR CUICONTROLNUMBERPAIR_FONT = "NUMBER";
constexpr LPCSTR CUICONTROLNUMBERPAIR_FONT_NEAR = "NUMBER2";
constexpr LPCSTR CUICONTROLNUMBERPAIR_FONT_OVER = "NUMBER3";
constexpr SHORT CUICONTROLNUMBERPAIR_SIGN = 10; // the glyph after each number
constexpr LONG CUICONTROLNUMBERPAIR_STEP = 5;   // pixels between digits, whatever their width
constexpr LONG CUICONTROLNUMBERPAIR_MARGIN = 2;

class CUIControlNumberPair : public CUIControlButton {
public:
    CUIControlNumberPair(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // Each stores the pair and redraws only when a value changed: a screen may call them on every tick.
    void SetFirstPair(DWORD nCurrent, DWORD nMaximum);
    void SetSecondPair(DWORD nCurrent, DWORD nMaximum);

    // The font of the first number for these values.
    static LPCSTR ChooseFont(DWORD nCurrent, DWORD nMaximum);
    // The background frame for the second pair.
    static SHORT ChooseBackground(DWORD nCurrent, DWORD nMaximum);

    DWORD m_nFirstCurrent = 0;
    DWORD m_nFirstMaximum = 0;
    DWORD m_nSecondCurrent = 0;
    DWORD m_nSecondMaximum = 0;
    CVidCell m_digitFont; // named at each draw

protected:
    BOOL Draw(const RECT& rClip) override;

private:
    // The number's digits right to left from its last digit at (x, y) of the lock, then the sign at xSign.
    // Digits the font lacks are skipped (the font is reported once).
    void DrawNumber(CVidMode* pMode, DWORD nValue, LONG x, LONG y, LONG xSign, const RECT& rLockClip);
    // The sign's width; 0 when the font lacks it.
    LONG SignWidth();
    BOOL m_bReportedFont = FALSE;
};
