/*
 * Runs a creature's effects in passes and keeps the walk valid while effects remove one another.
 * Process holds the current and next node in members, and the removal methods consult them through
 * Detach, so a running effect is only marked done and the next node is stepped past before it
 * goes. Marshal and Unmarshal turn the list into byte records and back.
 */
#include "Tarsen/effects/CGameEffectList.h"

#include <vector>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CGameEffect.h"
#include "platform/CString.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/core/CByteWriter.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD CGAMEEFFECTLIST_OPCODE_THAC0 = 54;
constexpr DWORD CGAMEEFFECTLIST_OPCODE_SPELL_RESISTANCE = 166;
constexpr DWORD CGAMEEFFECTLIST_TARGET_SELF = 1;
constexpr DWORD CGAMEEFFECTLIST_TARGET_ORIGINAL = 9;

BOOL IsCreaturesOwnRecord(const CGameEffect& effect, BOOL bFullRecords)
{
    if (effect.m_opcode != CGAMEEFFECTLIST_OPCODE_THAC0 && effect.m_opcode != CGAMEEFFECTLIST_OPCODE_SPELL_RESISTANCE)
        return FALSE;
    return effect.m_targetType == CGAMEEFFECTLIST_TARGET_ORIGINAL ||
           (bFullRecords && effect.m_targetType == CGAMEEFFECTLIST_TARGET_SELF);
}

void ReportEffectStream(LPCSTR pszWhat, DWORD nValue)
{
    CString sText;
    sText.Format("effect list: %s (%u)", pszWhat, (unsigned)nValue);
    SnReport(__LINE__, __FILE__, sText);
}

} // namespace

CGameEffectList::CGameEffectList() = default;

// The list stores plain pointers, so the effects are deleted here one by one; OnRemove is not
// called.
CGameEffectList::~CGameEffectList()
{
    while (!IsEmpty())
        delete static_cast<CGameEffect*>(RemoveHead());
}

CGameEffect* CGameEffectList::GetEffectAt(int nIndex) const
{
    POSITION pos = FindIndex(nIndex);
    return pos != nullptr ? GetEffect(pos) : nullptr;
}

CGameEffect* CGameEffectList::Detach(POSITION pos)
{
    CGameEffect* pEffect = GetEffect(pos);
    // Callers write "delete Detach(pos)"; the null returned here turns that delete into a no-op
    // while the effect's update is still running.
    if (m_bInPass && pos == m_posCurrent) {
        pEffect->m_done = TRUE;
        return nullptr;
    }
    // m_posNext must leave this node before RemoveAt takes it away, or Process would go on from a
    // dead position.
    if (pos == m_posNext)
        GetNext(m_posNext);
    RemoveAt(pos);
    return pEffect;
}

BOOL CGameEffectList::Process(CGameSprite* pSprite)
{
    // A nested call answers TRUE and leaves the outer pass's m_posNext and m_posCurrent as they
    // are.
    if (m_bInPass)
        return TRUE;
    m_bInPass = TRUE;
    BOOL bResult = TRUE;
    BOOL bStatsChanged = FALSE;
    m_posNext = GetHeadPosition();
    m_posCurrent = m_posNext;
    while (m_posCurrent != nullptr) {
        CGameEffect* pEffect = GetEffect(m_posCurrent);
        // The successor is stored before Update runs, so that Detach can correct it. An effect
        // appended while the tail is running waits for the next pass, because m_posNext is already
        // null.
        m_posNext = m_posCurrent;
        GetNext(m_posNext);
        if (bResult)
            bResult = pEffect->Update(pSprite) != FALSE;
        // Read before the deletion below, since a finished effect may be the one that asks for
        // another pass.
        if (pEffect->m_statsChanged)
            bStatsChanged = TRUE;
        if (pEffect->m_done) {
            RemoveAt(m_posCurrent);
            delete pEffect;
        }
        m_posCurrent = m_posNext;
    }
    m_bStatsChanged = bStatsChanged;
    m_posNext = nullptr;
    m_posCurrent = nullptr;
    m_bInPass = FALSE;
    return bResult;
}

BOOL CGameEffectList::HasDueEffect() const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        if (static_cast<CGameEffect*>(GetNext(pos))->IsDue())
            return TRUE;
    return FALSE;
}

