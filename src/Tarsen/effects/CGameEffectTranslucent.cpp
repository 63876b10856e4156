/*
 * Mode 0 rewrites the derived translucency on each call and stays alive; modes 1 and 2 store a
 * flag and a rate in the base statistics and finish at once.
 */
#include "Tarsen/effects/CGameEffectTranslucent.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

constexpr DWORD TRANSLUCENT_FADE_IN = 0x2000000;  // base state flags
constexpr DWORD TRANSLUCENT_FADE_OUT = 0x4000000;
constexpr DWORD TRANSLUCENT_FADE_RATE_AT = 0x302; // base statistics byte

} // namespace

LONG CGameEffectTranslucent::ApplyEffect(CGameSprite* pSprite)
{
    const BYTE nValue = (BYTE)(m_param1 & 0xFF);
    switch (m_param2) {
    case 0:
        pSprite->m_derivedStats.m_nTranslucency = nValue;
        break;
    case 1:
    case 2:
        // The flag is or-ed in, so state flags already set are kept.
        pSprite->m_baseStats.SetStateFlags(pSprite->m_baseStats.GetStateFlags() |
                                           (m_param2 == 1 ? TRANSLUCENT_FADE_IN : TRANSLUCENT_FADE_OUT));
        pSprite->m_baseStats.SetU8(TRANSLUCENT_FADE_RATE_AT, nValue);
        m_done = TRUE;
        break;
    default:
        break;
    }
    return 1;
}
