// CGameAnimationType2000.h — the armed monsters of ids 0x2xxx: the design of 0x8000 with
// four figures of their own, false colours by figure, a child figure and a second melee
// attack in place of the shot.
#pragma once
#include "Tarsen/animations/CGameAnimationType8000.h"

class CGameAnimationType2000 : public CGameAnimationType8000 {
public:
    CGameAnimationType2000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    CVidPalette* GetLayerPalette(BYTE /*nLayer*/) override { return nullptr; }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsChild() override { return m_isChild; }
    BOOL GetCurrentCycleAndFrame(WORD& /*nCycle*/, SHORT& /*nFrame*/) override { return FALSE; }
    BOOL GetLayerResRefs(CString&, CString&, CString&, CString&) override { return FALSE; }
};
