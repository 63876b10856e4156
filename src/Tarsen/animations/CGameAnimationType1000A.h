// CGameAnimationType1000A.h — the dragons of ids 0x12xx and above: every frame split into
// nine pieces, in five groups, and a file of its own for each piece, group, sequence and
// direction (MDR11103: dragon 1, group 1, piece 1, sequence file 0, direction 3). Colour
// variants draw with a palette bitmap per group. Nine cycles a group; past 8 mirrored.
#pragma once
#include <memory>

#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType1000A : public CGameAnimationType {
public:
    static constexpr int NUM_GROUPS = 5;

    CGameAnimationType1000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    LONG GetPathSmooth() override { return TRUE; }
    CString GetMoveSound() override;
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL IsMirrored() override { return m_currentDirection > m_maxUnmirroredDirection; }
    void IncrementFrame() override;
    void DecrementFrame() override;
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;
    void GetBoxTable(RECT& rBox, POINT& ptCenter, LONG nUnused) override { GetCurrentFrameRect(rBox, ptCenter, 0); }
    SHORT GetProjectileHeight() override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }
    BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3) override
    {
        return BodyLayerResRefs(sBody, sLayer1, sLayer2, sLayer3);
    }

    CString m_prefix;
    CVidCell* m_currentVidCellBase = nullptr;    // first piece of the group chosen
    std::unique_ptr<CVidCell[]> m_g1VidCellBase; // groups 1-5, m_pieceCount pieces each
    CVidCell* m_g2VidCellBase = nullptr;
    CVidCell* m_g3VidCellBase = nullptr;
    CVidCell* m_g4VidCellBase = nullptr;
    CVidCell* m_g5VidCellBase = nullptr;
    BOOL m_hasPaletteBitmap = FALSE;
    CVidBitmap* m_currentPaletteBitmap = nullptr;
    CVidBitmap m_groupPaletteBitmaps[NUM_GROUPS];
    BYTE m_pieceCount = 1;
    BOOL m_splitSequenceFiles = FALSE;
    BYTE m_sequenceChar = '0';
    BYTE m_directionChar = '0';

private:
    // Whether the id is one of the class's dragons; the others are reported where asked.
    BOOL IsKnownId() const;
    // The group (1-5) that m_currentVidCellBase starts.
    int GroupShown() const;
    // With split files, every piece of the group named for the sequence and direction.
    void NamePieces(int nGroup);
};
