// CGameAnimationType5000B.h — the few special figures of ids 0x5400/0x6400 (last digit 0, 2,
// 3, 4 or 5, any middle digit) drawn like characters: a body and a shadow with weapon,
// shield and helmet overlays, six cell slots a layer (G1, W2, CA and three attack slots
// whose suffixes the equipped weapon's attack kinds choose), eight cycles a group, "E"
// copies for the east while "Sprite Mirror" is off and mirrored west cells while it is on;
// the shadow keeps its own east ("E") or mirror-ready ("X") cells.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType5000B : public CGameAnimationType {
public:
    enum : int { SLOT_G1, SLOT_W2, SLOT_CA, SLOT_ATTACK1, SLOT_ATTACK2, SLOT_ATTACK3, NUM_SLOTS };
    enum : int { LAYER_BODY, LAYER_WEAPON, LAYER_SHIELD, LAYER_HELMET, LAYER_SHADOW, NUM_LAYERS };
    // m_weaponCode: melee bits combine, a ranged value stands alone.
    enum : BYTE {
        KIND_BOW = 1, KIND_CROSSBOW = 2, KIND_SLING = 3, KIND_SLASH = 0x04, KIND_BACKSLASH = 0x08, KIND_JAB = 0x10,
        KIND_TWO_HANDED_SLASH = 0x20, KIND_TWO_HANDED_BACKSLASH = 0x40, KIND_TWO_HANDED_JAB = 0x80,
        KIND_ONE_HANDED = 0x1C, KIND_TWO_HANDED = 0xE0,
    };

    // One figure, by the id's last digit.
    struct Figure {
        LPCSTR pszPrefix, pszEquip, pszShadow, pszFallSound;
        BYTE nBlood, nGore;
        BOOL bHelmets, bColorRanges, bAreaLighting, bCanLieDown;
        LONG nFootstepInterval;
    };
    static const Figure FIGURES[6];

    // One layer's cells: west and east of each slot, and the pair the sequence shows.
    struct Layer {
        CString m_appearance;
        CVidCell* m_current = nullptr;
        CVidCell* m_base = nullptr;
        CVidCell* m_baseE = nullptr;
        CVidCell m_aCells[NUM_SLOTS];
        CVidCell m_aCellsE[NUM_SLOTS];
        CVidPalette m_palette{CVidPalette::TYPE_RANGE};
    };

    CGameAnimationType5000B(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    // The suffix each attack slot takes for a weapon code; null where the code uses none.
    static void AttackSuffixes(BYTE nWeaponCode, LPCSTR apszSuffixes[3]);
    // The cells Render draws over the shadow, back to front; returns how many.
    int GetDrawOrder(CVidCell* apCells[4]);

    void GetCurrentFrameRect(RECT& rFrame, POINT& ptCenter, LONG nUnused) override;
    void SetDirection(WORD nDirection) override;
    void EquipArmor(char chArmorLevel, const BYTE* pColorRangeValues) override;
    void EquipHelmet(const CString& sCode, const BYTE* pColorRangeValues) override;
    void EquipShield(const CString& sCode, const BYTE* pColorRangeValues) override;
    void EquipWeapon(const CString& sCode, const BYTE* pColorRangeValues, DWORD dwItemFlags,
                     const WORD* pAttackProb) override;
    CVidPalette* GetLayerPalette(BYTE nLayer) override;
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override;
    BOOL IsCorpseKept() override { return m_bCanLieDown; }
    BOOL IsAffectedByLighting() override { return m_bAreaLighting; }
    CString GetWalkingSound(BYTE nTerrain) override { return MakeWalkingSound(nTerrain); }
    BOOL IsFalseColored() override { return m_bColorRanges; }
    BOOL IsMirrored() override;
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
    // -1 (Awake before its first frame) reads as frame 0.
    SHORT GetCurrentFrame() override;
    BOOL GetCurrentCycleAndFrame(WORD& nCycle, SHORT& nFrame) override;
    BOOL GetLayerResRefs(CString& sBody, CString& sWeapon, CString& sShield, CString& sHelmet) override;

    CString m_resRef;
    CString m_resRefShadow{"CSHD"};
    CString m_resRefEquip;
    CString m_resRefHelmet;
    char m_armorLevel = '1';
    char m_armorLevelMax = '1';
    // The body layer's current cell is m_currentVidCell.
    Layer m_aLayers[NUM_LAYERS];
    BOOL m_renderWeapons = TRUE;
    BOOL m_renderHelmet = TRUE;
    BOOL m_bHelmetAllowed = TRUE;
    BOOL m_bWeaponInFront = FALSE;
    BOOL m_bColorRanges = TRUE;
    BYTE m_weaponCode = KIND_ONE_HANDED;
    BYTE m_bAreaLighting = TRUE;
    BYTE m_bSpecial = FALSE;
    BYTE m_bCanLieDown = TRUE;

private:
    static LPCSTR SlotSuffix(int nSlot, BYTE nWeaponCode);
    CString CellName(int nLayer, LPCSTR pszSuffix, BOOL bEast) const;
    // Names a slot's cells: west, and east while "Sprite Mirror" is off (the shadow always).
    void LoadSlot(int nLayer, int nSlot, LPCSTR pszSuffix);
    void DropSlot(int nLayer, int nSlot);
    // Drops every slot of a layer that is no longer worn; its cells keep their names.
    void TakeOffLayer(int nLayer);
    // The colour operations of a layer's code 0xN0: the whole layer and its two parts.
    void ClearLayerColorEffects(BYTE nBase);
    // The attack slots of the weapon code, loaded into a layer.
    void LoadAttackSlots(int nLayer, BOOL bShield);
    // A worn layer's base pair: W2 while the body walks on it, else G1; its current cell the
    // side and cycle of the direction.
    void ShowLayer(int nLayer);
    void SetLayerColors(int nLayer, const BYTE* pColorRangeValues, int nFirst, int nLast);
    void SetBasePair(int nLayer, int nSlot);
    // The layer takes colour operations now: weapon named, shield or helmet worn.
    BOOL IsLayerColorable(int nLayer) const;
    BOOL IsWeaponNamed() const;
    template <class F>
    void ForLayerCells(int nLayer, F f)
    {
        for (int i = 0; i < NUM_SLOTS; ++i)
            f(m_aLayers[nLayer].m_aCells[i]);
        if (!m_bSpriteMirror)
            for (int i = 0; i < NUM_SLOTS; ++i)
                f(m_aLayers[nLayer].m_aCellsE[i]);
    }
    void StartFrame5000B(BOOL bRandom);
};
