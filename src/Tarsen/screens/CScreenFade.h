// CScreenFade.h — the fade of the view to black and back that the fade message starts. A
// quick fade (fewer than 10 steps asked) runs 20 steps of one unit each, one every 60 ms of
// the clock; a slow one one unit per update. The update thread advances it and asks for a
// frame at each step, so nothing waits while the view fades. The amount drawn is the video
// mode's fade value (CVidMode::FADE_MAX full brightness, 0 black). Update thread only.
#pragma once
#include "platform/WinTypes.h"

class CScreenFade {
public:
    static constexpr int QUICK_STEPS = 20;
    static constexpr DWORD QUICK_STEP_MS = 60;
    static constexpr BYTE SLOW_FROM_STEPS = 10;

    // Mode 0 fades in from black, any other mode out to black; nSteps, when not 0, becomes the
    // fade maximum. A new fade replaces the one running. nNow is the clock in ms.
    static void Start(BYTE nMode, BYTE nSteps, DWORD nNow);
    // One update: the steps whose time has come, each asking for a frame.
    static void Update(DWORD nNow);
    // Ends any fade and shows the view at full brightness (a new game, tests).
    static void Reset();
    static BOOL IsRunning() { return s_nStepsLeft > 0 || s_bSlow; }
    // The amount drawn now: 0 black .. the fade maximum.
    static BYTE GetAmount() { return s_nAmount; }

private:
    static void Step();

    static BYTE s_nDirection; // non-zero while fading out
    static BYTE s_nAmount;
    static int s_nStepsLeft;  // of a quick fade
    static BOOL s_bSlow;
    static DWORD s_nNextStep;
};
