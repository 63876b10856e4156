// Talk tables. TLK files stay open for the program's life and every fetch runs under the
// table's lock (entries and texts are read at their offsets, so no fetch moves a position
// another relies on); the overrides and the token map are changed under the same lock,
// since the main and AI threads both write them.
#include "sarnic/res/CTlkTable.h"

#include <emmintrin.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "sarnic/res/CTlkFile.h"
#include "sarnic/sound/CTlkString.h"
#include "platform/System.h"

namespace {

// Every text the walk reads has this many readable bytes after its end (the read text's
// scratch is padded), so that each test reads sixteen bytes at once.
constexpr size_t CTLKTABLE_SCAN_SLACK = 16;

// The first byte at or after p that starts something, or pEnd: a carriage return, a
// backslash, either opener, or a byte with the high bit set (no code page has a lead byte
// below 0x81, so 0x80 is passed over singly, but the whole high half is one test).
const char* SkipPlain(const char* p, const char* pEnd)
{
    const __m128i vReturn = _mm_set1_epi8('\r');
    const __m128i vBackslash = _mm_set1_epi8('\\');
    const __m128i vBracket = _mm_set1_epi8('[');
    const __m128i vAngle = _mm_set1_epi8('<');
    for (; p < pEnd; p += 16) {
        const __m128i v = _mm_loadu_si128((const __m128i*)p);
        const __m128i vHits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, vReturn), _mm_cmpeq_epi8(v, vBackslash)),
                                           _mm_or_si128(_mm_cmpeq_epi8(v, vBracket), _mm_cmpeq_epi8(v, vAngle)));
        const unsigned nMask = (unsigned)_mm_movemask_epi8(_mm_or_si128(vHits, v));
        if (nMask != 0)
            return std::min(p + __builtin_ctz(nMask), pEnd);
    }
    return pEnd;
}

// The first chClose at or after p, or pEnd; the callers keep what it found, so each byte
// is looked at once per closer however many openers a text holds.
const char* FindCloser(const char* p, const char* pEnd, char chClose)
{
    const __m128i vClose = _mm_set1_epi8(chClose);
    for (; p < pEnd; p += 16) {
        const unsigned nMask =
            (unsigned)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128((const __m128i*)p), vClose));
        if (nMask != 0)
            return std::min(p + __builtin_ctz(nMask), pEnd);
    }
    return pEnd;
}

// The token map's order, three-way: by length, then by the bytes eight at a time. An order
// of our own, since the map is only looked up; a name is a few bytes, compared here and not
// through a library call per name.
int CompareNames(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t nA, nB;
        std::memcpy(&nA, a.data() + i, 8);
        std::memcpy(&nB, b.data() + i, 8);
        if (nA != nB)
            return nA < nB ? -1 : 1;
    }
    for (; i < a.size(); ++i)
        if (a[i] != b[i])
            return (BYTE)a[i] < (BYTE)b[i] ? -1 : 1;
    return 0;
}

bool IsNameBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n';
}

void ClearSound(CTlkString& result)
{
    // The held name is normalised: an empty first byte is an empty name.
    if (!result.m_cSound.GetResRef().IsEmpty())
        result.m_cSound.SetResRef(CResRef());
    result.m_cSound.m_nVolumeVariance = 0;
    result.m_cSound.m_nPitchVariance = 0;
}

} // namespace

CTlkTable::~CTlkTable()
{
    for (auto& [wKey, pFile] : m_mapFiles) {
        pFile->CloseTlk();
        delete pFile;
    }
    m_mapFiles.clear();
    m_aTokens.clear();
    m_cOverride.Close();
}

CTlkFile* CTlkTable::FindFile(BYTE nTableId, BYTE nVariant) const
{
    auto it = m_mapFiles.find(Key(nTableId, nVariant));
    return it == m_mapFiles.end() ? nullptr : it->second;
}

BOOL CTlkTable::AddTlkFile(const CString& sFileName, BYTE nTableId, BYTE nVariant, BOOL bOpen)
{
    {
        CCriticalSectionGuard guard(m_critSect);
        CTlkFile*& pFile = m_mapFiles[Key(nTableId, nVariant)];
        if (pFile != nullptr) {
            pFile->CloseTlk();
            delete pFile;
        }
        pFile = new CTlkFile(sFileName);
    }
    return bOpen ? OpenTlkFile(nTableId, nVariant) : TRUE;
}

