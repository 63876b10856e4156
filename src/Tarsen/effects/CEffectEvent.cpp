/*
 * Sounds an effect at a creature, here and for the peers, and gives the event base defaults that
 * assert.
 */
#include "Tarsen/effects/CEffectEvent.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessagePlaySound.h"
#include "sarnic/core/SnUtil.h"
#include "sarnic/sound/CSound.h"

namespace {

constexpr int EFFECTEVENT_SOUND_CHANNEL = 14;

} // namespace

void PlaySoundAtCreature(const CResRef& sound, CGameSprite* pSprite)
{
    CSound temporary;
    // The peers get the creature's id and look it up themselves; the local sound below is played
    // without the message.
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessagePlaySound(sound, pSprite->GetId(), pSprite->GetId()), FALSE);
    temporary.SetResRef(sound);
    if (!temporary.m_bFireForget)
        temporary.SetFireForget(TRUE);
    temporary.SetChannel(EFFECTEVENT_SOUND_CHANNEL, (intptr_t)pSprite->GetArea());
    temporary.PlayAtPosition(pSprite->m_pos.x, pSprite->m_pos.y, 0, FALSE);
}

void CEffectEvent::Process(CGameSprite*, LONG)
{
    SN_ASSERT(FALSE, "PROCESS missing");
}

CEffectEvent* CEffectEvent::Copy() const
{
    SN_ASSERT(FALSE, "COPY missing");
    // Reached only where the assertion lets the run go on.
    return nullptr;
}
