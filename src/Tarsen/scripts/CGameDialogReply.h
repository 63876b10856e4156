// CGameDialogReply.h — one reply (transition) of a dialogue state: its texts, the condition
// that lists it, the actions it runs, its journal entry and where it leads; and, while its
// state is shown, its line in the dialogue display.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "sarnic/res/CResRef.h"
#include "Tarsen/scripts/CScriptCondition.h"
#include "Tarsen/scripts/CScriptResponse.h"

class CGameAIBase;

// Transition flags of the dialogue file; other bits are carried and ignored.
constexpr DWORD CGAMEDIALOGREPLY_FLAG_TEXT = 0x01;
constexpr DWORD CGAMEDIALOGREPLY_FLAG_CONDITION = 0x02;
constexpr DWORD CGAMEDIALOGREPLY_FLAG_ACTIONS = 0x04;
constexpr DWORD CGAMEDIALOGREPLY_FLAG_END = 0x08;
constexpr DWORD CGAMEDIALOGREPLY_FLAG_JOURNAL = 0x10;
constexpr DWORD CGAMEDIALOGREPLY_FLAG_FIRST = 0x20; // listed before the others too
constexpr BYTE CGAMEDIALOGREPLY_NOT_SHOWN = 255;

class CGameDialogReply {
public:
    BOOL HasFlag(DWORD dwFlag) const { return (m_dwFlags & dwFlag) != 0; }
    // Listed for the owner: no condition, or one that holds with no pending events.
    BOOL Qualifies(CGameAIBase* pOwner);
    // Carries the reply out for the owner, which the caller holds exclusively: queues its
    // actions for the owner, adds its journal entry (the notice text, when the entry is new,
    // goes to sPendingText) and clears its line's value. FALSE when it ends the conversation;
    // otherwise TRUE with the next dialogue file and state. Update thread.
    BOOL Execute(CGameAIBase* pOwner, CString& sPendingText, CResRef& nextDialog, LONG& nNextState);

    DWORD m_dwFlags = 0;
    DWORD m_nText = 0xFFFFFFFF;    // unless FLAG_TEXT
    DWORD m_nJournal = 0xFFFFFFFF; // unless FLAG_JOURNAL
    CScriptCondition m_condition;  // with FLAG_CONDITION
    CScriptResponse m_response;    // with FLAG_ACTIONS
    CResRef m_nextDialog;
    LONG m_nNextState = 0;
    POSITION m_posLine = nullptr;  // its line in the dialogue display, or none
    DWORD m_bContinueLine = 0;     // shown as the continue or end line
    BYTE m_nShownNumber = CGAMEDIALOGREPLY_NOT_SHOWN;
};
