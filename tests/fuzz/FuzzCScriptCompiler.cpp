// Compiles arbitrary text as a dialogue condition and as a dialogue action, through both
// entry points of one compiler, against the sample set's full trigger, action, object and
// type-pattern lists; the input is split at its first zero byte, or in halves without one.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/scripts/CScriptCompiler.h"
#include "support/SampleIdLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CTestApplication s_app;
    static const bool s_bLoaded = LoadSampleIdLists(s_app);
    static CScriptCompiler* s_pCompiler = new CScriptCompiler; // the lists stay loaded between inputs
    if (!s_bLoaded)
        __builtin_trap();
    const void* pZero = nSize > 0 ? std::memchr(pData, 0, nSize) : nullptr;
    const size_t nSplit = pZero != nullptr ? (size_t)((const uint8_t*)pZero - pData) : nSize / 2;
    const size_t nSecond = pZero != nullptr ? nSplit + 1 : nSplit;
    s_pCompiler->CompileCondition(CString((LPCSTR)pData, (int)nSplit));
    s_pCompiler->CompileResponse(CString((LPCSTR)pData + nSecond, (int)(nSize - nSecond)));
    return 0;
}
