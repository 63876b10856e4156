// CUIControlButtonAutoRepeat.h — a button that repeats its action while it is held.
#pragma once
#include "Tarsen/ui/CUIControlBase.h"

class CUIControlButtonAutoRepeat : public CUIControlBase {
public:
    CUIControlButtonAutoRepeat(CUIPanel* pPanel, DWORD nId) : CUIControlBase(pPanel, nId) {}

    // The repeated action, as while the button is held down.
    virtual void OnAutoRepeat() { ++m_nRepeats; }

    DWORD m_nRepeats = 0;
};
