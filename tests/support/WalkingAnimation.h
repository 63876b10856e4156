// WalkingAnimation.h — a stand-in animation for creature tests that walk, turn and play
// sequences: its move scale, personal space, sound names and section name are set by the
// test, and it records the sequences and facings it is asked for.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"

class CWalkingAnimation : public CGameAnimationType {
public:
    explicit CWalkingAnimation(BYTE nMoveScale = 8, BYTE nPersonalSpace = 3) : CGameAnimationType(0x6000)
    {
        m_moveScale = m_moveScaleDefault = nMoveScale;
        m_personalSpace = nPersonalSpace;
    }

    WORD SetSequence(WORD nSequence) override
    {
        m_aSequences.push_back(nSequence);
        return nSequence;
    }
    void SetDirection(WORD nDirection) override { m_aDirections.push_back(nDirection); }
    CString GetWalkingSound(BYTE nTerrain) override
    {
        return nTerrain < m_asSteps.size() ? CString(m_asSteps[nTerrain].c_str()) : CString();
    }
    CString GetArmorSound() override { return CString(m_sArmor.c_str()); }
    CString GetMoveSound() override { return CString(m_sMove.c_str()); }
    CString& GetRangeResRef(CString& sName, BYTE) override
    {
        sName = m_sSection.c_str();
        return sName;
    }
    BOOL IsEndOfSequence() override { return m_bEnd; }
    BOOL IsCorpseKept() override { return m_bCanLieDown; } // whether the figure lies down

    std::vector<WORD> m_aSequences;
    std::vector<WORD> m_aDirections;
    std::vector<std::string> m_asSteps; // by terrain code
    std::string m_sArmor;
    std::string m_sMove; // the looping sound of a figure that moves as it stands
    std::string m_sSection = "MWALK";
    BOOL m_bEnd = FALSE;
    BOOL m_bCanLieDown = TRUE;
};
