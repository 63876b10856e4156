#include "sarnic/res/CResTile.h"

CResRef CResTile::GetResRef() const
{
    return m_resRef.IsEmpty() ? CRes::GetResRef() : m_resRef;
}

void* CResTile::Demand()
{
    return DemandParsed(m_bParsed, [this](BYTE* pData, DWORD nSize, CString& sReason) {
        // A short tile (the end of a cut tile set) would be drawn from bytes that are not there.
        if (nSize < (DWORD)CRESTILE_BYTES) {
            sReason.Format("%u bytes are not a whole tile", nSize);
            return FALSE;
        }
        m_pPalette = pData;
        m_pPixels = m_pPalette + CRESTILE_PALETTE_BYTES;
        m_bParsed = TRUE;
        return TRUE;
    });
}

void CResTile::Release()
{
    ReleaseParsed([this] {
        m_bParsed = FALSE;
        m_pPalette = m_pPixels = nullptr;
    });
}
