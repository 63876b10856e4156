#include "Tarsen/messages/CMessageSetVariable.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameObject.h"

void CMessageSetVariable::Run()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || m_sName.IsEmpty())
        return;
    if ((m_nFlags & (FLAG_REMOVE_AREA_NAME | FLAG_REMOVE_GAME_NAME)) != 0) {
        if (HoldTarget() == nullptr)
            return;
        if ((m_nFlags & FLAG_REMOVE_AREA_NAME) != 0)
            if (CGameArea* pArea = pGame->GetArea(CResRef(m_sScope)))
                pArea->GetObjectNameTable()->Remove(m_sName, TRUE, m_targetId);
        if ((m_nFlags & FLAG_REMOVE_GAME_NAME) != 0)
            pGame->GetObjectNameTable()->Remove(m_sName, TRUE, m_targetId);
        ReleaseTarget();
        return;
    }
    CString sScope = m_sScope;
    sScope.MakeUpper();
    CGameObject* pTarget = nullptr;
    CGameVariableArray* pTable = nullptr;
    if (sScope == "GLOBAL") {
        pTable = pGame->GetVariables();
    } else if (sScope == "LOCALS" || sScope == "MYAREA") {
        pTarget = HoldTarget();
        if (pTarget == nullptr)
            return;
        if (sScope == "LOCALS") {
            if (pTarget->GetObjectType() == CGameObject::TYPE_SPRITE)
                pTable = static_cast<CGameSprite*>(pTarget)->GetLocalVariables();
        } else if (pTarget->GetArea() != nullptr) {
            pTable = pTarget->GetArea()->GetVariables();
        }
    } else if (CGameArea* pArea = pGame->GetArea(CResRef(sScope))) {
        pTable = pArea->GetVariables();
    }
    if (pTable != nullptr) {
        if (CVariable* pVariable = pTable->Find(m_sName)) {
            pVariable->m_intValue = m_nMode == MODE_ADD ? (LONG)((DWORD)pVariable->m_intValue + (DWORD)m_nValue)
                                                        : m_nValue;
        } else {
            CVariable variable;
            variable.SetName(m_sName);
            variable.m_intValue = m_nValue;
            pTable->Add(&variable);
        }
    }
    if (pTarget != nullptr)
        ReleaseTarget();
}

CString CMessageSetVariable::Describe() const
{
    CString sFields;
    sFields.Format("scope %s name %s value %d mode %d flags %d", m_sScope.GetString(), m_sName.GetString(),
                   (int)m_nValue, (int)m_nMode, (int)m_nFlags);
    return DescribeAs("CMessageSetVariable", sFields);
}
