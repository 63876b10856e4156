// CGameAnimationType7000B.h — the 0x7000 monsters of the older groups (low member digits):
// two cells, "G1" and "G2", eight cycles a group, and east-facing copies "G1E" and "G2E"
// while "Sprite Mirror" is off. Its member rows take CGameAnimationType7000A's form.
#pragma once
#include "Tarsen/animations/CGameAnimationType7000A.h"

class CGameAnimationType7000B : public CGameAnimationType {
public:
    CGameAnimationType7000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsAffectedByLighting() override { return m_affectedByLighting; }
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;

    CString m_prefix;
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell* m_currentVidCellExtend = nullptr;
    CVidCell m_g1VidCellBase;
    CVidCell m_g1VidCellExtend;
    CVidCell m_g2VidCellBase;
    CVidCell m_g2VidCellExtend;
    BOOL m_translucent = FALSE;
    BOOL m_hasPaletteBitmap = FALSE;
    CVidBitmap m_paletteBitmap;
    BYTE m_affectedByLighting = TRUE;
};
