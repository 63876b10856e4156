// The options screen's main face, its questions, pop-up stack, keys and the ways out. The
// option sub-panels are CScreenOptions_Panels.cpp.
#include "Tarsen/screens/options/CScreenOptions.h"
#include "Tarsen/TarsenSounds.h"

#include <cstdio>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/screens/keymaps/CScreenKeymaps.h"
#include "Tarsen/screens/load/CScreenLoad.h"
#include "Tarsen/screens/movies/CScreenMovies.h"
#include "Tarsen/screens/save/CScreenSave.h"
#include "Tarsen/screens/world/CScreenWorld.h"
#include "Tarsen/TarsenScreens.h"
#include "Tarsen/ui/COrvCursor.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlLabel.h"
#include "Tarsen/ui/CUIControlTextDisplay.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/VirtualKeys.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/video/CVidMode.h"

namespace {

constexpr LPCSTR OPTIONSSCREEN_PANEL_FILE = "GUIOPT";
// Goes into the second CKeyInfo argument of the single keys; digits, letters and the repeat keys
// pass 0 there.
constexpr BYTE OPTIONSSCREEN_NO_REPEAT = 255;
constexpr DWORD OPTIONSSCREEN_STRREF_OK = 11973;
constexpr DWORD OPTIONSSCREEN_STRREF_CANCEL = 13727;
constexpr DWORD OPTIONSSCREEN_STRREF_QUIT = 15417;

// VK_MULTIPLY + 2 is the separator key, which lies between VK_ADD and VK_SUBTRACT. The keys enter
// m_aKeys in the order written here.
constexpr BYTE OPTIONSSCREEN_SINGLE_KEYS[] = {
    VK_ESCAPE, VK_SPACE, VK_END, VK_HOME, VK_SNAPSHOT, VK_INSERT, VK_NUMPAD0, VK_NUMPAD0 + 1, VK_NUMPAD0 + 2,
    VK_NUMPAD0 + 3, VK_NUMPAD0 + 4, VK_NUMPAD0 + 5, VK_NUMPAD0 + 6, VK_NUMPAD0 + 7, VK_NUMPAD0 + 8, VK_NUMPAD0 + 9,
    VK_MULTIPLY, VK_ADD, VK_MULTIPLY + 2, VK_SUBTRACT, VK_DECIMAL, VK_DIVIDE, VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3,
    VK_F1 + 4, VK_F1 + 5, VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F1 + 9, VK_F1 + 10, VK_F1 + 11, VK_NUMLOCK, VK_RETURN,
    VK_TAB,
};
// 186-192 and 219-222 are the punctuation keys of Windows, whose characters depend on the keyboard
// layout.
constexpr BYTE OPTIONSSCREEN_REPEAT_KEYS[] = {
    VK_BACK, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_DELETE, 186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222,
};
// The entries are bytes, so sizeof counts keys: 37 single, 17 repeating, 10 digits and 26 letters
// make 90. The constructor fills m_aKeys without a bounds check, so a key added to a table needs
// the constant raised with it.
static_assert(sizeof(OPTIONSSCREEN_SINGLE_KEYS) + sizeof(OPTIONSSCREEN_REPEAT_KEYS) + 10 + 26 == CSCREENOPTIONS_NUM_KEYS);

// A question: its panel, message (0: the refusal given), buttons.
struct COptionsQuestion {
    int nType;
    DWORD nPanel;
    DWORD nText;
    // How many entries of aButtons count; the rest of the array is zero and is never written to a
    // panel.
    int nButtons;
    DWORD aButtons[CSCREENOPTIONS_ERROR_BUTTONS];
};
// The order of the buttons matters, because OnErrorButtonClick acts on the index. Where a question
// has several buttons the last must be the one that only closes it, as Cancel does here.
constexpr COptionsQuestion OPTIONSSCREEN_QUESTIONS[] = {
    {CSCREENOPTIONS_QUESTION_SAVE_REFUSED, CSCREENOPTIONS_QUESTION1_PANEL, 0, 1, {OPTIONSSCREEN_STRREF_OK}},
    {CSCREENOPTIONS_QUESTION_QUIT_UNSAVED, CSCREENOPTIONS_QUESTION2_PANEL, 16516, 2,
     {OPTIONSSCREEN_STRREF_QUIT, OPTIONSSCREEN_STRREF_CANCEL}},
    {CSCREENOPTIONS_QUESTION_QUIT_OR_SAVE, CSCREENOPTIONS_QUESTION3_PANEL, 16456, 3,
     {15589, OPTIONSSCREEN_STRREF_QUIT, OPTIONSSCREEN_STRREF_CANCEL}},
    {CSCREENOPTIONS_QUESTION_QUIT, CSCREENOPTIONS_QUESTION2_PANEL, 19532, 2,
     {OPTIONSSCREEN_STRREF_QUIT, OPTIONSSCREEN_STRREF_CANCEL}},
    {CSCREENOPTIONS_QUESTION_LOAD, CSCREENOPTIONS_QUESTION2_PANEL, 19531, 2, {15590, OPTIONSSCREEN_STRREF_CANCEL}},
    {CSCREENOPTIONS_QUESTION_REST_REFUSED, CSCREENOPTIONS_QUESTION1_PANEL, 0, 1, {OPTIONSSCREEN_STRREF_OK}},
    {CSCREENOPTIONS_QUESTION_REST, CSCREENOPTIONS_REST_PANEL, 15358, 3, {17199, 11596, OPTIONSSCREEN_STRREF_CANCEL}},
};

// Returns a pointer into the constant table, which nobody has to free, or null for a type the
// table lacks.
const COptionsQuestion* FindQuestion(int nType)
{
    for (const COptionsQuestion& question : OPTIONSSCREEN_QUESTIONS)
        if (question.nType == nType)
            return &question;
    return nullptr;
}

// A new question panel must be named here as well as in the table. Otherwise its texts stay unset,
// its buttons are ignored, and cancelling it would take an undo copy that belongs to another
// panel.
BOOL IsQuestionPanel(DWORD nId)
{
    return nId == CSCREENOPTIONS_QUESTION1_PANEL || nId == CSCREENOPTIONS_QUESTION2_PANEL ||
           nId == CSCREENOPTIONS_QUESTION3_PANEL || nId == CSCREENOPTIONS_REST_PANEL;
}

// The range holds only while the graphics to auto-pause panels keep neighbouring ids; the
// character sounds panel lies outside it and is tested apart. The start panel is not a sub-panel:
// it is not refilled through FillPanel.
BOOL IsSubPanel(DWORD nId)
{
    return (nId >= CSCREENOPTIONS_GRAPHICS_PANEL && nId <= CSCREENOPTIONS_AUTOPAUSE_PANEL) ||
           nId == CSCREENOPTIONS_CHARSOUNDS_PANEL;
}

// True only on the host of an open session, with the application active and a world screen
// present. OnActivate and OnDeactivate use the application and the world screen without further
// tests on the strength of this answer.
BOOL OptionsHandsOverPause()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return pApp != nullptr && pApp->m_bAppActive && pApp->cNetwork.GetSessionOpen() &&
           pApp->cNetwork.GetSessionHosting() &&
           pApp->cNetwork.GetServiceProviderSelected() && ScreenOf<CScreenWorld>() != nullptr;
}

} // namespace

