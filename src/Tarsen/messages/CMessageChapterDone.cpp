/*
 * Takes the chapter's end from the session's host and passes it to the active chapter screen; a
 * frame that finds another screen active is dropped, not kept for later.
 */
#include "Tarsen/messages/CMessageChapterDone.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/screens/chapter/CScreenChapter.h"
#include "Tarsen/TarsenScreens.h"

BOOL CMessageChapterDone::MayRunFrom(DWORD nSenderId) const
{
    return g_pTarsenSarnic != nullptr && nSenderId == g_pTarsenSarnic->cNetwork.m_nHostPlayerId;
}

void CMessageChapterDone::Run()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    CScreenChapter* pChapter = ScreenOf<CScreenChapter>();
    if (pChapter == nullptr || g_pTarsenSarnic->GetActiveEngine() != pChapter)
        return;
    pChapter->OnDone();
}
