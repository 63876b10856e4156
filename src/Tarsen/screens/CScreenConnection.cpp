/*
 * Stamps the moment the screen's start is armed, then clears and flips the back surface on each
 * sync tick.
 */
#include "Tarsen/screens/CScreenConnection.h"

#include "platform/Log.h"
#include "platform/Timing.h"
#include "sarnic/video/CVidMode.h"

CScreenConnection::CScreenConnection()
{
    SelectVideoMode(0);
}

void CScreenConnection::PrepareStart(int nStart)
{
    m_nStart = nStart;
    m_bStartArmed = TRUE;
    m_nStartTime = GetTickCount();
}

void CScreenConnection::OnSyncTick()
{
    // Set before the video mode check, so OnAsyncTick can move on even when nothing was drawn.
    if (!m_bLogged) {
        m_bLogged = true;
        LogPrintf("Connection screen\n");
    }
    if (pVidMode == nullptr)
        return;
    pVidMode->FillSurface(CVIDORV_SURFACE_BACK, 0);
    pVidMode->Flip(TRUE);
}
