// CGameAnimationTypeF000.h — the animation family of ids 0xFxxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeF000 : public CGameAnimationType {
public:
    CGameAnimationTypeF000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
