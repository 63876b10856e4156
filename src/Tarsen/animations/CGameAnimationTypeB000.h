// CGameAnimationTypeB000.h — townsfolk and large animals that stand in place (ids 0xBxxx):
// one body cell of eight cycles a group that never walks, east-facing directions past 7
// mirrored while "Sprite Mirror" is on and taken from the "E" copy while it is off.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeB000 : public CGameAnimationType {
public:
    CGameAnimationTypeB000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // Only the cow names its prefix.
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsChild() override { return m_isChild; }
    BOOL DrawsMirroredArt() const override { return m_bSpriteMirror; }
    void ClearColorEffectsAll() override;
    WORD SetSequence(WORD nSequence) override;

    CVidCell* m_mainVidCell = nullptr;
    CVidCell* m_eastVidCell = nullptr;
    CVidCell m_bodyCell;
    CVidCell m_bodyCellEast;
    BOOL m_isChild = FALSE;
};