BOOL CTlkTable::OpenTlkFile(BYTE nTableId, BYTE nVariant)
{
    m_critSect.Lock();
    CTlkFile* pFile = FindFile(nTableId, nVariant);
    BOOL bOpen = pFile != nullptr && (pFile->m_bOpen || pFile->OpenTlk());
    m_critSect.Unlock();
    return bOpen;
}

BOOL CTlkTable::CloseTlkFile(BYTE nTableId, BYTE nVariant)
{
    m_critSect.Lock();
    CTlkFile* pFile = FindFile(nTableId, nVariant);
    if (pFile != nullptr)
        pFile->CloseTlk();
    m_critSect.Unlock();
    return pFile != nullptr;
}

void CTlkTable::OpenOverride(const CString& sIndexFile, const CString& sTextFile)
{
    m_critSect.Lock();
    m_cOverride.Open(sIndexFile, sTextFile);
    m_critSect.Unlock();
}

// One body, its helpers inlined into it: the two reads are system calls, and right after one
// every level of call still to return costs more than the work inside it (measured by the
// talk table's benchmark), on a path the game takes for each line it shows.
__attribute__((flatten)) BOOL CTlkTable::Fetch(DWORD nStrref, CTlkString& result)
{
    if (nStrref == CTLKTABLE_NO_STRREF || (nStrref >> 24) == 0xFF) {
        result.Clear();
        return TRUE;
    }
    DWORD nIndex = nStrref & 0x00FFFFFF;
    // From the text's read on, every failure clears the whole result.
    CString& sText = result.m_sText;
    {
        CCriticalSectionGuard guard(m_critSect);
        if (m_cOverride.Fetch(nStrref, result))
            return TRUE;
        CTlkFile* pFile = FindFile((BYTE)(nStrref >> 24), m_nCurrentVariant);
        // A table without female texts gives its male ones to a female speaker too.
        if (pFile == nullptr && m_nCurrentVariant != CTLKTABLE_VARIANT_MALE)
            pFile = FindFile((BYTE)(nStrref >> 24), CTLKTABLE_VARIANT_MALE);
        if (pFile == nullptr || !pFile->m_bOpen) {
            result.Clear();
            return FALSE;
        }
        CTlkFileEntry entry;
        if (!pFile->ReadEntry(nIndex, entry)) {
            NoteMissing(nStrref);
            return FALSE;
        }
        // An entry with neither text nor sound is a hole in the table: whoever asked for it
        // shows a blank where a text belongs.
        const BOOL bText = (entry.wFlags & CTLKFILE_FLAG_TEXT) != 0 && entry.nSize > 0;
        if (!bText && (entry.wFlags & CTLKFILE_FLAG_SOUND) == 0)
            NoteMissing(nStrref);
        if (entry.wFlags & CTLKFILE_FLAG_SOUND) {
            result.m_cSound.SetResRef(CResRef(entry.aSound));
            result.m_cSound.m_nVolumeVariance = entry.nVolumeVariance;
            result.m_cSound.m_nPitchVariance = entry.nPitchVariance;
        } else {
            ClearSound(result);
        }
        if ((entry.wFlags & CTLKFILE_FLAG_TEXT) == 0) {
            result.m_sText.Empty();
            return TRUE;
        }
        // A text past the end or cut short is damage in the file: no text, no sound, FALSE.
        if (!pFile->ReadText(entry, m_aRead, CTLKTABLE_SCAN_SLACK)) {
            result.Clear();
            return FALSE;
        }
        ResolveText(m_aRead.data(), entry.nSize, sText);
    }
    if (m_bStrrefOn) {
        CString sShown;
        sShown.Format("%u : %s", nIndex, sText.GetString());
        sText = sShown;
    }
    return TRUE;
}

void CTlkTable::NoteMissing(DWORD nStrref)
{
    // Once a number: a screen asks for its texts every frame.
    if (m_setMissing.insert(nStrref).second)
        LogPrintf("text %u missing from the talk table\n", nStrref);
}

