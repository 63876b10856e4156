// CScriptTrigger.h — one trigger of a script condition, and the record of a trigger event
// waiting on an object: its id, the object it is about, its parameters and flags.
#pragma once
#include <string_view>

#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "Tarsen/scripts/CAIObjectType.h"

constexpr SHORT CSCRIPTTRIGGER_STATUS_BIT = 0x4000; // asked of the object, not matched
constexpr SHORT CSCRIPTTRIGGER_OR = 0x4089;         // OR(n): the next n triggers form a group
constexpr DWORD CSCRIPTTRIGGER_FLAG_NEGATE = 0x1;
constexpr DWORD CSCRIPTTRIGGER_FLAG_PROCESSED = 0x4; // a pending event already taken in

class CScriptTrigger {
public:
    // The empty selector as its object.
    explicit CScriptTrigger(SHORT nTriggerId = 0, LONG nValue = 0);
    CScriptTrigger(SHORT nTriggerId, const CAIObjectType& object, LONG nValue);

    // Reads a trigger section's inner text: the head "id param1 flags param2 param3" before
    // its first object marker (the id cut to 16 bits), the first two quoted strings, then
    // the object section. What the text lacks keeps its value.
    void Read(std::string_view text);
    // Called on a pending event: whether it satisfies the script trigger (same id, the
    // trigger's first parameter 0 or equal, this event's object matching the trigger's).
    BOOL Matches(const CScriptTrigger& trigger) const;

    SHORT m_nTriggerId;
    LONG m_nParam1;          // OR(n): n; an event trigger: the value the event carries, 0 any
    CAIObjectType m_object;
    DWORD m_dwFlags = 0;
    LONG m_nParam2 = 0;
    LONG m_nParam3 = 0;
    CString m_sParam1;
    CString m_sParam2;
};
