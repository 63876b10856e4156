// CGameVariableArray.h — a table of named game variables (the global ones, for a start).
#pragma once
#include <vector>

#include "platform/CString.h"
#include "Tarsen/game/CVariable.h"

class CGameVariableArray {
public:
    // Names are compared with their blanks removed and in upper case. Setting a name that
    // exists changes its value.
    void SetInt(const CString& sName, LONG nValue);
    // The record of that name, or null. The pointer lasts until the next SetInt.
    CVariable* Find(const CString& sName);

    static CString NormaliseName(const CString& sName);

private:
    std::vector<CVariable> m_aVariables;
};
