// The sound actions: a wave played fire-and-forget on channel 2 of the acting object's area,
// at the object or at a point. The host of a session also has the peers play it; a client
// and a single-player game only play it here.
#include "Tarsen/objects/CGameAIBase.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/messages/CMessagePlaySoundAtPoint.h"
#include "sarnic/sound/CSound.h"

namespace {

constexpr int SOUND_ACTION_CHANNEL = 2;

// The demanded sound plays on after the object goes; the demand is given back.
void StartFireForget(CSound& sound, CGameArea* pArea, const POINT& pt)
{
    sound.SetFireForget(TRUE);
    sound.SetChannel(SOUND_ACTION_CHANNEL, (intptr_t)pArea);
    sound.PlayAtPosition(pt.x, pt.y, 0, FALSE);
    sound.m_cResHelper.Release();
}

} // namespace

BOOL CGameAIBase::PlaySoundAt(const CResRef& resRef, CGameArea* pArea, const POINT& pt)
{
    CSound sound(resRef);
    if (sound.m_cResHelper.Demand() == nullptr)
        return FALSE;
    StartFireForget(sound, pArea, pt);
    return TRUE;
}

SHORT CGameAIBase::PlaySoundAction(LONG x, LONG y, BOOL bUsePoint)
{
    const POINT pt = bUsePoint ? POINT{x, y} : m_pos;
    const CResRef resRef(m_curAction.m_sParam1);
    CSound sound(resRef);
    if (sound.m_cResHelper.Demand() == nullptr)
        return ACTION_STATUS_FAILED;
    const CNetwork& network = g_pTarsenSarnic->cNetwork;
    if (network.GetSessionOpen() && network.GetSessionHosting())
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessagePlaySoundAtPoint(resRef, pt.x, pt.y, m_id, m_id),
                                                           FALSE);
    StartFireForget(sound, m_pArea, pt);
    return ACTION_STATUS_COMPLETED;
}
