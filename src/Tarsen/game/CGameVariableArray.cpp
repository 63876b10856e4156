#include "Tarsen/game/CGameVariableArray.h"

CString CGameVariableArray::NormaliseName(const CString& sName)
{
    std::string sResult;
    for (char ch : sName.Str()) {
        if (ch == ' ')
            continue;
        sResult += (ch >= 'a' && ch <= 'z') ? (char)(ch - 0x20) : ch;
    }
    return CString(sResult);
}

void CGameVariableArray::SetInt(const CString& sName, LONG nValue)
{
    if (CVariable* pVariable = Find(sName)) {
        pVariable->m_intValue = nValue;
        return;
    }
    CVariable variable;
    variable.m_sName = NormaliseName(sName);
    variable.m_intValue = nValue;
    m_aVariables.push_back(variable);
}

CVariable* CGameVariableArray::Find(const CString& sName)
{
    CString sKey = NormaliseName(sName);
    for (CVariable& variable : m_aVariables)
        if (variable.m_sName == sKey)
            return &variable;
    return nullptr;
}
