/*
 * Supplies the feat rank base with its pip value by asking the record screen, so the control
 * stores no feat or rank.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterFeatRank.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonCharacterFeatRank::CUIControlButtonCharacterFeatRank(CUIPanel* pPanel,
                                                                     const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButtonFeatRank(pPanel, pControlInfo)
{
}

int CUIControlButtonCharacterFeatRank::GetPip()
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    // Without a screen the answer falls back to 0, so the caller still gets a defined value.
    return pCharacter != nullptr ? pCharacter->GetFeatPip(m_nID) : 0;
}
