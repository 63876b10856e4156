// CGameAnimationTypeB000.h — the animation family of ids 0xBxxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeB000 : public CGameAnimationType {
public:
    CGameAnimationTypeB000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