CScreenOptions::CScreenOptions()
{
    // One index runs through all four groups, so each loop goes on where the last one stopped: the
    // digits start at 37, the letters at 47 and the repeat keys at 73.
    int nKey = 0;
    for (BYTE nCode : OPTIONSSCREEN_SINGLE_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, OPTIONSSCREEN_NO_REPEAT, 0);
    for (char c = '0'; c <= '9'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (char c = 'A'; c <= 'Z'; ++c)
        m_aKeys[nKey++] = CKeyInfo((BYTE)c, 0, 0);
    for (BYTE nCode : OPTIONSSCREEN_REPEAT_KEYS)
        m_aKeys[nKey++] = CKeyInfo(nCode, 0, 0);
    SelectVideoMode(0);
}

CScreenOptions::~CScreenOptions()
{
}

// Needs three numbers separated by commas, and returns an empty string if fewer are read. Minor
// and release are joined without a dot: "1, 2, 3, 4" with build "x" gives "v1.23 (x)".
CString CScreenOptions::FormatVersion(const CString& sVersion, const CString& sBuild)
{
    int nMajor = 0, nMinor = 0, nRelease = 0;
    if (sscanf(sVersion.GetString(), "%d, %d, %d", &nMajor, &nMinor, &nRelease) != 3)
        return CString();
    CString sText;
    sText.Format("v%d.%d%d (%s)", nMajor, nMinor, nRelease, sBuild.GetString());
    return sText;
}

// Every sub-panel gets its own copy just before it opens; Done drops that copy and Cancel puts it
// back. Character sounds opened from the sound panel thus makes two copies, and cancelling it
// undoes only what changed since it opened. Without a video mode the brightness and gamma keep the
// copy's initial values.
void CScreenOptions::PushUndo()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CUndoCopy copy;
    copy.options = pGame->m_cOptions;
    if (CVidMode* pMode = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetCurrentVideoMode() : nullptr) {
        copy.nBrightness = pMode->m_nBrightnessCorrection;
        copy.nGamma = pMode->m_nGammaCorrection;
    }
    m_aUndo.push_back(copy);
}

