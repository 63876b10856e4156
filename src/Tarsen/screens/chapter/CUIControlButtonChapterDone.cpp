/*
 * Turns a click on the Done control into the chapter screen's done step. The constructor sets the
 * label; the click looks up the screen, takes its panel manager's lock and holds it until OnDone
 * has returned.
 */
#include "Tarsen/screens/chapter/CUIControlButtonChapterDone.h"
#include "Tarsen/TarsenScreens.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

CUIControlButtonChapterDone::CUIControlButtonChapterDone(CUIPanel* pPanel, const UI_CONTROL_INFO* pControlInfo)
    : CUIControlButton(pPanel, pControlInfo)
{
    SetText(FetchString(CSCREENCHAPTER_STRREF_DONE));
}

void CUIControlButtonChapterDone::OnLButtonClick(LONG x, LONG y)
{
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    SN_ASSERT(pChapter != nullptr, "pChapter != NULL");
    if (pChapter == nullptr)
        return;
    CCriticalSectionGuard guard(pChapter->m_cUIManager.m_csLock);
    pChapter->OnDone();
}
