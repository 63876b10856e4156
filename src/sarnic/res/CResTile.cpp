#include "sarnic/res/CResTile.h"

#include "platform/Log.h"

CResRef CResTile::GetResRef() const
{
    return m_resRef.IsEmpty() ? CRes::GetResRef() : m_resRef;
}

void* CResTile::Demand()
{
    void* pData = CRes::Demand();
    if (pData == nullptr)
        return nullptr;
    if (m_bParsed && GetDemands() > 1)
        return pData;
    DWORD nSize = m_nResSizeActual != 0 ? m_nResSizeActual : m_nResSize;
    // A short tile (the end of a cut tile set) would be drawn from bytes that are not there.
    if (nSize < (DWORD)CRESTILE_BYTES) {
        LogPrintf("Resource %s (type %u): %u bytes are not a whole tile\n", GetResRef().FormatResRef().GetString(),
                  GetType(), nSize);
        CRes::Release();
        return nullptr;
    }
    m_pPalette = (const BYTE*)pData;
    m_pPixels = m_pPalette + CRESTILE_PALETTE_BYTES;
    m_bParsed = TRUE;
    return pData;
}

void CResTile::Release()
{
    CRes::Release();
    if (GetDemands() != 0)
        return;
    m_bParsed = FALSE;
    m_pPalette = m_pPixels = nullptr;
}