void CScreenOptions::OnMainPanelButtonClick(DWORD nPanelId, DWORD nControlId)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    m_cUIManager.KillToolTip();
    // The buttons inside sub-panels are picked out by panel and control together, before the
    // switch, which goes by the control id alone.
    if (nPanelId == CSCREENOPTIONS_SOUND_PANEL && nControlId == CSCREENOPTIONS_CHARSOUNDS) {
        PushUndo();
        SummonPopup(CSCREENOPTIONS_CHARSOUNDS_PANEL);
        return;
    }
    if (nPanelId == CSCREENOPTIONS_GAMEPLAY_PANEL &&
        (nControlId == CSCREENOPTIONS_FEEDBACK || nControlId == CSCREENOPTIONS_AUTOPAUSE)) {
        PushUndo();
        SummonPopup(nControlId == CSCREENOPTIONS_FEEDBACK ? CSCREENOPTIONS_FEEDBACK_PANEL : CSCREENOPTIONS_AUTOPAUSE_PANEL);
        return;
    }
    switch (nControlId) {
    case CSCREENOPTIONS_LOAD:
        AskQuestion(CSCREENOPTIONS_QUESTION_LOAD);
        return;
    case CSCREENOPTIONS_SAVE: {
        // CanSaveGame leaves the reason here, and the question shows it as its message, since the
        // refusal entry in the table has no text of its own.
        DWORD nRefusal = (DWORD)-1;
        if (!pGame->CanSaveGame(nRefusal, 0, 0)) {
            AskQuestion(CSCREENOPTIONS_QUESTION_SAVE_REFUSED, nRefusal);
            return;
        }
        if (!pApp->cNetwork.GetServiceProviderSelected())
            CScreenSave::RequestSaveImages();
        if (CScreenSave* pSave = ScreenOf<CScreenSave>()) {
            pSave->SetMode(CSCREENSAVE_MODE_RETURN);
            SwitchTo(pSave);
        }
        return;
    }
    case CSCREENOPTIONS_GRAPHICS: {
        // The pop-up starts from the values in force, so m_graphics must be filled before it is
        // summoned. Done carries the choices out through ApplyGraphicsOptions.
        m_graphics.nBitsPerPixel = pApp->cVideo.GetBitsPerPixels();
        m_graphics.bFullScreen = pApp->FullScreen();
        const CVidSoftBlt& blt = pApp->cVideo.cSoftBlt;
        m_graphics.bMirrorBlt = blt.m_bSoftMirrorBlt != 0;
        // One choice stands for two flags here and in the next line: it shows as on if either the
        // fast or the ordinary software blit is on.
        m_graphics.bSrcKeyBlt = blt.m_bSoftSrcKeyBltFast != 0 || blt.m_bSoftSrcKeyBlt != 0;
        m_graphics.bPlainBlt = blt.m_bSoftBltFast != 0 || blt.m_bSoftBlt != 0;
        m_graphics.bTranslucentBlts = pGame->m_cOptions.m_bTranslucentBlts;
        m_graphics.bStaticAnimations = pGame->m_cOptions.m_bStaticAnimations;
        PushUndo();
        // The sprite mirror setting is a global that the undo copy does not hold, so it is kept
        // separately for OnPopupCancel.
        m_nSavedSpriteMirror = g_nSpriteMirror;
        SummonPopup(CSCREENOPTIONS_GRAPHICS_PANEL);
        return;
    }
    case CSCREENOPTIONS_SOUND:
        PushUndo();
        SummonPopup(CSCREENOPTIONS_SOUND_PANEL);
        return;
    case CSCREENOPTIONS_GAMEPLAY:
        PushUndo();
        SummonPopup(CSCREENOPTIONS_GAMEPLAY_PANEL);
        return;
    case CSCREENOPTIONS_QUIT: {
        // Only game time that has passed since the last save counts as unsaved. Saved at 5000 with
        // the clock still at 5000, the plain quit question comes up; at 5001 the player is offered
        // a save, or is only warned if saving is refused at the moment.
        if (pGame->m_nLastSaveTime < pGame->m_worldTime.m_gameTime) {
            DWORD nRefusal = (DWORD)-1;
            AskQuestion(pGame->CanSaveGame(nRefusal, 0, 0) ? CSCREENOPTIONS_QUESTION_QUIT_OR_SAVE
                                                           : CSCREENOPTIONS_QUESTION_QUIT_UNSAVED);
        } else {
            AskQuestion(CSCREENOPTIONS_QUESTION_QUIT);
        }
        return;
    }
    case CSCREENOPTIONS_RETURN:
        if (nPanelId == CSCREENOPTIONS_START_PANEL) {
            m_bFromConnection = 0;
            // The start panel has to leave the stack before the switch. OnActivate looks at the
            // top pop-up first, and one left behind would keep it from choosing between the start
            // and main panels.
            DismissPopup();
            ReturnToConnection();
        } else {
            ReturnToWorld();
        }
        return;
    case CSCREENOPTIONS_KEYMAPS:
        if (CScreenKeymaps* pKeymaps = ScreenOf<CScreenKeymaps>()) {
            pKeymaps->LoadKeymap();
            SwitchTo(pKeymaps);
        }
        return;
    case CSCREENOPTIONS_MOVIES:
        if (CScreenMovies* pMovies = ScreenOf<CScreenMovies>()) {
            pMovies->StartMovies(CSCREENMOVIES_FROM_OPTIONS);
            SwitchTo(pMovies);
        }
        return;
    default:
        LogPrintf("Options screen: button %u of panel %u does nothing\n", nControlId, nPanelId);
    }
}

