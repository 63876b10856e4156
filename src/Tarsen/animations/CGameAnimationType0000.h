// CGameAnimationType0000.h — the animation family of ids 0x0xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType0000 : public CGameAnimationType {
public:
    CGameAnimationType0000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
