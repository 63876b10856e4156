// CScriptAction.h — one action of a response, and the record of an action waiting in an
// object's queue: its id, the actor and two further object selectors, its parameters and
// target point, and the flags the action handlers keep.
#pragma once
#include <string_view>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/scripts/CAIObjectType.h"

constexpr DWORD CSCRIPTACTION_FLAG_FORWARDED = 0x1; // sent on to its actor

class CScriptAction {
public:
    CScriptAction() = default;
    // What the interface queues: the objects empty, the third parameter and flags 0.
    CScriptAction(SHORT nActionId, const POINT& ptTarget, LONG nParam1, LONG nParam2);
    // An action with its id and first parameter alone, aimed at no point (-1, -1).
    CScriptAction(SHORT nActionId, LONG nParam1) : m_nActionId(nActionId), m_nParam1(nParam1), m_ptTarget{-1, -1} {}
    // The player's orders from the action bar: the resource name as the first string and the
    // two values as the first two integers; aimed at the object (the point stays (-1, -1)),
    // or at the point (the objects stay empty). The second string and third integer stay empty.
    CScriptAction(SHORT nActionId, const CAIObjectType& object, const CString& sResRef, LONG nValue, LONG nPacked);
    CScriptAction(SHORT nActionId, const CString& sResRef, const POINT& ptTarget, LONG nValue, LONG nPacked);

    // Reads an action section's inner text: the id before the first object marker (cut to
    // 16 bits), the three object sections, "param1 x y param2 param3" and two quoted
    // strings. What the text lacks keeps its value; the flags are never read.
    void Read(std::string_view text);
    BOOL HasId(SHORT nActionId) const { return m_nActionId == nActionId; }
    void SetString1(const CString& sText) { m_sParam1 = sText; }
    void SetString2(const CString& sText) { m_sParam2 = sText; }
    // Resolves the three selectors in place for the acting object, so that those naming
    // remembered objects stay fixed while the action runs.
    void ResolveObjects(CGameAIBase* pActor);

    SHORT m_nActionId = 0;   // 0: no action
    CAIObjectType m_actor;   // empty: the object whose queue holds it
    CAIObjectType m_object2; // the target
    CAIObjectType m_object3;
    LONG m_nParam1 = 0;
    LONG m_nParam2 = 0;
    LONG m_nParam3 = 0;
    CString m_sParam1;
    CString m_sParam2;
    POINT m_ptTarget{0, 0};
    DWORD m_dwFlags = 0;
};
