/*
 * Turns INI text into sections of key and value strings and answers look-ups from them. Load
 * fetches the resource and hands its bytes to ParseText, which walks them line by line and copies
 * what it keeps, so nothing points into the resource afterwards. Both start by emptying the
 * object, which invalidates section and entry pointers handed out earlier. Look-ups share
 * m_pCurrent, the section found last, so finding a section changes state even though the contents
 * stay the same.
 */
#include "sarnic/res/CMemINI.h"

#include "sarnic/res/CRes.h"
#include "sarnic/res/CResHelper.h"
#include "platform/Log.h"

namespace {

bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

} // namespace

CMemINI::CMemINI() = default;

CMemINI::~CMemINI() = default;

void CMemINI::RemoveAll()
{
    m_aSections.clear();
    m_pCurrent = nullptr;
}

int CMemINI::Load(const CResRef& resRef)
{
    RemoveAll();
    CString sName = resRef.FormatResRef();
    // The prefix test ignores case, and a name shorter than two characters is always reported.
    BOOL bReport = !(sName.GetLength() >= 2 && sName.Left(2).CompareNoCase("AR") == 0);
    // The holder goes at the end of the load: its request and key-table reference with it.
    CResHelper<CRes, CMEMINI_RESTYPE> holder;
    holder.SetResRef(resRef, TRUE, bReport);
    CRes* pRes = holder.GetRes();
    if (pRes == nullptr)
        return 0;
    BYTE* pData = (BYTE*)pRes->Demand();
    if (pData == nullptr)
        return 0;
    int nKeys = ParseText((const char*)pData, pRes->m_nResSizeActual, sName.GetString());
    pRes->Release();
    return nKeys;
}

int CMemINI::ParseText(const char* p, DWORD nSize, LPCSTR pszName)
{
    RemoveAll();
    int nKeys = 0;
    BOOL bDropped = FALSE;
    CMemINISection* pSection = nullptr;
    size_t i = 0;
    while (i < nSize) {
        while (i < nSize && (p[i] == '\r' || p[i] == '\n'))
            ++i;
        size_t nBegin = i;
        while (i < nSize && p[i] != '\r' && p[i] != '\n')
            ++i;
        size_t nEnd = i;
        while (nBegin < nEnd && IsSpace(p[nBegin]))
            ++nBegin;
        while (nEnd > nBegin && IsSpace(p[nEnd - 1]))
            --nEnd;
        size_t nLength = nEnd - nBegin;
        const char* pLine = p + nBegin;
        // Three characters is the shortest useful line, as in "a=b" or "[a]". A single leading
        // slash is enough to make a comment.
        if (nLength < 3 || pLine[0] == ';' || pLine[0] == '/')
            continue;
        if (pLine[0] == '[') {
            size_t nClose = 1;
            while (nClose < nLength && pLine[nClose] != ']')
                ++nClose;
            // A '[' line with no ']' falls through and is read as a key line: "[a=b" stores the
            // key "[a".
            if (nClose < nLength) {
                CString sName(pLine + 1, (int)(nClose - 1));
                sName.Trim();
                // A repeated header reopens the earlier section, so its keys are merged there.
                pSection = FindSection(sName);
                if (pSection == nullptr) {
                    if ((int)m_aSections.size() >= CMEMINI_MAX_SECTIONS) {
                        bDropped = TRUE;
                        // pSection is null here, so the keys under a dropped header are skipped
                        // too instead of landing in the section before it.
                        continue;
                    }
                    m_aSections.push_back(std::make_unique<CMemINISection>(sName));
                    pSection = m_aSections.back().get();
                }
                continue;
            }
        }
        size_t nEquals = 0;
        while (nEquals < nLength && pLine[nEquals] != '=')
            ++nEquals;
        // Only the first '=' splits, so "a=b=c" gives "a" and "b=c". "key=" has its '=' at index 3
        // of length 4 and is skipped, as are keys before the first header.
        if (pSection == nullptr || nEquals == 0 || nEquals >= nLength - 1)
            continue;
        CString sKey(pLine, (int)nEquals);
        sKey.TrimRight();
        CString sValue(pLine + nEquals + 1, (int)(nLength - nEquals - 1));
        sValue.TrimLeft();
        // A full section still accepts new values for keys it already has.
        if (pSection->FindKey(sKey) == nullptr && pSection->GetCount() >= CMEMINI_MAX_ENTRIES) {
            bDropped = TRUE;
            continue;
        }
        pSection->SetValue(sKey, sValue);
        ++nKeys;
    }
    if (bDropped)
        LogPrintf("Resource %s (type %u): sections or keys past the limit dropped\n", pszName,
                  (unsigned)CMEMINI_RESTYPE);
    // FindSection moved the current section during the parse, so it is put back to the first one.
    m_pCurrent = m_aSections.empty() ? nullptr : m_aSections.front().get();
    return nKeys;
}

CMemINISection* CMemINI::FindSection(const CString& sName)
{
    for (const auto& pSection : m_aSections) {
        if (pSection->m_sName.CompareNoCase(sName) == 0) {
            m_pCurrent = pSection.get();
            return m_pCurrent;
        }
    }
    return nullptr;
}

CMemINIEntry* CMemINI::FindEntry(const CString& sSection, const CString& sKey)
{
    // Repeated look-ups in one section skip the section scan. A section that is not found leaves
    // the current one unchanged.
    CMemINISection* pSection = m_pCurrent;
    if (pSection == nullptr || pSection->m_sName.CompareNoCase(sSection) != 0)
        pSection = FindSection(sSection);
    return pSection != nullptr ? pSection->FindKey(sKey) : nullptr;
}
