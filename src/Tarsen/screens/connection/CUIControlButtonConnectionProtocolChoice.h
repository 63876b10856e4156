// CUIControlButtonConnectionProtocolChoice.h — a protocol toggle of the connection screen's
// pop-up 1 (controls 0 IPX, 1 TCP/IP, 10 none): a click chooses its protocol instead of
// flipping the toggle; the pop-up's update shows which one is chosen.
#pragma once
#include "Tarsen/ui/CUIControlButtonToggle.h"

class CUIControlButtonConnectionProtocolChoice : public CUIControlButtonToggle {
public:
    CUIControlButtonConnectionProtocolChoice(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo);
    void OnLButtonClick(LONG x, LONG y) override;
};
