/*
 * Provides an application object that installs itself as the global one, translates between
 * resource types and extensions through one table, and creates resource objects for some of those
 * types. Whatever it does not handle goes to CSarnic. Its thread functions only register their
 * thread.
 */
#include "support/TestSarnic.h"

#include <new>

#include "sarnic/res/CResINI.h"
#include "sarnic/res/CResText.h"
#include "sarnic/res/CResUI.h"
#include "platform/Profile.h"

namespace {

struct CTestTypeName {
    WORD nType;
    LPCSTR pszExtension;
};

// Searched in both directions with the first match winning, so a type or extension listed twice
// would hide its later entry.
const CTestTypeName s_aTestTypes[] = {
    {CTESTSARNIC_RESTYPE_UI, "SNU"},        {CTESTSARNIC_RESTYPE_ITEM, "ITM"},
    {CTESTSARNIC_RESTYPE_SCRIPT, "BCS"},    {CTESTSARNIC_RESTYPE_IDS, "IDS"},
    {CTESTSARNIC_RESTYPE_CREATURE, "CRE"},  {CTESTSARNIC_RESTYPE_2DA, "2DA"},
    {CTESTSARNIC_RESTYPE_GAME, "GAM"},
    {CTESTSARNIC_RESTYPE_SCRIPT_BS, "BS"},  {CTESTSARNIC_RESTYPE_CHARACTER, "CHR"},
    {CTESTSARNIC_RESTYPE_INI, "INI"},
};

} // namespace

CTestSarnic::CTestSarnic()
{
    g_pSarnic = this;
}

CTestSarnic::~CTestSarnic()
{
    // Done while this class's overrides still exist; after this destructor, virtual calls reach
    // CSarnic's versions.
    StopThreads();
    // Another application may have become the current one since, and its pointer must survive.
    if (g_pSarnic == this)
        g_pSarnic = nullptr;
}

void CTestSarnic::NetworkThread()
{
    RegisterThread();
}

void CTestSarnic::ResourceThread()
{
    RegisterThread();
}

void CTestSarnic::AIThread()
{
    RegisterThread();
}

void CTestSarnic::SoundThread()
{
    RegisterThread();
}

CRes* CTestSarnic::CreateResObject(WORD nType)
{
    switch (nType) {
    case CTESTSARNIC_RESTYPE_UI:
        // A failed allocation yields null instead of an exception.
        return new (std::nothrow) CResUI;
    case CTESTSARNIC_RESTYPE_SCRIPT:
    case CTESTSARNIC_RESTYPE_IDS:
    case CTESTSARNIC_RESTYPE_2DA:
    case CTESTSARNIC_RESTYPE_SCRIPT_BS:
        return new (std::nothrow) CResText;
    case CTESTSARNIC_RESTYPE_INI:
        return new (std::nothrow) CResINI;
    // Items, creatures, games and characters have table entries yet are created by the base class.
    default:
        return CSarnic::CreateResObject(nType);
    }
}

WORD CTestSarnic::GetResTypeFromExtension(const CString& sExtension)
{
    for (const CTestTypeName& entry : s_aTestTypes)
        if (sExtension.CompareNoCase(entry.pszExtension) == 0)
            return entry.nType;
    return CSarnic::GetResTypeFromExtension(sExtension);
}

void CTestSarnic::GetResExtension(WORD nType, CString& sExtension)
{
    for (const CTestTypeName& entry : s_aTestTypes) {
        if (entry.nType == nType) {
            sExtension = entry.pszExtension;
            return;
        }
    }
    CSarnic::GetResExtension(nType, sExtension);
}

void CTestSarnic::SaveBitsPerPixel(WORD nBits)
{
    // Any depth other than 24 or 32 is stored as 16, so 8 becomes "16".
    LPCSTR pszValue = nBits == 24 ? "24" : (nBits == 32 ? "32" : "16");
    WritePrivateProfileStringA("Program Options", "BitsPerPixel", pszValue, GetIniFileName());
}
