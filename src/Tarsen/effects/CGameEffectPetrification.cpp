/*
 * Turns petrification into a separate death effect, which is built from a blank item record and
 * queued as a message to the creature instead of being applied on the spot.
 */
#include "Tarsen/effects/CGameEffectPetrification.h"

#include <memory>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageAddEffect.h"

namespace {

constexpr WORD PETRIFICATION_DEATH_OPCODE = 13;
constexpr DWORD PETRIFICATION_STONE = 0x10;

} // namespace

LONG CGameEffectPetrification::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the checks below, so the effect is spent even when the game is ending or no death
    // could be built.
    m_done = TRUE;
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->m_bEndGameStarted || g_pTarsenSarnic == nullptr)
        return 1;
    ITEM_EFFECT record;
    ClearItemEffect(&record, PETRIFICATION_DEATH_OPCODE);
    record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
    record.dwFlags = PETRIFICATION_STONE;
    const std::unique_ptr<CGameEffect> pDeath(
        CreateFromItemEffect(&record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos));
    if (pDeath == nullptr)
        return 1;
    // The message gets a copy of its own, because pDeath deletes the built effect when this method
    // returns. The source is set on that copy, as the record carries none.
    CGameEffect* pCopy = pDeath->Copy();
    pCopy->m_sourceId = m_sourceId;
    g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageAddEffect(pCopy, pSprite->GetId(), pSprite->GetId()),
                                                       FALSE);
    return 1;
}
