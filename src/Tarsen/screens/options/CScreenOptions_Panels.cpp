// The six option sub-panels: which option each slider, check box and radio button holds, how a
// slider's position maps to the value, and what takes effect at once. The tables below are the
// whole contract between the panel file's control ids and the options; a control the tables do
// not name is ignored with a log line, since the panel file is data.
#include "Tarsen/screens/options/CScreenOptions.h"

#include <algorithm>
#include <climits>

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageDisplayTextRef.h"
#include "Tarsen/ui/CUIControlButton.h"
#include "Tarsen/ui/CUIControlButtonToggle.h"
#include "Tarsen/screens/options/CUIControlSlider.h"
#include "Tarsen/ui/CUIControlScrollBar.h"
#include "Tarsen/ui/CUIPanel.h"
#include "Include/TarsenGlobals.h"
#include "platform/CCriticalSectionGuard.h"
#include "platform/Log.h"
#include "platform/Profile.h"
#include "sarnic/core/SnSettings.h"
#include "sarnic/video/CVidCell.h"
#include "sarnic/video/CVidMode.h"

namespace {

// Moves option values between the game's record and the controls of the six sub-panels. FillPanel
// goes from record to controls through the tables, then lets a function for the panel add what the
// tables cannot express. The click and slider handlers go the other way: they find the control's
// row, store the value, show its help and call FillPanel again, so the controls end up showing
// what was really stored. Most graphics switches are held in their controls until
// ApplyGraphicsOptions compares them with m_graphics. ApplyRestoredOptions puts volumes, shadows,
// brightness and gamma back into effect once the record has been restored.
constexpr int OPTIONSPANELS_TOOLTIPS_OFF = INT_MAX;
constexpr int OPTIONSPANELS_HIGHEST_FEEDBACK = 5;
// Sizes the modifier and text arrays and also caps the level PositionToValue returns.
// UpdateSliderOption indexes both arrays with level minus one, so the cap keeps that index within
// 0 to 4 however many knob positions the panel file gives the slider.
constexpr int OPTIONSPANELS_DIFFICULTY_LEVELS = 5;
// The hidden option consists of three controls, this check box, its clickable name and a label.
// FillGameplayPanel switches them off together while m_bHiddenSwitch is 0, and the two click
// handlers test the same switch.
constexpr DWORD OPTIONSPANELS_HIDDEN_CHECK = 19;
constexpr DWORD OPTIONSPANELS_HIDDEN_HELP = 27;
constexpr DWORD OPTIONSPANELS_HIDDEN_LABEL = 0x10000011;
constexpr DWORD OPTIONSPANELS_ENVIRONMENTAL_AUDIO = 26;
constexpr DWORD OPTIONSPANELS_DIFFICULTY = 12;
constexpr DWORD OPTIONSPANELS_MOVIE_VOLUME = 22;
constexpr DWORD OPTIONSPANELS_TRANSLUCENT_SHADOWS = 51;
// The difficulty levels' damage modifiers and texts, by slider position.
constexpr int OPTIONSPANELS_DIFFICULTY_MODIFIERS[OPTIONSPANELS_DIFFICULTY_LEVELS] = {-50, -25, 0, 50, 100};
// Runs parallel to the modifiers: level 4 is index 3, which gives modifier 50 and text 11312. An
// entry moved in one array has to move in the other and in LevelOfModifier, which maps modifiers
// back to levels.
constexpr DWORD OPTIONSPANELS_DIFFICULTY_TEXTS[OPTIONSPANELS_DIFFICULTY_LEVELS] = {11308, 11309, 11311, 11312, 11313};

// Each sub-panel's help display, its scroll bar, its default help, its Done and Cancel.
struct COptionsPanel {
    DWORD nPanel, nHelpDisplay, nHelpScrollBar, nDefaultHelp, nDone, nCancel;
};
// The ids of Done, Cancel, help display and scroll bar differ from panel to panel and have to
// agree with the factory's rows in CScreenOptions_Controls.cpp. Panels without an entry, such as
// the main and question panels, make FindPanel return null.
constexpr COptionsPanel OPTIONSPANELS_PANELS[] = {
    {CSCREENOPTIONS_GRAPHICS_PANEL, 33, 34, 18038, 21, 32},  {CSCREENOPTIONS_SOUND_PANEL, 14, 15, 18040, 24, 25},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 40, 41, 18042, 7, 20},   {CSCREENOPTIONS_FEEDBACK_PANEL, 28, 29, 18043, 26, 27},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 15, 16, 18044, 11, 14}, {CSCREENOPTIONS_CHARSOUNDS_PANEL, 16, 17, 18041, 24, 25},
};

struct COptionsSliderRow {
    DWORD nPanel, nControl;
    COptionSlider kind;
    // A row with a null member needs its own case in UpdateSliderOption, because the default case
    // there stores through this pointer without testing it. FillPanel treats null as brightness or
    // gamma as well.
    int CGameOptions::*pMember; // null: the video mode's brightness or gamma
    DWORD nHelp;
};
constexpr COptionsSliderRow OPTIONSPANELS_SLIDERS[] = {
    {CSCREENOPTIONS_GRAPHICS_PANEL, 3, COptionSlider::Brightness, nullptr, 17203},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 22, COptionSlider::Gamma, nullptr, 17204},
    {CSCREENOPTIONS_SOUND_PANEL, 4, COptionSlider::Volume, &CGameOptions::m_nVolumeMusic, 18011},
    {CSCREENOPTIONS_SOUND_PANEL, 3, COptionSlider::Volume, &CGameOptions::m_nVolumeVoices, 18010},
    {CSCREENOPTIONS_SOUND_PANEL, 1, COptionSlider::Volume, &CGameOptions::m_nVolumeAmbients, 18008},
    {CSCREENOPTIONS_SOUND_PANEL, 2, COptionSlider::Volume, &CGameOptions::m_nVolumeSFX, 18009},
    {CSCREENOPTIONS_SOUND_PANEL, OPTIONSPANELS_MOVIE_VOLUME, COptionSlider::Volume, &CGameOptions::m_nVolumeMovie, 18012},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 1, COptionSlider::Tooltips, &CGameOptions::m_nTooltips, 18017},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 2, COptionSlider::MouseScroll, &CGameOptions::m_nMouseScrollSpeed, 18018},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 3, COptionSlider::KeyboardScroll, &CGameOptions::m_nKeyboardScrollSpeed, 18019},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, OPTIONSPANELS_DIFFICULTY, COptionSlider::Difficulty,
     &CGameOptions::m_nDifficultyLevel, 18020},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 8, COptionSlider::Feedback, &CGameOptions::m_nGuiFeedbackLevel, 18024},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 9, COptionSlider::Feedback, &CGameOptions::m_nLocatorFeedbackLevel, 18025},
};