void CTlkTable::ResolveTokens(CString& sText)
{
    CCriticalSectionGuard guard(m_critSect);
    const size_t nLength = (size_t)sText.GetLength();
    m_aRead.resize(nLength + CTLKTABLE_SCAN_SLACK);
    if (nLength != 0)
        std::memcpy(m_aRead.data(), sText.GetString(), nLength);
    ResolveText(m_aRead.data(), nLength, sText);
}

const CString* CTlkTable::FindToken(std::string_view sName) const
{
    size_t nLow = 0, nHigh = m_aTokens.size();
    while (nLow < nHigh) {
        const size_t nMid = nLow + (nHigh - nLow) / 2;
        const int nOrder = CompareNames(m_aTokens[nMid].first.Str(), sName);
        if (nOrder == 0)
            return &m_aTokens[nMid].second;
        if (nOrder < 0)
            nLow = nMid + 1;
        else
            nHigh = nMid;
    }
    return nullptr;
}

void CTlkTable::ResolveText(const char* pText, size_t nLength, CString& sText)
{
    // The whole text, NUL bytes included: a text from the file may hold them. Both the text
    // and the output keep the slack after their ends, so that a short run is one 16-byte copy.
    const char* const pBegin = pText;
    const char* const pEnd = pBegin + nLength;
    std::vector<char>& aOut = m_aResolved;
    aOut.resize(nLength + CTLKTABLE_SCAN_SLACK);
    size_t nOut = 0;
    // The output always has room for the rest of the text and the slack: what comes from the
    // text never outgrows what it consumes, so only a token's text needs room made.
    auto Room = [&](size_t n, const char* pRest) {
        const size_t nNeed = n + (size_t)(pEnd - pRest) + CTLKTABLE_SCAN_SLACK;
        if (nNeed > aOut.size() - nOut)
            aOut.resize(std::max(aOut.size() * 2, nOut + nNeed));
    };
    // From the text, which has the slack to read.
    auto PutText = [&](const char* p, size_t n) {
        if (n <= CTLKTABLE_SCAN_SLACK)
            _mm_storeu_si128((__m128i*)(aOut.data() + nOut), _mm_loadu_si128((const __m128i*)p));
        else
            std::memcpy(aOut.data() + nOut, p, n);
        nOut += n;
    };
    // A token's text is a few bytes, read only inside itself: up to sixteen go over as two
    // overlapping words, without a library call.
    auto PutValue = [&](const CString& sValue, const char* pRest) {
        const size_t n = (size_t)sValue.GetLength();
        Room(n, pRest);
        const char* pValue = sValue.GetString();
        char* pOut = aOut.data() + nOut;
        if (n >= 8 && n <= 16) {
            uint64_t nFirst, nLast;
            std::memcpy(&nFirst, pValue, 8);
            std::memcpy(&nLast, pValue + n - 8, 8);
            std::memcpy(pOut, &nFirst, 8);
            std::memcpy(pOut + n - 8, &nLast, 8);
        } else if (n >= 4 && n < 8) {
            uint32_t nFirst, nLast;
            std::memcpy(&nFirst, pValue, 4);
            std::memcpy(&nLast, pValue + n - 4, 4);
            std::memcpy(pOut, &nFirst, 4);
            std::memcpy(pOut + n - 4, &nLast, 4);
        } else if (n < 4) {
            for (size_t i = 0; i < n; ++i)
                pOut[i] = pValue[i];
        } else {
            std::memcpy(pOut, pValue, n);
        }
        nOut += n;
    };
    // The next ']' and '>' at or after a position, looked for when first needed and again only
    // once the walk passes them: a text of many openers without a closer stays one pass, not
    // one per opener. pEnd stands for "none left".
    const char* pNextBracket = pBegin;
    const char* pNextAngle = pBegin;
    auto NextOf = [pEnd](char chClose, const char* pFrom, const char*& pNext) {
        if (pNext != pEnd && pNext < pFrom)
            pNext = FindCloser(pFrom, pEnd, chClose);
        return pNext;
    };
    const char* p = pBegin;
    for (;;) {
        // A run of plain bytes goes over at once.
        const char* pRun = p;
        p = SkipPlain(p, pEnd);
        PutText(pRun, (size_t)(p - pRun));
        if (p == pEnd)
            break;
        const char ch = *p;
        if ((BYTE)ch >= 0x80) {
            const size_t nTake = IsDBCSLeadByte((BYTE)ch) && p + 1 != pEnd ? 2 : 1;
            PutText(p, nTake);
            p += nTake;
        } else if (ch == '\r') {
            ++p;
        } else if (ch == '\\') {
            if (p + 1 != pEnd)
                PutText(p + 1, 1);
            p = p + 1 != pEnd ? p + 2 : pEnd;
        } else if (ch == '[') {
            if (NextOf(']', p + 1, pNextBracket) != pEnd) {
                p = pNextBracket + 1;
            } else {
                PutText(p, 1);
                ++p;
            }
        } else {
            // '<'; "<<" opens too, and then the closing takes the byte after its '>' as well.
            const char* pStart = p + 1;
            const bool bDouble = pStart != pEnd && *pStart == '<';
            if (bDouble)
                ++pStart;
            const char* pClose = NextOf('>', pStart, pNextAngle);
            if (pClose == pEnd) {
                PutText(p, 1);
                ++p;
                continue;
            }
            const char* pNameEnd = pClose;
            while (pStart != pNameEnd && IsNameBlank(*pStart))
                ++pStart;
            while (pNameEnd != pStart && IsNameBlank(pNameEnd[-1]))
                --pNameEnd;
            if (const CString* pValue = FindToken(std::string_view(pStart, (size_t)(pNameEnd - pStart))))
                PutValue(*pValue, pClose);
            p = pClose + 1;
            if (p != pEnd && (bDouble || *p == '>'))
                ++p;
        }
    }
    if (nOut != 0 && aOut[nOut - 1] == '\n')
        --nOut;
    // Into the text's own buffer, which keeps its size from fetch to fetch.
    nOut = std::min(nOut, (size_t)INT_MAX);
    std::memcpy(sText.GetBufferSetLength((int)nOut), aOut.data(), nOut);
}

