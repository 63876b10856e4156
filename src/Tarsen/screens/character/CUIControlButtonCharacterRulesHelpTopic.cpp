/*
 * Passes a click on a rules-help hot spot to the character screen, which gets the control's id and
 * decides what it selects. A click with no character screen asserts and is then ignored.
 */
#include "Tarsen/screens/character/CUIControlButtonCharacterRulesHelpTopic.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/character/CScreenCharacter.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD RULESHELPTOPIC_FIRST_TOPIC = 71;

} // namespace

CUIControlButtonCharacterRulesHelpTopic::CUIControlButtonCharacterRulesHelpTopic(CUIPanel* pPanel,
                                                                                 const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
}

void CUIControlButtonCharacterRulesHelpTopic::OnLButtonClick(LONG, LONG)
{
    CScreenCharacter* pCharacter = ScreenOf<CScreenCharacter>();
    SN_ASSERT(pCharacter != nullptr, "pCharacter != NULL");
    if (pCharacter != nullptr)
        pCharacter->OnRulesHelpTopic(m_nID);
}

// Ids from 71 up report success without painting, so 71 stays invisible but clickable, while 37 is
// painted by the base button.
BOOL CUIControlButtonCharacterRulesHelpTopic::Draw(const RECT& rClip)
{
    // The topic spots lie over the topic labels, which show the names.
    if (m_nID >= RULESHELPTOPIC_FIRST_TOPIC)
        return TRUE;
    return CUIControlButton::Draw(rClip);
}
