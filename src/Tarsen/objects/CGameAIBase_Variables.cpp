// The variable actions of every scripted object: set, add, timer values, the do-once form
// and the bit operations. A change is made here at once and announced with a
// CMessageSetVariable carrying the new value, so every machine ends with the same value. A
// scope that names no table completes without effect and without a message.
#include "Tarsen/objects/CGameAIBase.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetVariable.h"
#include "platform/Random.h"

namespace {

// Carries out the script actions that write variables and finds the table that a scope names. An
// action takes scope and name from m_curAction, cut either at a fixed length by ScopeOfAction or
// at a colon by SplitScopedName. GetScopeTable then finds the table, SetValue stores the value and
// SendVariable announces it. That order matters, because GetScopeTable may replace the scope text
// that is sent afterwards. Scopes are compared with upper-case words, so their text is raised
// before the lookup.
constexpr int VARIABLES_SCOPE_LENGTH = 6;

// Serves the free functions here, which have no scripted object to ask for the game; null while
// the application object does not exist.
COrvGame* CurrentGame()
{
    return g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
}

// The table of a scope that is "GLOBAL" or a loaded area's resource name.
CGameVariableArray* GlobalOrAreaTable(const CString& sScope)
{
    COrvGame* pGame = CurrentGame();
    if (pGame == nullptr || sScope.IsEmpty())
        return nullptr;
    // The comparison is case-sensitive, so the scope must arrive in upper case. "LOCALS" and
    // "MYAREA" have no special meaning at this level and would be looked up as area names.
    if (sScope == "GLOBAL")
        return pGame->GetVariables();
    CGameArea* pArea = pGame->GetArea(CResRef(sScope));
    return pArea != nullptr ? pArea->GetVariables() : nullptr;
}

// A draw between the two bounds, both included, in 64 bits: no bound pair overflows or
// divides by zero.
LONG RandomBetween(LONG n1, LONG n2)
{
    // The bounds may come in either order: 3 and -2 give low -2 and high 3, a span of 6 values,
    // and a draw of 10 becomes -2 + 10 % 6 = 2.
    const int64_t nLow = std::min<int64_t>(n1, n2);
    const int64_t nHigh = std::max<int64_t>(n1, n2);
    if (nLow == nHigh)
        return (LONG)nLow;
    return (LONG)(nLow + (int64_t)CrtRand() % (nHigh - nLow + 1));
}

// Any operation other than AND and OR is treated as XOR, so callers must reject unknown codes
// first. For 6 and 3 the results are 2, 7 and 5.
LONG ApplyBitOperation(LONG nValue, LONG nOperand, LONG nOperation)
{
    switch (nOperation) {
    case CGameAIBase::BIT_AND:
        return nValue & nOperand;
    case CGameAIBase::BIT_OR:
        return nValue | nOperand;
    default:
        return nValue ^ nOperand;
    }
}

} // namespace

// Splits at the first colon only: "Global:Door:Open" gives "GLOBAL" and "DOOR:OPEN". Without a
// colon the scope is empty and the whole text is the name. Spaces around the colon stay, so a
// caller that wants them gone must trim.
void SplitScopedName(const CString& sText, CString& sScope, CString& sName)
{
    CString sUpper = sText;
    sUpper.MakeUpper();
    const int nColon = sUpper.Find(':');
    sScope = nColon < 0 ? CString() : sUpper.Left(nColon);
    sName = nColon < 0 ? sUpper : sUpper.Mid(nColon + 1);
}

// Looks in the named area first and falls back to the global table when the area is not loaded or
// lacks the variable. A result may therefore be the global variable of the same name. The pointer
// refers to the table's own entry, or is null when neither has it.
CVariable* GetScopedVariable(const CString& sScope, const CString& sName)
{
    COrvGame* pGame = CurrentGame();
    if (pGame == nullptr)
        return nullptr;
    CString sUpperScope = sScope;
    sUpperScope.MakeUpper();
    CString sUpperName = sName;
    sUpperName.MakeUpper();
    if (sUpperScope != "GLOBAL") {
        if (CGameArea* pArea = pGame->GetArea(CResRef(sUpperScope)))
            if (CVariable* pVariable = pArea->GetVariables()->Find(sUpperName))
                return pVariable;
    }
    return pGame->GetVariables()->Find(sUpperName);
}

// sScope is also an output: "MYAREA" becomes the area's resource name, because the word means
// something only relative to this object, while the announced scope must name the same table
// elsewhere. "LOCALS" gives a table only for a sprite.
CGameVariableArray* CGameAIBase::GetScopeTable(CString& sScope)
{
    if (sScope == "LOCALS")
        return GetObjectType() == TYPE_SPRITE ? static_cast<CGameSprite*>(this)->GetLocalVariables() : nullptr;
    if (sScope == "MYAREA") {
        if (m_pArea == nullptr)
            return nullptr;
        sScope = m_pArea->m_resRef.FormatResRef();
    }
    return GlobalOrAreaTable(sScope);
}

