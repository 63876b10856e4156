// Keys are built in a buffer on the stack: lookups run for every variable trigger of
// every script pass and must not allocate. Names are ASCII in the game data, so
// upper-casing folds ASCII letters only.
//
// The stored hash fixes where entries live (saved files keep the slot order) but clusters
// names badly, so lookups go through an index behind the slots, in the same block: an open
// table of twice as many entries as slots, never more than half full, under a hash that
// spreads names. One block for both keeps a resize to one allocation that is had or not.
#include "Tarsen/game/CGameVariableArray.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/effects/CGameEffect.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/objects/CGameAIBase.h"
#include "platform/Timing.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int CGAMEVARIABLEARRAY_FIRST_SIZE = 16; // what a table without storage takes
constexpr DWORD CGAMEVARIABLEARRAY_YIELD_MASK = 0xFF;

BOOL IsLoadingVariables()
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    return pGame != nullptr && pGame->m_bLoadingVariables;
}

// An entry of the index: the slot of a name and the index's hash of its key.
struct CVariableIndexEntry {
    int nSlot; // -1 while free
    DWORD dwHash;
};

// The storage a block is allocated in, aligned for both the slots and the index.
struct alignas(alignof(CVariable)) CVariableBlockUnit {
    unsigned char aBytes[alignof(CVariable)];
};
static_assert(sizeof(CVariable) % alignof(CVariableIndexEntry) == 0, "the index follows the slots unpadded");

size_t VariableBlockUnits(int nSize)
{
    const size_t nBytes = (size_t)nSize * sizeof(CVariable) + (size_t)nSize * 2 * sizeof(CVariableIndexEntry);
    return (nBytes + sizeof(CVariableBlockUnit) - 1) / sizeof(CVariableBlockUnit);
}

CVariableIndexEntry* VariableIndexOf(CVariable* pSlots, int nSize)
{
    return reinterpret_cast<CVariableIndexEntry*>(reinterpret_cast<unsigned char*>(pSlots) +
                                              (size_t)nSize * sizeof(CVariable));
}

// The index's hash of a zero-padded key: the four words of the key mixed by multiplication.
DWORD VariableIndexHash(const char* pKey)
{
    uint64_t nHash = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < CVARIABLE_NAME_LENGTH; i += 8) {
        uint64_t nWord = 0;
        memcpy(&nWord, pKey + i, sizeof(nWord));
        nHash = (nHash ^ nWord) * 0xFF51AFD7ED558CCDull;
        nHash ^= nHash >> 29;
    }
    return (DWORD)(nHash ^ (nHash >> 32));
}

// Builds the slots and the free index in a block of VariableBlockUnits(nSize) units.
CVariable* ConstructVariableSlots(CVariableBlockUnit* pBlock, int nSize)
{
    if (pBlock == nullptr)
        return nullptr;
    CVariable* pSlots = reinterpret_cast<CVariable*>(pBlock);
    for (int i = 0; i < nSize; ++i)
        new (&pSlots[i]) CVariable;
    CVariableIndexEntry* pIndex = VariableIndexOf(pSlots, nSize);
    for (int i = 0; i < nSize * 2; ++i)
        new (&pIndex[i]) CVariableIndexEntry{-1, 0};
    return pSlots;
}

void FreeVariableSlots(CVariable* pSlots, int nSize)
{
    if (pSlots == nullptr)
        return;
    for (int i = 0; i < nSize; ++i)
        pSlots[i].~CVariable();
    delete[] reinterpret_cast<CVariableBlockUnit*>(pSlots);
}

// The slot the stored hash's probe reaches for a zero-padded key; null when none.
CVariable* ProbeVariableSlots(CVariable* pSlots, int nSize, const char* pKey, int nLength)
{
    const DWORD dwMask = (DWORD)nSize - 1;
    const DWORD dwStart = CGameVariableTable::Hash(pKey, nLength, nSize);
    DWORD j = dwStart;
    do {
        CVariable& slot = pSlots[j];
        if (slot.IsEmpty())
            return nullptr;
        if (memcmp(slot.m_name, pKey, CVARIABLE_NAME_LENGTH) == 0)
            return &slot;
        j = (j + 1) & dwMask;
    } while (j != dwStart);
    return nullptr;
}

