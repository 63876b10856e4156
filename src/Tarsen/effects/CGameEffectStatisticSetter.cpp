/*
 * One switch on the opcode picks the derived statistic to write. The effect does not mark itself
 * done here, and an opcode without a case changes nothing.
 */
#include "Tarsen/effects/CGameEffectStatisticSetter.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"

LONG CGameEffectStatisticSetter::ApplyEffect(CGameSprite* pSprite)
{
    CDerivedStats& stats = pSprite->m_derivedStats;
    // Param1's low byte is taken as signed, so 0xFE becomes -2; case 167 takes the same byte
    // unsigned.
    const LONG nSignedByte = (signed char)(m_param1 & 0xFF);
    switch (m_opcode) {
    case 165:
        stats.SetStat(70, 1);
        break;
    case 167:
        stats.SetStat(72, (BYTE)(m_param1 & 0xFF));
        break;
    case 173: {
        // With 30 held, param2 0 raises it to a param1 of 50 but ignores 20; param2 1 with param1
        // 80 makes 110, clamped to 100.
        LONG nValue = (SHORT)stats.GetStat(74);
        if (m_param2 == 0 && nValue < m_param1)
            nValue = (BYTE)(m_param1 & 0xFF);
        else if (m_param2 == 1)
            nValue = (SHORT)(nValue + m_param1);
        stats.SetStat(74, std::clamp<LONG>(nValue, 0, 100));
        break;
    }
    case 184:
        stats.SetStat(75, (LONG)m_param2);
        break;
    case 188:
        stats.SetStat(76, (LONG)m_param2);
        break;
    case 189:
        stats.SetStat(77, nSignedByte);
        break;
    case 190:
        stats.SetStat(78, nSignedByte);
        break;
    case 191:
        if (m_param2 == 0)
            stats.SetStat(79, nSignedByte);
        else if (m_param2 == 1)
            stats.SetStat(80, nSignedByte);
        break;
    case 193:
        stats.SetStat(81, (LONG)m_param2);
        break;
    default:
        break;
    }
    return 1;
}
