#include "CResStore.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"STORV9.0", "STOOV9.0"};

} // namespace

CResStore::CResStore() = default;

CResStore::~CResStore() = default;

BOOL CResStore::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not STORV9.0 or STOOV9.0";
    return FALSE;
}
