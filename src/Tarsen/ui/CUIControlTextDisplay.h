// CUIControlTextDisplay.h — a scrolling list of labelled texts (message logs, descriptions).
#pragma once
#include <vector>

#include "platform/CString.h"
#include "Tarsen/ui/CUIControlBase.h"

struct CUIDisplayItem {
    CString sLabel;
    CString sText;
    COLORREF rgbLabelColor;
    COLORREF rgbTextColor;
    LONG nValue; // -1 for none
    BOOL bFlag;
};

class CUIControlTextDisplay : public CUIControlBase {
public:
    CUIControlTextDisplay(CUIPanel* pPanel, DWORD nId) : CUIControlBase(pPanel, nId) {}

    // Appends one item; with bScroll the list scrolls to it. Takes the manager's lock.
    void DisplayString(const CString& sLabel, const CString& sText, COLORREF rgbLabelColor, COLORREF rgbTextColor,
                       LONG nValue, BOOL bFlag, BOOL bScroll);

    std::vector<CUIDisplayItem> m_aItems;
    COLORREF m_rgbLabelColor = 0xFFFFFF;
    COLORREF m_rgbTextColor = 0xFFFFFF;
    int m_nTopItem = 0; // the first item shown
};
