// CUIControlButtonMultiPlayerToggle.h — the toggles of the multiplayer screen's pop-ups
// (permissions, allow joining, import choices, restrict stores): a disabled toggle still shows
// whether it is selected, in a frame of its own.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CScreenMultiPlayer;

// The frames of a toggle's states, in the order the constructor takes them.
struct CMultiPlayerToggleFrames {
    WORD nSelected;
    WORD nUnselected;
    WORD nDisabledSelected;
    WORD nDisabled;
    WORD nPressed;
};

// The permission cells, allow joining and restrict stores draw alike.
constexpr CMultiPlayerToggleFrames CUICONTROLBUTTONMULTIPLAYERTOGGLE_PERMISSION_FRAMES = {3, 1, 4, 0, 2};

class CUIControlButtonMultiPlayerToggle : public CUIControlButtonToggle {
public:
    CUIControlButtonMultiPlayerToggle(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo,
                                      const CMultiPlayerToggleFrames& frames);

    WORD m_nDisabledSelectedFrame = 0;

protected:
    // Unless pressed: enabled, the selected or unselected frame; disabled, the
    // disabled-selected or disabled frame.
    WORD RestingFrame() const override;
    // The screen the toggles' clicks go to; null (asserted) while the application has none.
    static CScreenMultiPlayer* MultiPlayerScreen();
};
