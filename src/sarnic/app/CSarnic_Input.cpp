// Input polling. Mouse and keyboard reach the active engine only through this step, once
// per update, from the asynchronous key table: an engine sees at most one transition per
// button and tick, in step with the game. Keys typed fire from the platform's queue of
// presses, each once and in the order typed. Only the wheel comes from window messages.
#include "sarnic/app/CSarnic.h"

#include <cstdlib>
#include <ctime>
#include <vector>

#include "sarnic/app/CEngine.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidMode.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Rect.h"
#include "platform/System.h"
#include "platform/Timing.h"
#include "platform/VirtualKeys.h"
#include "platform/Window.h"

void CSarnic::InitMouseWheel()
{
    // Converted with the frame rate of construction time (30), whatever is set later.
    UINT nDoubleClickMs = GetDoubleClickTime();
    if (nDoubleClickMs == 0)
        nDoubleClickMs = 500;
    m_nDoubleClickTicks = (int)((nDoubleClickMs * 10) / (10000 / g_nMaxFrameRate) + 1);
    for (CSarnicButton& button : m_aButtons)
        button.m_nTicks = (UINT)m_nDoubleClickTicks;
    m_nDoubleClickWidth = GetSystemMetrics(SM_CXDOUBLECLK);
    m_nDoubleClickHeight = GetSystemMetrics(SM_CYDOUBLECLK);

    UINT nDelay = 1, nSpeed = 8;
    if (!SystemParametersInfoA(SPI_GETKEYBOARDDELAY, 0, &nDelay, 0))
        nDelay = 1;
    if (!SystemParametersInfoA(SPI_GETKEYBOARDSPEED, 0, &nSpeed, 0))
        nSpeed = 8;
    m_nKeyRepeatDelay = (int)((nDelay + 1) * 15);
    m_nKeyRepeatInterval = (int)(g_nMaxFrameRate / (nSpeed + 1) + 1);

    BOOL bSwapped = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    m_nPrimaryButtonKey = bSwapped ? VK_RBUTTON : VK_LBUTTON;
    m_nSecondaryButtonKey = bSwapped ? VK_LBUTTON : VK_RBUTTON;

    UINT nLines = 3;
    if (!SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &nLines, 0))
        nLines = 3;
    m_nWheelScrollLines = (int)nLines;
    // The alternative wheel driver's window does not exist here: its message is registered
    // and the standard wheel message stays in use.
    m_bMSWheel = 0;
    m_nMSWheelMessage = 522;
    RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    RegisterWindowMessageA("MSH_WHEELSUPPORT_MSG");
    RegisterWindowMessageA("MSH_SCROLL_LINES_MSG");

    m_csWheel.Lock();
    m_lWheelQueue.RemoveAll();
    m_csWheel.Unlock();
    m_nMouseX = -1;
    m_nMouseY = -1;
    CrtSrand((UINT)time(nullptr));
}

void CSarnic::QueueMouseWheel(WPARAM wParam)
{
    if (!m_csWheel.TryLock())
        return;
    m_lWheelQueue.AddTail((void*)(uintptr_t)(DWORD)wParam);
    m_csWheel.Unlock();
}

void CSarnic::ForgetPendingInput(CEngine* pEngine)
{
    for (CSarnicButton& button : m_aButtons)
        button.m_nTicks = (UINT)m_nDoubleClickTicks;
    for (int nKey : {m_nPrimaryButtonKey, m_nSecondaryButtonKey, (int)VK_MBUTTON}) {
        GetAsyncKeyState(nKey);
        TakeButtonPresses(nKey);
    }
    DropKeyPresses();
    if (pEngine == nullptr)
        return;
    CKeyInfo* pKeys = pEngine->GetCapturedKeys();
    SHORT nKeys = pEngine->GetNumCapturedKeys();
    for (SHORT i = 0; i < nKeys && pKeys != nullptr; ++i)
        pKeys[i].count = (GetAsyncKeyState(pKeys[i].key) & 0x8000) ? 1 : 0;
}

void CSarnic::SyncAsyncKeyStates()
{
    ForgetPendingInput(GetActiveEngine());
    m_bSuspended = 0;
}

namespace {

struct CButtonCalls {
    BOOL (CEngine::*pfnWants)();
    void (CEngine::*pfnDblClk)(LONG, LONG);
    void (CEngine::*pfnDown)(LONG, LONG);
    void (CEngine::*pfnUp)(LONG, LONG);
};

const CButtonCalls s_aButtonCalls[3] = {
    {&CEngine::WantsLButton, &CEngine::OnLButtonDblClk, &CEngine::OnLButtonDown, &CEngine::OnLButtonUp},
    {&CEngine::WantsRButton, &CEngine::OnRButtonDblClk, &CEngine::OnRButtonDown, &CEngine::OnRButtonUp},
    {&CEngine::WantsMButton, &CEngine::OnMButtonDblClk, &CEngine::OnMButtonDown, &CEngine::OnMButtonUp},
};

} // namespace

