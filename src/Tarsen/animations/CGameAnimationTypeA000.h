// CGameAnimationTypeA000.h — the animation family of ids 0xAxxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeA000 : public CGameAnimationType {
public:
    CGameAnimationTypeA000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