// A check box on a record member: a bit of it, or (nBit 0) the member as a flag. bOnDone:
// only the box changes until Done (the graphics panel's switches).
struct COptionsCheckRow {
    // A row with a null member must also set bOnDone. FillPanel gives such a box FALSE, and the
    // real state comes from FillGraphicsPanel, which acts on the first fill alone; without bOnDone
    // a later refill would clear the box.
    DWORD nPanel, nControl;
    int CGameOptions::*pMember;
    int nBit;
    DWORD nHelp;
    BOOL bOnDone;
};
// Control order and bit order do not run in step: on the feedback panel box 14 holds bit 32 and
// box 15 holds bit 16, and on the auto-pause panel box 5 holds bit 1. The bits are values in the
// game's record, so rearranging boxes must not renumber them. No auto-pause row uses 128 or 256;
// clicks leave those bits as they are.
constexpr COptionsCheckRow OPTIONSPANELS_CHECKS[] = {
    {CSCREENOPTIONS_GRAPHICS_PANEL, 9, nullptr, 0, 18000, TRUE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 40, nullptr, 0, 15135, TRUE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 41, nullptr, 0, 18006, TRUE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 42, nullptr, 0, 18007, TRUE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, OPTIONSPANELS_TRANSLUCENT_SHADOWS, &CGameOptions::m_bTranslucentShadows, 0, 20620,
     FALSE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 56, nullptr, 0, 15141, TRUE},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 57, nullptr, 0, 18004, TRUE},
    {CSCREENOPTIONS_SOUND_PANEL, OPTIONSPANELS_ENVIRONMENTAL_AUDIO, &CGameOptions::m_bEnvironmentalAudio, 0, 18022, FALSE},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 14, &CGameOptions::m_bAlwaysDither, 0, 18021, FALSE},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, OPTIONSPANELS_HIDDEN_CHECK, &CGameOptions::m_nHiddenValue, 0, 18023, FALSE},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 42, &CGameOptions::m_bDarkvision, 0, 11797, FALSE},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 47, &CGameOptions::m_bWeather, 0, 20619, FALSE},
    {CSCREENOPTIONS_GAMEPLAY_PANEL, 50, &CGameOptions::m_bMaxHP, 0, 15136, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 10, &CGameOptions::m_nEffectTextLevel, 1, 18026, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 11, &CGameOptions::m_nEffectTextLevel, 2, 18027, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 12, &CGameOptions::m_nEffectTextLevel, 4, 18028, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 13, &CGameOptions::m_nEffectTextLevel, 8, 18029, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 14, &CGameOptions::m_nEffectTextLevel, 32, 18030, FALSE},
    {CSCREENOPTIONS_FEEDBACK_PANEL, 15, &CGameOptions::m_nEffectTextLevel, 16, 18031, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 5, &CGameOptions::m_nAutoPauseState, 1, 18036, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 4, &CGameOptions::m_nAutoPauseState, 2, 18035, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 1, &CGameOptions::m_nAutoPauseState, 4, 18032, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 2, &CGameOptions::m_nAutoPauseState, 8, 18033, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 3, &CGameOptions::m_nAutoPauseState, 16, 18034, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 13, &CGameOptions::m_nAutoPauseState, 32, 18037, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 25, &CGameOptions::m_nAutoPauseState, 64, 10640, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 30, &CGameOptions::m_nAutoPauseState, 512, 23514, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 36, &CGameOptions::m_nAutoPauseState, 1024, 26311, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 26, &CGameOptions::m_bPauseOnTrap, 0, 18560, FALSE},
    {CSCREENOPTIONS_AUTOPAUSE_PANEL, 33, &CGameOptions::m_bAutoPauseCenter, 0, 24888, FALSE},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 5, &CGameOptions::m_bSubtitles, 0, 18015, FALSE},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 6, &CGameOptions::m_bAttackSounds, 0, 18013, FALSE},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 7, &CGameOptions::m_bFootsteps, 0, 18014, FALSE},
};

// A radio button: the value its group stores (null member: the colour depth, on Done).
struct COptionsRadioRow {
    // Rows on one panel with the same pMember form a group, and OnRadioClick relies on this to
    // turn the others off. Two groups on one panel therefore need different members, and at most
    // one group per panel can have a null member.
    DWORD nPanel, nControl;
    int CGameOptions::*pMember;
    int nValue;
    DWORD nHelp;
};
constexpr COptionsRadioRow OPTIONSPANELS_RADIOS[] = {
    {CSCREENOPTIONS_GRAPHICS_PANEL, 5, nullptr, 16, 17205},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 6, nullptr, 24, 17205},
    {CSCREENOPTIONS_GRAPHICS_PANEL, 7, nullptr, 32, 17205},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 8, &CGameOptions::m_nCommandSoundsFrequency, 3, 18016},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 9, &CGameOptions::m_nCommandSoundsFrequency, 2, 18016},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 10, &CGameOptions::m_nCommandSoundsFrequency, 1, 18016},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 58, &CGameOptions::m_nSelectionSoundsFrequency, 3, 11352},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 59, &CGameOptions::m_nSelectionSoundsFrequency, 2, 11352},
    {CSCREENOPTIONS_CHARSOUNDS_PANEL, 60, &CGameOptions::m_nSelectionSoundsFrequency, 1, 11352},
};