// Enters a used slot in the index.
void IndexVariableSlot(CVariable* pSlots, int nSize, int nSlot)
{
    CVariableIndexEntry* pIndex = VariableIndexOf(pSlots, nSize);
    const char* pKey = pSlots[nSlot].m_name;
    const DWORD dwHash = VariableIndexHash(pKey);
    const DWORD dwMask = (DWORD)nSize * 2 - 1;
    for (DWORD j = dwHash & dwMask;; j = (j + 1) & dwMask) {
        CVariableIndexEntry& entry = pIndex[j];
        if (entry.nSlot == -1) {
            entry = CVariableIndexEntry{nSlot, dwHash};
            return;
        }
        if (entry.dwHash == dwHash && memcmp(pSlots[entry.nSlot].m_name, pKey, CVARIABLE_NAME_LENGTH) == 0) {
            // A name twice (an entry added past a slot that was emptied): lookups answer the one
            // the stored hash's probe reaches first.
            if (ProbeVariableSlots(pSlots, nSize, pKey, (int)strnlen(pKey, CVARIABLE_NAME_LENGTH)) == &pSlots[nSlot])
                entry.nSlot = nSlot;
            return;
        }
    }
}

// The index anew for the slots as they are, after entries were emptied.
void RebuildVariableIndex(CVariable* pSlots, int nSize)
{
    CVariableIndexEntry* pIndex = VariableIndexOf(pSlots, nSize);
    for (int i = 0; i < nSize * 2; ++i)
        pIndex[i] = CVariableIndexEntry{-1, 0};
    for (int i = 0; i < nSize; ++i)
        if (!pSlots[i].IsEmpty())
            IndexVariableSlot(pSlots, nSize, i);
}

void YieldToLoadingScreen()
{
    SleepEx(CGameVariableArray::s_nLoadYieldMs, FALSE);
    CGameVariableArray::s_nLoadSleptMs += CGameVariableArray::s_nLoadYieldMs;
}

} // namespace

DWORD CGameVariableArray::s_nLoadYieldMs = 10;
DWORD CGameVariableArray::s_nLoadSleptMs = 0;

CGameVariableArray::CGameVariableArray(int nSize)
{
    SN_ASSERT(IsPowerOfTwo(nSize), "CGameVariableArray: a size that is a power of two");
    m_pVariables = ConstructVariableSlots(NewArray<CVariableBlockUnit>(VariableBlockUnits(nSize)), nSize);
    m_nSize = m_pVariables != nullptr ? nSize : 0;
    ResetEmptyRuns();
}

void CGameVariableArray::ResetEmptyRuns()
{
    m_aToEmpty.resize((size_t)m_nSize);
    for (int i = 0; i < m_nSize; ++i)
        m_aToEmpty[(size_t)i] = i;
    m_nUsed = 0;
}

int CGameVariableArray::FindEmptyFrom(int nSlot)
{
    // Halving the path on the way keeps later walks short.
    while (m_aToEmpty[(size_t)nSlot] != nSlot) {
        const int nNext = m_aToEmpty[(size_t)nSlot];
        m_aToEmpty[(size_t)nSlot] = m_aToEmpty[(size_t)nNext];
        nSlot = nNext;
    }
    return nSlot;
}

int CGameVariableArray::FindProbeEnd(const char* pKey, int nLength, DWORD nStart)
{
    // Without holes the key, when stored, lies inside the run of used slots from its start,
    // where the probe finds it before any empty slot: the index answers whether and where.
    if (CVariable* pFound = FindKey(pKey, nLength < CVARIABLE_NAME_LENGTH ? nLength : CVARIABLE_NAME_LENGTH, FALSE, 0))
        return (int)(pFound - m_pVariables);
    return m_nUsed < m_nSize ? FindEmptyFrom((int)nStart) : m_nSize;
}

CGameVariableArray::~CGameVariableArray()
{
    FreeVariableSlots(m_pVariables, m_nSize);
}

CString CGameVariableArray::NormaliseName(const CString& sName)
{
    std::string sKey;
    sKey.reserve((size_t)sName.GetLength());
    for (char ch : sName.Str())
        if (ch != ' ')
            sKey += UpperAscii(ch);
    return CString(sKey);
}

