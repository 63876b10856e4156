/*
 * Holds the image state and sends param1 when it differs from the creature's count or a resend is
 * due, ending on death or at zero.
 */
#include "Tarsen/effects/CGameEffectMirrorImageCount.h"

#include <algorithm>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"

namespace {

std::atomic<BOOL> s_bMirrorImageCountClampReported{FALSE};

} // namespace

LONG CGameEffectMirrorImageCount::ApplyEffect(CGameSprite* pSprite)
{
    if ((pSprite->m_baseStats.GetStateFlags() & 0x800) != 0) { // dead
        m_done = TRUE;
        return 1;
    }
    SetState(pSprite, 0x40000000);
    if (m_param1 < 0 || m_param1 > CMessageSetEffectCount::MAX_IMAGES) {
        ReportOnce(s_bMirrorImageCountClampReported, "mirror image count: a count outside 0-8 is held to it");
        m_param1 = std::clamp<LONG>(m_param1, 0, CMessageSetEffectCount::MAX_IMAGES);
    }
    // The clamp above makes the cast to BYTE lossless. A changed count of zero is sent before the
    // effect finishes below.
    if (pSprite->m_nMirrorImages != (BYTE)m_param1 || pSprite->m_bResendState)
        SendImageCount(pSprite, (BYTE)m_param1);
    if (m_param1 == 0)
        m_done = TRUE;
    return 1;
}
