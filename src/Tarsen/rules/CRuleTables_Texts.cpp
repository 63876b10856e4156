// Names and texts of races, classes, alignments and genders; description tables; feat and
// skill ids. Text ids are fixed by the game; the texts and the tokens they set go through
// the application's talk tables. A code no table can hold is reported and named by -1.
#include "Tarsen/rules/CRuleTables.h"

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Equals -1 read as an unsigned id, so a table cell of -1 cast to DWORD and a hole in the arrays
// below mean the same thing.
constexpr DWORD NO_TEXT = (DWORD)-1;

void SetToken(const CString& sName, DWORD nStrref)
{
    // Before the application object exists there is no talk table, and the token is left unset.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.SetToken(sName, FetchString(nStrref));
}

// The id of the one bit of dwMasked among aBits, or nOther.
DWORD ByBit(DWORD dwMasked, const DWORD* aBits, const DWORD* aIds, int nCount, DWORD nOther)
{
    // The whole masked value is compared, not tested bit by bit, so zero or two bits at once match
    // nothing. Monk bits 0x18 equal neither 0x8 nor 0x10 and give nOther.
    for (int i = 0; i < nCount; ++i)
        if (dwMasked == aBits[i])
            return aIds[i];
    return nOther;
}

// Parallel arrays: entry i of the names belongs to bit i here, so an insertion in one must be made
// in all. The nine bits fill the mask 0x7FC0 that SchoolText applies.
const DWORD s_aSchoolBits[] = {0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000, 0x4000};
const DWORD s_aSchoolNames[] = {597, 2179, 2846, 2861, 2862, 3015, 12744, 12745, 18039};
const DWORD s_aSchoolKitNames[] = {502, 504, 2012, 2022, 12785, 12786, 12787, 12788, 9987};
// These nine bits fill the mask 0xFF8000, directly above the school bits, so one kit value can be
// masked for either group.
const DWORD s_aClericBits[] = {0x8000, 0x10000, 0x20000, 0x40000, 0x80000, 0x100000, 0x200000, 0x400000, 0x800000};
const DWORD s_aClericKitNames[] = {38097, 38098, 38099, 38100, 38101, 38102, 38103, 38106, 38107};
const DWORD s_aClericHelp[] = {38118, 38119, 38120, 38121, 38122, 38123, 38124, 38125, 38126};
const DWORD s_aMonkBits[] = {0x8, 0x10, 0x20};
const DWORD s_aMonkKitNames[] = {36877, 36878, 36879};
const DWORD s_aMonkHelp[] = {39410, 39411, 39412};
const DWORD s_aPaladinBits[] = {0x1, 0x2, 0x4};
const DWORD s_aPaladinKitNames[] = {36875, 36872, 36873};
const DWORD s_aPaladinHelp[] = {39407, 39408, 39409};
// Bit 0x4000 has no entry here, so a wizard with that kit gets the plain class help, as one
// without a kit does.
const DWORD s_aWizardHelpBits[] = {0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x2000};
const DWORD s_aWizardHelp[] = {9564, 9565, 9566, 9567, 9568, 9569, 9570, 9571};

//                          barb  bard  cler  drui  figh  monk  pala   rang  rogu  sorc  wiza
const DWORD s_aClassNames[] = {31, 7206, 7204, 7210, 7201, 30, 7217, 7200, 7202, 29, 7203};
// Indexed by nClass - 1 in the column order given above; IsClass must have passed first.
const DWORD s_aClassKitNames[] = {34, 1083, 1079, 1080, 1076, 33, 1078, 1077, 1082, 32, 1081};
const DWORD s_aClassHelp[] = {37, 9562, 9559, 9560, 9556, 36, 9558, 9557, 9561, 35, 9563};
const DWORD s_aClassLabels[] = {40, 10179, 10177, 10186, 10174, 39, 10194, 10173, 10175, 38, 10176};

// Classes 1, 5, 6 and 9 hold NO_TEXT here and in the names below, so callers must be ready for -1
// even from a valid class.
const DWORD s_aCasterButtons[] = {NO_TEXT, 39734, 39736, 39737, NO_TEXT, NO_TEXT, 39738, 39739, NO_TEXT, 39740, 39741};
const DWORD s_aCasterNames[] = {NO_TEXT, 39804, 39806, 39807, NO_TEXT, NO_TEXT, 39808, 39809, NO_TEXT, 39810, 39811};

// The row is nRace - 1 and the column is the subrace, with 0 for the plain race. NO_TEXT marks a
// subrace that the race lacks.
const DWORD s_aRaceNames[7][3] = {
    {1096, 5377, 5378}, {1097, 5379, 5380}, {1098, NO_TEXT, NO_TEXT}, {1100, 5381, 5382},
    {5374, 5383, 5384}, {1099, 5385, NO_TEXT}, {23, NO_TEXT, NO_TEXT},
};

BOOL IsClass(BYTE nClass)
{
    // Guards the nClass - 1 lookups: class 0 would wrap below the arrays and 12 would pass their
    // end.
    return nClass >= 1 && nClass <= 11;
}

