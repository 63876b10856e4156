#include "sarnic/res/CResBinary.h"

CResBinary::CResBinary() = default;

CResBinary::~CResBinary() = default;

BOOL CResBinary::Parse(BYTE* pData, DWORD nSize, CString& /*sReason*/)
{
    // Any data are accepted; a file of four bytes or fewer simply has no body.
    if (nSize > 4) {
        m_pBody = pData + 4;
        m_nBodySize = nSize - 4;
    }
    return TRUE;
}

void CResBinary::Clear()
{
    m_pBody = nullptr;
    m_nBodySize = 0;
}
