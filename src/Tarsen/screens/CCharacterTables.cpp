/*
 * Holds fixed look-up tables for characters: biography strings by class, name strings by hated
 * race, and portrait name prefixes by gender. All but one of the functions are plain look-ups that
 * change nothing; SetDefaultBiography writes its result into a sprite. Each look-up has its own
 * answer for an unknown key: 0, 0xFFFFFFFF or an empty string, so callers can't test them all
 * alike.
 */
#include "Tarsen/screens/CCharacterTables.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

namespace {

// These counts size the arrays and also bound the index later. Adding a name without raising its
// count fails to compile; raising the count alone leaves a null pointer at the end of the table.
constexpr int CCHARACTERTABLES_MALE_PORTRAITS = 51;
constexpr int CCHARACTERTABLES_FEMALE_PORTRAITS = 32;
const char* const CREATECHAR_MALE_PORTRAITS[CCHARACTERTABLES_MALE_PORTRAITS] = {
    "2MELF1_", "2MAAS1_", "2MBAR1_", "2MDEF1_", "2MDEF2_", "2MGNM1_", "2MHAF1_", "2MHUM1_", "2MHUM2_", "2MHUM3_",
    "2MHUM4_", "2MHUM5_", "2MHUM6_", "2MHUM7_", "2MPAL1_", "2MORC1_", "2MDWF1_", "2MDWF2_", "DMC_",    "DMF_",
    "DMF2_",   "DMT_",    "EMC_",    "EMF_",    "EMF2_",   "EMT_",    "EMW_",    "GMT_",    "GMW_",    "HaMF_",
    "HaMT_",   "HeMF_",   "HeMT_",   "HeMW_",   "HMC_",    "HMC2_",   "HMC3_",   "HMC4_",   "HMF_",    "HMF2_",
    "HMF3_",   "HMF4_",   "HMF5_",   "HMF6_",   "HMF7_",   "HMW_",    "HMW2_",   "HMW3_",   "HMW4_",   "HMB_",
    "HMB2_"};
const char* const CREATECHAR_FEMALE_PORTRAITS[CCHARACTERTABLES_FEMALE_PORTRAITS] = {
    "2FBAR1_", "2FDEF1_", "2FELF1_", "2FELF2_", "2FELF3_", "2FGNM1_", "2FHUM1_", "2FHUM2_",
    "2FHUM3_", "2FHUM4_", "2FTIF1_", "2FORC1_", "DFF_",    "EFC_",    "EFF_",    "EFW_",
    "EFW2_",   "GFW_",    "HaFF_",   "HeFC_",   "HaFT_",   "HeFB_",   "HeFF_",   "HeFW_",
    "HFD_",    "HFF_",    "HFF2_",   "HFT_",    "HFT2_",   "HFW_",    "HFW2_",   "HFW3_"};

} // namespace

DWORD CCharacterTables::GetDefaultBiography(BYTE nClass)
{
    static constexpr DWORD s_aBiographies[11] = {27862, 19425, 19422, 19421, 19423, 27860,
                                                 19427, 19429, 19428, 27863, 19430};
    // Classes count from 1, the table from 0: class 1 gives 27862, class 11 gives 19430, while 0
    // and 12 give 0, meaning no default.
    return nClass >= 1 && nClass <= 11 ? s_aBiographies[nClass - 1] : 0;
}

void CCharacterTables::SetDefaultBiography(CGameSprite& sprite)
{
    // Game-data characters and imported files may carry any class: without a default the
    // biography stays as it is.
    const DWORD nStrref = GetDefaultBiography(sprite.m_derivedStats.GetBestClass());
    if (nStrref == 0)
        return;
    // The reference is kept in two places, the sprite's field and entry 63 of the 4-byte values at
    // SOUND_SET, 252 bytes in. Both are written together so that they agree.
    sprite.m_nBiographyStrref = nStrref;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 63 * 4, nStrref);
}

DWORD CCharacterTables::GetHatedRaceNameRef(BYTE nRace)
{
    switch (nRace) {
    case 113: return 15975;
    case 118: return 37617;
    case 153: return 3279;
    case 155: return 3280;
    case 157: return 3281;
    case 160: return 3282;
    case 161: return 3290;
    case 165: return 3288;
    case 166: return 3289;
    case 167: return 3285;
    case 168: return 30850;
    case 174: return 37616;
    case 180: return 28367;
    case 181: return 37606;
    case 182: return 37607;
    case 191: return 37605;
    default:
        // A race outside the list is treated as a caller's error. If execution goes on after the
        // assert, the result is 0xFFFFFFFF, not 0.
        SN_ASSERT(FALSE, "FALSE");
        return (DWORD)-1;
    }
}

int CCharacterTables::GetDefaultPortraitCount(BYTE nGender)
{
    // A gender other than 1 or 2 has no portraits, and the count of 0 makes the prefix look-up
    // below refuse every index.
    return nGender == 1 ? CCHARACTERTABLES_MALE_PORTRAITS
                        : nGender == 2 ? CCHARACTERTABLES_FEMALE_PORTRAITS : 0;
}

CString CCharacterTables::GetDefaultPortraitPrefixOfGender(BYTE nGender, int nIndex)
{
    // The index comes from the portrait pop-up's stepping, which wraps within the table.
    if (nIndex < 0 || nIndex >= GetDefaultPortraitCount(nGender))
        return CString();
    // Only genders 1 and 2 get this far, so the second branch is always gender 2. For gender 1,
    // index 50 gives "HMB2_" and 51 has already returned an empty string.
    return nGender == 1 ? CREATECHAR_MALE_PORTRAITS[nIndex] : CREATECHAR_FEMALE_PORTRAITS[nIndex];
}
