// CGameAnimationTypeC000.h — the animation family of ids 0xCxxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeC000 : public CGameAnimationType {
public:
    CGameAnimationTypeC000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
