// CGameAnimationType7000A.h — single-layer monsters of ids 0x7xxx drawn from two cells, "G1"
// and "G2", with nine cycles a group (directions 9-15 always mirrored). Most of its ids keep
// each sequence in a file of its own, named by a digit after "G1" or "G2". The ids of the
// older groups with the low member digits belong to CGameAnimationType7000B, which shares
// the member table's form.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType7000A : public CGameAnimationType {
public:
    CGameAnimationType7000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
    // Whether the id's member belongs to this family rather than to CGameAnimationType7000B.
    static bool IsType(WORD nId);

    // One row of a 0x7000 class's members. The key is id & 0x0F0F (bits 4-7 play no part),
    // except in the groups 0x73 and 0x7F, where it is id & 0x0FFF.
    struct Member {
        WORD nFirst, nLast; // keys covered
        LPCSTR pszPrefix;   // "" for ids that get no prefix but the row's values
        BYTE nMoveScale;
        RECT box;
        BYTE nPersonalSpace;
        LPCSTR pszFallSound; // "" none
        BYTE nBlood, nGore;
        LONG nFootstepInterval;
        BOOL bFalseColor, bLit, bTranslucent, bSplit;
        LPCSTR pszPaletteBitmap; // null: the cells' own colours
    };
    static constexpr RECT BOX = {-16, -12, 16, 12};
    static constexpr RECT LARGE_BOX = {-24, -18, 24, 18};
    static constexpr RECT HUGE_BOX = {-36, -24, 36, 24};
    // The row of the id; reported and null when the class's table has none.
    static const Member* FindMember(const Member* pTable, int nRows, WORD nId);
    // The steps of a 0x7000 monster's group: TRUE with its own "WAL_" name, or with an empty
    // name for none; FALSE when the terrain's footstep applies.
    static BOOL OwnWalkingSound(WORD nId, CString& sName);

    void GetBoxTable(RECT& rBox, POINT& ptCenter, LONG nUnused) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsAffectedByLighting() override { return m_affectedByLighting; }
    LONG GetPathSmooth() override { return m_pathSmooth; }
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsFalseColored() override { return m_falseColor; }
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    WORD SetSequence(WORD nSequence) override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }

    // The renderer's translucency of a translucent monster: 128, rising with the caller's
    // value; 255 at most (the formula's 256 does not fit the byte).
    static BYTE TranslucentValue(BYTE nTransVal);
    // Applies a member row (null: the empty prefix and the defaults).
    void ApplyMember(const Member* pMember);

    CString m_prefix;
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell m_g1VidCellBase;
    CVidCell m_g2VidCellBase;
    BOOL m_translucent = FALSE;
    BOOL m_hasPaletteBitmap = FALSE;
    CVidBitmap m_paletteBitmap;
    BYTE m_affectedByLighting = TRUE;
    LONG m_pathSmooth = 0;
    BOOL m_splitSequenceFiles = FALSE;
    BYTE m_sequenceDigit = 0;
};
