/*
 * Ends petrification by sending the creature a permanent resurrection effect, then sets its hit
 * points and removes the stone icon directly. The effect and the dialog message are sent only
 * under local control; hit points and icon are handled wherever the effect is applied.
 */
#include "Tarsen/effects/CGameEffectStoneToFlesh.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/game/COrvGame.h"
#include "Tarsen/messages/CMessageSetDialog.h"
#include "Tarsen/messages/CMessageSetVisibility.h"

namespace {

constexpr DWORD STATE_PETRIFIED = 0x80;
constexpr WORD OPCODE_RESURRECT = 32;
constexpr DWORD KIND_STONE_TO_FLESH = 43;
constexpr WORD OPCODE_PORTRAIT_ICON = 142;
constexpr LONG ICON_STONE = 71;
constexpr DWORD FLAG_MULTIPLAYER_DIALOG = 0x800;

} // namespace

LONG CGameEffectStoneToFlesh::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the state test, so on a creature that is not petrified the effect ends instead of
    // waiting.
    m_done = TRUE;
    if (!HasState(pSprite, STATE_PETRIFIED))
        return 1;
    if (pSprite->IsLocallyControlled()) {
        ITEM_EFFECT record;
        ClearItemEffect(&record, OPCODE_RESURRECT);
        record.dwFlags = KIND_STONE_TO_FLESH;
        record.durationType = (BYTE)CGAMEEFFECT_TIMING_PERMANENT;
        record.res[0] = 0;
        Send(pSprite, Build(record, pSprite->m_pos, pSprite->GetId(), pSprite->m_pos));
    }
    pSprite->m_nHitPoints = 1;
    Remove(pSprite, OPCODE_PORTRAIT_ICON, ICON_STONE);
    if ((pSprite->m_baseStats.GetFlags() & FLAG_MULTIPLAYER_DIALOG) != 0) {
        if (pSprite->IsLocallyControlled())
            QueueMessageOrDrop(new CMessageSetDialog(CResRef("MULTIJ"), pSprite->GetId(), pSprite->GetId()));
        COrvGame* pGame = Game();
        // A slot of -1 is taken as outside the party, and no visibility message is queued then.
        if (pGame != nullptr && pGame->GetPartySlot(pSprite->GetId()) != -1)
            QueueMessageOrDrop(new CMessageSetVisibility(1, pSprite->GetId(), pSprite->GetId()));
    }
    return 1;
}