struct COptionsHelpRow {
    DWORD nPanel, nControl, nHelp;
};
// The name labels carry the same help number as the option beside them, so clicking the name
// explains the option without changing it. A help text changed in one of the tables above has to
// be changed here too.
constexpr COptionsHelpRow OPTIONSPANELS_HELP[] = {
    {6, 35, 17203}, {6, 36, 17204}, {6, 37, 17205}, {6, 38, 18000}, {6, 44, 15135}, {6, 46, 18006},
    {6, 48, 18007}, {6, 50, 20620}, {6, 52, 15141}, {6, 54, 18004}, {7, 16, 18008}, {7, 17, 18009},
    {7, 18, 18010}, {7, 19, 18011}, {7, 20, 18012}, {7, 28, 18022}, {8, 21, 18017}, {8, 22, 18018},
    {8, 23, 18019}, {8, 24, 18020}, {8, 25, 18021}, {8, 27, 18023}, {8, 44, 11797}, {8, 46, 20619},
    {8, 49, 15136}, {9, 30, 18024}, {9, 31, 18025}, {9, 32, 18026}, {9, 33, 18027}, {9, 34, 18028},
    {9, 35, 18029}, {9, 36, 18030}, {9, 37, 18031}, {10, 17, 18032}, {10, 18, 18033}, {10, 19, 18034},
    {10, 20, 18035}, {10, 21, 18036}, {10, 22, 18037}, {10, 24, 10640}, {10, 28, 18560}, {10, 31, 23514},
    {10, 34, 24888}, {10, 37, 26311}, {12, 18, 18013}, {12, 19, 18014}, {12, 20, 18015}, {12, 21, 18016},
    {12, 57, 11352},
};

// Searches a table for a panel and control pair; both are needed because ids repeat, for example 5
// is a colour depth button on panel 6 and a check box on panel 10. The array length is deduced, so
// the search follows a table as it grows, and any row type with nPanel and nControl fits. The
// first match wins, and no match gives null, which the handlers log.
template <class ROW, size_t N> const ROW* FindRow(const ROW (&aRows)[N], DWORD nPanel, DWORD nControl)
{
    for (const ROW& row : aRows)
        if (row.nPanel == nPanel && row.nControl == nControl)
            return &row;
    return nullptr;
}

const COptionsPanel* FindPanel(DWORD nPanel)
{
    for (const COptionsPanel& panel : OPTIONSPANELS_PANELS)
        if (panel.nPanel == nPanel)
            return &panel;
    return nullptr;
}

// Gives null when there is no application object and passes on whatever GetCurrentVideoMode
// returns, so callers test the result before reading or writing a correction.
CVidMode* OptionsVideoMode()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    return pApp != nullptr ? pApp->GetCurrentVideoMode() : nullptr;
}

// A client's difficulty is the host's, which only the damage modifier in force tells.
int LevelOfModifier(int nModifier)
{
    // Reverses OPTIONSPANELS_DIFFICULTY_MODIFIERS: a host playing at modifier 50 shows as level 4
    // on the client. The lowest modifier, -50, has no case of its own and falls into the default,
    // as does a number missing from the table, so a new modifier needs a case here or it reads as
    // level 1.
    switch (nModifier) {
    case 0:
        return 3;
    case 50:
        return 4;
    case 100:
        return 5;
    case -25:
        return 2;
    default:
        return 1;
    }
}

} // namespace

// Finds the knob position for a stored value, rounding up where PositionToValue truncates, so that
// a knob returns to where it was left. Take 11 positions for the mouse scroll speed: knob 3 gives
// 3 * 44 / 10 + 6 = 19, and 19 gives (13 * 10 + 43) / 44 = 3. Truncating both ways would give 2,
// and the refill after a move would pull the knob back. The round trip holds while the slider has
// no more steps than the value range has units.
int CScreenOptions::ValueToPosition(COptionSlider kind, int nValue, int nPositions)
{
    if (nPositions <= 1)
        return 0;
    const int64_t nLast = nPositions - 1;
    // Widened before multiplying: a stored value can be any int, and its product with the last
    // position could overflow 32 bits.
    const int64_t v = nValue;
    int64_t nPosition = 0;
    switch (kind) {
    case COptionSlider::Brightness:
        nPosition = (v * nLast + 39) / 40;
        break;
    case COptionSlider::Gamma:
        nPosition = (v * nLast + 4) / 5;
        break;
    case COptionSlider::Volume:
        nPosition = (v * nLast + 99) / 100;
        break;
    case COptionSlider::Tooltips:
        // The marker goes straight to the last knob. Ordinary values use the percentage formula:
        // with 11 positions, 90 gives (900 + 99) / 100 = 9, the knob just before the off position.
        nPosition = nValue == OPTIONSPANELS_TOOLTIPS_OFF ? nLast : (v * nLast + 99) / 100;
        break;
    case COptionSlider::MouseScroll:
        nPosition = ((v - 6) * nLast + 43) / 44;
        break;
    case COptionSlider::KeyboardScroll:
        nPosition = ((v - 18) * nLast + 131) / 132;
        break;
    case COptionSlider::Difficulty:
        // With five knob positions this gives level minus one: level 3 becomes (2 * 4 + 4) / 5 = 2
        // and level 5 becomes (4 * 4 + 4) / 5 = 4. That matches PositionToValue, which adds one to
        // the position.
        nPosition = ((v - 1) * nLast + 4) / 5;
        break;
    case COptionSlider::Feedback:
        nPosition = v - 1;
        break;
    }
    // A stored value outside the slider's range, negative ones included, ends at the nearest end
    // knob. The clamp also makes the narrowing back to int harmless.
    return (int)std::clamp<int64_t>(nPosition, 0, nLast);
}

