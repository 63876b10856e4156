// CGameAnimationType9000.h — large monsters whose sequences spread over three resources (ids
// 0x9xxx): "G1", "G2" and "G3" after the prefix, each with its "E" copy while "Sprite
// Mirror" is off. A sequence picks a resource and a group in it; eight cycles a group.
// CGameAnimationTypeA000 shares the cells and their handling with sixteen cycles a group.
#pragma once
#include "Tarsen/animations/CGameAnimationType.h"

class CGameAnimationType9000 : public CGameAnimationType {
public:
    enum : int { G1 = 0, G2 = 1, G3 = 2, NUM_RESOURCES = 3 };

    CGameAnimationType9000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection);

    CVidPalette* GetLayerPalette(BYTE nLayer) override { return BodyPalette(nLayer); }
    CString& GetRangeResRef(CString& sName, BYTE nRangeId) override
    {
        return BodyRangeResRef(sName, nRangeId, m_resRef);
    }
    CString GetWalkingSound(BYTE nTerrain) override { return MakeWalkingSound(nTerrain); }
    BOOL IsFalseColored() override { return m_falseColor; }
    BOOL DrawsMirroredArt() const override { return m_bSpriteMirror; }
    WORD SetSequence(WORD nSequence) override;

    // A member's values; a null prefix for an id outside the family's table.
    struct Member {
        WORD nMember; // id & 0x0F00
        LPCSTR pszPrefix;
        RECT box;
        BYTE nMoveScale;
        LONG nFootstepInterval;
        BYTE nPersonalSpace;
        BYTE nBlood; // 0: the base's
        BYTE nGore;  // 0: the base's
        LPCSTR pszFallSound;
        BOOL bFalseColor;
    };
    // Where a sequence goes: its resource and group, whether it starts on a random frame
    // (only when the group or resource changes), and the sequence answered.
    struct Step {
        int nResource;
        WORD nGroup;
        BOOL bRandom;
        WORD nResult;
    };

    CString m_resRef;
    CVidCell* m_mainVidCell = nullptr;
    CVidCell* m_eastVidCell = nullptr;
    CVidCell m_aCells[NUM_RESOURCES];
    CVidCell m_aCellsEast[NUM_RESOURCES];

protected:
    CGameAnimationType9000(WORD nId, const BYTE* pColorRangeValues, WORD nDirection, const Member* pMember,
                           Layout layout);
    // The row of the id's member; reported and null when the table has none.
    static const Member* FindMember(const Member* pTable, int nRows, WORD nId);
    WORD ApplyStep(const Step& step);
    int ResourceShown() const;
};
