// CScreenStart.h — the title screen: a menu of three levels on panel 0 of "START" (main:
// single player, multiplayer, movies, quit; single player: new game, load, load, back;
// multiplayer: create a character, the connection screen, back) and message pop-ups of 0 to
// 2 buttons on panels 1 to 3 (the quit question, the refusal of multiplayer). Other screens
// return here by setting m_nMenuMode and switching to it.
// Clicks, keys and ticks come on the update thread and drawing on the main thread; the
// pop-up stack changes under the interface manager's lock.
#pragma once
#include <cstdint>
#include <vector>

#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"

struct CGameControlTable;
class CUIPanel;

constexpr SHORT CSCREENSTART_NUM_KEYS = 5;
constexpr int CSCREENSTART_ERROR_BUTTONS = 3;
// Menu modes.
constexpr LONG CSCREENSTART_MENU_MAIN = 0;
constexpr LONG CSCREENSTART_MENU_SINGLE_PLAYER = 1;
constexpr LONG CSCREENSTART_MENU_MULTIPLAYER = 2;
// What the open message pop-up is for.
constexpr int CSCREENSTART_PROMPT_MESSAGE = 0;
constexpr int CSCREENSTART_PROMPT_QUIT = 1;
constexpr int CSCREENSTART_PROMPT_REFUSED = 2;
// Panels of "START": the menu, then the message pop-ups with 0, 1 and 2 buttons.
constexpr DWORD CSCREENSTART_MAIN_PANEL = 0;
constexpr DWORD CSCREENSTART_MESSAGE_PANEL = 1;
constexpr DWORD CSCREENSTART_ONE_BUTTON_PANEL = 2;
constexpr DWORD CSCREENSTART_TWO_BUTTON_PANEL = 3;
constexpr DWORD CSCREENSTART_MENU_BUTTONS = 4; // controls 0-3 of panel 0
// Multiplayer keeps downloaded areas in the archive cache: below this it is refused.
constexpr uint64_t CSCREENSTART_MIN_CACHE_BYTES = 140000000;
// Texts.
constexpr DWORD CSCREENSTART_STRREF_QUIT_QUESTION = 19532;
constexpr DWORD CSCREENSTART_STRREF_QUIT = 15417;
constexpr DWORD CSCREENSTART_STRREF_CANCEL = 13727;
constexpr DWORD CSCREENSTART_STRREF_CACHE_TOO_SMALL = 20692;
constexpr DWORD CSCREENSTART_STRREF_DONE = 11973;

class CScreenStart : public CScreenBase {
public:
    // The control factory's rows of "START", the screen's panel file (CScreenStart_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenStart();
    ~CScreenStart() override;

    // The four buttons of panel 0 labelled for m_nMenuMode and enabled; in the multiplayer
    // menu the fourth is hidden. Asserts "FALSE" for another mode.
    void UpdateMainPanel();
    // Panel 0, and the border panels on a screen wider than the layout; on plays "GAM_04".
    void EnableMainPanel(BOOL bEnable) override;
    // Fills a message pop-up (panels 1-3) with the message text, its sound and the labels.
    void ResetPopup(CUIPanel* pPanel);
    // Button 0-2 of the message pop-up, by m_nPromptKind.
    void OnPopupButtonClick(int nButton);
    void ShowQuitPrompt();
    // The connection screen, or the refusal when the archive cache is too small.
    void StartMultiplayer();
    // Every panel and control this screen names came with "START"; FALSE after a log line.
    BOOL HasPanels() const { return m_bPanelsFound; }

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override
    {
        return CSCREENBASE_MOUSE_MOVE | CSCREENBASE_MOUSE_LDOWN | CSCREENBASE_MOUSE_PRESS_LEFT;
    }
    BOOL TakesMouse() override { return !m_bExitProgram; }
    void OnActivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    // The orderly shutdown once m_bExitProgram is set; otherwise the panels and the flip. The
    // first frame and the quit are logged, so a run's log shows how far the player went.
    void OnSyncTick() override;
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL; }
    BOOL WantsRButton() override { return TRUE; }
    void OnLButtonUp(LONG x, LONG y) override;
    SHORT GetNumCapturedKeys() override { return CSCREENSTART_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    LONG m_nMenuMode = CSCREENSTART_MENU_MAIN;
    int m_nPromptKind = CSCREENSTART_PROMPT_MESSAGE;
    DWORD m_nMessageText = 0;
    int m_nMessageButtons = 0;
    DWORD m_aMessageButtonLabels[CSCREENSTART_ERROR_BUTTONS] = {};
    LONG m_bExitProgram = 0;

protected:
    // The archive cache's limit in bytes ([Config] "CacheSize" times 1,000,000).
    virtual uint64_t GetCacheLimit() const;
    // The pop-up sounds; tests hear them here.
    void PlayInterfaceSound(const CResRef& sound) override;
    // The pop-ups need the screen's panels; a message pop-up is filled before it shows.
    CUIPanel* PopupPanel(DWORD nPanelId) override { return m_bPanelsFound ? m_cUIManager.GetPanel(nPanelId) : nullptr; }
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    // Logs the first panel or control of "START" that is missing.
    BOOL CheckPanels();

    CKeyInfo m_aKeys[CSCREENSTART_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENSTART_NUM_KEYS] = {};
    BOOL m_bPanelsFound = FALSE;
    BOOL m_bShutDown = FALSE;
    BOOL m_bLogged = FALSE;
};
