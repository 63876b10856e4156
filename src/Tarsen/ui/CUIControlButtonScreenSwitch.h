// CUIControlButtonScreenSwitch.h — a side-bar button that switches screens: its control id is the screen
// code. The cell holds the lit versions of the side-bar buttons from frame 20 on; the screens light the
// button of the screen shown through SetSelected, a click never flips it.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

constexpr WORD CUICONTROLBUTTONSCREENSWITCH_LIT_FRAMES = 20; // the first lit frame
constexpr int CUICONTROLBUTTONSCREENSWITCH_WORLD = 0;        // the world screen's code

class CUIControlButtonScreenSwitch : public CUIControlButtonToggle {
public:
    CUIControlButtonScreenSwitch(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // CTarsenSarnic::SwitchScreen with the control id.
    void OnLButtonClick(LONG x, LONG y) override;

protected:
    // The tooltip and the key-map entry whose key it names.
    void SetSideBarToolTip(DWORD nStrRef, WORD nKeyMapEntry);
};
