// Adds arbitrary 84-byte variable records, as a game or area file holds them, to a small
// variable array and a small name table, finds each again, saves and empties them.
#include <cstddef>
#include <cstdint>

#include "Tarsen/game/CGameObjectNameTable.h"
#include "Tarsen/game/CGameVariableArray.h"
#include "sarnic/core/CByteReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CGameVariableArray variables(16);
    CGameObjectNameTable names(16);
    CByteReader reader(pData, nSize);
    while (reader.Holds(reader.GetPosition(), CVARIABLE_BYTES)) {
        CVariable variable;
        variable.Read(reader);
        CVariable copy(variable);
        variables.Add(&variable);
        names.Add(&copy);
        const CString sName = variable.GetName();
        if (CVariable* pFound = variables.FindWithValue(sName, variable.m_intValue))
            pFound->m_intValue ^= 1; // a change that cannot overflow
        names.Remove(sName, (variable.m_intValue & 1) != 0, variable.m_intValue);
        names.Find(sName);
    }
    CVariable* pSaved = nullptr;
    WORD nCount = 0;
    variables.Marshal(&pSaved, &nCount);
    if (nCount != 0)
        delete[] pSaved;
    names.Resize(4);
    variables.Clear();
    return 0;
}
