// CGameSpriteSentState.h — what a creature last told the other machines about itself, group
// by group, so that its next state message carries only what changed since.
#pragma once
#include <cstring>
#include <vector>

#include "platform/CString.h"
#include "platform/WinTypes.h"

// One creature's values in the groups of its state message; the message and the record share it.
struct CGameSpriteStateValues {
    std::vector<LONG> aPath;     // cells, first first
    SHORT nPathStep = 0;
    POINT destination{0, 0};
    BYTE nMoveScale = 0;
    CString sArea;               // "NO_AREA" outside every area
    SHORT nSequence = 0;
    POINT pos{0, 0};
    SHORT nFacing = 0;
    DWORD dwGeneralState = 0;
    BYTE aStateBits[32] = {};
    DWORD dwOverlayBits = 0;
    BYTE nBase302 = 0;
    BYTE nStat60 = 0;
    SHORT nHitPoints = 0;
    SHORT nMaxHitPoints = 0;
    DWORD dwBaseFlags = 0;
    SHORT aArmor[8] = {};
    std::vector<DWORD> aIcons;
    BYTE aAllegiance[4] = {};
    BYTE bLevelUp = 0;
    LONG nConBonus = 0;
    BYTE aSkills[64] = {};
    BYTE aDerivedSkills[64] = {};
    BYTE nBase307 = 0;
};

class CGameSpriteSentState {
public:
    // Forgets what was sent (the skill blocks and their byte stay); with bSendAll the next
    // message carries every group.
    void Reset(BOOL bSendAll)
    {
        CGameSpriteStateValues kept;
        std::memcpy(kept.aSkills, m_values.aSkills, sizeof(kept.aSkills));
        std::memcpy(kept.aDerivedSkills, m_values.aDerivedSkills, sizeof(kept.aDerivedSkills));
        kept.nBase307 = m_values.nBase307;
        m_values = kept;
        m_bSendAll = bSendAll;
    }

    CGameSpriteStateValues m_values;
    BOOL m_bSendAll = FALSE;
};
