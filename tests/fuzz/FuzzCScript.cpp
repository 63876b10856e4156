// Reads arbitrary text as a compiled script, as a BCS or BS resource holds it, and copies
// every block once, as the compiler's callers do.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Tarsen/scripts/CScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CScript script;
    script.Read(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    CScript copy;
    for (int i = 0; i < script.GetCount(); ++i) {
        const CScriptBlock* pBlock = script.GetBlock(i);
        copy.AddBlockCopy(pBlock->m_condition, pBlock->m_responseSet);
    }
    return 0;
}
