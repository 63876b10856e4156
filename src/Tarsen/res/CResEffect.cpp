#include "Tarsen/res/CResEffect.h"

#include <cstring>

#include "platform/CString.h"
#include "sarnic/core/CByteReader.h"

namespace {

const char* const s_apszEffectHeaders[] = {"EFF V2.0"};

} // namespace

CResEffect::CResEffect() = default;

CResEffect::~CResEffect() = default;

BOOL CResEffect::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (!HasOneOfHeaders(pData, nSize, s_apszEffectHeaders, sReason))
        return FALSE;
    if (nSize < CRESEFFECT_BYTES) {
        sReason.Format("file of %u bytes holds no whole effect (%u)", (unsigned)nSize, (unsigned)CRESEFFECT_BYTES);
        return FALSE;
    }
    // The saved effect opens with its own signature; a record without it is not an effect,
    // whatever the file's header says.
    if (memcmp(pData + 8, CGAMEEFFECTBASE_SIGNATURE, 8) != 0) {
        sReason = "the saved effect does not begin with \"EFF V2.0\"";
        return FALSE;
    }
    m_pRecord = pData + 8;
    return TRUE;
}

void CResEffect::Clear()
{
    m_pRecord = nullptr;
}

BOOL CResEffect::GetRecord(CGameEffectBase& record) const
{
    if (!m_bParsed || m_pRecord == nullptr)
        return FALSE;
    CByteReader reader(m_pRecord, CGAMEEFFECTBASE_BYTES);
    return record.Read(reader);
}
