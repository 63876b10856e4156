// CGameAnimationTypeE000.h — the animation family of ids 0xExxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeE000 : public CGameAnimationType {
public:
    CGameAnimationTypeE000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
