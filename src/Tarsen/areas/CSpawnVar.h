// CSpawnVar.h — a variable a spawn INI names: a scope ("GLOBAL", an area's name, "LOCALS",
// "MYAREA") and a name, looked up where scripts find them.
#pragma once
#include "platform/CString.h"
#include "platform/WinTypes.h"

class CVariable;

class CSpawnVar {
public:
    CSpawnVar() = default;
    CSpawnVar(const CString& sScope, const CString& sName) : m_sScope(sScope), m_sName(sName) {}

    // A value "scope::name" (the first "::"); without one, or with it first, the scope is
    // "GLOBAL" and the name the whole value. FALSE, reporting "Bad var specified in spawn
    // data", when fewer than two characters follow the separator.
    BOOL Read(const CString& sValue);
    // Only a value with "::" past its first character names a variable; FALSE otherwise and
    // for a name of fewer than two characters (reported as above).
    BOOL ReadScoped(const CString& sValue);
    // The variable now; null when it does not exist.
    CVariable* Find() const;
    BOOL IsSet() const { return !m_sName.IsEmpty(); }

    CString m_sScope;
    CString m_sName;
};
