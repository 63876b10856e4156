/*
 * Passes either of two store signatures without recording which one it found; readers must check
 * that themselves.
 */
#include "Tarsen/res/CResStore.h"

namespace {

const char* const s_apszStoreHeaders[] = {"STORV9.0", "STOOV9.0"};

} // namespace

CResStore::CResStore() = default;

CResStore::~CResStore() = default;

BOOL CResStore::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszStoreHeaders, sReason);
}
