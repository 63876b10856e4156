// CGameAnimationTypeE000.h — single-body monsters of ids 0xExxx: fourteen sequence cells
// (prefix + suffix, with "E" copies while "Sprite Mirror" is off), eight cycles each, no
// equipment and no colour ranges. The id's last digit tells which optional sequences the
// creature has. CGameAnimationTypeF000 shares the cell scheme and the sequence table.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationTypeE000 : public CGameAnimationType {
public:
    CGameAnimationTypeE000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // The fourteen sequence cells, in the order of their slots.
    enum : int {
        CELL_A1, CELL_A2, CELL_A3, CELL_A4, CELL_GU, CELL_SL, CELL_DE, CELL_GH, CELL_SD, CELL_SC, CELL_SP, CELL_CA,
        CELL_TW, CELL_WK, NUM_CELLS
    };
    struct CellSlot {
        LPCSTR pszSuffix;
        BYTE nOptionalBit; // 0: every creature has it, and its miss is reported
    };
    static const CellSlot CELL_SLOTS[NUM_CELLS];

    // One creature kind. nKey is id & 0xFFF0, or the whole id in the 0xEB5x group.
    struct Member {
        WORD nKey;
        LPCSTR pszPrefix;
        BYTE nMoveScale, nMoveStart; // default and the one it starts at
        LONG nHalfWidth, nHalfHeight;
        BYTE nPersonalSpace, nBlood, nGore;
        LONG nFootstepInterval;
        BOOL bLit;
        LONG nHitDelay;
    };
    static const Member MEMBERS[];
    static const int NUM_MEMBERS;
    // The row of the id; null for ids that name no creature (bRefused tells whether the id
    // lies in a range no creature data should use).
    static const Member* FindMember(WORD nId, BOOL& bRefused);

    // Which cell a sequence switches to: -1 keeps the current cells (an optional sequence
    // the creature lacks). nResult is the sequence reported, bRandom a random-start row.
    // FALSE for sequences no caller asks for.
    static BOOL SequenceCell(WORD nId, WORD nSequence, int& nCell, WORD& nResult, BOOL& bRandom);
    // Ids whose first three digits list a creature that makes no footsteps.
    static BOOL IsSilentWalker(WORD nId);
    // The render flags of the one-body families: mirrored, shadow or cleared FX rectangle.
    DWORD RenderFlags(DWORD dwFlags, BYTE nTransVal);

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override;
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsAffectedByLighting() override { return m_bAreaLighting; }
    CString GetWalkingSound(BYTE nTerrain) override;
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;
    BOOL HasSequence(WORD nSequence) const override;
    SHORT GetCurrentFrame() override;

    CString m_resRef;
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell* m_currentVidCellBaseE = nullptr;
    CVidCell m_aCells[NUM_CELLS];
    CVidCell m_aCellsE[NUM_CELLS];
    CVidBitmap m_bitmap;
    BYTE m_bAreaLighting = TRUE;
    // The combat round times this family's hits: the action steps from the start of an
    // attack to its hit, and the step the current attack began at (-1 none).
    LONG m_hitDelay = 10;
    LONG m_attackStart = -1;
};
