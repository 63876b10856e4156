// CGameAnimationTypeD000.h — the animation family of ids 0xDxxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeD000 : public CGameAnimationType {
public:
    CGameAnimationTypeD000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
