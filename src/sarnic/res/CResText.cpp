#include "sarnic/res/CResText.h"

#include "sarnic/res/TextKey.h"

CResText::CResText() = default;

CResText::~CResText() = default;

void* CResText::Demand()
{
    void* pData = CRes::Demand();
    m_sText = GetText();
    return pData;
}

void CResText::Release()
{
    CRes::Release();
}

CString CResText::GetText()
{
    if (m_pData == nullptr || (m_dwFlags & CRES_LOADED) == 0)
        return CString();
    m_csRes.Lock();
    // Unscrambling in place shrinks the size; data loaded again come with their full size,
    // so the pair tells whether the bytes held are already plain.
    if (m_pData != m_pDescrambled || m_nResSizeActual != m_nDescrambledSize) {
        DWORD nLength = m_nResSizeActual;
        if (DescrambleText(m_pData, &nLength)) {
            m_nResSizeActual = nLength;
            m_pDescrambled = m_pData;
            m_nDescrambledSize = nLength;
        }
    }
    CString sText((LPCSTR)m_pData, (int)m_nResSizeActual);
    m_csRes.Unlock();
    return sText;
}

CString CResText::CopyText()
{
    Demand();
    CString sText = m_sText;
    Release();
    return sText;
}
