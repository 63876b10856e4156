// COrvButtonArray.h — the action bar under the world view: which set of buttons it shows.
// For now the least the pointer handling needs: the state, the state to return to, and the
// re-application of a state; the buttons themselves come with the action bar.
#pragma once
#include "platform/WinTypes.h"

constexpr WORD CORVBUTTONARRAY_STATE_DEFAULT = 100; // the bar of the selected creatures

class COrvButtonArray {
public:
    // Shows the buttons of m_nState.
    // FIXME: the buttons of each state come with the action bar; until then it counts.
    void RefreshState() { ++m_nRefreshes; }
    // Returns to the state kept in m_nPreviousState and shows it.
    void PopState()
    {
        m_nState = m_nPreviousState;
        m_nPreviousState = CORVBUTTONARRAY_STATE_DEFAULT;
        RefreshState();
    }

    WORD m_nState = CORVBUTTONARRAY_STATE_DEFAULT;
    WORD m_nPreviousState = CORVBUTTONARRAY_STATE_DEFAULT;
    DWORD m_nRefreshes = 0;
};