BOOL CGameVariableArray::Add(CVariable* pVariable)
{
    if (pVariable->IsEmpty())
        return FALSE;
    if (m_nSize == 0) {
        Resize(CGAMEVARIABLEARRAY_FIRST_SIZE);
        if (m_nSize == 0)
            return FALSE;
    }
    char aKey[CVARIABLE_NAME_LENGTH];
    const int nLength = BuildKey(pVariable->m_name, pVariable->GetNameLength(), aKey);
    memcpy(pVariable->m_name, aKey, sizeof(aKey));
    // A name of blanks only has no key left: it would land in a slot whose name stays
    // empty and is never found, so nothing is stored.
    if (nLength == 0)
        return TRUE;
    const DWORD dwMask = (DWORD)m_nSize - 1;
    const DWORD dwStart = Hash(aKey, nLength, m_nSize);
    const BOOL bYield = IsLoadingVariables();
    if (!m_aToEmpty.empty()) {
        // The slot the probe below would stop at, and the sleeps it would have taken on the
        // way: one for each slot passed whose number ends in 0xFF, the last one included.
        const int nEnd = FindProbeEnd(aKey, nLength, dwStart);
        const uint64_t nPassed = nEnd == m_nSize ? (uint64_t)m_nSize : (((DWORD)nEnd - dwStart) & dwMask) + 1;
        const uint64_t nYields = m_nSize <= (int)CGAMEVARIABLEARRAY_YIELD_MASK
                                     ? 0
                                     : (dwStart + nPassed) / (CGAMEVARIABLEARRAY_YIELD_MASK + 1) -
                                           dwStart / (CGAMEVARIABLEARRAY_YIELD_MASK + 1);
        for (uint64_t n = 0; bYield && s_nLoadYieldMs != 0 && n < nYields; ++n)
            YieldToLoadingScreen();
        if (nEnd != m_nSize) {
            CVariable& slot = m_pVariables[nEnd];
            const BOOL bNew = slot.IsEmpty();
            if (&slot != pVariable)
                slot = *pVariable;
            if (bNew) {
                IndexVariableSlot(m_pVariables, m_nSize, nEnd);
                m_aToEmpty[(size_t)nEnd] = (int)(((DWORD)nEnd + 1) & dwMask);
                ++m_nUsed;
            }
            return TRUE;
        }
        const int nOldSize = m_nSize;
        Resize(m_nSize * 2);
        if (m_nSize == nOldSize)
            return FALSE;
        return Add(pVariable);
    }
    // The stored hash clusters names into long runs, and a load walks them for every name:
    // the first word of a name settles nearly every slot it passes, the whole name is
    // compared only when that word matches.
    uint64_t nKeyWord;
    memcpy(&nKeyWord, aKey, sizeof(nKeyWord));
    DWORD j = dwStart;
    do {
        if (bYield && (j & CGAMEVARIABLEARRAY_YIELD_MASK) == CGAMEVARIABLEARRAY_YIELD_MASK && s_nLoadYieldMs != 0)
            YieldToLoadingScreen();
        CVariable& slot = m_pVariables[j];
        uint64_t nSlotWord;
        memcpy(&nSlotWord, slot.m_name, sizeof(nSlotWord));
        if (slot.IsEmpty() || (nSlotWord == nKeyWord && memcmp(slot.m_name, aKey, sizeof(aKey)) == 0)) {
            const BOOL bNew = slot.IsEmpty();
            if (&slot != pVariable)
                slot = *pVariable;
            if (bNew)
                IndexVariableSlot(m_pVariables, m_nSize, (int)j);
            return TRUE;
        }
        j = (j + 1) & dwMask;
    } while (j != dwStart);
    const int nOldSize = m_nSize;
    Resize(m_nSize * 2);
    if (m_nSize == nOldSize)
        return FALSE;
    return Add(pVariable);
}

CVariable* CGameVariableArray::FindKey(const char* pKey, int nLength, BOOL bMatchValue, LONG nValue)
{
    // An empty key would answer a free slot, and a caller writing through it would leave a
    // record without a name behind.
    if (nLength == 0 || nLength > CVARIABLE_NAME_LENGTH || m_nSize == 0)
        return nullptr;
    const CVariableIndexEntry* pIndex = VariableIndexOf(m_pVariables, m_nSize);
    const DWORD dwHash = VariableIndexHash(pKey);
    const DWORD dwMask = (DWORD)m_nSize * 2 - 1;
    for (DWORD j = dwHash & dwMask; pIndex[j].nSlot != -1; j = (j + 1) & dwMask) {
        CVariable& slot = m_pVariables[pIndex[j].nSlot];
        if (pIndex[j].dwHash == dwHash && memcmp(slot.m_name, pKey, CVARIABLE_NAME_LENGTH) == 0)
            // A name is found once, so its entry with another value means none.
            return !bMatchValue || slot.m_intValue == nValue ? &slot : nullptr;
    }
    return nullptr;
}

CVariable* CGameVariableArray::FindNormalised(const CString& sName, BOOL bMatchValue, LONG nValue)
{
    char aKey[CVARIABLE_NAME_LENGTH];
    const int nLength = BuildKey(sName, aKey);
    return FindKey(aKey, nLength, bMatchValue, nValue);
}

