/*
 * Gives a resource object its data through the manager in m_pDimm, which does the loading,
 * counting and freeing. Demand asks the manager first, then inflates compressed data under m_csRes
 * before it returns the pointer. Without a manager the object is free-standing: Demand returns its
 * own buffer if flagged as loaded, the destructor deletes that buffer, and requests, releases and
 * dumps do nothing to the data.
 */
#include "sarnic/res/CRes.h"

#include <zlib.h>

#include <atomic>
#include <new>

#include "sarnic/res/CDimm.h"
#include "sarnic/res/CKeyTable.h"
#include "platform/Log.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr int CRES_COMPRESSED_HEADER = 12;
// Inflated resources above this are refused: the size comes from the data.
constexpr DWORD CRES_MAX_INFLATED = 0x10000000;

} // namespace

CRes::CRes() = default;

DWORD CRes::NextDataSerial()
{
    // The first serial given out is 1, which differs from the 0 an object starts with.
    static std::atomic<DWORD> s_nNextSerial{0};
    return ++s_nNextSerial;
}

CRes::~CRes()
{
    m_nResSizeActual = 0;
    if (m_pDimm != nullptr)
        m_pDimm->Dump(this, TRUE, FALSE);
    else
        delete[] m_pData;
}

CResRef CRes::GetResRef() const
{
    return m_pKeyEntry != nullptr ? m_pKeyEntry->resRef : CResRef();
}

WORD CRes::GetType() const
{
    return m_pKeyEntry != nullptr ? m_pKeyEntry->nResType : (WORD)0xFFFF;
}

void* CRes::Demand()
{
    if (m_pDimm == nullptr)
        return (m_dwFlags & CRES_LOADED) ? m_pData : nullptr;
    void* pData = m_pDimm->Demand(this);
    if (pData == nullptr)
        return nullptr;
    m_csRes.Lock();
    // Zero means not yet known. A size already set is kept, so a later demand does not put the
    // stored size over the inflated one.
    if (m_nResSizeActual == 0)
        m_nResSizeActual = m_nResSize;
    if (m_bInflateOnDemand && !InflateIfCompressed()) {
        m_csRes.Unlock();
        // The manager has already counted this demand, so it is given back before the data are
        // dumped; the caller gets null and owes no Release.
        m_pDimm->Release(this);
        m_pDimm->Dump(this, FALSE, FALSE);
        return nullptr;
    }
    // Inflation may have replaced the buffer, so the pointer from the manager can be stale by now.
    pData = m_pData;
    m_csRes.Unlock();
    return pData;
}

void CRes::RefuseDemand(const CString& sReason)
{
    LogPrintf("Resource %s (type %u): %s\n", GetResRef().FormatResRef().GetString(), GetType(), sReason.GetString());
    CRes::Release();
}

BOOL CRes::InflateIfCompressed()
{
    if (m_pData == nullptr || m_nResSizeActual < CRES_COMPRESSED_HEADER || m_pData[3] != 'C')
        return TRUE;
    // The inflated size is little-endian in bytes 8 to 11: 00 10 00 00 means 4096.
    DWORD nSize = (DWORD)m_pData[8] | ((DWORD)m_pData[9] << 8) | ((DWORD)m_pData[10] << 16) |
                  ((DWORD)m_pData[11] << 24);
    CString sName = GetResRef().FormatResRef();
    if (nSize == 0 || nSize > CRES_MAX_INFLATED) {
        LogPrintf("Resource %s (type %u): compressed size %u refused\n", sName.GetString(), GetType(), nSize);
        return FALSE;
    }
    // The spare byte lets a stream longer than its header says show up in the length check: for a
    // stated 100, an output of 101 fits and is then refused.
    DWORD nCapacity = nSize + 1;
    BYTE* pNew = new (std::nothrow) BYTE[nCapacity];
    if (pNew == nullptr)
        return FALSE;
    DWORD nInflated = nCapacity;
    int nResult = SnUncompress(pNew, &nInflated, m_pData + CRES_COMPRESSED_HEADER,
                               m_nResSizeActual - CRES_COMPRESSED_HEADER);
    // Bad data fail the demand, as a missing resource would: the program goes on.
    if (nResult != Z_OK || nInflated != nSize) {
        LogPrintf("Resource %s (type %u): Uncompression Error: %d\n", sName.GetString(), GetType(), nResult);
        delete[] pNew;
        return FALSE;
    }
    m_pDimm->ReplaceResData(this, pNew, nInflated);
    return TRUE;
}

void CRes::Release()
{
    if (m_pDimm != nullptr)
        m_pDimm->Release(this);
}

void CRes::Request()
{
    if (m_pDimm != nullptr)
        m_pDimm->Request(this);
}

void CRes::CancelRequest()
{
    if (m_pDimm != nullptr)
        m_pDimm->CancelRequest(this);
}

void CRes::SetPriority(int nPriority)
{
    if (m_pDimm != nullptr)
        m_pDimm->SetPriority(this, nPriority);
}

void CRes::Dump(BOOL bRelease)
{
    // The next demand has to take the size afresh from m_nResSize.
    m_nResSizeActual = 0;
    if (m_pDimm != nullptr)
        m_pDimm->Dump(this, bRelease, FALSE);
}

void CRes::SetLocator(DWORD nLocator)
{
    // The starting locator is 0xFFFFFFFF, so the first call dumps as well; setting the same
    // non-zero locator again also does.
    if (m_nLocator != 0) {
        m_nResSizeActual = 0;
        if (m_pDimm != nullptr)
            m_pDimm->Dump(this, FALSE, FALSE);
    }
    m_nLocator = nLocator;
}

BOOL CRes::WriteToDirectory(const CString& sDirectory, const BYTE* pData, DWORD nSize)
{
    return m_pDimm != nullptr ? m_pDimm->WriteResToDirectory(sDirectory, this, pData, nSize) : FALSE;
}
