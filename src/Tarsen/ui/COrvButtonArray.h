// COrvButtonArray.h — the action bar under the world view: which set of buttons it shows.
// For now the least the pointer handling and the creatures need: the state, a stack of the
// states to return to, and the re-application of a state; the buttons themselves come with
// the action bar.
#pragma once
#include <vector>

#include "platform/WinTypes.h"

constexpr WORD CORVBUTTONARRAY_STATE_DEFAULT = 100; // the bar of the selected creatures
constexpr WORD CORVBUTTONARRAY_BUTTON_NONE = 100;   // no modal action's button shown pressed

class COrvButtonArray {
public:
    // Shows the buttons of m_nState.
    // FIXME: the buttons of each state come with the action bar; until then it counts.
    void RefreshState() { ++m_nRefreshes; }
    // Keeps the state shown to come back to, and shows nState.
    void PushState(WORD nState)
    {
        m_aStateStack.push_back(m_nState);
        m_nState = nState;
        RefreshState();
    }
    // Returns to the state kept last and shows it; nothing while none is kept.
    void PopState()
    {
        if (m_aStateStack.empty())
            return;
        m_nState = m_aStateStack.back();
        m_aStateStack.pop_back();
        RefreshState();
    }

    // States in which the player is choosing something on the bar: a creature's change of
    // state leaves the bar where it is.
    static BOOL IsChoosingState(WORD nState)
    {
        return (nState >= 101 && nState <= 106) || nState == 112 || (nState >= 115 && nState <= 123);
    }

    // The state PopState returns to; the default bar while none is kept.
    WORD GetPreviousState() const
    {
        return m_aStateStack.empty() ? CORVBUTTONARRAY_STATE_DEFAULT : m_aStateStack.back();
    }

    // The left and right presses of the bar's buttons 0-11.
    // FIXME: what each button does comes with the action bar; until then the last press is kept
    // (its button, and 0 left or 1 right).
    void OnLButtonPressed(int nButton)
    {
        m_nLastPressedButton = nButton;
        m_nLastPressedMouse = 0;
    }
    void OnRButtonPressed(int nButton)
    {
        m_nLastPressedButton = nButton;
        m_nLastPressedMouse = 1;
    }
    int m_nLastPressedButton = -1;
    int m_nLastPressedMouse = -1;
    // A button's frame art and its icon with the overlays, at pt within rClip; FALSE when the
    // button has nothing to draw.
    // FIXME: the art of the buttons comes with the action bar; until then no button draws and
    // the controls show their own cells.
    BOOL RenderButtonFrame(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton) { return FALSE; }
    BOOL RenderButtonIcon(const POINT& pt, const RECT& rClip, BOOL bPressed, int nButton) { return FALSE; }
    // Greyed buttons draw tinted.
    DWORD m_aGreyed[12] = {};

    WORD m_nState = CORVBUTTONARRAY_STATE_DEFAULT;
    WORD m_nSelectedButton = 0; // the button shown pressed: a modal action's
    std::vector<WORD> m_aStateStack;
    DWORD m_nRefreshes = 0;
};