// Several school bits name no school; no bit is the generalist's text only for kit names.
DWORD SchoolText(DWORD dwKit, const DWORD* aIds, DWORD nNoSchool)
{
    DWORD dwSchool = dwKit & 0x7FC0;
    if (dwSchool == 0)
        return nNoSchool;
    return ByBit(dwSchool, s_aSchoolBits, aIds, 9, NO_TEXT);
}

} // namespace

// Both tokens are set before the name is fetched, even for a code refused further down, and they
// keep their values after the call.
void CRuleTables::GetClassNameText(BYTE nClass, DWORD dwKit, DWORD dwFlags, CString& sText) const
{
    SetToken(TOKEN_MAGESCHOOL, SchoolText(dwKit, s_aSchoolNames, NO_TEXT));
    // Flag 0x200 is tested first and wins: flags 0x600 give 10367, not 10365.
    SetToken(TOKEN_FIGHTERTYPE, (dwFlags & 0x200) ? 10367 : (dwFlags & 0x400) ? 10365 : 10086);
    if (!IsClass(nClass)) {
        SnReport(__LINE__, __FILE__, "GetClassNameText: not a class");
        sText = FetchString(NO_TEXT);
        return;
    }
    sText = FetchString(s_aClassNames[nClass - 1]);
}

void CRuleTables::GetClassKitNameText(BYTE nClass, DWORD dwKit, DWORD dwFlags, CString& sText, BOOL bNotFemale) const
{
    // No school bit gives the same text as bit 0x4000 here, whereas GetClassNameText passes
    // NO_TEXT for it.
    SetToken(TOKEN_MAGESCHOOL, SchoolText(dwKit, s_aSchoolKitNames, 9987));
    SetToken(TOKEN_FIGHTERTYPE, (dwFlags & 0x200) ? 10371 : (dwFlags & 0x400) ? 10369 : nClass == 1 ? 34 : 16799);
    if (!IsClass(nClass)) {
        SnReport(__LINE__, __FILE__, "GetClassKitNameText: not a class");
        sText = FetchString(NO_TEXT);
        return;
    }
    DWORD nId = s_aClassKitNames[nClass - 1];
    // Kit bits are read only under the mask of the class at hand. No kit, or several bits under
    // the mask, leaves the plain class text in nId: cleric kit 0x40000 gives 38100, but 0xC0000
    // gives 1079.
    switch (nClass) {
    case 3:
        nId = ByBit(dwKit & 0xFF8000, s_aClericBits, s_aClericKitNames, 9, nId);
        break;
    case 6:
        nId = ByBit(dwKit & 0x38, s_aMonkBits, s_aMonkKitNames, 3, nId);
        break;
    case 7:
        // The fallen paladin's name comes before its kit.
        nId = (dwFlags & 0x200) ? 10371 : ByBit(dwKit & 0x7, s_aPaladinBits, s_aPaladinKitNames, 3, nId);
        break;
    case 8:
        if (dwFlags & 0x400)
            nId = 10369;
        break;
    case 10:
        // 32 is also the table's own entry for class 10, so only a FALSE bNotFemale changes the
        // text.
        nId = bNotFemale ? 32 : 40352;
        break;
    default:
        break;
    }
    sText = FetchString(nId);
}

// Hands back the id instead of a text, sets no token and takes no flags, so a paladin with a kit
// bit gets that kit's help whatever has become of him.
DWORD CRuleTables::GetClassHelpRef(BYTE nClass, DWORD dwKit) const
{
    if (!IsClass(nClass))
        return NO_TEXT;
    DWORD nId = s_aClassHelp[nClass - 1];
    switch (nClass) {
    case 3:
        return ByBit(dwKit & 0xFF8000, s_aClericBits, s_aClericHelp, 9, nId);
    case 6:
        return ByBit(dwKit & 0x38, s_aMonkBits, s_aMonkHelp, 3, nId);
    case 7:
        return ByBit(dwKit & 0x7, s_aPaladinBits, s_aPaladinHelp, 3, nId);
    case 11:
        return ByBit(dwKit & 0x7FC0, s_aWizardHelpBits, s_aWizardHelp, 8, nId);
    default:
        return nId;
    }
}

// The kit argument is ignored: a label depends on the class alone.
void CRuleTables::GetClassLabelText(BYTE nClass, DWORD, CString& sText) const
{
    sText = FetchString(IsClass(nClass) ? s_aClassLabels[nClass - 1] : NO_TEXT);
}

DWORD CRuleTables::GetCasterClassButtonRef(BYTE nClass) const
{
    return IsClass(nClass) ? s_aCasterButtons[nClass - 1] : NO_TEXT;
}

DWORD CRuleTables::GetCasterClassNameRef(BYTE nClass) const
{
    return IsClass(nClass) ? s_aCasterNames[nClass - 1] : NO_TEXT;
}

