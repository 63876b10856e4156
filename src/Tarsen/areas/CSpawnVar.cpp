/*
 * Splits spawn INI text at its first "::" into a scope and a name, then resolves the pair only
 * when Find is called, so no variable pointer is kept.
 */
#include "Tarsen/areas/CSpawnVar.h"

#include "Tarsen/areas/CSpawnIni.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int SPAWNVAR_SEPARATOR_LENGTH = 2;
constexpr int SPAWNVAR_MIN_NAME = 2;

} // namespace

BOOL CSpawnVar::Read(const CString& sValue)
{
    const int nAt = CSpawnIni::FindScopeSeparator(sValue);
    if (nAt <= 0) {
        m_sScope = "GLOBAL";
        m_sName = sValue;
        return TRUE;
    }
    const CString sName = sValue.Mid(nAt + SPAWNVAR_SEPARATOR_LENGTH);
    if (sName.GetLength() < SPAWNVAR_MIN_NAME) {
        // The area's data are at fault, not the program: its section goes, the game goes on.
        SnReport(__LINE__, __FILE__, "Bad var specified in spawn data");
        // Both parts are emptied so that a name left from an earlier Read cannot make IsSet()
        // true.
        m_sScope.Empty();
        m_sName.Empty();
        return FALSE;
    }
    m_sScope = sValue.Left(nAt);
    m_sName = sName;
    return TRUE;
}

BOOL CSpawnVar::ReadScoped(const CString& sValue)
{
    // Tested before Read, which would accept plain text as a GLOBAL name.
    if (CSpawnIni::FindScopeSeparator(sValue) <= 0)
        return FALSE;
    return Read(sValue);
}

CVariable* CSpawnVar::Find() const
{
    if (!IsSet())
        return nullptr;
    return GetScopedVariable(m_sScope, m_sName);
}
