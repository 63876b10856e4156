// CUIControlButtonWorldMapScroll.h — controls 1 and 2 of the world map's session panel: the
// view 20 pixels up or down at the press and at every repeat, unless the map is dragged.
#pragma once
#include "Tarsen/ui/CUIControlButtonAutoRepeat.h"

class CUIControlButtonWorldMapScroll : public CUIControlButtonAutoRepeat {
public:
    CUIControlButtonWorldMapScroll(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnAutoRepeat() override;
};