// Turns a knob position into the option's value, scaling over the last position rather than the
// count so that the final knob reaches the top of the range. With 11 positions, keyboard scroll
// knob 5 gives 5 * 132 / 10 + 18 = 84, and knob 10 gives 150. Difficulty and feedback are not
// scaled: they count up by one per knob and stop at their highest level.
int CScreenOptions::PositionToValue(COptionSlider kind, int nPosition, int nPositions)
{
    // One position or none: the lowest value, with no division by the positions.
    const int nLast = std::max(0, nPositions - 1);
    const int p = std::clamp(nPosition, 0, nLast);
    switch (kind) {
    case COptionSlider::Brightness:
        return nLast == 0 ? 0 : p * 40 / nLast;
    case COptionSlider::Gamma:
        return nLast == 0 ? 0 : p * 5 / nLast;
    case COptionSlider::Volume:
        return nLast == 0 ? 0 : p * 100 / nLast;
    case COptionSlider::Tooltips:
        // The last knob means off and is tested before scaling, so the slider does not produce
        // 100. With 11 positions, knob 9 gives 90 and knob 10 gives the marker.
        return nLast == 0 ? 0 : p == nLast ? OPTIONSPANELS_TOOLTIPS_OFF : p * 100 / nLast;
    case COptionSlider::MouseScroll:
        return nLast == 0 ? 6 : p * 44 / nLast + 6;
    case COptionSlider::KeyboardScroll:
        return nLast == 0 ? 18 : p * 132 / nLast + 18;
    case COptionSlider::Difficulty:
        return std::min(p + 1, OPTIONSPANELS_DIFFICULTY_LEVELS);
    case COptionSlider::Feedback:
        // A panel file with more knobs than levels gives the highest level, never more.
        return std::min(p + 1, OPTIONSPANELS_HIGHEST_FEEDBACK);
    }
    // Reached when kind holds a number outside the enumeration, since all its named values return
    // above.
    return 0;
}

// Brings a panel's controls in line with the stored options, both on opening and after a change.
// The table rows are applied first and the panel's own function last, because FillGraphicsPanel
// replaces the placeholder state that rows without a member receive here. A control that is absent
// or of another class is skipped without a log line. With no application, game or panel nothing is
// touched.
void CScreenOptions::FillPanel(DWORD nPanelId, BOOL bFirst)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    if (pApp == nullptr || pGame == nullptr || pPanel == nullptr)
        return;
    // A reference rather than a copy: the difficulty level written through pGame further down is
    // visible through it as well.
    const CGameOptions& options = pGame->m_cOptions;
    // Limited to the opening, because the handlers set an option's help text just before they
    // refill; setting the default again would wipe it out. The wheel's scroll bar is chosen here
    // too, and becomes null if the panel has no such bar.
    if (bFirst)
        if (const COptionsPanel* pInfo = FindPanel(nPanelId)) {
            SetHelpText(nPanelId, pInfo->nHelpDisplay, pInfo->nDefaultHelp);
            m_pWheelScrollBar = dynamic_cast<CUIControlScrollBar*>(pPanel->GetControl(pInfo->nHelpScrollBar));
        }
    for (const COptionsSliderRow& row : OPTIONSPANELS_SLIDERS) {
        if (row.nPanel != nPanelId)
            continue;
        auto* pSlider = dynamic_cast<CUIControlSlider*>(pPanel->GetControl(row.nControl));
        if (pSlider == nullptr)
            continue;
        int nValue = 0;
        if (row.pMember != nullptr)
            nValue = options.*row.pMember;
        else if (CVidMode* pMode = OptionsVideoMode())
            nValue = row.kind == COptionSlider::Brightness ? pMode->m_nBrightnessCorrection : pMode->m_nGammaCorrection;
        if (row.kind == COptionSlider::Difficulty && pApp->cNetwork.GetSessionOpen() &&
            !pApp->cNetwork.GetSessionHosting()) {
            // A client cannot choose the difficulty, so the level is worked out from the modifier
            // in force and written to its own record to keep the two in agreement. The slider is
            // locked as well, and UpdateSliderOption refuses the change separately.
            nValue = LevelOfModifier(options.m_nDifficultyMultiplier);
            pGame->m_cOptions.m_nDifficultyLevel = nValue;
            pSlider->m_bEnabled = 0;
        } else if (row.kind == COptionSlider::Difficulty) {
            // The host or a game without a session may move the slider unless nightmare mode is
            // on. The slider is enabled again here explicitly, since an earlier fill as a client
            // may have locked it.
            pSlider->m_bEnabled = options.m_bNightmareMode ? 0 : 1;
            // A wish kept from a client's time follows what the slider shows.
            if (pSlider->m_bEnabled && pGame->m_nRequestedDifficulty != -1)
                pGame->m_nRequestedDifficulty = nValue;
        }
        // The cast to WORD loses nothing, as ValueToPosition returns a position within the
        // slider's own count. This is also what makes a knob settle on the stored value after a
        // move.
        pSlider->m_nValue = (WORD)ValueToPosition(row.kind, nValue, pSlider->m_nPositions);
        pSlider->Invalidate();
    }
    for (const COptionsCheckRow& row : OPTIONSPANELS_CHECKS) {
        // Boxes that wait for Done are left alone on a refill. Otherwise ticking box 56 and then
        // moving the brightness slider would lose the tick before it was applied.
        if (row.nPanel != nPanelId || (row.bOnDone && !bFirst))
            continue;
        auto* pCheck = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(row.nControl));
        if (pCheck == nullptr)
            continue;
        // Stays FALSE for rows without a member; FillGraphicsPanel sets those boxes to their real
        // state later in the same first fill.
        BOOL bSelected = FALSE;
        if (row.pMember != nullptr)
            bSelected = row.nBit != 0 ? (options.*row.pMember & row.nBit) != 0 : options.*row.pMember != 0;
        pCheck->SetSelected(bSelected);
    }
    for (const COptionsRadioRow& row : OPTIONSPANELS_RADIOS) {
        // The colour depth buttons wait for Done as well, so a refill must not set them back to
        // the depth now in use. Groups with a member are refreshed on each call.
        if (row.nPanel != nPanelId || (row.pMember == nullptr && !bFirst))
            continue;
        if (auto* pRadio = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(row.nControl)))
            pRadio->SetSelected(row.pMember != nullptr ? options.*row.pMember == row.nValue
                                                       : pApp->cVideo.GetBitsPerPixels() == row.nValue);
    }
    switch (nPanelId) {
    case CSCREENOPTIONS_GRAPHICS_PANEL:
        FillGraphicsPanel(bFirst);
        break;
    case CSCREENOPTIONS_SOUND_PANEL:
        FillSoundPanel(bFirst);
        break;
    case CSCREENOPTIONS_GAMEPLAY_PANEL:
        FillGameplayPanel(bFirst);
        break;
    case CSCREENOPTIONS_FEEDBACK_PANEL:
        FillFeedbackPanel(bFirst);
        break;
    case CSCREENOPTIONS_AUTOPAUSE_PANEL:
        FillAutoPausePanel(bFirst);
        break;
    case CSCREENOPTIONS_CHARSOUNDS_PANEL:
        FillCharacterSoundsPanel(bFirst);
        break;
    default:
        break;
    }
}

