#include "Tarsen/ui/CUIControlButtonMultiPlayerPortrait.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/SnUtil.h"

// The game's table builds it on the multiplayer screen's rows and as the speaker's portrait
// of the world screen's dialogue panels, which take no click.

void CUIControlButtonMultiPlayerPortrait::OnLButtonClick(LONG x, LONG y)
{
    CScreenBase* pScreen = ScreenBaseOf<CScreenMultiPlayer>();
    SN_ASSERT(pScreen != nullptr, "pMultiPlayer != NULL");
    if (pScreen == nullptr)
        return;
    pScreen->OnPortraitClick((int)(m_nID - CUICONTROLBUTTONMULTIPLAYERPORTRAIT_FIRST));
}
