// CUIControlButtonPortraitHitPoints.h — the hit-point bar under a party portrait (panel 1, controls 50-55 for
// slots 0-5): a cell drawn from the left edge to the share of the full width that the member's hit points are
// of its maximum, in a sequence by that share (or by the "Hit Point Bar Sequence" option). It takes no mouse
// button and reads the member on the manager's per-tick hover pass, two ticks out of four.
#pragma once
#include "Tarsen/ui/CUIControlButton.h"

constexpr DWORD CUICONTROLBUTTONPORTRAITHITPOINTS_FIRST_ID = 50; // the bar of party slot 0
constexpr WORD CUICONTROLBUTTONPORTRAITHITPOINTS_EMPTY = 4;      // the sequence of a low or dead member

class CUIControlButtonPortraitHitPoints : public CUIControlButton {
public:
    CUIControlButtonPortraitHitPoints(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);

    // Every tick: the base's tooltip counting; then, on the ticks where bit 1 of the frame counter XOR the
    // control id is clear, the bar follows the member. A member that cannot be had keeps last tick's bar.
    void OnMouseHover(BYTE bOver) override;

    // The bar of a member: the width for its hit points and the sequence of the option (0: by share).
    static void Measure(LONG nHitPoints, LONG nMaximum, BOOL bDead, int nOption, WORD nFullWidth, WORD& nWidth,
                        WORD& nSequence);

    LONG GetSlot() const { return (LONG)m_nID - (LONG)CUICONTROLBUTTONPORTRAITHITPOINTS_FIRST_ID; }
    WORD m_nCurrentWidth = 0;
    WORD m_nFullWidth = 0;

protected:
    BOOL Draw(const RECT& rClip) override;
};
