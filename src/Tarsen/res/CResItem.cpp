#include "Tarsen/res/CResItem.h"

#include "platform/Log.h"
#include "sarnic/core/CByteReader.h"
#include "sarnic/res/CResRef.h"

CResItem::CResItem() : CResAbilityFile(CRESITEM_ABILITY_BYTES, CRESITEM_EFFECT_BYTES) {}

CResItem::~CResItem() = default;

namespace {

constexpr DWORD RESITEM_ABILITY_ICON = 4; // the ability's button icon, a resource name of 8

} // namespace

BOOL CResItem::Parse(BYTE* pData, DWORD nSize, CString& sReason)
{
    if (!ParseTables(pData, nSize, "ITM V2.0", CRESITEM_HEADER_BYTES, sReason))
        return FALSE;
    // A button without an icon is drawn and clicked as empty; the file says so at its first
    // load. The table was checked against the file above.
    if (m_bIconsChecked)
        return TRUE;
    m_bIconsChecked = TRUE;
    CByteReader rd(pData, nSize);
    rd.Seek(100);
    const DWORD nAbilityTable = rd.ReadU32(); // 100
    const WORD nAbilities = rd.ReadU16();     // 104
    for (DWORD n = 0; n < nAbilities; ++n)
        if (CResRef(pData + nAbilityTable + (uint64_t)n * CRESITEM_ABILITY_BYTES + RESITEM_ABILITY_ICON).IsEmpty())
            LogPrintf("Item file %s (type ITM): ability %u has no icon, its button stays empty\n",
                      GetResRef().FormatResRef().GetString(), (unsigned)n);
    return TRUE;
}

const BYTE* CResItem::GetAbilityEffect(DWORD nAbility, DWORD nEffect) const
{
    return AbilityEffectAt(nAbility, nEffect);
}
