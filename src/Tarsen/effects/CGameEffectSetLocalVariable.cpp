/*
 * Fills a CVariable from the effect's fields, then overwrites the entry of that name or adds a new
 * one.
 */
#include "Tarsen/effects/CGameEffectSetLocalVariable.h"

#include <cstring>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/CVariable.h"

LONG CGameEffectSetLocalVariable::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the checks, so a creature without a variable table also ends the effect.
    m_done = TRUE;
    CGameVariableArray* pVariables = pSprite->GetLocalVariables();
    if (pVariables == nullptr)
        return 1;
    // The saved name need not end in a zero: it is copied up to its width and terminated here.
    char szName[CGAMEEFFECTBASE_VARIABLE_NAME_LENGTH + 1] = {};
    memcpy(szName, m_variableName, CGAMEEFFECTBASE_VARIABLE_NAME_LENGTH);
    CVariable variable;
    variable.SetName(CString(szName));
    // Higher bits are dropped: flags of 0x12345 store 0x2345.
    variable.m_nFirstShort = (WORD)(m_flags & 0xFFFF);
    variable.m_nSecondShort = (WORD)(m_param3 & 0xFFFF);
    variable.m_dwExtraLong = m_param2;
    variable.m_intValue = m_param1;
    variable.m_realValue = (double)m_param4;
    CString sText;
    // The names are joined in order with nothing between them: "ABC" and "DE" begin the text as
    // "ABCDE".
    for (const CResRef* pPart : {&m_resource, &m_resource2, &m_resource3}) {
        CString sPart;
        pPart->GetResRefStr(sPart);
        sText += sPart;
    }
    variable.SetText(sText);
    if (variable.IsEmpty())
        return 1;
    if (CVariable* pOld = pVariables->Find(variable.GetName()))
        *pOld = variable;
    else
        pVariables->Add(&variable);
    return 1;
}
