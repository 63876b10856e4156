// CGameAnimationType1000B.h — the animation family of ids 0x1xxx 0x10xx and 0x11xx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType1000B : public CGameAnimationType {
public:
    CGameAnimationType1000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