// Clearing the flag makes the next activation show the main panel, unless the flag is set again
// before then.
void CScreenOptions::ReturnToConnection()
{
    m_bFromConnection = 0;
    SwitchTo(ScreenBaseOf<CScreenConnection>());
}

void CScreenOptions::ReturnToWorld()
{
    m_bFromConnection = 0;
    SwitchTo(ScreenOf<CScreenWorld>());
}

// Stores the question's text and buttons first and summons the panel last, because OnPopupSummoned
// fills the panel from these members. nRefusal is used only where the table's text is 0: a refused
// save shows the reason given, while the quit question always shows 19532. An unknown type is
// logged and leaves the current question alone.
void CScreenOptions::AskQuestion(int nType, DWORD nRefusal)
{
    const COptionsQuestion* pQuestion = FindQuestion(nType);
    if (pQuestion == nullptr) {
        LogPrintf("Options screen: question %d is not one of the screen's\n", nType);
        return;
    }
    m_nQuestionType = nType;
    m_nQuestionText = pQuestion->nText != 0 ? pQuestion->nText : nRefusal;
    m_nNumQuestionButtons = pQuestion->nButtons;
    for (int i = 0; i < CSCREENOPTIONS_ERROR_BUTTONS; ++i)
        m_aQuestionButtons[i] = pQuestion->aButtons[i];
    SummonPopup(pQuestion->nPanel);
}

