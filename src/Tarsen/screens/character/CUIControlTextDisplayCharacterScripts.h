// CUIControlTextDisplayCharacterScripts.h — the AI script list (pop-up 11, control 2): an entry chosen becomes the selection (its blank line below has no value).
#pragma once
#include "Tarsen/ui/CUIControlTextDisplay.h"

class CUIControlTextDisplayCharacterScripts : public CUIControlTextDisplay {
public:
    CUIControlTextDisplayCharacterScripts(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
        : CUIControlTextDisplay(pPanel, pControlInfo)
    {
    }
    void OnItemSelected(LONG nValue) override;
};
