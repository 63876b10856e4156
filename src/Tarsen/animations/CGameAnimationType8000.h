// CGameAnimationType8000.h — humanoid monsters of ids 0x8xxx that carry a weapon of their
// own: a body of two cells ("G1" standing, walking and reacting, "G2" attacking) with "E"
// copies while "Sprite Mirror" is off, eight cycles a group, and a weapon layer of the same
// four cells whose art the first letter of the weapon's appearance code picks.
// CGameAnimationType2000 shares the design with its own figures.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType8000 : public CGameAnimationType {
public:
    CGameAnimationType8000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // A figure of the two families.
    struct Figure {
        BYTE nFigure; // (id >> 8) & 0xF
        LPCSTR pszPrefix;
        BYTE nMoveScale;
        LONG nFootstepInterval;
        LPCSTR apszWeaponCodes[2]; // "" never matches
        RECT box;
        BYTE nPersonalSpace;
        LPCSTR pszFallSound;
        BOOL bFalseColor, bChild, bSecondAttack, bFootsteps;
    };

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    void EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                     const WORD* pAttackProb) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override
    {
        return BodyLayerRangeResRef(sName, nRangeId, m_prefix);
    }
    CString GetWalkingSound(BYTE nTerrain) override;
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
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override { return BodyCycleAndFrame(nCycle, nFrame); }
    BOOL GetLayerResRefs(CString& sBody, CString& sLayer1, CString& sLayer2, CString& sLayer3) override;

    CString m_prefix;
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell* m_currentVidCellExtend = nullptr;
    CVidCell m_g1VidCellBase;
    CVidCell m_g1VidCellExtend;
    CVidCell m_g2VidCellBase;
    CVidCell m_g2VidCellExtend;
    CVidCell* m_currentVidCellWeapon = nullptr; // null: no weapon
    CVidCell* m_currentVidCellWeaponBase = nullptr;
    CVidCell* m_currentVidCellWeaponExtend = nullptr;
    CVidCell m_g1VidCellWeapon;
    CVidCell m_g1VidCellWeaponExtend;
    CVidCell m_g2VidCellWeapon;
    CVidCell m_g2VidCellWeaponExtend;
    CVidPalette m_paletteWeapon{CVidPalette::TYPE_RANGE};
    BOOL m_drawWeapon = TRUE;
    BOOL m_weaponInFront = FALSE;
    BYTE m_weaponIndex = 0;
    CString m_weaponCodes[2];

protected:
    // The members of the 0x2000 family: m_falseColor, its child answer and its second
    // melee attack in place of the shot; the index of the weapon worn only in 0x8000.
    CGameAnimationType8000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection, const Figure* pFigure,
                           BOOL bArmedFamily2000);
    static const Figure* FindFigure(const Figure* pTable, int nRows, WORD nId);
    // The weapon cell shown with a frames name: it draws, colours and sizes with the body.
    BOOL WeaponHasArt() const;
    // The cells of the body or the weapon layer: G1, G2 and the "E" copies while loaded.
    template <class F>
    void ForLayerCells(BOOL bWeapon, F f)
    {
        CVidCell* apCells[4] = {bWeapon ? &m_g1VidCellWeapon : &m_g1VidCellBase,
                                bWeapon ? &m_g2VidCellWeapon : &m_g2VidCellBase,
                                bWeapon ? &m_g1VidCellWeaponExtend : &m_g1VidCellExtend,
                                bWeapon ? &m_g2VidCellWeaponExtend : &m_g2VidCellExtend};
        for (int i = 0; i < (m_bSpriteMirror ? 2 : 4); ++i)
            f(*apCells[i]);
    }

    BOOL m_family2000 = FALSE;
    BOOL m_isChild = FALSE;
    BOOL m_secondAttack = FALSE;
    BOOL m_footsteps = TRUE;

private:
    // The body's cell pair and group for a sequence, the weapon following; then the
    // direction and the start frame.
    WORD ShowStep(BOOL bG2, WORD nGroup, BOOL bShowWeapon, BOOL bRandom, WORD nResult);
};