// Acts only while a question is the top pop-up, so a click that arrives after the question has
// closed does nothing.
void CScreenOptions::OnErrorButtonClick(int nButton)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CUIPanel* pTop = GetTopPopup();
    if (pApp == nullptr || pGame == nullptr || pTop == nullptr || !IsQuestionPanel(pTop->m_nID))
        return;
    if (nButton < 0 || nButton >= m_nNumQuestionButtons) {
        LogPrintf("Options screen: question %d has no button %d\n", m_nQuestionType, nButton);
        return;
    }
    {
        // The question closes before its answer is carried out, so a switch of screen does not
        // leave it on the stack. The braces end this hold on the lock before the game is quit,
        // loaded or rested.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        DismissPopup();
    }
    // The last button of every question only closes it.
    if (nButton == m_nNumQuestionButtons - 1 && m_nNumQuestionButtons > 1)
        return;
    // The closing button of a question with several has returned by now. The single OK of a
    // refusal does get here and falls to the default, as there is nothing left to do.
    switch (m_nQuestionType) {
    case CSCREENOPTIONS_QUESTION_QUIT_UNSAVED:
    case CSCREENOPTIONS_QUESTION_QUIT:
        QuitGame();
        return;
    case CSCREENOPTIONS_QUESTION_QUIT_OR_SAVE:
        // Button 1 quits at once. Button 0 goes to the save screen in its quitting mode, unlike
        // the main panel's Save, which sets the returning mode.
        if (nButton == 1) {
            QuitGame();
            return;
        }
        if (!pApp->cNetwork.GetServiceProviderSelected())
            CScreenSave::RequestSaveImages();
        if (CScreenSave* pSave = ScreenOf<CScreenSave>()) {
            pSave->SetMode(CSCREENSAVE_MODE_QUIT);
            SwitchTo(pSave);
        }
        return;
    case CSCREENOPTIONS_QUESTION_LOAD:
        LoadGame();
        return;
    case CSCREENOPTIONS_QUESTION_REST:
        // The flag is set for the length of the Rest call only: button 0 rests with 0, button 1
        // with 1, and it is cleared straight afterwards.
        pGame->m_bRestByScript = nButton == 1 ? 1 : 0;
        pGame->Rest(1, 0);
        pGame->m_bRestByScript = 0;
        return;
    default:
        return;
    }
}

void CScreenOptions::QuitGame()
{
    if (g_pTarsenSarnic == nullptr)
        return;
    m_bFromConnection = 0;
    QuitToConnectionScreen();
}

void CScreenOptions::LoadGame()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    if (pApp == nullptr || pGame == nullptr)
        return;
    // Read before the game is destroyed and used again after it, to tell the load screen where the
    // request came from.
    const BOOL bSession = pApp->cNetwork.GetSessionOpen();
    CMultiplayerSettings& settings = pGame->m_cMultiplayerSettings;
    // In a session the control of the characters is gathered before the game goes: a request is
    // sent for each filled slot (-1 marks an empty one), then input is stopped and the arbitration
    // lock taken. If the lock is already held, none of this is repeated.
    if (bSession && !settings.GetArbitrationLockStatus()) {
        for (int nSlot = 0; nSlot < CORVGAME_MAXCHARACTERS; ++nSlot)
            if (pGame->GetCharacterId(nSlot) != -1)
                pApp->m_cTarsenMessage.SendObjectControlRequest(pGame->GetCharacterId(nSlot));
        pApp->m_cTarsenMessage.SendObjectControl();
        settings.SetArbitrationLockAllowInput(FALSE);
        settings.SetArbitrationLockStatus(1, 1);
    }
    pGame->DestroyGame(1, 0);
    if (CScreenLoad* pLoad = ScreenOf<CScreenLoad>()) {
        pLoad->StartLoad(bSession ? CSCREENLOAD_FROM_SESSION : CSCREENLOAD_FROM_GAME);
        SwitchTo(pLoad);
    }
}

// Only asks; the rest itself begins in OnErrorButtonClick once the player has answered. If resting
// is refused, CanRest supplies the message.
void CScreenOptions::OnRest()
{
    COrvGame* pGame = Game();
    if (pGame == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    DWORD nRefusal = (DWORD)-1;
    if (pGame->CanRest(nRefusal, FALSE))
        AskQuestion(CSCREENOPTIONS_QUESTION_REST);
    else
        AskQuestion(CSCREENOPTIONS_QUESTION_REST_REFUSED, nRefusal);
}

// A missing panel, or a control of another kind, is passed over in silence. The old text is
// removed first, so the help does not pile up.
void CScreenOptions::SetHelpText(DWORD nPanelId, DWORD nControlId, DWORD nStrref)
{
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    auto* pText = pPanel != nullptr ? dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(nControlId)) : nullptr;
    if (pText == nullptr)
        return;
    pText->RemoveAll();
    // The string goes in as an argument and not as the format, so a percent sign in it is shown as
    // it stands.
    DisplayTextFormat(pText, "%s", FetchString(nStrref).GetString());
}

