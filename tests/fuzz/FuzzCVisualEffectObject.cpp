// Hands arbitrary bytes to a visual-effect object as its resource: the header's list offsets
// and counts must be checked against the data before any record is copied. Each list lies in
// the data, though both may name the same bytes.
#include <cstddef>
#include <cstdint>

#include "Tarsen/areas/CVisualEffectObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CVisualEffectObject object;
    if (object.ReadResource(pData, (DWORD)nSize) &&
        object.m_aRecords.size() > 2 * (nSize / CVISUALEFFECTOBJECT_COMPONENT_BYTES))
        __builtin_trap();
    return 0;
}
