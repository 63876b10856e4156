// Hands arbitrary bytes to the spell kind as loaded data and reads every ability's effects.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Tarsen/res/CResSpell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CResSpell spell;
    spell.m_pData = new BYTE[nSize + 1];
    std::memcpy(spell.m_pData, pData, nSize);
    spell.m_nResSize = (DWORD)nSize;
    spell.m_dwFlags = CRES_LOADED;
    if (spell.Demand() != nullptr) {
        volatile BYTE nSum = 0;
        for (DWORD i = 0; spell.GetAbility(i) != nullptr; ++i)
            for (DWORD j = 0; j < spell.GetAbilityEffectCount(i); ++j)
                if (const BYTE* pEffect = spell.GetAbilityEffect(i, j, 20))
                    nSum = nSum + pEffect[CRESSPELL_EFFECT_BYTES - 1];
        for (int n = 0; n < spell.GetEffectCount(); ++n)
            nSum = nSum + spell.GetEffect((DWORD)n)[CRESSPELL_EFFECT_BYTES - 1];
        spell.Release();
    }
    return 0;
}