void CScreenOptions::OnPopupSummoned(CUIPanel* pPanel)
{
    if (!IsQuestionPanel(pPanel->m_nID))
        return;
    if (auto* pText = dynamic_cast<CUIControlTextDisplay*>(pPanel->GetControl(CSCREENOPTIONS_QUESTION_TEXT))) {
        pText->RemoveAll();
        DisplayTextFormat(pText, "%s", FetchStringAndPlay(m_nQuestionText).GetString());
    }
    // The buttons of a question panel are its controls 0, 1 and 2 in the order of the table, so
    // the loop index serves as the control id.
    for (int i = 0; i < m_nNumQuestionButtons; ++i)
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pPanel->GetControl((DWORD)i)))
            pButton->SetText(FetchString(m_aQuestionButtons[i]));
}

// A sub-panel is filled with TRUE here, when it is newly shown, and with FALSE when it is
// uncovered or the screen is activated again.
void CScreenOptions::OnPopupShown(CUIPanel* pPanel)
{
    if (IsSubPanel(pPanel->m_nID))
        FillPanel(pPanel->m_nID, TRUE);
    else if (pPanel->m_nID == CSCREENOPTIONS_START_PANEL)
        m_cUIManager.InvalidateRect(nullptr);
}

void CScreenOptions::OnPopupDismissed(CUIPanel* pPanel)
{
    // Outside a game the main panel is hidden: where the pop-up lay is cleared at the next
    // frame, or its last picture would stay on the screen.
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL);
    if (pMain == nullptr || !pMain->IsShown()) {
        const RECT rPanel{pPanel->m_nX, pPanel->m_nY, pPanel->m_nX + pPanel->m_nWidth, pPanel->m_nY + pPanel->m_nHeight};
        // The rectangles are joined, so several pop-ups closed before the next frame are all
        // cleared; OnSyncTick empties the result once it is used.
        UnionRect(&m_rUncovered, &m_rUncovered, &rPanel);
        m_cUIManager.InvalidateRect(nullptr);
    }
}

// A pop-up that lay on top may have changed what this panel shows, so its contents are filled in
// again, as for gameplay after feedback closes.
void CScreenOptions::OnPopupUncovered(CUIPanel* pPanel)
{
    if (IsSubPanel(pPanel->m_nID))
        FillPanel(pPanel->m_nID, FALSE);
}

void CScreenOptions::EnableMainPanel(BOOL bEnable)
{
    for (DWORD nId : {CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_LEFT_PANEL, CSCREENOPTIONS_RIGHT_PANEL})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId))
            pPanel->SetEnabled(bEnable);
    EnableMenuBorders(bEnable, FALSE);
    if (m_cUIManager.GetPanel(CSCREENOPTIONS_RIGHT_PANEL) != nullptr)
        EnablePortraits(CSCREENOPTIONS_RIGHT_PANEL);
}

// The version goes to both the main and the start panel, whether or not there is an application. A
// panel without a version label is skipped.
void CScreenOptions::UpdateMainPanel()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    const CString sVersion = FormatVersion(g_sProductVersion, g_sBuildText);
    for (DWORD nId : {CSCREENOPTIONS_MAIN_PANEL, CSCREENOPTIONS_START_PANEL}) {
        CUIPanel* pPanel = m_cUIManager.GetPanel(nId);
        if (pPanel == nullptr)
            continue;
        if (dynamic_cast<CUIControlLabel*>(pPanel->GetControl(CSCREENOPTIONS_VERSION_LABEL)) != nullptr)
            SetLabelTextFormat(pPanel, CSCREENOPTIONS_VERSION_LABEL, "%s", sVersion.GetString());
    }
    CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL);
    if (pMain == nullptr || pApp == nullptr)
        return;
    // In a session only the host loads and saves: the game is the host's.
    const BOOL bAllowed = !pApp->cNetwork.GetSessionOpen() || pApp->cNetwork.GetSessionHosting();
    // A client in an open session has both buttons disabled; the host, or a player with no
    // session, has them enabled.
    for (DWORD nId : {CSCREENOPTIONS_LOAD, CSCREENOPTIONS_SAVE})
        if (auto* pButton = dynamic_cast<CUIControlButton*>(pMain->GetControl(nId)))
            pButton->SetEnabled(bAllowed);
}

