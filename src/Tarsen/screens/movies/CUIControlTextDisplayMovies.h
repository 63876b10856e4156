// CUIControlTextDisplayMovies.h — the movies screen's list: clicking an item selects its movie.
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayMovies : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayMovies(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
