/*
 * Turns the two lists of colour changes into flat byte records and back, and replays them on a
 * creature's animation. Both classes follow one pattern: Marshal writes fixed-size records,
 * Unmarshal reads the same layout, and Apply walks the list in order. Unmarshal adds to what the
 * list already holds, so a caller wanting only the received entries must empty it first.
 */
#include "Tarsen/game/CColorEffects.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

BOOL IsRange(BYTE nRange)
{
    // Rejects 7-254. Both Unmarshal methods rely on this; AddTail does not check.
    return nRange < CCOLOREFFECTS_NUM_RANGES || nRange == CCOLOREFFECTS_ALL_RANGES;
}

CGameAnimationType* AnimationOf(CGameSprite* pSprite)
{
    SN_ASSERT(pSprite != nullptr && pSprite->m_animation != nullptr, "m_animation != NULL");
    return pSprite->m_animation.get();
}

} // namespace

void CColorRanges::Marshal(BYTE** ppData, DWORD* pnSize) const
{
    *ppData = nullptr;
    *pnSize = (DWORD)m_aRanges.size() * CCOLORRANGE_BYTES;
    if (*pnSize == 0)
        return;
    *ppData = new BYTE[*pnSize];
    CByteWriter writer(*ppData, *pnSize);
    for (const CColorRange& range : m_aRanges) {
        writer.WriteU8(range.m_range);
        writer.WriteU8(range.m_color);
    }
}

void CColorRanges::Unmarshal(const BYTE* pData, DWORD nSize)
{
    // Five bytes make two records and the fifth is never read; a null pointer makes none, whatever
    // nSize says.
    const DWORD nCount = pData != nullptr ? nSize / CCOLORRANGE_BYTES : 0;
    CByteReader reader(pData, (uint64_t)nCount * CCOLORRANGE_BYTES);
    for (DWORD n = 0; n < nCount; ++n) {
        CColorRange range;
        range.m_range = reader.ReadU8();
        range.m_color = reader.ReadU8();
        // Tested after both bytes are read, so a dropped record does not shift the ones behind it.
        if (IsRange(range.m_range))
            m_aRanges.push_back(range);
    }
}

void CColorRanges::Apply(CGameSprite* pSprite) const
{
    CGameAnimationType* pAnimation = AnimationOf(pSprite);
    for (const CColorRange& range : m_aRanges) {
        if (range.m_range == CCOLOREFFECTS_ALL_RANGES)
            pAnimation->SetColorRangeAll(range.m_color);
        else
            pAnimation->SetColorRange(range.m_range, range.m_color);
    }
}

void CColorEffects::Marshal(BYTE** ppData, DWORD* pnSize) const
{
    *ppData = nullptr;
    *pnSize = (DWORD)m_aEffects.size() * CCOLOREFFECT_BYTES;
    if (*pnSize == 0)
        return;
    *ppData = new BYTE[*pnSize];
    CByteWriter writer(*ppData, *pnSize);
    for (const CColorEffect& effect : m_aEffects) {
        // Written field by field because the compiler may pad the struct before m_tintColor, while
        // the record has the colour at offset 2.
        writer.WriteU8(effect.m_effectType);   // 0x00
        writer.WriteU8(effect.m_range);        // 0x01
        writer.WriteU32(effect.m_tintColor);   // 0x02
        writer.WriteU8(effect.m_periodLength); // 0x06
        writer.WriteU8(0);                     // 0x07
    }
}

void CColorEffects::Unmarshal(const BYTE* pData, DWORD nSize)
{
    const DWORD nCount = pData != nullptr ? nSize / CCOLOREFFECT_BYTES : 0;
    CByteReader reader(pData, (uint64_t)nCount * CCOLOREFFECT_BYTES);
    for (DWORD n = 0; n < nCount; ++n) {
        CColorEffect effect;
        effect.m_effectType = reader.ReadU8();
        effect.m_range = reader.ReadU8();
        effect.m_tintColor = reader.ReadU32();
        effect.m_periodLength = reader.ReadU8();
        // The reserved byte must be consumed, or the next record would start one byte early.
        reader.ReadU8();
        if (IsRange(effect.m_range))
            m_aEffects.push_back(effect);
    }
}

void CColorEffects::Apply(CGameSprite* pSprite) const
{
    CGameAnimationType* pAnimation = AnimationOf(pSprite);
    for (const CColorEffect& effect : m_aEffects) {
        // 255 is a marker, not a range index, so it must go to the call for all ranges.
        if (effect.m_range == CCOLOREFFECTS_ALL_RANGES)
            pAnimation->SetColorEffectAll(effect.m_effectType, effect.m_tintColor, effect.m_periodLength);
        else
            pAnimation->SetColorEffect(effect.m_effectType, effect.m_range, effect.m_tintColor, effect.m_periodLength);
    }
}