void CSarnic::UpdateFrame(int, int, int, int, int)
{
    if (m_bKeySyncPending.exchange(0))
        SyncAsyncKeyStates();
    if (m_bSuspended)
        return;
    ++m_nUpdateCount;
    if (m_bLoaderStarted && !m_bStopLoaderThread)
        cDimm.ResumeLoader();
    CountPerSecond(m_nUpdateCountSinceMeasure, m_nUpdateMeasureTick, m_nUpdatesPerSecond);

    CEngine* pEngine = GetActiveEngine();
    if (!m_bEngineReady || pEngine == nullptr)
        return;

    int nNotches = PollMouseWheel(pEngine);
    PollPointer(pEngine, nNotches);
    if (PollModifierKeys(pEngine)) {
        PollMouseButtons(pEngine);
        if (GetActiveEngine() == pEngine)
            PollCapturedKeys(pEngine);
    }
    pEngine->TimerTick();
    pEngine->OnAsyncTick();
}

int CSarnic::PollMouseWheel(CEngine* pEngine)
{
    // Whole notches go to the engine, the remainder waits for the next update.
    if (!m_csWheel.TryLock())
        return 0;
    LONG nWheelSum = 0;
    WORD nWheelKeys = 0;
    BOOL bAny = !m_lWheelQueue.IsEmpty();
    while (!m_lWheelQueue.IsEmpty()) {
        DWORD dwParam = (DWORD)(uintptr_t)m_lWheelQueue.RemoveHead();
        nWheelSum += (SHORT)HIWORD(dwParam);
        nWheelKeys = LOWORD(dwParam);
    }
    LONG nAbsolute = nWheelSum < 0 ? -nWheelSum : nWheelSum;
    int nNotches = (int)(nAbsolute / WHEEL_DELTA);
    LONG nRemainder = nWheelSum % WHEEL_DELTA;
    if (bAny && nRemainder != 0)
        m_lWheelQueue.AddTail((void*)(uintptr_t)MAKELONG(nWheelKeys, (WORD)(SHORT)nRemainder));
    m_csWheel.Unlock();
    if (nNotches > 0 && pEngine->WantsMouseWheel()) {
        ++m_nScreenEvents;
        pEngine->OnMouseWheel(nWheelSum >= 0, nNotches, m_nWheelScrollLines, nWheelKeys);
    }
    return nNotches;
}

void CSarnic::PollPointer(CEngine* pEngine, int nNotches)
{
    POINT pt{0, 0};
    GetCursorPos(&pt);
    // A held button let go since the last update: the pointer stays where it was let go for
    // this update, so that the press ends as the click it was and not as a drag to wherever
    // the pointer has gone since; its later moves come with the next update.
    const int aKeys[3] = {m_nPrimaryButtonKey, m_nSecondaryButtonKey, VK_MBUTTON};
    for (int i = 0; i < 3; ++i)
        if (m_aButtons[i].m_bHeld && (GetKeyState(aKeys[i]) & 0x8000) == 0 && GetButtonUpPos(aKeys[i], &pt))
            break;
    RECT rClient;
    int nOldX, nOldY;
    {
        CCriticalSectionGuard guard(m_csMouse);
        rClient = m_rClient;
        nOldX = m_nMouseX;
        nOldY = m_nMouseY;
    }
    int nGameWidth = CVideo::SCREENWIDTH, nGameHeight = CVideo::SCREENHEIGHT;
    int x = -1, y = -1;
    BOOL bInside = FALSE;
    // The game's pointer shows only where the mouse counts as on the game screen.
    BOOL bPointerVisible = TRUE;
    if (m_bFullScreen || PtInRect(&rClient, pt)) {
        x = pt.x - rClient.left;
        y = pt.y - rClient.top;
        bInside = TRUE;
        if (m_bEdgeMapping && !m_bFullScreen &&
            (x == 0 || y == 0 || x == nGameWidth - 1 || y == nGameHeight - 1)) {
            x = y = -1;
            bInside = FALSE;
            bPointerVisible = FALSE;
        }
    } else if (m_bEdgeMapping && (pt.x == 0 || pt.x == m_nScreenWidth - 1) && m_nScreenHeight > 1) {
        y = (nGameHeight - 1) * pt.y / (m_nScreenHeight - 1);
        x = pt.x == 0 ? 0 : nGameWidth - 1;
    } else if (m_bEdgeMapping && (pt.y == 0 || pt.y == m_nScreenHeight - 1) && m_nScreenWidth > 1) {
        x = (nGameWidth - 1) * pt.x / (m_nScreenWidth - 1);
        y = pt.y == 0 ? 0 : nGameHeight - 1;
    } else {
        bPointerVisible = FALSE;
    }
    if (pEngine->pVidMode != nullptr)
        pEngine->pVidMode->m_bPointerEnabled = bPointerVisible;
    if (x == nOldX && y == nOldY) {
        if (nNotches >= 1 && pEngine->WantsMouseMove()) {
            ++m_nScreenEvents;
            pEngine->OnMouseMove(x, y);
        }
        return;
    }
    {
        CCriticalSectionGuard guard(m_csMouse);
        m_nMouseX = x;
        m_nMouseY = y;
    }
    if (bInside)
        m_bPointerFlag = 0;
    ++m_nScreenEvents;
    if (pEngine->WantsMouseMove())
        pEngine->OnMouseMove(x, y);
}

