/*
 * Steps an engine's timers once per update and hands screen and video-mode changes on to the
 * application. Each constructor refreshes the class-wide pointers from g_pSarnic; without an
 * application pSarnic becomes null and the other three keep their values, hence the null tests
 * before use.
 */
#include "sarnic/app/CEngine.h"

#include "sarnic/core/CEngineTimer.h"
#include "sarnic/app/CSarnic.h"
#include "sarnic/video/CVidMode.h"
#include "sarnic/video/CVideo.h"

CSarnic* CEngine::pSarnic = nullptr;
CDimm* CEngine::pDimm = nullptr;
CVideo* CEngine::pVideo = nullptr;
CSoundMixer* CEngine::pSoundMixer = nullptr;

CEngine::CEngine()
{
    pSarnic = g_pSarnic;
    if (g_pSarnic != nullptr) {
        pDimm = &g_pSarnic->cDimm;
        pVideo = &g_pSarnic->cVideo;
        pSoundMixer = &g_pSarnic->cSoundMixer;
    }
}

CEngine::~CEngine()
{
    timerList.RemoveAll();
}

void CEngine::SelectEngine(CEngine* pEngine)
{
    if (pSarnic != nullptr)
        pSarnic->SelectEngine(pEngine);
}

void CEngine::TimerTick()
{
    DWORD nFrameRate = g_nMaxFrameRate != 0 ? g_nMaxFrameRate : 30;
    // Timer periods count ten-thousandths of a second: at 30 updates a second a step is 333,
    // rounded down.
    LONG nStep = (LONG)(10000 / nFrameRate);
    POSITION pos = timerList.GetHeadPosition();
    while (pos != nullptr) {
        // The next node is taken first: a one-shot timer leaves the list as it fires.
        auto* pTimer = (CEngineTimer*)timerList.GetNext(pos);
        if (pTimer == nullptr)
            continue;
        BOOL bFired = FALSE;
        if (pTimer->bEveryTick) {
            pTimer->Fire();
            bFired = TRUE;
        } else {
            // The remainder carries over: with period 1000 and step 333 the fourth tick reaches
            // 1332, fires and keeps 332. A timer fires at most once per tick, however short its
            // period.
            pTimer->accumulator += nStep;
            if (pTimer->accumulator >= pTimer->period) {
                pTimer->Fire();
                bFired = TRUE;
                // A period of 0 would divide by zero; such a timer simply fires every tick.
                pTimer->accumulator = pTimer->period > 0 ? pTimer->accumulator % pTimer->period : 0;
            }
        }
        // Tested after Fire, since the callback may already have taken the timer off its list.
        if (bFired && pTimer->bOneShot && pTimer->bInList && pTimer->pEngine != nullptr &&
            pTimer->position != nullptr) {
            pTimer->pEngine->timerList.RemoveAt(pTimer->position);
            pTimer->bInList = FALSE;
            pTimer->position = nullptr;
        }
    }
}

BOOL CEngine::SelectVideoMode(int nMode)
{
    if (pVideo == nullptr)
        return FALSE;
    CVidMode* pPrevious = pVidMode;
    pVidMode = pVideo->GetVidMode(nMode);
    // An inactive engine only stores the mode. An unknown mode leaves pVidMode null.
    if (pVidMode != nullptr && pSarnic != nullptr && pSarnic->GetActiveEngine() == this) {
        pVidMode->ActivateVideoMode(pPrevious, nullptr, TRUE);
        pVideo->cSoftBlt.Init();
    }
    return pVidMode != nullptr;
}
