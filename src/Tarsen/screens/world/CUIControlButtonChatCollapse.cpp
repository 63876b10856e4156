/*
 * On release, swaps the large multiplayer chat panel for the small one through
 * CUIControlButtonChatExpand::SwapChatPanels, then copies a label's text and the portrait across.
 * The copying comes after the swap and depends on its result.
 */
#include "Tarsen/screens/world/CUIControlButtonChatCollapse.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/screens/world/CUIControlButtonChatExpand.h"
#include "Tarsen/ui/CUIControlButtonPortrait.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIPanel.h"

namespace {

constexpr DWORD CHATCOLLAPSE_GOLD_LABEL = 0x10000009;
constexpr DWORD CHATCOLLAPSE_PORTRAIT = 11;

} // namespace

void CUIControlButtonChatCollapse::OnLButtonUp(LONG x, LONG y)
{
    const DWORD nOwn = CScreenWorld::GetMultiplayerMainPanelId();
    const DWORD nOther = CScreenWorld::GetMultiplayerChatPanelId();
    // FALSE also covers a release outside the button or a message display that is not on the large
    // panel; the small panel then keeps what it had.
    if (!CUIControlButtonChatExpand::SwapChatPanels(*this, x, y, nOwn, nOther))
        return;
    // The small panel shows what the large one showed of the conversation.
    CUIManager& manager = OwnScreenOf<CScreenWorld>("pWorld != NULL")->m_cUIManager;
    CUIPanel* pLarge = manager.GetPanel(nOwn);
    CUIPanel* pSmall = manager.GetPanel(nOther);
    if (pLarge == nullptr || pSmall == nullptr)
        return;
    // Both panels use the same control ids. The label and the portrait are each copied only if
    // both ends exist with the expected type, so one missing pair does not stop the other.
    CUIControlLabel* pFrom = dynamic_cast<CUIControlLabel*>(pLarge->GetControl(CHATCOLLAPSE_GOLD_LABEL));
    CUIControlLabel* pTo = dynamic_cast<CUIControlLabel*>(pSmall->GetControl(CHATCOLLAPSE_GOLD_LABEL));
    if (pFrom != nullptr && pTo != nullptr)
        pTo->SetText(pFrom->m_sText);
    CUIControlButtonPortrait* pFromPortrait =
        dynamic_cast<CUIControlButtonPortrait*>(pLarge->GetControl(CHATCOLLAPSE_PORTRAIT));
    CUIControlButtonPortrait* pToPortrait =
        dynamic_cast<CUIControlButtonPortrait*>(pSmall->GetControl(CHATCOLLAPSE_PORTRAIT));
    if (pFromPortrait != nullptr && pToPortrait != nullptr)
        pToPortrait->SetPortrait(pFromPortrait->GetPortrait());
}
