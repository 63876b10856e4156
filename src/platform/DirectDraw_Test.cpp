// The simulated display's process-wide state and the hooks through which tests change it:
// the mode list, the 5-5-5 choice, the video memory budget, injected results and lost
// surfaces.
#include "platform/DirectDraw_Local.h"

// Each hook in this file takes its reference here and then locks state.mutex before touching a
// field; the reference itself is handed out without the lock. The first call makes the state, and
// C++ lets only one thread run that initialiser.
CDDDisplayState& DDState()
{
    // Never destroyed: surfaces that objects with static lifetime release at exit still
    // find the display state, whichever of them was made first.
    static CDDDisplayState* s_pState = new CDDDisplayState;
    return *s_pState;
}

// Answers true, with the result in *phr, only while an injection is armed and its skips are used
// up; otherwise *phr is left alone. With nCount 2 and nSkip 1, the first call passes, the next two
// fail with hr, and later ones pass again.
bool DDInjected(DDINJECT nOperation, HRESULT* phr)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    CDDInjection& injection = state.aInjections[nOperation];
    if (injection.nCount <= 0)
        return false;
    if (injection.nSkip > 0) {
        --injection.nSkip;
        return false;
    }
    --injection.nCount;
    *phr = injection.hr;
    return true;
}

void DDSetDisplayModes(const DDDISPLAYMODE* pModes, int nModes)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bModesSet = true;
    // A null pointer or a count of zero or less stores an empty list. Since bModesSet is already
    // true, that stays distinct from the state DDResetDisplayModes leaves.
    state.aModes.assign(pModes, pModes + (pModes != nullptr && nModes > 0 ? nModes : 0));
}

void DDResetDisplayModes()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.bModesSet = false;
    state.aModes.clear();
}

void DDSetPixelFormat555(BOOL b555)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.b555 = b555 != FALSE;
}

void DDSetVideoMemorySurfaces(int nSurfaces)
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Negative counts collapse to -1, the value DDResetInjections restores; zero is kept as a
    // budget of its own.
    state.nVideoSurfaces = nSurfaces < 0 ? -1 : nSurfaces;
}

void DDInjectResult(DDINJECT nOperation, HRESULT hr, int nCount, int nSkip)
{
    if (nOperation < 0 || nOperation >= DDINJECT_COUNT)
        return;
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Arming an operation again replaces its old counts rather than adding to them.
    state.aInjections[nOperation] = CDDInjection{hr, nCount, nSkip};
}

// Resets more than the injections: the surface budget, the 5-5-5 choice and the mode list go back
// too. The live set and the created count stay as they are.
void DDResetInjections()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (CDDInjection& injection : state.aInjections)
        injection = CDDInjection{};
    state.nVideoSurfaces = -1;
    state.b555 = false;
    state.bModesSet = false;
    state.aModes.clear();
}

void DDLoseAllSurfaces()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    for (IDirectDrawSurface* p : state.setLive)
        p->m_pData->bLost = true;
}

int DDGetLiveSurfaceCount()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return (int)state.setLive.size();
}

// No hook here sets this count back to zero, so a test should compare it before and after its own
// work.
int DDGetCreatedSurfaceCount()
{
    CDDDisplayState& state = DDState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.nCreated;
}
