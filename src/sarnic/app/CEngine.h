// CEngine.h — the base of every screen (an engine). The application keeps all engines
// and drives the one active engine: input, timer tick and asynchronous tick on the update
// thread, the synchronous tick (drawing) on the main thread, activation under the
// engine-switch lock. An engine is asked, input kind by input kind, whether it wants that
// input; the base wants nothing and does nothing. The slot order below is the screens' own.
#pragma once
#include "platform/CPtrList.h"
#include "platform/WinTypes.h"

class CDimm;
class CKeyInfo;
class CSarnic;
class CSoundMixer;
class CVideo;
class CVidMode;

class CEngine {
public:
    // Sets the class-wide service pointers from g_pSarnic.
    CEngine();
    // Takes the timers off the list; the timer objects belong to their makers.
    virtual ~CEngine();
    CEngine(const CEngine&) = delete;
    CEngine& operator=(const CEngine&) = delete;

    virtual void InvalidateRect(const RECT* pRect) {}
    virtual void OnPanelRect(LONG nPanelId, const RECT* pRect) {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnDestroy() {}
    virtual void OnInitialize() {}
    virtual void OnGameInit() {}
    virtual void OnGameUninit() {}
    // Asks the application to make that engine active.
    virtual void SelectEngine(CEngine* pEngine);
    virtual BOOL WantsCtrlKey() { return FALSE; }
    virtual void SetCtrlKeyState(BOOL bDown) {}
    virtual BOOL GetCtrlKeyState() { return FALSE; }
    virtual BOOL WantsShiftKey() { return FALSE; }
    virtual void SetShiftKeyState(BOOL bDown) {}
    virtual BOOL GetShiftKeyState() { return FALSE; }
    virtual BOOL WantsAltKey() { return FALSE; }
    virtual void SetAltKeyState(BOOL bDown) {}
    virtual BOOL WantsCapsLock() { return FALSE; }
    virtual void SetCapsLockState(BOOL bOn) {}
    virtual BOOL GetCapsLockState() { return FALSE; }
    virtual BOOL GetAltKeyState() { return FALSE; }
    virtual BOOL WantsMouseMove() { return FALSE; }
    virtual void OnMouseMove(LONG x, LONG y) {}
    virtual BOOL WantsLButton() { return FALSE; }
    virtual void OnLButtonDblClk(LONG x, LONG y) {}
    virtual void OnLButtonDown(LONG x, LONG y) {}
    virtual void OnLButtonUp(LONG x, LONG y) {}
    virtual BOOL WantsMButton() { return FALSE; }
    virtual void OnMButtonDblClk(LONG x, LONG y) {}
    virtual void OnMButtonDown(LONG x, LONG y) {}
    virtual void OnMButtonUp(LONG x, LONG y) {}
    virtual BOOL WantsRButton() { return FALSE; }
    virtual void OnRButtonDblClk(LONG x, LONG y) {}
    virtual void OnRButtonDown(LONG x, LONG y) {}
    virtual void OnRButtonUp(LONG x, LONG y) {}
    virtual BOOL WantsMouseWheel() { return FALSE; }
    virtual void OnMouseWheel(BOOL bForward, LONG nNotches, LONG nScrollLines, WORD nKeyFlags) {}
    virtual SHORT GetNumCapturedKeys() { return 0; }
    virtual CKeyInfo* GetCapturedKeys() { return nullptr; }
    // The buffer that receives the keys firing in one poll; as long as the key table.
    virtual BYTE* GetCapturedKeyFlags() { return nullptr; }
    virtual void OnKeyDown(SHORT nKeys) {}
    virtual void OnEngineHook1(LONG nValue) {}
    // An edit control of the screen starts editing, with its input kind, or ends it.
    virtual void OnEditSetFocus(WORD nInputKind) {}
    virtual void OnEditKillFocus() {}
    virtual void RefreshAll() {}
    virtual void OnEngineHook2() {}
    virtual void OnAsyncTick() {}
    virtual void OnSyncTick() {}
    // Advances every timer of timerList by one update.
    virtual void TimerTick();

    // Takes mode nMode of the video object; when this engine is active the mode is
    // activated at once. TRUE when the engine has a mode afterwards.
    BOOL SelectVideoMode(int nMode);

    CVidMode* pVidMode = nullptr;
    CEngine* pPreviousEngine = nullptr; // active before this one was last made active
    CPtrList timerList{10};

    static CSarnic* pSarnic;
    static CDimm* pDimm;
    static CVideo* pVideo;
    static CSoundMixer* pSoundMixer;
};