CVariable* CGameVariableArray::Find(const CString& sName)
{
    return FindNormalised(sName, FALSE, 0);
}

CVariable* CGameVariableArray::FindWithValue(const CString& sName, LONG nValue)
{
    return FindNormalised(sName, TRUE, nValue);
}

void CGameVariableArray::Marshal(CVariable** ppVariables, WORD* pCount)
{
    int nUsed = 0;
    for (int i = 0; i < m_nSize; ++i)
        if (!m_pVariables[i].IsEmpty())
            ++nUsed;
    *pCount = (WORD)nUsed;
    if (*pCount == 0)
        return;
    CVariable* pCopies = NewArray<CVariable>(*pCount);
    if (pCopies == nullptr) {
        // Nothing to hand over: the saved file gets no records rather than a bad count.
        *pCount = 0;
        return;
    }
    int nCopied = 0;
    for (int i = 0; i < m_nSize && nCopied < *pCount; ++i)
        if (!m_pVariables[i].IsEmpty())
            pCopies[nCopied++] = m_pVariables[i];
    *ppVariables = pCopies;
}

CGameEffect* CGameVariableArray::MakeVariableEffect(const CVariable& slot, const POINT& ptSource, LONG nSourceId)
{
    ITEM_EFFECT record;
    CGameEffect::ClearItemEffect(&record, CGAMEEFFECT_OPCODE_LOCAL_VARIABLE);
    CGameEffect* pEffect = CGameEffect::CreateFromItemEffect(&record, ptSource, nSourceId, POINT{-1, -1});
    if (pEffect == nullptr)
        return nullptr;
    memcpy(pEffect->m_variableName, slot.m_name, sizeof(pEffect->m_variableName));
    pEffect->m_param1 = slot.m_intValue;
    pEffect->m_param2 = slot.m_dwExtraLong;
    pEffect->m_timing = 1;
    pEffect->m_flags = slot.m_nFirstShort;
    pEffect->m_param3 = slot.m_nSecondShort;
    pEffect->m_param4 = (LONG)slot.m_realValue;
    // The text travels as three resource names; its last 8 characters are dropped.
    const CString sText = slot.GetText();
    pEffect->m_resource = sText.Left(8);
    if (sText.GetLength() > 8)
        pEffect->m_resource2 = sText.Mid(8, 8);
    if (sText.GetLength() > 16)
        pEffect->m_resource3 = sText.Mid(16, 8);
    return pEffect;
}

void CGameVariableArray::MoveToObjectEffects(CGameAIBase* pObject)
{
    POINT ptSource;
    pObject->GetPos(ptSource);
    for (int i = 0; i < m_nSize; ++i) {
        CVariable& slot = m_pVariables[i];
        if (slot.IsEmpty())
            continue;
        CGameEffect* pEffect = MakeVariableEffect(slot, ptSource, pObject->GetId());
        if (pEffect == nullptr)
            continue;
        pObject->AddEffect(pEffect, 1, TRUE, FALSE);
        slot = CVariable();
        // A hole now: adds walk their probes again until the table is next all empty.
        m_aToEmpty.clear();
    }
    if (m_nSize != 0)
        RebuildVariableIndex(m_pVariables, m_nSize);
}

void CGameVariableArray::Clear()
{
    for (int i = 0; i < m_nSize; ++i)
        if (!m_pVariables[i].IsEmpty())
            m_pVariables[i] = CVariable();
    if (m_nSize != 0)
        RebuildVariableIndex(m_pVariables, m_nSize);
    ResetEmptyRuns();
}

void CGameVariableArray::Resize(int nSize)
{
    SN_ASSERT(IsPowerOfTwo(nSize), "CGameVariableArray::Resize: a size that is a power of two");
    // A smaller size still holds every entry: the size that doubling would reach, taken
    // at once, so that moving the entries never needs a second allocation that may fail.
    int nUsed = 0;
    for (int i = 0; i < m_nSize; ++i)
        if (!m_pVariables[i].IsEmpty())
            ++nUsed;
    while (nSize < nUsed)
        nSize *= 2;
    CVariable* pNew = ConstructVariableSlots(NewArray<CVariableBlockUnit>(VariableBlockUnits(nSize)), nSize);
    if (pNew == nullptr)
        return;
    CVariable* pOld = m_pVariables;
    const int nOldSize = m_nSize;
    m_pVariables = pNew;
    m_nSize = nSize;
    ResetEmptyRuns();
    for (int i = 0; i < nOldSize; ++i)
        if (!pOld[i].IsEmpty())
            Add(&pOld[i]);
    FreeVariableSlots(pOld, nOldSize);
}
