#include "sarnic/network/CRefusedFrames.h"

#include "platform/CCriticalSectionGuard.h"
#include "sarnic/core/SnUtil.h"

BOOL CRefusedFrames::Count(int nSlot, DWORD nPlayerId, const CString& sLine, DWORD dwNow)
{
    CCriticalSectionGuard guard(m_cs);
    CSlot& slot = m_aSlots[nSlot >= 0 && nSlot < CREFUSEDFRAMES_SLOTS ? nSlot : CREFUSEDFRAMES_SLOTS];
    if (!slot.bUsed || slot.nPlayerId != nPlayerId) {
        slot = CSlot();
        slot.bUsed = TRUE;
        slot.nPlayerId = nPlayerId;
        slot.dwWindowStart = dwNow;
    }
    if (dwNow - slot.dwWindowStart >= CREFUSEDFRAMES_WINDOW_MS) {
        slot.dwWindowStart = dwNow;
        slot.nInWindow = 0;
        slot.nLinesInWindow = 0;
    }
    ++slot.nRefused;
    ++slot.nInWindow;
    if (slot.nLinesInWindow < CREFUSEDFRAMES_LINES) {
        ++slot.nLinesInWindow;
        CString sWritten = sLine;
        if (slot.nNotWritten != 0) {
            CString sMore;
            sMore.Format(" (%u more refused before it not written)", (unsigned)slot.nNotWritten);
            sWritten += sMore;
        }
        slot.nNotWritten = 0;
        SnReport(__LINE__, __FILE__, sWritten);
    } else {
        ++slot.nNotWritten;
    }
    return slot.nInWindow == CREFUSEDFRAMES_KICK_LIMIT ? TRUE : FALSE;
}

DWORD CRefusedFrames::GetRefused(int nSlot) const
{
    CCriticalSectionGuard guard(m_cs);
    return m_aSlots[nSlot >= 0 && nSlot < CREFUSEDFRAMES_SLOTS ? nSlot : CREFUSEDFRAMES_SLOTS].nRefused;
}

void CRefusedFrames::Reset()
{
    CCriticalSectionGuard guard(m_cs);
    for (CSlot& slot : m_aSlots)
        slot = CSlot();
}
