// CMarker.h — the ring under a creature that others have chosen as their target. It counts
// the creatures that target it: it shows from the first reference and hides when the last
// one goes. A pulse of a few ticks flashes it when an order has just picked it.
#pragma once
#include "platform/WinTypes.h"

class CMarker {
public:
    static constexpr BYTE STATE_ADD = 0;    // one more reference, shown
    static constexpr BYTE STATE_REMOVE = 1; // one less, hidden at none

    void SetState(BYTE nState)
    {
        if (nState == STATE_ADD)
            ++m_nReferences;
        else if (m_nReferences > 0)
            --m_nReferences;
    }
    BOOL IsShown() const { return m_nReferences > 0; }
    LONG GetReferences() const { return m_nReferences; }

    BYTE m_nPulse = 0; // ticks of flashing left

private:
    LONG m_nReferences = 0;
};