BOOL CGameEffectList::HasEffectOfType(DWORD nOpcode) const
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        if (static_cast<CGameEffect*>(GetNext(pos))->m_opcode == nOpcode)
            return TRUE;
    return FALSE;
}

BOOL CGameEffectList::SetParam1OfType(DWORD nOpcode, LONG nAmount, BOOL bAdd)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CGameEffect* pEffect = static_cast<CGameEffect*>(GetNext(pos));
        // The addition is done unsigned, so an overflow wraps instead of being undefined.
        if (pEffect->m_opcode == (nOpcode & 0xFFFF))
            pEffect->m_param1 = bAdd ? (LONG)((DWORD)pEffect->m_param1 + (DWORD)nAmount) : nAmount;
    }
    // TRUE even when no effect matched.
    return TRUE;
}

BOOL CGameEffectList::RemoveEffect(const CGameEffect& effect)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr; GetNext(pos)) {
        if (!GetEffect(pos)->IsEqual(effect, FALSE))
            continue;
        // Returning right after the removal keeps the loop from advancing a removed position. A
        // match that is the running effect also answers TRUE, though it is only marked done.
        delete Detach(pos);
        return TRUE;
    }
    return FALSE;
}

BOOL CGameEffectList::RemoveEffectObject(CGameEffect* pEffect)
{
    POSITION pos = Find(pEffect);
    if (pos == nullptr)
        return FALSE;
    delete Detach(pos);
    return TRUE;
}

void CGameEffectList::RemoveAllOfType(CGameSprite* pSprite, DWORD nOpcode, POSITION posRunning, LONG nParam2)
{
    // The matches leave the list first and are told afterwards: an OnRemove that removes more
    // effects then finds the list whole.
    std::vector<CGameEffect*> aRemoved;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CGameEffect* pEffect = static_cast<CGameEffect*>(GetNext(pos));
        // Done effects are passed over, so one that was already marked does not get a second
        // OnRemove.
        if (posThis == posRunning || pEffect->m_done)
            continue;
        if (pEffect->m_opcode != (nOpcode & 0xFFFF) || (nParam2 != -1 && pEffect->m_param2 != (DWORD)nParam2))
            continue;
        // The running effect cannot join aRemoved, which is deleted below. m_done is set before
        // OnRemove so that a nested removal of the same type skips it.
        if (m_bInPass && posThis == m_posCurrent) {
            pEffect->m_done = TRUE;
            pEffect->OnRemove(pSprite);
            continue;
        }
        aRemoved.push_back(Detach(posThis));
    }
    for (CGameEffect* pEffect : aRemoved) {
        pEffect->OnRemove(pSprite);
        delete pEffect;
    }
}

void CGameEffectList::RemoveEffects(POSITION posRunning, BOOL bDispellableOnly, BOOL bLevelTest, BYTE nRoll,
                                    BYTE nLevel)
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        CGameEffect* pEffect = static_cast<CGameEffect*>(GetNext(pos));
        if (posThis == posRunning)
            continue;
        const int nCasterLevel = (BYTE)(pEffect->m_casterLevel & 0xFF);
        // With a caster level of 8 and nLevel 10 the threshold is (8 - 10 + 10) * 5 = 40: a roll
        // of 41 removes the effect, 40 does not.
        const BOOL bBeaten = !bLevelTest || (int)nRoll > (nCasterLevel - (int)nLevel + 10) * 5;
        const BOOL bDispellable = !bDispellableOnly || (pEffect->m_flags & CGAMEEFFECT_FLAG_DISPELLABLE) != 0;
        if (bBeaten && bDispellable)
            delete Detach(posThis);
    }
    // Process continues from m_posNext, so null stops it; outside a pass the member is null
    // already.
    m_posNext = nullptr;
}

void CGameEffectList::RemoveAllEffects()
{
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        POSITION posThis = pos;
        GetNext(pos);
        delete Detach(posThis);
    }
}

