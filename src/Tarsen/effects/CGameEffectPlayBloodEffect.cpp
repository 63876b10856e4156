/*
 * Looks the kind up in a small table and has the creature play the matching splash.
 */
#include "Tarsen/effects/CGameEffectPlayBloodEffect.h"

#include "Tarsen/creatures/CGameSprite.h"

namespace {

// Kinds 1-10: the splash's type and kind.
constexpr BYTE BLOOD_EFFECT_KINDS[10][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 0},
                                            {1, 0}, {2, 0}, {2, 1}, {2, 2}, {4, 0}};
constexpr BYTE BLOOD_EFFECT_EXTRA_TICKS = 128;

} // namespace

LONG CGameEffectPlayBloodEffect::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 >= 1 && m_param2 <= 10) {
        // Kinds count from 1 and rows from 0: kind 7 reads row 6, {2, 0}. The range check keeps 0
        // and 11 out of the table.
        const BYTE* pKind = BLOOD_EFFECT_KINDS[m_param2 - 1];
        pSprite->PlayBloodEffect(pKind[0], pKind[1], BLOOD_EFFECT_EXTRA_TICKS, 1);
    }
    return 1;
}