// Sets the graphics controls whose state comes from the running display or has to wait for Done.
// It does nothing on a refill, because that would throw away choices not yet applied. It must run
// after the table pass of FillPanel, which has just cleared these boxes.
void CScreenOptions::FillGraphicsPanel(BOOL bFirst)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENOPTIONS_GRAPHICS_PANEL);
    if (!bFirst || pApp == nullptr || pGame == nullptr || pPanel == nullptr)
        return;
    auto check = [pPanel](DWORD nId) { return dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nId)); };
    const WORD nDepth = pApp->cVideo.GetBitsPerPixels();
    // A window keeps the desktop's depth; full screen offers the depths the display has a
    // mode of this size in, and always the one in use.
    const CVideo& video = pApp->cVideo;
    const struct {
        DWORD nId;
        WORD nDepth;
        BYTE bSupported;
    } aDepths[] = {{5, 16, video.m_bSupports16}, {6, 24, video.m_bSupports24}, {7, 32, video.m_bSupports32}};
    // In a window at 32 bits, buttons 5 and 6 are disabled and 7 stays enabled through the second
    // test. In full screen a depth is open when the display supports it or already uses it.
    for (const auto& depth : aDepths)
        if (CUIControlButtonToggle* pRadio = check(depth.nId))
            pRadio->SetEnabled((pApp->FullScreen() && depth.bSupported != 0) || nDepth == depth.nDepth);
    const CVidSoftBlt& blt = pApp->cVideo.cSoftBlt;
    const BOOL b3d = pApp->cVideo.Is3dAccelerated();
    // Boxes 41 and 42 each stand for a pair of blit flags and show as ticked when either flag is
    // set. ApplyGraphicsOptions writes both flags of a pair to the same value once the box is
    // changed.
    const struct {
        DWORD nId;
        BOOL bSelected;
    } aChecks[] = {
        {9, pApp->FullScreen()},
        {40, blt.m_bSoftMirrorBlt != 0},
        {41, blt.m_bSoftSrcKeyBltFast != 0 || blt.m_bSoftSrcKeyBlt != 0},
        {42, blt.m_bSoftBltFast != 0 || blt.m_bSoftBlt != 0},
        {56, pGame->m_cOptions.m_bTranslucentBlts != 0},
        {57, pGame->m_cOptions.m_bStaticAnimations != 0},
    };
    for (const auto& c : aChecks)
        if (CUIControlButtonToggle* pCheck = check(c.nId)) {
            pCheck->SetSelected(c.bSelected);
            // The software blits are the OpenGL mode's to choose.
            if (c.nId >= 40 && c.nId <= 42)
                pCheck->SetEnabled(!b3d);
        }
}

// Disables the environmental audio box when the mixer reports no EAX. It ignores bFirst, so the
// state is checked again after each change on the panel; the stored option itself is not altered.
void CScreenOptions::FillSoundPanel(BOOL bFirst)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENOPTIONS_SOUND_PANEL);
    if (pApp == nullptr || pPanel == nullptr)
        return;
    if (auto* pCheck = dynamic_cast<CUIControlButton*>(pPanel->GetControl(OPTIONSPANELS_ENVIRONMENTAL_AUDIO)))
        pCheck->SetEnabled(pApp->cSoundMixer.GetEAXAvailability() != 0);
}

