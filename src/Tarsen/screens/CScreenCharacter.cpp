/*
 * Gives a creature its class's stock biography, writing one strref to both the sprite and its base
 * stats so they agree.
 */
#include "Tarsen/screens/CScreenCharacter.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

CScreenCharacter::CScreenCharacter()
{
    SelectVideoMode(0);
}

DWORD CScreenCharacter::GetDefaultBiography(BYTE nClass)
{
    static constexpr DWORD s_aBiographies[11] = {27862, 19425, 19422, 19421, 19423, 27860,
                                                 19427, 19429, 19428, 27863, 19430};
    // Classes count from 1: class 1 reads entry 0 (27862), class 11 entry 10 (19430); 0 or 12
    // yields 0.
    return nClass >= 1 && nClass <= 11 ? s_aBiographies[nClass - 1] : 0;
}

void CScreenCharacter::SetDefaultBiography(CGameSprite& sprite)
{
    const DWORD nStrref = GetDefaultBiography(sprite.m_derivedStats.GetBestClass());
    SN_ASSERT(nStrref != 0, "iStringRef != 0");
    sprite.m_nBiographyStrref = nStrref;
    sprite.m_baseStats.SetU32(CCreatureFileBaseStats::SOUND_SET + 63 * 4, nStrref);
}
