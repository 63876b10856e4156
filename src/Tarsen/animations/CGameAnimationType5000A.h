// CGameAnimationType5000A.h — the character animation: a paper doll of up to four layers
// (body, weapon, shield or off-hand weapon, helmet) composed at draw time. The body art is
// chosen by class group ((id >> 8) & 0xF), race digit (id & 0xF) and sex ((id & 0xF0) != 0)
// and rewritten by the armour level; each worn item adds its layer, named from the item's
// two-character appearance code. All current layer cells show the same cycle and frame.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

constexpr BYTE CGAMEANIMATIONTYPE5000A_MELEE_1HLR_MASK = 0x10; // weapon codes with an off-hand weapon

class CGameAnimationType5000A : public CGameAnimationType {
public:
    // Cells of a layer; the weapon and shield layers have no cast cell.
    enum : int { CELL_STAND = 0, CELL_CAST = 1, CELL_ATTACK1 = 2, CELL_ATTACK2 = 3, CELL_ATTACK3 = 4, NUM_CELLS = 5 };
    enum : int { LAYER_WEAPON = 0, LAYER_SHIELD = 1, LAYER_HELMET = 2, NUM_LAYERS = 3 };
    // m_weaponCode values.
    enum : BYTE {
        WEAPON_BOW = 1, WEAPON_CROSSBOW = 2, WEAPON_SLING = 3, WEAPON_ONE_HANDED = 4, WEAPON_TWO_HANDED = 5,
        WEAPON_OFF_HAND = 0x11, WEAPON_TWO_WEAPONS = 0x13,
    };

    // An equipment layer: worn while its base cell is set, shown while its current cell is.
    struct Layer {
        CString m_appearance;
        CVidCell* m_current = nullptr;
        CVidCell* m_base = nullptr;
        CVidCell m_aCells[NUM_CELLS];
        CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    };

    // False for class group 4 with race digit 0, 2, 3, 4 or 5, which the second character
    // family draws; true for every other id. Only bits 0-11 count.
    static bool IsType(WORD nId);

    CGameAnimationType5000A(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);
    ~CGameAnimationType5000A() override;

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    // A null colour list leaves the layer's palette as it is.
    void EquipArmor(char chArmorLevel, const BYTE* pColorRangeValues) override;
    void EquipHelmet(const CString& sCode, const BYTE* pColorRangeValues) override;
    void EquipShield(const CString& sCode, const BYTE* pColorRangeValues) override;
    void EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                     const WORD* pAttackProb) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override;
    CString& GetRangeResRef(CString& sName, BYTE nLayer) override;
    LONG GetPathSmooth() override { return TRUE; }
    CString GetArmorSound() override;
    CString GetWalkingSound(BYTE nTerrain) override;
    BOOL IsChild() override { return m_bIsChild; }
    BOOL IsMirrored() override { return m_currentDirection > m_maxUnmirroredDirection; }
    BOOL IsBeginningOfSequence() override;
    BOOL IsEndOfSequence() override;
    void IncrementFrame() override;
    void DecrementFrame() override;
    // The layers of GetDrawOrder over the background, each given the tint as it is.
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
    SHORT GetCurrentFrame() override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override;
    BOOL GetLayerResRefs(CString& sBody, CString& sWeapon, CString& sShield, CString& sHelmet) override;

    // The cells the current facing draws, back to front: the body always, a layer while its
    // draw flag and current cell are set and its cell is named. Returns how many.
    int GetDrawOrder(CVidCell* apCells[1 + NUM_LAYERS]);

    CString m_racePrefix;
    CString m_bodyPrefix;
    CString m_equipPrefix;
    CString m_shieldRangePrefix;
    char armorLevel = '1';
    char m_maxArmorLevel = '4';
    CVidCell* m_currentVidCellBase = nullptr;
    CVidCell m_aBodyCells[NUM_CELLS];
    Layer m_aLayers[NUM_LAYERS];
    BOOL m_drawWeaponAndShield = TRUE;
    BOOL m_drawHelmet = TRUE;
    BOOL m_weaponInFront = FALSE;
    BYTE m_weaponCode = WEAPON_ONE_HANDED;
    BOOL m_bIsChild = FALSE;
    char m_armorLetterLow = 'B';
    char m_armorLetterTop = 'B';
    BOOL m_splitStandFiles = TRUE;
    char m_standSuffix = 0;

private:
    // Group codes of the three attack cells for a weapon code; null where a cell keeps its art.
    static void AttackCodes(BYTE nWeaponCode, LPCSTR apszCodes[3]);
    CString BodyName(LPCSTR pszGroupCode) const;
    CString LayerName(int nLayer, LPCSTR pszGroupCode) const;
    void SetBodyCell(int nCell, LPCSTR pszGroupCode);
    // A layer's cell named from its appearance, or emptied while it has none.
    void SetLayerCell(int nLayer, int nCell, LPCSTR pszGroupCode);
    void SetAttackCells(int nLayer, LPCSTR pszA1, LPCSTR pszA2, LPCSTR pszA3);
    void SetBodyAttackCells(LPCSTR pszA1, LPCSTR pszA2, LPCSTR pszA3);
    void ReleaseLayer(int nLayer);
    void SetLayerColors(int nLayer, const BYTE* pColorRangeValues);
    // The layer's base becomes current, at the body's cycle and frame.
    void ShowLayer(int nLayer);
    void ClearLayerRanges(BYTE nLayerCode);
    void FinishWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags, BOOL bSetInFront);
    void EquipOneHanded(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags);
    void EquipOffHand(const CString& sCode, const BYTE* pColorRangeValues);
    void LoadStandFile(char chSuffix);
    CVidPalette* PaletteOf(int nLayerIndex);
    int CellsOf(int nLayerIndex, CVidCell*& pCells);
};
