#include "Tarsen/screens/CScreenFade.h"

#include <algorithm>

#include "Tarsen/CTarsenSarnic.h"
#include "sarnic/video/CVidMode.h"

BYTE CScreenFade::s_nDirection = 0;
BYTE CScreenFade::s_nAmount = 20;
int CScreenFade::s_nStepsLeft = 0;
BOOL CScreenFade::s_bSlow = FALSE;
DWORD CScreenFade::s_nNextStep = 0;

namespace {

// The amount and the way it goes to the video mode that draws it, when there is one. The
// area's updates step the mode's fade the same way, so a step never takes back what they did.
void ShowFadeAmount(BYTE nAmount, BYTE nDirection, BOOL bStep)
{
    if (g_pTarsenSarnic == nullptr)
        return;
    if (CVidMode* pMode = g_pTarsenSarnic->GetCurrentVideoMode()) {
        pMode->m_bFadeOut = nDirection != 0 ? 1 : 0;
        if (!bStep)
            pMode->m_nFade = nAmount;
        else if (nDirection != 0)
            pMode->m_nFade = std::min(pMode->m_nFade, nAmount);
        else
            pMode->m_nFade = std::max(pMode->m_nFade, nAmount);
    }
    g_pTarsenSarnic->RequestDraw();
}

} // namespace

void CScreenFade::Start(BYTE nMode, BYTE nSteps, DWORD nNow)
{
    if (nSteps != 0)
        CVidMode::FADE_MAX = nSteps;
    s_nDirection = nMode;
    s_nAmount = nMode != 0 ? CVidMode::FADE_MAX : 0;
    ShowFadeAmount(s_nAmount, s_nDirection, FALSE);
    if (nSteps >= SLOW_FROM_STEPS) {
        s_bSlow = TRUE;
        s_nStepsLeft = 0;
        return;
    }
    s_bSlow = FALSE;
    s_nStepsLeft = QUICK_STEPS;
    s_nNextStep = nNow;
}

void CScreenFade::Update(DWORD nNow)
{
    if (s_bSlow) {
        Step();
        const BYTE nEnd = s_nDirection != 0 ? 0 : CVidMode::FADE_MAX;
        if (s_nAmount == nEnd)
            s_bSlow = FALSE;
        return;
    }
    // Signed: the clock wraps, and a step is due once its time is not in the future.
    while (s_nStepsLeft > 0 && (int32_t)(nNow - s_nNextStep) >= 0) {
        Step();
        --s_nStepsLeft;
        s_nNextStep += QUICK_STEP_MS;
    }
}

void CScreenFade::Reset()
{
    s_nStepsLeft = 0;
    s_bSlow = FALSE;
    s_nDirection = 0;
    s_nAmount = CVidMode::FADE_MAX;
    ShowFadeAmount(s_nAmount, s_nDirection, FALSE);
}

void CScreenFade::Step()
{
    if (s_nDirection != 0) {
        if (s_nAmount > 0)
            --s_nAmount;
    } else if (s_nAmount < CVidMode::FADE_MAX) {
        ++s_nAmount;
    }
    ShowFadeAmount(s_nAmount, s_nDirection, TRUE);
}