void CScreenOptions::OnPopupDone()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    const DWORD nId = pTop->m_nID;
    // Done on these panels counts as their first button. It is passed on before the lock is taken
    // below, as OnErrorButtonClick takes it for itself.
    if (nId == CSCREENOPTIONS_QUESTION1_PANEL || nId == CSCREENOPTIONS_QUESTION2_PANEL ||
        nId == CSCREENOPTIONS_REST_PANEL) {
        OnErrorButtonClick(0);
        return;
    }
    // This question offers both saving and quitting, so Done, which Return also triggers, chooses
    // neither and leaves it open.
    if (nId == CSCREENOPTIONS_QUESTION3_PANEL)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    if (nId == CSCREENOPTIONS_START_PANEL) {
        DismissPopup();
        m_bFromConnection = 0;
        if (COrvGame* pGame = Game())
            pGame->ApplySoundVolumes(TRUE);
        ReturnToConnection();
        return;
    }
    if (nId == CSCREENOPTIONS_GRAPHICS_PANEL)
        ApplyGraphicsOptions();
    // The changes stay, so the copy made when the panel opened is dropped without being restored.
    // Left there, it would be taken by a later Cancel in place of the right one.
    if (!m_aUndo.empty())
        m_aUndo.pop_back();
    DismissPopup();
    if (pApp != nullptr)
        pApp->SaveProgramOptions();
}

void CScreenOptions::OnPopupCancel()
{
    CUIPanel* pTop = GetTopPopup();
    if (pTop == nullptr)
        return;
    CCriticalSectionGuard guard(m_cUIManager.m_csLock);
    const DWORD nId = pTop->m_nID;
    // Questions push no undo copy, so they must leave before the undo step below.
    if (IsQuestionPanel(nId)) {
        DismissPopup();
        return;
    }
    if (nId == CSCREENOPTIONS_START_PANEL) {
        DismissPopup();
        if (m_bFromConnection)
            ReturnToConnection();
        return;
    }
    if (nId == CSCREENOPTIONS_GRAPHICS_PANEL)
        g_nSpriteMirror = m_nSavedSpriteMirror;
    COrvGame* pGame = Game();
    if (!m_aUndo.empty()) {
        // Copied by value, because pop_back destroys the element that back() refers to.
        const CUndoCopy copy = m_aUndo.back();
        m_aUndo.pop_back();
        if (pGame != nullptr)
            pGame->m_cOptions = copy.options;
        // What the record drives outside itself follows it back.
        ApplyRestoredOptions(copy.nBrightness, copy.nGamma);
    }
    DismissPopup();
}

// A slot below 0 or at or above m_nCharacters is ignored: with four characters, slots 0-3 are
// accepted.
void CScreenOptions::SelectCharacter(LONG nSlot)
{
    COrvGame* pGame = Game();
    if (pGame == nullptr || nSlot < 0 || nSlot >= (LONG)pGame->m_nCharacters)
        return;
    CScreenBase::SelectCharacter(nSlot);
    UpdateCursorShape(0);
    UpdateMainPanel();
    // The base redraws the portrait that lost the selection; the one that gained it too.
    if (CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENOPTIONS_RIGHT_PANEL))
        if (CUIControlBase* pPortrait = pPanel->GetControl((DWORD)nSlot))
            pPortrait->Invalidate();
}

void CScreenOptions::OnInitialize()
{
    LoadMenuPanels(CResRef(OPTIONSSCREEN_PANEL_FILE));
    m_nSelectedCharacter = 0;
    m_bFromConnection = 0;
    // The pop-up panels start inactive and undrawn, so none appears until it is summoned; ids the
    // panel file does not have are skipped.
    for (DWORD nId : {3u, 4u, 5u, 6u, 7u, 12u, 8u, 9u, 10u, 50u, 13u})
        if (CUIPanel* pPanel = m_cUIManager.GetPanel(nId)) {
            pPanel->SetActive(FALSE);
            pPanel->SetInactiveRender(FALSE);
        }
    if (m_cUIManager.GetPanel(CSCREENOPTIONS_START_PANEL) != nullptr &&
        m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL) != nullptr)
        m_cUIManager.MovePanelAfter(CSCREENOPTIONS_START_PANEL, CSCREENOPTIONS_MAIN_PANEL);
}