void CTlkTable::SetToken(const CString& sName, const CString& sValue)
{
    m_critSect.Lock();
    auto it = std::lower_bound(m_aTokens.begin(), m_aTokens.end(), sName, [](const auto& token, const CString& sKey) {
        return CompareNames(token.first.Str(), sKey.Str()) < 0;
    });
    if (it != m_aTokens.end() && it->first == sName)
        it->second = sValue;
    else
        m_aTokens.emplace(it, sName, sValue);
    m_critSect.Unlock();
}

void CTlkTable::RemoveToken(const CString& sName)
{
    m_critSect.Lock();
    auto it = std::lower_bound(m_aTokens.begin(), m_aTokens.end(), sName, [](const auto& token, const CString& sKey) {
        return CompareNames(token.first.Str(), sKey.Str()) < 0;
    });
    if (it != m_aTokens.end() && it->first == sName)
        m_aTokens.erase(it);
    m_critSect.Unlock();
}

void CTlkTable::AddOverride(DWORD nStrref, const CTlkString& text)
{
    m_critSect.Lock();
    m_cOverride.Add(nStrref, text);
    m_critSect.Unlock();
}

BOOL CTlkTable::HasOverride(DWORD nStrref)
{
    m_critSect.Lock();
    CTlkString text;
    const BOOL bHas = m_cOverride.Fetch(nStrref, text);
    m_critSect.Unlock();
    return bHas;
}

void CTlkTable::RemoveOverride(DWORD nStrref)
{
    m_critSect.Lock();
    m_cOverride.Remove(nStrref);
    m_critSect.Unlock();
}

DWORD CTlkTable::AddOverrideString(const CString& sText)
{
    m_critSect.Lock();
    DWORD nStrref = m_cOverride.AddString(sText);
    m_critSect.Unlock();
    return nStrref;
}

void CTlkTable::SaveOverride()
{
    m_critSect.Lock();
    m_cOverride.Save();
    m_critSect.Unlock();
}

void CTlkTable::CloseOverride()
{
    m_critSect.Lock();
    m_cOverride.Close();
    m_critSect.Unlock();
}
