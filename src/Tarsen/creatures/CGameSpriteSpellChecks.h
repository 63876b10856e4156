// CGameSpriteSpellChecks.h — what makes one effect of a spell useful to its target: per
// opcode the state the target must not have already. Opcodes without a row never make a
// spell useless.
#pragma once
#include "platform/WinTypes.h"

struct CGameSpriteSpellCheck {
    enum Test : BYTE {
        TEST_NONE,                // not listed: always useful
        TEST_GENERAL_STATE,       // the general-state bits m_dwValue clear
        TEST_TARGETABLE,          // the target can be targeted by a searcher that does not see the invisible
        TEST_GENERAL_AND_STATE_4, // the general-state bits m_dwValue and state bit 4 clear
        TEST_STATE_BIT,           // state bit m_dwValue clear
        TEST_STATE_BIT_PARAM2,    // the state bit named by the effect's parameter 2 clear
        TEST_STATE_5_OR_6,        // state bit 5 with parameter 2 of 0, else state bit 6, clear
        TEST_STATE_16_AND_17,     // state bits 16 and 17 clear
        TEST_SPELL_IMMUNITY,      // with parameter 2 non-zero, the immunity it adds is new
    };
    int m_nOpcode;
    Test m_nTest;
    DWORD m_dwValue;
};

const CGameSpriteSpellCheck& GetSpellCheck(int nOpcode);
