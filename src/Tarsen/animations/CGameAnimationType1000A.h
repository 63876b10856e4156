// CGameAnimationType1000A.h — the animation family of ids 0x1xxx other than 0x10xx and 0x11xx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType1000A : public CGameAnimationType {
public:
    CGameAnimationType1000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
