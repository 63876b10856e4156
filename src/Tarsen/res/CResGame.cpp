/*
 * Takes four saved-game headers alike without noting which one matched, so a reader must look
 * again.
 */
#include "Tarsen/res/CResGame.h"

namespace {

const char* const s_apszGameHeaders[] = {"GAMEV2.2", "GAMEV2.1", "GAMEV2.0", "GAMEV9.1"};

} // namespace

CResGame::CResGame() = default;

CResGame::~CResGame() = default;

BOOL CResGame::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszGameHeaders, sReason);
}