// The message sets the value outright, so callers pass the final result: an addition sends the
// sum, not the amount added.
void CGameAIBase::SendVariable(const CString& sScope, const CString& sName, LONG nValue)
{
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
        new CMessageSetVariable(sScope, sName, nValue, CMessageSetVariable::MODE_SET, 0, m_id, m_id), FALSE);
}

// With nNameAt 6, "GLOBALSeen" gives "GLOBAL" and "SEEN". The random actions pass 7, which drops
// one separator character, as in "GLOBAL:Seen". Text too short to hold a name returns FALSE.
BOOL CGameAIBase::ScopeOfAction(CString& sScope, CString& sName, int nNameAt)
{
    CString sText = m_curAction.m_sParam1;
    sText.MakeUpper();
    sScope = sText.Left(VARIABLES_SCOPE_LENGTH);
    sName = sText.Mid(nNameAt);
    return !sName.IsEmpty();
}

SHORT CGameAIBase::SetVariableAction()
{
    const BOOL bRandom = m_curAction.m_nActionId == ACTION_SET_VARIABLE_RANDOM;
    // The draw replaces m_nParam1, so the table and the message get the same number.
    if (bRandom)
        m_curAction.m_nParam1 = RandomBetween(m_curAction.m_nParam1, m_curAction.m_nParam2);
    CString sScope, sName;
    if (!ScopeOfAction(sScope, sName, bRandom ? VARIABLES_SCOPE_LENGTH + 1 : VARIABLES_SCOPE_LENGTH))
        return ACTION_STATUS_COMPLETED;
    CGameVariableArray* pTable = GetScopeTable(sScope);
    if (pTable == nullptr)
        return ACTION_STATUS_COMPLETED;
    pTable->SetValue(sName, m_curAction.m_nParam1);
    SendVariable(sScope, sName, m_curAction.m_nParam1);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::AddToVariableAction()
{
    CString sScope, sName;
    if (!ScopeOfAction(sScope, sName, VARIABLES_SCOPE_LENGTH))
        return ACTION_STATUS_COMPLETED;
    CGameVariableArray* pTable = GetScopeTable(sScope);
    if (pTable == nullptr)
        return ACTION_STATUS_COMPLETED;
    // For a variable that does not exist yet the amount itself is stored, as if it had been 0.
    LONG nValue = m_curAction.m_nParam1;
    // Wraps as 32-bit arithmetic does, without the undefined overflow.
    if (const CVariable* pVariable = pTable->Find(sName))
        nValue = (LONG)((DWORD)pVariable->m_intValue + (DWORD)nValue);
    pTable->SetValue(sName, nValue);
    SendVariable(sScope, sName, nValue);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::SetTimerVariableAction()
{
    const SHORT nId = m_curAction.m_nActionId;
    const BOOL bRandom = nId == ACTION_SET_TIMER_VARIABLE_RANDOM;
    if (bRandom)
        m_curAction.m_nParam1 = RandomBetween(m_curAction.m_nParam1, m_curAction.m_nParam2);
    CString sScope, sName;
    if (!ScopeOfAction(sScope, sName, bRandom ? VARIABLES_SCOPE_LENGTH + 1 : VARIABLES_SCOPE_LENGTH))
        return ACTION_STATUS_COMPLETED;
    // Noted before the lookup, since GetScopeTable may rewrite sScope.
    const BOOL bLocals = sScope == "LOCALS";
    CGameVariableArray* pTable = GetScopeTable(sScope);
    COrvGame* pGame = Game();
    if (pTable == nullptr || pGame == nullptr)
        return ACTION_STATUS_COMPLETED;
    // The stored value is a point in game time: at game time 1000 a parameter of 10 gives 1000 +
    // 150 = 1150. The product is formed in 64 bits because a large parameter times 15 would
    // overflow a LONG; the sum is then cut to 32 bits.
    const LONG nValue = (LONG)(DWORD)((uint64_t)pGame->m_worldTime.m_gameTime +
                                      (uint64_t)((int64_t)m_curAction.m_nParam1 * 15));
    CVariable* pVariable = pTable->Find(sName);
    if (pVariable != nullptr && nId == ACTION_SET_TIMER_VARIABLE_ONCE) {
        // An existing timer keeps its time; only a creature's own one is announced again.
        if (bLocals)
            SendVariable(sScope, sName, pVariable->m_intValue);
        return ACTION_STATUS_COMPLETED;
    }
    pTable->SetValue(sName, nValue);
    SendVariable(sScope, sName, nValue);
    return ACTION_STATUS_COMPLETED;
}

// With A "GLOBAL:Done", B "GLOBAL:Count" and an amount of 5, the first run sets DONE to 1 and adds
// 5 to COUNT; later runs find DONE at 1 and change nothing.
SHORT CGameAIBase::SetOnceAndAddAction()
{
    CString sScopeA, sNameA, sScopeB, sNameB;
    SplitScopedName(m_curAction.m_sParam1, sScopeA, sNameA);
    SplitScopedName(m_curAction.m_sParam2, sScopeB, sNameB);
    sScopeA.Trim();
    sNameA.Trim();
    sScopeB.Trim();
    sNameB.Trim();
    // A scope that is neither "GLOBAL" nor a loaded area names no table: A counts as not 1.
    CGameVariableArray* pTable = GlobalOrAreaTable(sScopeA);
    CVariable* pA = pTable != nullptr ? pTable->Find(sNameA) : nullptr;
    if (pA != nullptr && pA->m_intValue == 1)
        return ACTION_STATUS_COMPLETED;
    // Saved first, because m_nParam1 is about to carry the 1 for A.
    const LONG nAdd = m_curAction.m_nParam1;
    // Joined without the colon, since the two actions called below cut the text after six
    // characters: "GLOBALDONE" splits back into "GLOBAL" and "DONE". This relies on a
    // six-character scope.
    m_curAction.m_sParam1 = sScopeA + sNameA;
    m_curAction.m_nParam1 = 1;
    SetVariableAction();
    m_curAction.m_sParam1 = sScopeB + sNameB;
    m_curAction.m_nParam1 = nAdd;
    AddToVariableAction();
    return ACTION_STATUS_COMPLETED;
}

// Works on a copy of the scope, which GetScopeTable may rewrite. A missing variable and a stored 0
// look the same to the caller.
LONG CGameAIBase::ReadScopedValue(const CString& sScopeIn, const CString& sName)
{
    CString sScope = sScopeIn;
    CGameVariableArray* pTable = GetScopeTable(sScope);
    CVariable* pVariable = pTable != nullptr ? pTable->Find(sName) : nullptr;
    return pVariable != nullptr ? pVariable->m_intValue : 0;
}

// Name and scope come in separate parameters here, the name first, so nothing is split.
SHORT CGameAIBase::AddPartyExperienceFromVariableAction()
{
    CString sName = m_curAction.m_sParam1;
    CString sScope = m_curAction.m_sParam2;
    sName.MakeUpper();
    sScope.MakeUpper();
    // A scope or variable that names nothing gives 0, and the party is still given it.
    const LONG nValue = ReadScopedValue(sScope, sName);
    if (COrvGame* pGame = Game())
        pGame->GiveExperienceToParty(nValue, FALSE, FALSE);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::ApplyBitOperationTo(const CString& sScopeIn, const CString& sName, LONG nOperand,
                                       LONG nOperation)
{
    // Checked before anything is touched, because ApplyBitOperation would take an unknown code for
    // XOR.
    if (nOperation != BIT_AND && nOperation != BIT_OR && nOperation != BIT_XOR)
        return ACTION_STATUS_FAILED;
    CString sScope = sScopeIn;
    CGameVariableArray* pTable = GetScopeTable(sScope);
    if (pTable == nullptr || sName.IsEmpty())
        return ACTION_STATUS_COMPLETED;
    const CVariable* pVariable = pTable->Find(sName);
    // A missing variable counts as 0 and is stored afterwards: OR with 4 creates it as 4, AND
    // creates it as 0.
    const LONG nValue = ApplyBitOperation(pVariable != nullptr ? pVariable->m_intValue : 0, nOperand, nOperation);
    pTable->SetValue(sName, nValue);
    SendVariable(sScope, sName, nValue);
    return ACTION_STATUS_COMPLETED;
}

SHORT CGameAIBase::VariableBitOperationAction()
{
    CString sScope, sName;
    SplitScopedName(m_curAction.m_sParam1, sScope, sName);
    return ApplyBitOperationTo(sScope, sName, m_curAction.m_nParam1, m_curAction.m_nParam2);
}

// Here m_nParam1 is the operation, not the operand, which is read from B. With A 12 and B 10, AND
// stores 8 in A; B is left as it was. A missing B counts as 0, so AND then clears A.
SHORT CGameAIBase::VariablesBitOperationAction()
{
    CString sScopeA, sNameA, sScopeB, sNameB;
    SplitScopedName(m_curAction.m_sParam1, sScopeA, sNameA);
    SplitScopedName(m_curAction.m_sParam2, sScopeB, sNameB);
    if (m_curAction.m_nParam1 != BIT_AND && m_curAction.m_nParam1 != BIT_OR && m_curAction.m_nParam1 != BIT_XOR)
        return ACTION_STATUS_FAILED;
    return ApplyBitOperationTo(sScopeA, sNameA, ReadScopedValue(sScopeB, sNameB), m_curAction.m_nParam1);
}
