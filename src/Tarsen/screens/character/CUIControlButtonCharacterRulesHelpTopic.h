// CUIControlButtonCharacterRulesHelpTopic.h — the rules help's hot spots (pop-up 57): 27-37 pick a
// topic list, 71-81 (drawn by the topic labels beneath them) a topic of the rows in view.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

class CUIControlButtonCharacterRulesHelpTopic : public CUIControlButton {
public:
    CUIControlButtonCharacterRulesHelpTopic(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    BOOL Draw(const RECT& rClip) override;
};
