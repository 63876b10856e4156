#include "CResGame.h"

#include "CString.h"

namespace {

const char* const s_apszHeaders[] = {"GAMEV2.2", "GAMEV2.1", "GAMEV2.0", "GAMEV9.1"};

} // namespace

CResGame::CResGame() = default;

CResGame::~CResGame() = default;

BOOL CResGame::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    for (const char* pszHeader : s_apszHeaders)
        if (HasHeader(pData, nSize, pszHeader))
            return TRUE;
    sReason = "header is not GAMEV2.2 or GAMEV2.1 or GAMEV2.0 or GAMEV9.1";
    return FALSE;
}
