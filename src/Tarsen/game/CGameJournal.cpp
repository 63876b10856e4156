#include "Tarsen/game/CGameJournal.h"

#include <algorithm>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/game/COrvGame.h"

LONG CGameJournal::AddEntryInCurrentChapter(DWORD nStrref, WORD nFlags)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr || nStrref == 0xFFFFFFFF)
        return 0;
    const LONG nChapter = pGame->GetChapter();
    const bool bPresent = std::any_of(m_aEntries.begin(), m_aEntries.end(), [&](const CGameJournalEntry& entry) {
        return entry.m_nStrref == nStrref && entry.m_nChapter == nChapter;
    });
    if (bPresent)
        return 0;
    CGameJournalEntry entry;
    entry.m_nStrref = nStrref;
    entry.m_nChapter = nChapter;
    entry.m_nTime = pGame->m_worldTime.m_gameTime;
    entry.m_nFlags = nFlags;
    m_aEntries.push_back(entry);
    return 1;
}

void CGameJournal::RemoveEntry(DWORD nStrref)
{
    m_aEntries.erase(std::remove_if(m_aEntries.begin(), m_aEntries.end(),
                                    [nStrref](const CGameJournalEntry& entry) { return entry.m_nStrref == nStrref; }),
                     m_aEntries.end());
}

void CGameJournal::FinishEntryInCurrentChapter(DWORD nStrref)
{
    COrvGame* pGame = g_pTarsenSarnic != nullptr ? g_pTarsenSarnic->GetObjectGame() : nullptr;
    if (pGame == nullptr)
        return;
    const LONG nChapter = pGame->GetChapter();
    for (CGameJournalEntry& entry : m_aEntries)
        if (entry.m_nStrref == nStrref && entry.m_nChapter == nChapter &&
            entry.m_nFlags == CGameJournalEntry::STATE_OPEN)
            entry.m_nFlags = CGameJournalEntry::STATE_FINISHED;
}
