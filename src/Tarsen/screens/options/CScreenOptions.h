// CScreenOptions.h — the options screen: in a game its main panel (2) with load, save, the
// three option sub-panels, quit, return, key maps and movies beside the side bars; outside a
// game (entered from the connection screen) panel 13 as a pop-up over the hidden main panel.
// The sub-panels (6 graphics, 7 sound, 8 gameplay, 9 feedback, 10 auto-pause, 12 character
// sounds) change the running game at once; each keeps a copy of the game's options to go back
// to on Cancel (CScreenOptions_Panels.cpp). Questions use panels 3, 4, 5 and 50.
// Clicks, keys and ticks come on the update thread, drawing on the main thread; handlers hold
// the interface manager's lock, released before a screen switch that ends the game.
#pragma once
#include <vector>

#include "Tarsen/game/CGameOptions.h"
#include "Tarsen/screens/CScreenBase.h"
#include "sarnic/core/CKeyInfo.h"
#include "sarnic/video/CVidFont.h"

struct CGameControlTable;
class CUIPanel;

constexpr SHORT CSCREENOPTIONS_NUM_KEYS = 90;
constexpr int CSCREENOPTIONS_ERROR_BUTTONS = 3;
// Panels of "GUIOPT".
constexpr DWORD CSCREENOPTIONS_LEFT_PANEL = 0;
constexpr DWORD CSCREENOPTIONS_RIGHT_PANEL = 1;
constexpr DWORD CSCREENOPTIONS_MAIN_PANEL = 2;
constexpr DWORD CSCREENOPTIONS_QUESTION1_PANEL = 3;
constexpr DWORD CSCREENOPTIONS_QUESTION2_PANEL = 4;
constexpr DWORD CSCREENOPTIONS_QUESTION3_PANEL = 5;
constexpr DWORD CSCREENOPTIONS_GRAPHICS_PANEL = 6;
constexpr DWORD CSCREENOPTIONS_SOUND_PANEL = 7;
constexpr DWORD CSCREENOPTIONS_GAMEPLAY_PANEL = 8;
constexpr DWORD CSCREENOPTIONS_FEEDBACK_PANEL = 9;
constexpr DWORD CSCREENOPTIONS_AUTOPAUSE_PANEL = 10;
constexpr DWORD CSCREENOPTIONS_CHARSOUNDS_PANEL = 12;
constexpr DWORD CSCREENOPTIONS_START_PANEL = 13;
constexpr DWORD CSCREENOPTIONS_REST_PANEL = 50;
// Main panel buttons (panels 2 and 13).
constexpr DWORD CSCREENOPTIONS_LOAD = 5;
constexpr DWORD CSCREENOPTIONS_SAVE = 6;
constexpr DWORD CSCREENOPTIONS_GRAPHICS = 7;
constexpr DWORD CSCREENOPTIONS_SOUND = 8;
constexpr DWORD CSCREENOPTIONS_GAMEPLAY = 9;
constexpr DWORD CSCREENOPTIONS_QUIT = 10;
constexpr DWORD CSCREENOPTIONS_RETURN = 11;
constexpr DWORD CSCREENOPTIONS_KEYMAPS = 13;
constexpr DWORD CSCREENOPTIONS_MOVIES = 14;
constexpr DWORD CSCREENOPTIONS_VERSION_LABEL = 0x1000000B;
// Sub-panel buttons that open the next sub-panel.
constexpr DWORD CSCREENOPTIONS_CHARSOUNDS = 13; // on panel 7
constexpr DWORD CSCREENOPTIONS_FEEDBACK = 5;    // on panel 8
constexpr DWORD CSCREENOPTIONS_AUTOPAUSE = 6;   // on panel 8
constexpr DWORD CSCREENOPTIONS_QUESTION_TEXT = 3;
// Question types.
constexpr int CSCREENOPTIONS_QUESTION_SAVE_REFUSED = 0;
constexpr int CSCREENOPTIONS_QUESTION_QUIT_UNSAVED = 1;
constexpr int CSCREENOPTIONS_QUESTION_QUIT_OR_SAVE = 3;
constexpr int CSCREENOPTIONS_QUESTION_QUIT = 4;
constexpr int CSCREENOPTIONS_QUESTION_LOAD = 5;
constexpr int CSCREENOPTIONS_QUESTION_REST_REFUSED = 6;
constexpr int CSCREENOPTIONS_QUESTION_REST = 7;
// Texts of the difficulty announcement.
constexpr DWORD CSCREENOPTIONS_STRREF_DIFFICULTY = 11314;
constexpr COLORREF CSCREENOPTIONS_DIFFICULTY_COLOR = 0xBED7D7;

// What a slider of the sub-panels sets, for the mapping between its value and its position.
enum class COptionSlider { Brightness, Gamma, Volume, Tooltips, MouseScroll, KeyboardScroll, Difficulty, Feedback };

class CScreenOptions : public CScreenBase {
public:
    // The control factory's rows of "GUIOPT", the screen's panel file (CScreenOptions_Controls.cpp).
    static CGameControlTable ControlTable();
    CScreenOptions();
    ~CScreenOptions() override;

    // The mapping of a slider of nPositions knob positions (divisions truncate, positions
    // clamped to 0..N-1). A slider of one position or none shows position 0 and gives the
    // option's lowest value: the panel file sets the count.
    static int ValueToPosition(COptionSlider kind, int nValue, int nPositions);
    static int PositionToValue(COptionSlider kind, int nPosition, int nPositions);

