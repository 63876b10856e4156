// CGameAnimationTypeF000.h — armed monsters of ids 0xFxxx: a body drawn as the 0xE000
// monsters are (fourteen sequence cells with "E" copies while "Sprite Mirror" is off) and a
// weapon layer of fourteen cells over it, named by the first letter of the wielded weapon's
// code when the creature has art for that code.
#pragma once
#include "Tarsen/animations/CGameAnimationTypeE000.h"

class CGameAnimationTypeF000 : public CGameAnimationType {
public:
    CGameAnimationTypeF000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    static constexpr int NUM_CELLS = CGameAnimationTypeE000::NUM_CELLS;
    static constexpr int NUM_WEAPON_CODES = 3;
    // One creature kind: ids nFirst..nLast with their last digit cleared.
    struct Member {
        WORD nFirst, nLast;
        LPCSTR pszPrefix;
        LPCSTR apszWeaponCodes[NUM_WEAPON_CODES]; // "" none
        BYTE nMoveScale;
        LONG nHalfWidth, nHalfHeight;
        BYTE nBlood, nGore;
        LONG nFootstepInterval;
        LPCSTR pszFallSound;
    };
    static const Member MEMBERS[];
    static const int NUM_MEMBERS;
    // The row of the id; null for ids that name no creature. bRefused: the id lies in a
    // range no creature data should use. Ids of a group's empty part get the group's fall
    // sound and weapon codes in pszFallSound and apszWeaponCodes.
    static const Member* FindMember(WORD nId, BOOL& bRefused, LPCSTR& pszFallSound, const LPCSTR*& apszCodes);
    // The west and east weapon cell names of a cell slot for a weapon letter.
    static CString WeaponCellName(const CString& sPrefix, char chWeapon, int nCell, BOOL bEast);

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    void EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                     const WORD* pAttackProb) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override;
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsBeginningOfSequence() override;
    BOOL IsEndOfSequence() override;
    void IncrementFrame() override;
    void DecrementFrame() override;
    int Render(COrvanith* pOrvanith, CVidMode* pVidMode, int nSurface, const RECT& rFx, const POINT& ptPos,
               const POINT& ptReference, DWORD dwFlags, COLORREF rgbTint, const RECT& rClip, BOOL bAlternateFill,
               BOOL bOutline, LONG nHeightOffset, BYTE nTransVal) override;
    void ClearColorEffects(BYTE nRangeId) override;
    void ClearColorEffectsAll() override;
    void SetColorEffect(BYTE nType, BYTE nRangeId, COLORREF rgbColor, BYTE nPeriod) override;
    void SetColorEffectAll(BYTE nType, COLORREF rgbColor, BYTE nPeriod) override;
    void SetColorRange(BYTE nRangeId, BYTE nValue) override;
    void SetColorRangeAll(BYTE nValue) override;
    WORD SetSequence(WORD nSequence) override;
    BOOL HasSequence(WORD nSequence) const override;
    // -1 (Awake before its first frame) reads as frame 0.
    SHORT GetCurrentFrame() override;

    // The flags of the FX preparation, the lock, the walls, the unlock and the blit.
    DWORD RenderFlags(DWORD dwFlags, BYTE nTransVal) const;
    // A weapon cell is current, has art named and the sequence shows the layer.
    BOOL IsWeaponDrawn() const;

    CString m_resRef;
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell* m_currentVidCellBaseE = nullptr;
    CVidCell m_aCells[NUM_CELLS];
    CVidCell m_aCellsE[NUM_CELLS];
    CVidCell m_aWeaponCells[NUM_CELLS];
    CVidCell m_aWeaponCellsE[NUM_CELLS];
    CVidPalette m_weaponPalette{CVidPalette::TYPE_RANGE};
    CVidBitmap m_bitmap;
    CString m_weaponCodes[NUM_WEAPON_CODES];
    CVidCell* m_currentVidCellWeapon = nullptr;
    CVidCell* m_currentVidCellWeaponBase = nullptr;
    CVidCell* m_currentVidCellWeaponBaseE = nullptr;
    BOOL m_bRenderWeapon = TRUE;
    // The combat round times the hits of the 0xF1xx monsters by these, as for 0xE000.
    LONG m_hitDelay = 23;
    LONG m_attackStart = -1;

private:
    int CurrentCellIndex() const { return (int)(m_currentVidCellBase - m_aCells); }
    // Body cells (west, and east while "Sprite Mirror" is off), or the weapon's.
    template <class F>
    void ForLayer(BOOL bWeapon, F f)
    {
        CVidCell* pWest = bWeapon ? m_aWeaponCells : m_aCells;
        CVidCell* pEast = bWeapon ? m_aWeaponCellsE : m_aCellsE;
        for (int i = 0; i < NUM_CELLS; ++i)
            f(pWest[i]);
        if (!m_bSpriteMirror)
            for (int i = 0; i < NUM_CELLS; ++i)
                f(pEast[i]);
    }
    void ApplyWeaponDirection();
};