BOOL CSarnic::PollModifierKeys(CEngine* pEngine)
{
    // Alt is read whether the engine wants it or not.
    if (pEngine->WantsCtrlKey())
        pEngine->SetCtrlKeyState((GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0);
    if (pEngine->WantsShiftKey())
        pEngine->SetShiftKeyState((GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0);
    BOOL bAlt = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    BOOL bWantsAlt = pEngine->WantsAltKey();
    if (bWantsAlt)
        pEngine->SetAltKeyState(bAlt);
    if (pEngine->WantsCapsLock())
        pEngine->SetCapsLockState((m_nCapsLock & 1) != 0);
    return bWantsAlt || !bAlt;
}

void CSarnic::SetModifierKeys(CEngine* pEngine, BOOL bCtrl, BOOL bShift, BOOL bAlt)
{
    if (pEngine->WantsCtrlKey())
        pEngine->SetCtrlKeyState(bCtrl);
    if (pEngine->WantsShiftKey())
        pEngine->SetShiftKeyState(bShift);
    if (pEngine->WantsAltKey())
        pEngine->SetAltKeyState(bAlt);
}

void CSarnic::PollMouseButtons(CEngine* pEngine)
{
    if (m_nMouseX == -1)
        return;
    const int aKeys[3] = {m_nPrimaryButtonKey, m_nSecondaryButtonKey, VK_MBUTTON};
    for (int i = 0; i < 3; ++i) {
        const CButtonCalls& calls = s_aButtonCalls[i];
        if (!(pEngine->*calls.pfnWants)())
            continue;
        CSarnicButton& button = m_aButtons[i];
        // The presses first: one that comes after the state is read waits for the next poll.
        int nPresses = TakeButtonPresses(aKeys[i]);
        const bool bDownNow = ((WORD)GetAsyncKeyState(aKeys[i]) & 0x8000) != 0;
        ++button.m_nTicks;
        // Every transition since the last poll, in order: a click shorter than an update goes
        // down and up, and two of them make a double click.
        // The up of a press made since the last poll is where the press was; the last up of the
        // poll is where the button was let go. An event that switched screens ends the poll: the
        // presses after it were made for the screen that is gone, and the switch forgot them.
        int nX = m_nMouseX, nY = m_nMouseY;
        for (;;) {
            if (button.m_bHeld) {
                if (bDownNow && nPresses == 0)
                    break;
                button.m_bHeld = 0;
                if (!bDownNow && nPresses == 0)
                    ButtonPoint(GetButtonUpPos, aKeys[i], nX, nY);
                ++m_nScreenEvents;
                (pEngine->*calls.pfnUp)(nX, nY);
                if (GetActiveEngine() != pEngine)
                    return;
            } else {
                if (nPresses == 0)
                    break;
                --nPresses;
                ButtonPoint(GetButtonDownPos, aKeys[i], nX, nY);
                button.m_bHeld = 1;
                ++m_nScreenEvents;
                PressMouseButton(pEngine, i, nX, nY);
                if (GetActiveEngine() != pEngine)
                    return;
            }
        }
    }
}

void CSarnic::ButtonPoint(BOOL (*pfnPos)(int, POINT*), int nKey, int& nX, int& nY)
{
    // A busy update comes late: the pointer may have left the place of the press or release.
    POINT pt{0, 0};
    if (!pfnPos(nKey, &pt))
        return;
    RECT rClient;
    {
        CCriticalSectionGuard guard(m_csMouse);
        rClient = m_rClient;
    }
    if (!m_bFullScreen && !PtInRect(&rClient, pt))
        return;
    const int x = pt.x - rClient.left, y = pt.y - rClient.top;
    if (x >= 0 && y >= 0 && x < CVideo::SCREENWIDTH && y < CVideo::SCREENHEIGHT) {
        nX = x;
        nY = y;
    }
}

void CSarnic::PressMouseButton(CEngine* pEngine, int nButton, int nX, int nY)
{
    const CButtonCalls& calls = s_aButtonCalls[nButton];
    CSarnicButton& button = m_aButtons[nButton];
    BOOL bDouble = button.m_nTicks < (UINT)m_nDoubleClickTicks &&
                   abs(nX - button.m_nLastDownX) <= m_nDoubleClickWidth / 2 &&
                   abs(nY - button.m_nLastDownY) <= m_nDoubleClickHeight / 2;
    if (bDouble) {
        (pEngine->*calls.pfnDblClk)(nX, nY);
        button.m_nTicks = (UINT)m_nDoubleClickTicks;
        return;
    }
    (pEngine->*calls.pfnDown)(nX, nY);
    button.m_nLastDownX = nX;
    button.m_nLastDownY = nY;
    button.m_nTicks = 0;
}

void CSarnic::PollCapturedKeys(CEngine* pEngine)
{
    // Every keyboard press since the last poll, in the order it came: the table below only
    // says whether a key was pressed, which would put "Mine" typed within one update in the
    // table's order and count four BackSpaces as one.
    CKeyPress aPresses[INPUT_KEY_PRESSES];
    const int nPresses = TakeKeyPresses(aPresses, INPUT_KEY_PRESSES);
    SHORT nKeys = pEngine->GetNumCapturedKeys();
    CKeyInfo* pKeys = pEngine->GetCapturedKeys();
    BYTE* pFlags = pEngine->GetCapturedKeyFlags();
    if (nKeys <= 0 || pKeys == nullptr || pFlags == nullptr)
        return;
    // The table counts how long each key has been down; a held key's repeats fire by its
    // delay and interval, at most once an update.
    std::vector<BYTE> aRepeatDue((size_t)nKeys, 0);
    for (SHORT i = 0; i < nKeys; ++i) {
        CKeyInfo& info = pKeys[i];
        WORD nState = (WORD)GetAsyncKeyState(info.key);
        if (nState == 0) {
            info.count = 0;
        } else if (nState == 0x8000) {
            ++info.count;
        } else {
            DWORD nOld = info.count;
            info.count = nOld + 1;
            BOOL bFires = nOld == 0;
            if (!bFires && info.count >= info.delay)
                bFires = info.interval == 0 || (info.count - info.delay) % info.interval == 0;
            aRepeatDue[(size_t)i] = bFires ? 1 : 0;
            if (!(nState & 0x8000))
                info.count = 0;
        }
    }
    // Each new press fires once. Presses go to the engine in runs that share the modifiers
    // that were down at them, which the engine is told before each run and given back after.
    SHORT nFired = 0;
    CKeyPress runKeys{};
    BOOL bRunsSent = FALSE;
    auto sendRun = [&]() {
        SetModifierKeys(pEngine, runKeys.bCtrl, runKeys.bShift, runKeys.bAlt);
        ++m_nScreenEvents;
        pEngine->OnKeyDown(nFired);
        nFired = 0;
        bRunsSent = TRUE;
        // A press that switched screens leaves the ones after it unsent, as a switch forgets
        // what the old screen had not taken.
        return GetActiveEngine() == pEngine;
    };
    BOOL bEngineStays = TRUE;
    for (int nPress = 0; nPress < nPresses && bEngineStays; ++nPress) {
        const CKeyPress& press = aPresses[nPress];
        for (SHORT i = 0; i < nKeys && bEngineStays; ++i) {
            if (pKeys[i].key != press.nKey)
                continue;
            if (press.bRepeat) {
                if (!aRepeatDue[(size_t)i])
                    continue;
                aRepeatDue[(size_t)i] = 0;
            }
            const BOOL bOtherKeys = press.bCtrl != runKeys.bCtrl || press.bShift != runKeys.bShift ||
                                    press.bAlt != runKeys.bAlt;
            if (nFired > 0 && (bOtherKeys || nFired == nKeys))
                bEngineStays = sendRun();
            if (!bEngineStays)
                break;
            runKeys = press;
            pFlags[nFired++] = press.nKey;
        }
    }
    if (nFired > 0 && bEngineStays)
        bEngineStays = sendRun();
    if (bRunsSent && bEngineStays)
        SetModifierKeys(pEngine, (GetKeyState(VK_CONTROL) & 0x8000) != 0, (GetKeyState(VK_SHIFT) & 0x8000) != 0,
                        (GetKeyState(VK_MENU) & 0x8000) != 0);
}
