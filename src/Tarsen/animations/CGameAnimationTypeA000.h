// CGameAnimationTypeA000.h — the wyvern and the carrion crawler (ids 0xAxxx): the three
// resources of CGameAnimationType9000 with sixteen cycles a group and their own sequence
// table; the walk mirrors without its group.
#pragma once
#include "Tarsen/animations/CGameAnimationType9000.h"

class CGameAnimationTypeA000 : public CGameAnimationType9000 {
public:
    CGameAnimationTypeA000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    void SetDirection(WORD nDirection) override;
    LONG GetPathSmooth() override { return 1; }
    CString GetMoveSound() override { return CString(); }
    // The crawler's own step sounds whatever the terrain; none for the wyvern.
    CString GetWalkingSound(BYTE nTerrain) override;
    WORD SetSequence(WORD nSequence) override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }
    BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3) override
    {
        return BodyLayerResRefs(sBody, sLayer1, sLayer2, sLayer3);
    }
};
