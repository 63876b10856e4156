/*
 * Admits an exported character by its header alone; the pointer to the data is not stored here.
 */
#include "Tarsen/res/CResCharacter.h"

namespace {

const char* const s_apszCharacterHeaders[] = {"CHR V2.2"};

} // namespace

CResCharacter::CResCharacter() = default;

CResCharacter::~CResCharacter() = default;

BOOL CResCharacter::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    return HasOneOfHeaders(pData, nSize, s_apszCharacterHeaders, sReason);
}