// Switches off the hidden option's three controls while m_bHiddenSwitch is 0. With the switch set
// it returns early and leaves the controls as they are, so it does not turn back on what an
// earlier fill turned off.
void CScreenOptions::FillGameplayPanel(BOOL bFirst)
{
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENOPTIONS_GAMEPLAY_PANEL);
    if (pGame == nullptr || pPanel == nullptr || pGame->m_cOptions.m_bHiddenSwitch != 0)
        return;
    for (DWORD nId : {OPTIONSPANELS_HIDDEN_CHECK, OPTIONSPANELS_HIDDEN_HELP, OPTIONSPANELS_HIDDEN_LABEL})
        if (CUIControlBase* pControl = pPanel->GetControl(nId)) {
            pControl->SetActive(FALSE);
            // Being inactive and being drawn while inactive are separate settings, so both are
            // cleared.
            pControl->SetInactiveRender(FALSE);
        }
}

void CScreenOptions::FillFeedbackPanel(BOOL bFirst)
{
    // Its sliders and check boxes come from the tables.
}

void CScreenOptions::FillAutoPausePanel(BOOL bFirst)
{
    // Its check boxes come from the tables.
}

void CScreenOptions::FillCharacterSoundsPanel(BOOL bFirst)
{
    // Its check boxes and radio groups come from the tables.
}

// Takes a moved knob, converts its position to a value and puts that value into effect according
// to the slider's kind. The row, slider, game and application must all be there, or the move is
// logged and dropped. The closing refill reads the stored value back, so a refused move, such as a
// client's difficulty, returns the knob to its place.
void CScreenOptions::UpdateSliderOption(DWORD nPanelId, DWORD nControlId)
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    const COptionsSliderRow* pRow = FindRow(OPTIONSPANELS_SLIDERS, nPanelId, nControlId);
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    auto* pSlider = pPanel != nullptr ? dynamic_cast<CUIControlSlider*>(pPanel->GetControl(nControlId)) : nullptr;
    if (pRow == nullptr || pSlider == nullptr || pGame == nullptr || pApp == nullptr) {
        LogPrintf("Options screen: no slider %u on panel %u\n", nControlId, nPanelId);
        return;
    }
    const int nValue = PositionToValue(pRow->kind, pSlider->m_nValue, pSlider->m_nPositions);
    CGameOptions& options = pGame->m_cOptions;
    switch (pRow->kind) {
    case COptionSlider::Brightness:
    case COptionSlider::Gamma:
        if (CVidMode* pMode = OptionsVideoMode()) {
            // Held while the correction changes and both fonts are rebuilt, so that code taking
            // the same lock does not meet a font halfway through. It is released at the end of
            // this block, before the help text and the refill.
            CCriticalSectionGuard guard(m_cUIManager.m_csLock);
            (pRow->kind == COptionSlider::Brightness ? pMode->m_nBrightnessCorrection : pMode->m_nGammaCorrection) =
                (BYTE)nValue;
            // The fonts are drawn through the correction: they are built again with it.
            const BOOL bDouble = pApp->m_bDoubleSize1;
            // Both fonts are given a default CResRef before being set by name again.
            // ApplyRestoredOptions repeats the same four calls, so a font added to the screen
            // needs its rebuild in both places.
            m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
            m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
            m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
            m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
            m_cUIManager.InvalidateRect(nullptr);
        }
        break;
    case COptionSlider::Difficulty: {
        // Leaves the level, the modifier and the peers alone on a client; the refill below then
        // derives the level from the host's modifier.
        if (pApp->cNetwork.GetSessionOpen() && !pApp->cNetwork.GetSessionHosting())
            break;
        const int nPosition = nValue - 1;
        options.m_nDifficultyLevel = nValue;
        const int nModifier = OPTIONSPANELS_DIFFICULTY_MODIFIERS[nPosition];
        const BOOL bHost = pApp->cNetwork.GetSessionOpen() && pApp->cNetwork.GetSessionHosting();
        // Tested before the new modifier is stored, so the announcement is tied to a real change:
        // dragging the knob and dropping it on the same level adds no line to the logs. Without a
        // session the modifier still changes, but nothing is queued.
        if (nModifier != options.m_nDifficultyMultiplier) {
            // Every player's log gets the line: the message runs here and goes to the peers.
            if (bHost)
                pApp->m_cMessageDispatcher.QueueMessage(
                    new CMessageDisplayTextRef((LONG)CSCREENOPTIONS_STRREF_DIFFICULTY,
                                               (LONG)OPTIONSPANELS_DIFFICULTY_TEXTS[nPosition],
                                               CSCREENOPTIONS_DIFFICULTY_COLOR, CSCREENOPTIONS_DIFFICULTY_COLOR, -1, 0,
                                               -1, -1),
                    FALSE);
            options.m_nDifficultyMultiplier = nModifier;
        }
        // Sent after both level and modifier are stored, so the peers receive the new values. It
        // is not tied to the modifier test, so the settings go out even when the modifier stayed
        // the same.
        if (bHost)
            pApp->m_cTarsenMessage.SendSettings(CString());
        break;
    }
    default:
        // Needs a row with a member; brightness and gamma, the two kinds without one, have been
        // handled above. Tooltips, scroll speeds and feedback levels need no more than this store.
        options.*pRow->pMember = nValue;
        // The movie volume is stored without touching the running channels. For the other four
        // volumes the new value is applied right after the store, so the slider can be judged by
        // ear while it is moved.
        if (pRow->kind == COptionSlider::Volume && nControlId != OPTIONSPANELS_MOVIE_VOLUME)
            pGame->ApplySoundVolumes(FALSE);
        break;
    }
    if (const COptionsPanel* pInfo = FindPanel(nPanelId))
        SetHelpText(nPanelId, pInfo->nHelpDisplay, pRow->nHelp);
    FillPanel(nPanelId, FALSE);
}

