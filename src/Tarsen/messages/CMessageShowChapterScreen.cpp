#include "Tarsen/messages/CMessageShowChapterScreen.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/CScreenChapter.h"

void CMessageShowChapterScreen::Run()
{
    if (g_pTarsenSarnic == nullptr || g_pTarsenSarnic->m_pScreenChapter == nullptr)
        return;
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pActive != nullptr && pActive != g_pTarsenSarnic->m_pScreenChapter)
        pActive->SwitchTo(g_pTarsenSarnic->m_pScreenChapter);
}