DWORD CGameEffectList::Marshal(BYTE** ppData, BOOL bFullRecords, BOOL bTiming9Only) const
{
    // Counting and writing share this test, so the buffer size and the records written agree.
    auto chosen = [bTiming9Only](const CGameEffect* pEffect) {
        return !bTiming9Only || pEffect->m_timing == CGAMEEFFECT_TIMING_PERMANENT_SAVED;
    };
    DWORD nCount = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;)
        if (chosen(static_cast<CGameEffect*>(GetNext(pos))))
            ++nCount;
    const DWORD nRecord = bFullRecords ? CGAMEEFFECTBASE_BYTES : ITEM_EFFECT::BYTES;
    const DWORD nSize = nCount * nRecord;
    if (nSize == 0)
        return 0;
    BYTE* pData = new BYTE[nSize];
    CByteWriter writer(pData, nSize);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        const CGameEffect* pEffect = static_cast<CGameEffect*>(GetNext(pos));
        if (!chosen(pEffect))
            continue;
        if (bFullRecords) {
            // The seconds a delayed effect lasts once it starts are no field of the saved
            // form; they ride in its first reserved bytes so that a restored delay keeps them.
            CGameEffectBase base = *pEffect;
            // base is a copy, so the live effect's own reserved bytes stay unchanged.
            CByteWriter reserved(base.m_reserved, sizeof(base.m_reserved));
            reserved.WriteU32(pEffect->m_initialDuration);
            base.Write(writer);
        } else {
            ITEM_EFFECT* pRecord = pEffect->ToItemEffect();
            pRecord->Write(writer);
            delete pRecord;
        }
    }
    SN_ASSERT(!writer.Failed() && writer.GetPosition() == nSize, "cnt == size");
    *ppData = pData;
    return nSize;
}

void CGameEffectList::Unmarshal(const BYTE* pData, DWORD nSize, CGameSprite* pSprite, BOOL bFullRecords)
{
    const DWORD nRecord = bFullRecords ? CGAMEEFFECTBASE_BYTES : ITEM_EFFECT::BYTES;
    // In the 48-byte form, 100 bytes hold two records and leave 4 unread.
    if (nSize % nRecord != 0)
        ReportEffectStream("bytes past the last whole record left unread", nSize % nRecord);
    // A null buffer gives no records, whatever nSize says.
    const DWORD nRecords = pData != nullptr ? nSize / nRecord : 0;
    CByteReader reader(pData, (uint64_t)nRecords * nRecord);
    const POINT ptNone{-1, -1};
    for (DWORD n = 0; n < nRecords; ++n) {
        CGameEffect* pEffect = nullptr;
        if (bFullRecords) {
            CGameEffectBase base;
            if (!base.Read(reader))
                break;
            // The range check comes before the cast to WORD below, which could otherwise turn a
            // large opcode into a valid one.
            if (!base.HasSignature() || base.m_opcode >= CGAMEEFFECT_OPCODE_COUNT) {
                ReportEffectStream("a record without the signature or past the catalogue skipped", base.m_opcode);
                continue;
            }
            ITEM_EFFECT record;
            record.effectID = (WORD)base.m_opcode;
            // The item record carries just the opcode, for the factory to choose the class;
            // CopyFromBase then brings in the saved fields.
            pEffect = CGameEffect::CreateFromItemEffect(&record, ptNone, -1, ptNone);
            if (pEffect == nullptr)
                continue;
            pEffect->CopyFromBase(base);
            CByteReader reserved(base.m_reserved, sizeof(base.m_reserved));
            // Marshal put this value into the first four reserved bytes.
            pEffect->m_initialDuration = reserved.ReadU32();
            if (pEffect->m_timing == CGAMEEFFECT_TIMING_WAIT_LIMITED && pEffect->m_initialDuration == 0)
                ReportEffectStream("a delayed effect restored without its length", pEffect->m_opcode);
        } else {
            ITEM_EFFECT record;
            if (!record.Read(reader))
                break;
            pEffect = CGameEffect::CreateFromItemEffect(&record, ptNone, -1, ptNone);
            if (pEffect == nullptr)
                continue;
        }
        if (IsCreaturesOwnRecord(*pEffect, bFullRecords)) {
            delete pEffect;
            continue;
        }
        AddTail(pEffect);
        // OnLoad is called for the short form only, and after AddTail, so the effect is already in
        // the list by then.
        if (!bFullRecords)
            pEffect->OnLoad(pSprite);
    }
}