// Stores a box's new state in its option. The toggle has already changed when this runs, so the
// code reads m_bSelected instead of inverting the option. Rows without a member store nothing
// here: their choice stays in the box until ApplyGraphicsOptions reads it, and the refill passes
// them over.
void CScreenOptions::OnCheckClick(DWORD nPanelId, DWORD nControlId)
{
    COrvGame* pGame = Game();
    const COptionsCheckRow* pRow = FindRow(OPTIONSPANELS_CHECKS, nPanelId, nControlId);
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    auto* pCheck = pPanel != nullptr ? dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nControlId)) : nullptr;
    if (pRow == nullptr || pCheck == nullptr || pGame == nullptr) {
        LogPrintf("Options screen: no check box %u on panel %u\n", nControlId, nPanelId);
        return;
    }
    CGameOptions& options = pGame->m_cOptions;
    // The hidden option changes nothing while it is hidden.
    if (nPanelId == CSCREENOPTIONS_GAMEPLAY_PANEL && nControlId == OPTIONSPANELS_HIDDEN_CHECK &&
        options.m_bHiddenSwitch == 0) {
        // The toggle has already flipped, so it is set back by hand; returning before the help
        // text also keeps the hidden option's description from showing.
        pCheck->SetSelected(FALSE);
        return;
    }
    if (pRow->pMember != nullptr) {
        int& nOption = options.*pRow->pMember;
        // Boxes that share a member change just their own bit. With m_nAutoPauseState at 5,
        // ticking the box for bit 8 gives 13, and then clearing the box for bit 1 gives 12. A
        // member used as a flag is stored as exactly 1 or 0.
        if (pRow->nBit != 0)
            nOption = pCheck->m_bSelected ? (nOption | pRow->nBit) : (nOption & ~pRow->nBit);
        else
            nOption = pCheck->m_bSelected ? 1 : 0;
    }
    // The cells draw shadows by their own copy: the switch shows on the next frame.
    if (nPanelId == CSCREENOPTIONS_GRAPHICS_PANEL && nControlId == OPTIONSPANELS_TRANSLUCENT_SHADOWS)
        g_bTranslucentShadows = options.m_bTranslucentShadows != 0;
    if (const COptionsPanel* pInfo = FindPanel(nPanelId))
        SetHelpText(nPanelId, pInfo->nHelpDisplay, pRow->nHelp);
    FillPanel(nPanelId, FALSE);
}

// Stores the clicked button's value and makes it the one selected in its group. On the character
// sounds panel, button 59 stores 2 in m_nSelectionSoundsFrequency and turns 58 and 60 off, while 8
// to 10 belong to another member and keep their state. For a colour depth nothing is stored, so
// the buttons themselves remember the choice, which FillPanel leaves alone.
void CScreenOptions::OnRadioClick(DWORD nPanelId, DWORD nControlId)
{
    COrvGame* pGame = Game();
    const COptionsRadioRow* pRow = FindRow(OPTIONSPANELS_RADIOS, nPanelId, nControlId);
    CUIPanel* pPanel = m_cUIManager.GetPanel(nPanelId);
    if (pRow == nullptr || pPanel == nullptr || pGame == nullptr) {
        LogPrintf("Options screen: no radio button %u on panel %u\n", nControlId, nPanelId);
        return;
    }
    if (pRow->pMember != nullptr)
        pGame->m_cOptions.*pRow->pMember = pRow->nValue;
    // The group's others go off; the depth waits for Done.
    for (const COptionsRadioRow& row : OPTIONSPANELS_RADIOS)
        if (row.nPanel == nPanelId && row.pMember == pRow->pMember)
            if (auto* pRadio = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(row.nControl)))
                pRadio->SetSelected(row.nControl == nControlId);
    if (const COptionsPanel* pInfo = FindPanel(nPanelId))
        SetHelpText(nPanelId, pInfo->nHelpDisplay, pRow->nHelp);
    FillPanel(nPanelId, FALSE);
}

// Shows the help of the option whose name was clicked. No option changes, so there is no refill. A
// missing game matters just for the hidden option, whose label then counts as hidden.
void CScreenOptions::OnHelpClick(DWORD nPanelId, DWORD nControlId)
{
    COrvGame* pGame = Game();
    const COptionsHelpRow* pRow = FindRow(OPTIONSPANELS_HELP, nPanelId, nControlId);
    const COptionsPanel* pInfo = FindPanel(nPanelId);
    if (pRow == nullptr || pInfo == nullptr) {
        LogPrintf("Options screen: no help label %u on panel %u\n", nControlId, nPanelId);
        return;
    }
    // Returns quietly, unlike an unknown label, because this control is in the table and is merely
    // switched off.
    if (nPanelId == CSCREENOPTIONS_GAMEPLAY_PANEL && nControlId == OPTIONSPANELS_HIDDEN_HELP &&
        (pGame == nullptr || pGame->m_cOptions.m_bHiddenSwitch == 0))
        return;
    SetHelpText(nPanelId, pInfo->nHelpDisplay, pRow->nHelp);
}

