// The familiar pools the familiar effect draws from; every peer takes the same entry out.
#include "Tarsen/game/COrvGame.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessageRemoveRandomCreature.h"
#include "platform/Random.h"

// Packs the two hex digits of the alignment, each 1 to 3, into one index: 0x11 gives 3 + 1 - 4 =
// 0, 0x23 gives 6 + 3 - 4 = 5 and 0x33 gives 9 + 3 - 4 = 8.
BYTE COrvGame::GetRandomAlignmentIndex(BYTE nAlignment)
{
    // Counted in 8 bits: a byte below 0x11 wraps past the last index.
    const BYTE nIndex = (BYTE)((nAlignment / 16) * 3 + nAlignment % 16 - 4);
    if (nAlignment == 0 || nIndex >= CORVGAME_RANDOM_ALIGNMENTS)
        return CORVGAME_NO_RANDOM_ALIGNMENT;
    return nIndex;
}

void COrvGame::PickFamiliar(LONG nLevel, BYTE nAlignment, CResRef& resRef)
{
    // Cleared first, so an alignment without an index hands back an empty name.
    resRef = CResRef();
    const BYTE nIndex = GetRandomAlignmentIndex(nAlignment);
    if (nIndex == CORVGAME_NO_RANDOM_ALIGNMENT)
        return;
    const LONG nClamped = nLevel < 1 ? 1 : nLevel > CORVGAME_RANDOM_LEVELS ? CORVGAME_RANDOM_LEVELS : nLevel;
    // One flat array with a run of levels per alignment; level 1 is the first of its run.
    std::vector<CResRef>& pool = m_aRandomCreatures[nIndex * CORVGAME_RANDOM_LEVELS + (nClamped - 1)];
    if (pool.empty()) {
        // The default is not used up, so an empty pool can give it repeatedly.
        resRef = m_aRandomCreatureDefaults[nIndex];
        return;
    }
    const size_t nEntry = (size_t)CrtRand() % pool.size();
    // Copied before the erase, which would leave a reference pointing at another entry or past the
    // end.
    const CResRef creature = pool[nEntry];
    pool.erase(pool.begin() + (ptrdiff_t)nEntry);
    // Sends the zero-based level index, the form TakeFamiliarFromPool expects.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageRemoveRandomCreature(creature, nIndex, (BYTE)(nClamped - 1), -1, -1), FALSE);
    resRef = creature;
}

void COrvGame::TakeFamiliarFromPool(const CResRef& creature, BYTE nAlignmentIndex, BYTE nLevelIndex)
{
    if (nAlignmentIndex >= CORVGAME_RANDOM_ALIGNMENTS || nLevelIndex >= CORVGAME_RANDOM_LEVELS)
        return;
    std::vector<CResRef>& pool = m_aRandomCreatures[nAlignmentIndex * CORVGAME_RANDOM_LEVELS + nLevelIndex];
    for (auto it = pool.begin(); it != pool.end(); ++it)
        if (*it == creature) {
            pool.erase(it);
            // The erase invalidates the iterator, and further equal entries must stay for later
            // draws.
            return;
        }
}
