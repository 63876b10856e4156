#include "Tarsen/messages/CMessageSetColors.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"

namespace {

constexpr DWORD COUNT_BYTES = 8; // the two byte counts
constexpr BYTE LAST_EFFECT_TYPE = 3; // tint, lighten, light, lighten again: the kinds cells draw

BOOL IsRangeByte(BYTE nRange)
{
    return nRange < CCOLOREFFECTS_NUM_RANGES || nRange == CCOLOREFFECTS_ALL_RANGES;
}

// The byte count at the reader and the whole entries it covers, each range checked; the
// reader stands after them. FALSE for a count that is negative, not whole entries, past
// the frame, for a range a creature does not have or an effect of a kind no cell draws.
BOOL ReadEntries(CByteReader& reader, DWORD nEntryBytes, DWORD nRangeOffset, const BYTE*& pEntries, DWORD& nBytes)
{
    const int32_t nCount = reader.ReadS32();
    if (reader.Failed() || nCount < 0 || (DWORD)nCount % nEntryBytes != 0 ||
        !reader.Holds(reader.GetPosition(), (uint64_t)nCount))
        return FALSE;
    pEntries = reader.GetData() + reader.GetPosition();
    nBytes = (DWORD)nCount;
    for (DWORD n = 0; n < nBytes; n += nEntryBytes) {
        if (!IsRangeByte(pEntries[n + nRangeOffset]))
            return FALSE;
        // An effect entry starts with its kind.
        if (nRangeOffset != 0 && pEntries[n] > LAST_EFFECT_TYPE)
            return FALSE;
    }
    reader.Skip(nBytes);
    return TRUE;
}

} // namespace

CMessageSetColors::CMessageSetColors(CGameSprite* pSprite, LONG nTargetId, LONG nSourceId)
    : CMessage(nTargetId, nSourceId)
{
    if (pSprite != nullptr) {
        m_ranges = pSprite->m_derivedStats.m_appliedColorRanges;
        m_effects = pSprite->m_derivedStats.m_appliedColorEffects;
    }
}

void CMessageSetColors::Marshal(BYTE** ppData, DWORD* pSize)
{
    const DWORD nRangeBytes = (DWORD)m_ranges.GetCount() * CCOLORRANGE_BYTES;
    const DWORD nEffectBytes = (DWORD)m_effects.GetCount() * CCOLOREFFECT_BYTES;
    *pSize = CMESSAGE_TARGET_FRAME_LENGTH - CMESSAGE_HEADER_LENGTH + COUNT_BYTES + nRangeBytes + nEffectBytes;
    CByteWriter writer(*ppData, CMESSAGE_STATICBUFFERSIZE);
    if (!MarshalTarget(ppData, pSize, writer, TRUE))
        return;
    writer.WriteU32(nRangeBytes); // 11
    for (int n = 0; n < m_ranges.GetCount(); ++n) {
        writer.WriteU8(m_ranges.GetAt(n).m_range);
        writer.WriteU8(m_ranges.GetAt(n).m_color);
    }
    writer.WriteU32(nEffectBytes); // 15 + R
    for (int n = 0; n < m_effects.GetCount(); ++n) {
        const CColorEffect& effect = m_effects.GetAt(n);
        writer.WriteU8(effect.m_effectType);
        writer.WriteU8(effect.m_range);
        writer.WriteU32(effect.m_tintColor);
        writer.WriteU8(effect.m_periodLength);
        writer.WriteU8(0);
    }
    EndMarshal(writer, *pSize);
}

BOOL CMessageSetColors::Unmarshal(const BYTE* pData, DWORD nSize)
{
    CByteReader reader(pData, nSize);
    if (!ReadHeader(reader) || !UnmarshalTarget(reader, TRUE))
        return FALSE;
    const BYTE* pRanges = nullptr;
    const BYTE* pEffects = nullptr;
    DWORD nRangeBytes = 0;
    DWORD nEffectBytes = 0;
    if (!ReadEntries(reader, CCOLORRANGE_BYTES, 0, pRanges, nRangeBytes))
        return Refuse("colour ranges that are not whole, pass the end or name no range");
    if (!ReadEntries(reader, CCOLOREFFECT_BYTES, 1, pEffects, nEffectBytes))
        return Refuse("colour effects that are not whole, pass the end, name no range or no kind");
    if (!EndUnmarshal(reader))
        return FALSE;
    m_ranges.RemoveAll();
    m_effects.RemoveAll();
    m_ranges.Unmarshal(pRanges, nRangeBytes);
    m_effects.Unmarshal(pEffects, nEffectBytes);
    return TRUE;
}

void CMessageSetColors::Run()
{
    CGameObject* pObject = HoldTarget();
    if (pObject == nullptr)
        return;
    if (pObject->GetObjectType() == CGameObject::TYPE_SPRITE) {
        CGameSprite* pSprite = static_cast<CGameSprite*>(pObject);
        // A creature whose animation is not built yet has nothing to colour.
        if (pSprite->m_animation != nullptr) {
            for (BYTE i = 0; i < CCOLOREFFECTS_NUM_RANGES; ++i)
                pSprite->m_animation->SetColorRange(i, pSprite->m_baseStats.U8(CCreatureFileBaseStats::COLORS + i));
            m_ranges.Apply(pSprite);
            m_effects.Apply(pSprite);
        }
    }
    ReleaseTarget();
}

CString CMessageSetColors::Describe() const
{
    CString sFields;
    sFields.Format("entries %d", m_ranges.GetCount() + m_effects.GetCount());
    return DescribeAs("CMessageSetColors", sFields);
}