// There are three ways in: a pop-up still open is refilled, a visit from the connection screen
// opens the start panel with the main panel hidden, and otherwise the main panel is shown.
void CScreenOptions::OnActivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    if (OptionsHandsOverPause())
        ScreenOf<CScreenWorld>()->TogglePauseGame(1, 1, pApp->cNetwork.m_nLocalPlayerId.load());
    // Without loaded panels there is nothing to show, yet the pause above has already been
    // handled.
    if (!m_cUIManager.m_bLoaded)
        return;
    const BOOL bDouble = pApp != nullptr && pApp->m_bDoubleSize1;
    // The fonts are set at every activation because OnDeactivate resets them; that also picks up
    // the present double-size setting.
    m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
    m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
    if (CUIPanel* pTop = GetTopPopup()) {
        if (IsSubPanel(pTop->m_nID))
            FillPanel(pTop->m_nID, FALSE);
    } else if (m_bFromConnection) {
        SummonPopup(CSCREENOPTIONS_START_PANEL);
        if (CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL)) {
            // The main panel is switched off for the start panel and must be switched on again in
            // the other branch, since the state outlasts the visit.
            pMain->SetActive(FALSE);
            pMain->SetInactiveRender(FALSE);
        }
        // Nothing is drawn around panel 13: the connection screen's picture would stay there.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        const RECT rScreen{0, 0, g_nScreenWidth, g_nScreenHeight};
        UnionRect(&m_rUncovered, &m_rUncovered, &rScreen);
        UpdateMainPanel();
    } else {
        if (CUIPanel* pMain = m_cUIManager.GetPanel(CSCREENOPTIONS_MAIN_PANEL)) {
            pMain->SetActive(TRUE);
            pMain->SetInactiveRender(TRUE);
        }
        UpdateMainPanel();
        if (m_cUIManager.GetPanel(CSCREENOPTIONS_RIGHT_PANEL) != nullptr)
            EnablePortraits(CSCREENOPTIONS_RIGHT_PANEL);
    }
    UpdateCursorShape(0);
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->SetCursor(0, FALSE);
    m_cUIManager.InvalidateRect(nullptr);
    if (COrvGame* pGame = Game())
        pGame->LoadKeymap();
}

void CScreenOptions::OnDeactivate()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    // The call is a toggle, so it is made only while the world is not paused; otherwise it would
    // lift the pause.
    if (OptionsHandsOverPause() && !ScreenOf<CScreenWorld>()->m_bPaused)
        ScreenOf<CScreenWorld>()->TogglePauseGame(1, 1, pApp->cNetwork.m_nLocalPlayerId.load());
    m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
    m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
    if (COrvGame* pGame = Game())
        pGame->SaveOptions();
    if (pApp != nullptr)
        pApp->SaveProgramOptions();
}

void CScreenOptions::OnDestroy()
{
    // The pop-up stack and the undo copies are emptied before the manager unloads the panels they
    // belong to.
    m_aPopups.clear();
    m_aUndo.clear();
    m_cUIManager.Unload();
}

void CScreenOptions::OnAsyncTick()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    UpdateCursorShape(0);
    m_cUIManager.UpdateHover();
    if (pApp != nullptr && pApp->m_pCursor != nullptr)
        pApp->m_pCursor->UpdatePointer(pVidMode);
}

void CScreenOptions::OnSyncTick()
{
    {
        // The uncovered area is painted before RenderMenuFrame, so that the panels are drawn over
        // the cleared ground and not wiped by it. The lock covers m_rUncovered, which closing a
        // pop-up also changes, and is released before rendering.
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        if (!IsRectEmpty(&m_rUncovered) && pVidMode != nullptr)
            pVidMode->FillRect(CVIDORV_SURFACE_BACK, 0, 0, m_rUncovered);
        SetRectEmpty(&m_rUncovered);
    }
    RenderMenuFrame();
}

void CScreenOptions::OnKeyDown(SHORT nKeys)
{
    OnPressedKeys(m_aPressedKeys, nKeys, [this](BYTE nKey) {
        switch (nKey) {
        case VK_RETURN:
            // Return is taken even with no pop-up open, so it never reaches the side bar.
            if (GetTopPopup() != nullptr)
                OnPopupDone();
            return TRUE;
        case VK_ESCAPE:
            if (GetTopPopup() != nullptr)
                OnPopupCancel();
            else
                ReturnToWorld();
            return TRUE;
        default:
            break;
        }
        // Other keys are offered to the side bar, and count as handled whatever it does with them.
        TakeSideBarKey(nKey);
        return TRUE;
    });
}
