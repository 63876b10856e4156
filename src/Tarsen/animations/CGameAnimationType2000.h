// CGameAnimationType2000.h — the animation family of ids 0x2xxx.
// Until its art comes it keeps what every family shares: the base members, id and direction.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType2000 : public CGameAnimationType {
public:
    CGameAnimationType2000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
};
