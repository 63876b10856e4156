// CGameAnimationType4000.h — the animation family of ids 0x4xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType4000 : public CGameAnimationType {
public:
    CGameAnimationType4000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