// Puts the graphics choices that waited in the controls into effect. They are compared with
// m_graphics rather than with the live settings, so that snapshot has to hold the state from
// before the editing started. An option whose control is missing or unchanged is neither set nor
// written to the settings file.
void CScreenOptions::ApplyGraphicsOptions()
{
    CTarsenSarnic* pApp = g_pTarsenSarnic;
    COrvGame* pGame = Game();
    CUIPanel* pPanel = m_cUIManager.GetPanel(CSCREENOPTIONS_GRAPHICS_PANEL);
    if (pApp == nullptr || pGame == nullptr || pPanel == nullptr)
        return;
    // Answers FALSE for a missing control as well as for a cleared one, which is why the
    // comparisons below ask present first. Otherwise a panel file without box 40 would turn a set
    // blit flag off.
    auto selected = [pPanel](DWORD nId) {
        auto* pCheck = dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nId));
        return pCheck != nullptr && pCheck->m_bSelected;
    };
    // A panel file without a control changes nothing of its option.
    auto present = [pPanel](DWORD nId) { return dynamic_cast<CUIControlButtonToggle*>(pPanel->GetControl(nId)) != nullptr; };
    CVidSoftBlt& blt = pApp->cVideo.cSoftBlt;
    LPCSTR pszIni = pApp->GetIniFileName();
    auto writeFlag = [pszIni](LPCSTR pszKey, BOOL bValue) {
        WritePrivateProfileStringA(SN_SECTION_PROGRAM_OPTIONS, pszKey, bValue ? "1" : "0", pszIni);
    };
    // A changed blit flag is written at once; the blitter and the surfaces it chose are set up
    // again at the next frame, on the main thread.
    if (present(40) && selected(40) != m_graphics.bMirrorBlt) {
        blt.m_bSoftMirrorBlt = selected(40) ? 1 : 0;
        writeFlag(SN_KEY_SOFT_MIRROR_BLT, blt.m_bSoftMirrorBlt);
        blt.m_bSettingsChanged = 1;
    }
    if (present(41) && selected(41) != m_graphics.bSrcKeyBlt) {
        // One box drives the fast and the plain form of the blit, so both are set alike and stored
        // under their own keys. A pair that differed before becomes equal once the box is changed.
        blt.m_bSoftSrcKeyBltFast = blt.m_bSoftSrcKeyBlt = selected(41) ? 1 : 0;
        writeFlag(SN_KEY_SOFT_SRC_KEY_BLT_FAST, blt.m_bSoftSrcKeyBltFast);
        writeFlag(SN_KEY_SOFT_SRC_KEY_BLT, blt.m_bSoftSrcKeyBlt);
        blt.m_bSettingsChanged = 1;
    }
    if (present(42) && selected(42) != m_graphics.bPlainBlt) {
        blt.m_bSoftBltFast = blt.m_bSoftBlt = selected(42) ? 1 : 0;
        writeFlag(SN_KEY_SOFT_BLT_FAST, blt.m_bSoftBltFast);
        writeFlag(SN_KEY_SOFT_BLT, blt.m_bSoftBlt);
        blt.m_bSettingsChanged = 1;
    }
    if (present(56) && selected(56) != (m_graphics.bTranslucentBlts != 0)) {
        // The box is known to differ from the snapshot at this point, so the opposite of the
        // snapshot is the box's state. The result is also normalised to 0 or 1.
        pGame->m_cOptions.m_bTranslucentBlts = !m_graphics.bTranslucentBlts;
        g_bTranslucentBlts = pGame->m_cOptions.m_bTranslucentBlts != 0;
    }
    if (present(57) && selected(57) != (m_graphics.bStaticAnimations != 0))
        pGame->m_cOptions.m_bStaticAnimations = !m_graphics.bStaticAnimations;
    // The depth is only asked for here: the surfaces in use keep theirs until the main thread
    // changes the display at the next frame (in a window it is kept for the next start).
    const WORD nDepth = selected(5) ? 16 : selected(6) ? 24 : 32;
    // The choice above falls back to 32 when neither 16 nor 24 is selected, even if the panel has
    // no depth buttons at all; requiring one of them keeps that fallback from being requested. The
    // request is made just for a changed depth, and any answer other than 1 is logged as a refusal
    // without stopping the steps that follow.
    if ((present(5) || present(6) || present(7)) && nDepth != m_graphics.nBitsPerPixel &&
        pApp->cVideo.SetNewBitsPerPixels(nDepth) != 1)
        LogPrintf("Options screen: the display has no %u-bit mode\n", nDepth);
    // The switch itself needs a new main window: the main thread makes it at the next frame
    // and writes "Full Screen" then.
    if (present(9) && selected(9) != (pApp->FullScreen() != 0))
        pApp->m_bFullScreenRequested = pApp->FullScreen() ? 0 : 1;
}

// Makes restored options take effect where the game keeps a second copy of them. The record itself
// must be put back first, since volumes and shadows are read from it here; brightness and gamma
// are passed in because they live in the video mode instead. The two halves are independent, so a
// missing game does not keep the corrections from being restored.
void CScreenOptions::ApplyRestoredOptions(BYTE nBrightness, BYTE nGamma)
{
    if (COrvGame* pGame = Game()) {
        pGame->ApplySoundVolumes(FALSE);
        g_bTranslucentShadows = pGame->m_cOptions.m_bTranslucentShadows != 0;
    }
    CVidMode* pMode = OptionsVideoMode();
    // Rebuilding both fonts is skipped when neither correction differs, for example after
    // cancelling a panel that does not touch them.
    if (pMode != nullptr && (pMode->m_nBrightnessCorrection != nBrightness || pMode->m_nGammaCorrection != nGamma)) {
        CCriticalSectionGuard guard(m_cUIManager.m_csLock);
        pMode->m_nBrightnessCorrection = nBrightness;
        pMode->m_nGammaCorrection = nGamma;
        // Tested again because a mode pointer was obtained through a separate read of the global;
        // without an application the fonts are built at single size.
        const BOOL bDouble = g_pTarsenSarnic != nullptr && g_pTarsenSarnic->m_bDoubleSize1;
        m_fontKorvas.SetResRef(CResRef(), FALSE, FALSE);
        m_fontStoneSmall.SetResRef(CResRef(), FALSE, FALSE);
        m_fontKorvas.SetResRef(CResRef("KORVAS"), bDouble, TRUE);
        m_fontStoneSmall.SetResRef(CResRef("STONESML"), bDouble, TRUE);
        m_cUIManager.InvalidateRect(nullptr);
    }
}
