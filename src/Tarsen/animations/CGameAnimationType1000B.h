// CGameAnimationType1000B.h — the wyverns and the tanar'ri of ids 0x10xx and 0x11xx: every
// frame split into four pieces, one cell each, in three groups "G1", "G2", "G3" of sixteen
// cycles a sequence group; the tanar'ri also has "E" copies while "Sprite Mirror" is off.
// The pieces share one position and frame and are drawn each in a pass of its own.
#pragma once
#include <memory>

#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType1000B : public CGameAnimationType {
public:
    CGameAnimationType1000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    LONG GetPathSmooth() override { return m_pathSmooth; }
    CString GetMoveSound() override;
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsMirrored() override;
    void IncrementFrame() override;
    void DecrementFrame() override;
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;
    void GetBoxTable(RECT& rBox, POINT& ptCenter, LONG nUnused) override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }
    BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3) override
    {
        return BodyLayerResRefs(sBody, sLayer1, sLayer2, sLayer3);
    }

    CString m_prefix;
    CVidCell* m_currentVidCellBase = nullptr;   // first piece of the west group chosen
    CVidCell* m_currentVidCellExtend = nullptr; // first piece of its east copy (null without)
    std::unique_ptr<CVidCell[]> m_g1VidCellBase; // G1, G2, G3, m_pieceCount pieces each
    CVidCell* m_g2VidCellBase = nullptr;
    CVidCell* m_g3VidCellBase = nullptr;
    std::unique_ptr<CVidCell[]> m_g1VidCellExtend; // only when built with "E" copies
    CVidCell* m_g2VidCellExtend = nullptr;
    CVidCell* m_g3VidCellExtend = nullptr;
    BYTE m_pieceCount = 1;
    BOOL m_altAttackLayout = FALSE;
    BOOL m_useExtendCells = TRUE;
    LONG m_pathSmooth = 0;

private:
    // Whether the east copies are drawn for directions past 9.
    BOOL UsesEastCopies() const { return m_g1VidCellExtend != nullptr; }
};