    // The main face's buttons and the sub-panels' openers.
    void OnMainPanelButtonClick(DWORD nPanelId, DWORD nControlId);
    void EnableMainPanel(BOOL bEnable) override;
    void UpdateMainPanel();
    void OnPopupDone();
    void OnPopupCancel();
    // Asks question nType (0-7) with the refusal text for types 0 and 6; a type outside the
    // table is ignored with a log line.
    void AskQuestion(int nType, DWORD nRefusal = 0);
    // An answer of the open question; a button the question lacks is ignored with a log line.
    void OnErrorButtonClick(int nButton);
    void SetHelpText(DWORD nPanelId, DWORD nControlId, DWORD nStrref);
    void QuitGame();
    void LoadGame();
    void OnRest();
    void OnRestButton() override { OnRest(); }
    void OnRestKey() override { OnRest(); }
    int GetQuestionType() const { return m_nQuestionType; }
    DWORD GetQuestionText() const { return m_nQuestionText; }
    size_t GetUndoDepth() const { return m_aUndo.size(); }
    // The product version "a, b, c[, d]" as "va.bc (build)"; empty when it does not read.
    static CString FormatVersion(const CString& sVersion, const CString& sBuild);

    // The sub-panels (CScreenOptions_Panels.cpp). bFirst: the panel just opened.
    void FillGraphicsPanel(BOOL bFirst);
    void FillSoundPanel(BOOL bFirst);
    void FillGameplayPanel(BOOL bFirst);
    void FillFeedbackPanel(BOOL bFirst);
    void FillAutoPausePanel(BOOL bFirst);
    void FillCharacterSoundsPanel(BOOL bFirst);
    void FillPanel(DWORD nPanelId, BOOL bFirst);
    // The control handlers: a moved slider, a clicked check box, radio button or name label.
    // A control the panel does not have is ignored with a log line.
    void UpdateSliderOption(DWORD nPanelId, DWORD nControlId);
    void OnCheckClick(DWORD nPanelId, DWORD nControlId);
    void OnRadioClick(DWORD nPanelId, DWORD nControlId);
    void OnHelpClick(DWORD nPanelId, DWORD nControlId);
    void ApplyGraphicsOptions();
    // Applies what lives outside the options record from the undo copy: the channel volumes,
    // the cells' translucent shadows, brightness and gamma; after Cancel the restored values
    // take effect again.
    void ApplyRestoredOptions(BYTE nBrightness, BYTE nGamma);

    // The engine's operations.
    void OnInitialize() override;
    DWORD MouseForwarded() const override { return CSCREENBASE_MOUSE_LEFT | CSCREENBASE_MOUSE_LDBLCLK; }
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;
    void OnAsyncTick() override;
    void OnSyncTick() override;
    void OnLeave() override {}
    void SelectCharacter(LONG nSlot) override;
    DWORD KeysTaken() const override { return CSCREENBASE_KEY_CTRL; }
    SHORT GetNumCapturedKeys() override { return CSCREENOPTIONS_NUM_KEYS; }
    CKeyInfo* GetCapturedKeys() override { return m_aKeys; }
    BYTE* GetCapturedKeyFlags() override { return m_aPressedKeys; }
    void OnKeyDown(SHORT nKeys) override;

    // The start-panel flag: opened from the connection screen, the screen shows panel 13 and
    // leaving goes back there rather than into the game. Cleared on the way to the world or
    // to the connection screen, so the next in-game entry shows the main panel.
    BYTE m_bFromConnection = 0;

protected:
    BOOL DimsCoveredPopup() const override { return FALSE; }
    BOOL DeactivatesClosedPopup() const override { return TRUE; }
    void ReleasePopupInput(BOOL bSummon, CUIPanel* pLeft, CUIPanel* pTaking) override { m_cUIManager.KillToolTip(); }
    CUIPanel* PopupBackdrop() override { return m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL); }
    void OnPopupDismissed(CUIPanel* pPanel) override;
    void OnPopupSummoned(CUIPanel* pPanel) override;
    void OnPopupShown(CUIPanel* pPanel) override;
    void OnPopupUncovered(CUIPanel* pPanel) override;
    void OnPopupsClosed() override { UpdateMainPanel(); }

private:
    void PushUndo();
    void ReturnToConnection();
    void ReturnToWorld();
    struct CGraphicsSnapshot {
        WORD nBitsPerPixel = 0;
        BOOL bFullScreen = FALSE;
        BOOL bMirrorBlt = FALSE;
        BOOL bSrcKeyBlt = FALSE;
        BOOL bPlainBlt = FALSE;
        int bTranslucentBlts = 0;
        int bStaticAnimations = 0;
    };

    CKeyInfo m_aKeys[CSCREENOPTIONS_NUM_KEYS];
    BYTE m_aPressedKeys[CSCREENOPTIONS_NUM_KEYS] = {};
    // Where a closed pop-up lay with no panel drawn beneath it (panel 2 is hidden outside a
    // game): cleared at the next frame, or its last picture would stay on the screen.
    RECT m_rUncovered{};
    // One copy per open sub-panel: the options record and the video mode's two corrections,
    // which live outside it.
    struct CUndoCopy {
        CGameOptions options;
        BYTE nBrightness = 0;
        BYTE nGamma = 0;
    };
    std::vector<CUndoCopy> m_aUndo;
    int m_nQuestionType = -1;
    DWORD m_nQuestionText = 0;
    DWORD m_aQuestionButtons[CSCREENOPTIONS_ERROR_BUTTONS] = {};
    int m_nNumQuestionButtons = 0;
    int m_nSavedSpriteMirror = 0;
    CGraphicsSnapshot m_graphics;
    CVidFont m_fontKorvas;
    CVidFont m_fontStoneSmall;
};