// Race 2 with subrace 1 gives 5379. Race 3 has no subraces, so subrace 1 is reported and the text
// for -1 is fetched.
void CRuleTables::GetRaceNameText(BYTE nRace, CString& sText, BYTE nSubRace) const
{
    DWORD nId = NO_TEXT;
    if (nRace >= 1 && nRace <= 7) {
        // The subrace is bounded before it indexes the row, so 3 and above count as absent too.
        nId = nSubRace <= 2 ? s_aRaceNames[nRace - 1][nSubRace] : NO_TEXT;
        if (nId == NO_TEXT)
            SnReport(__LINE__, __FILE__, "GetRaceNameText: a subrace the race does not have");
    }
    sText = FetchString(nId);
}

void CRuleTables::GetAlignmentNameText(BYTE nAlignment, CString& sText) const
{
    static const DWORD s_aIds[3][3] = {{1102, 1104, 1103}, {1105, 1106, 1107}, {1108, 1109, 1110}};
    // The high nibble picks the row and the low nibble the column, both from 1: 0x23 is row 1,
    // column 2 after the subtraction, giving 1107.
    BYTE nEthics = nAlignment >> 4, nMorals = nAlignment & 0xF;
    DWORD nId = NO_TEXT;
    if (nEthics >= 1 && nEthics <= 3 && nMorals >= 1 && nMorals <= 3)
        nId = s_aIds[nEthics - 1][nMorals - 1];
    else
        SnReport(__LINE__, __FILE__, "GetAlignmentNameText: not an alignment");
    sText = FetchString(nId);
}

void CRuleTables::GetGenderNameText(BYTE nGender, CString& sText) const
{
    DWORD nId = nGender == 1 ? 1050 : nGender == 2 ? 1051 : NO_TEXT;
    if (nId == NO_TEXT)
        SnReport(__LINE__, __FILE__, "GetGenderNameText: not a gender");
    sText = FetchString(nId);
}

void CRuleTables::GetScriptDescription(const CString& sScript, CString& sTitle, CString& sDescription) const
{
    const C2daTable& table = T(TABLE_SCRPDESC);
    // One lookup decides for both texts: a script whose title cell reads -1 takes title and
    // description from the CUSTOM row.
    CString sKey = table.GetInt(TITLE, sScript) == -1 ? CUSTOM : sScript;
    // The token keeps the script's own name, also in the custom texts.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_tlkTable.SetToken(TOKEN_SCRIPT, sScript);
    sTitle = FetchString((DWORD)table.GetInt(TITLE, sKey));
    sDescription = FetchString((DWORD)table.GetInt(DESCRIPTION, sKey));
}

void CRuleTables::GetStatDescription(int nStat, CString& sText) const
{
    sText = FetchString((DWORD)T(TABLE_STATDESC).GetInt(DESCRIPTION, FormatKey(nStat)));
}

void CRuleTables::GetMovieDescription(const CString& sMovie, CString& sText) const
{
    sText = FetchString((DWORD)T(TABLE_MOVIDESC).GetInt(DESCRIPTION, sMovie));
}

void CRuleTables::GetSpellDescription(const CString& sKey, CString& sText) const
{
    sText = FetchString((DWORD)T(TABLE_SPELDESC).GetInt(DESCRIPTION, sKey));
}

// FindListText derives row ids by the same rule, so an id obtained here leads back to its row
// unless an earlier row has the same id.
int CRuleTables::GetFeatId(int nRow) const
{
    LONG nId = nRow; // a cell without a number leaves the row index, as the scan does
    C2daTable::ScanInt(T(TABLE_FEATS).GetAt(0, nRow), nId);
    return nId;
}

int CRuleTables::GetSkillId(int nRow) const
{
    LONG nId = nRow;
    C2daTable::ScanInt(T(TABLE_SKILLS).GetAt(0, nRow), nId);
    return nId;
}

// The first row with the id decides, and later duplicates are not looked at.
int CRuleTables::FindListText(const C2daTable& table, int nId, int nColumn)
{
    for (int nRow = 0; nRow < table.GetHeight(); ++nRow) {
        // The row index is set anew for each row, so a cell without a number cannot inherit the id
        // of the row before.
        LONG nRowId = nRow;
        C2daTable::ScanInt(table.GetAt(0, nRow), nRowId);
        if (nRowId != nId)
            continue;
        LONG nText = 0;
        C2daTable::ScanInt(table.GetAt(nColumn, nRow), nText);
        // An empty or zero text cell becomes -1, the value that FetchString callers use for no
        // text, and the search still ends here.
        return nText != 0 ? nText : -1;
    }
    return -1;
}

int CRuleTables::GetFeatNameRef(int nFeat) const
{
    // In both lists column 1 holds the name and column 2 the description.
    return FindListText(T(TABLE_FEATS), nFeat, 1);
}

int CRuleTables::GetFeatDescriptionRef(int nFeat) const
{
    return FindListText(T(TABLE_FEATS), nFeat, 2);
}

int CRuleTables::GetSkillNameRef(int nSkill) const
{
    return FindListText(T(TABLE_SKILLS), nSkill, 1);
}

int CRuleTables::GetSkillDescriptionRef(int nSkill) const
{
    return FindListText(T(TABLE_SKILLS), nSkill, 2);
}
