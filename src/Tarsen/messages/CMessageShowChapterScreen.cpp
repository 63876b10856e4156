#include "Tarsen/messages/CMessageShowChapterScreen.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/CScreenBase.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/TarsenScreens.h"

void CMessageShowChapterScreen::Run()
{
    if (ScreenOf<CScreenChapter>() == nullptr)
        return;
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    // The screen shows the game's chapter from the named text table: switched to without a
    // text it would show no panel and nothing would ever leave it.
    if (pChapter->m_pTextList == nullptr)
        pChapter->StartChapter(m_resRef.IsEmpty() ? CString("CHAPTERS") : m_resRef.FormatResRef());
    CScreenBase* pActive = dynamic_cast<CScreenBase*>(g_pTarsenSarnic->GetActiveEngine());
    if (pActive != nullptr && pActive != pChapter)
        pActive->SwitchTo(pChapter);
}
