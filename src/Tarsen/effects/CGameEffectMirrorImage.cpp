/*
 * Settles an image count in param1 on the first application, then raises the creature's count to
 * it and finishes at zero.
 */
#include "Tarsen/effects/CGameEffectMirrorImage.h"

#include <algorithm>
#include <cstdlib>

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageSetEffectCount.h"

namespace {

std::atomic<BOOL> s_bMirrorImageClampReported{FALSE};

} // namespace

LONG CGameEffectMirrorImage::ApplyEffect(CGameSprite* pSprite)
{
    if (pSprite->m_nMirrorImages > 7) {
        m_done = TRUE;
        return 1;
    }
    Feedback(pSprite, 14774);
    if (m_param2 == 0) {
        SetSpellState(pSprite, 66);
        // Drawn once, so param1 carries the count from pass to pass; a starting param1 of 2
        // becomes 3 to 6.
        if (m_firstApplication)
            m_param1 += 1 + rand() % 4;
    } else if (m_param2 == 1) {
        SetSpellState(pSprite, 63);
        if (m_firstApplication)
            m_param1 = 1;
    }
    SetState(pSprite, 0x40000000);
    if (m_param1 < 0 || m_param1 > CMessageSetEffectCount::MAX_IMAGES) {
        ReportOnce(s_bMirrorImageClampReported, "mirror image: a count outside 0-8 is held to it");
        m_param1 = std::clamp<LONG>(m_param1, 0, CMessageSetEffectCount::MAX_IMAGES);
    }
    // The count is only raised here, so a smaller effect does not lower what a larger one has set.
    if (pSprite->m_nMirrorImages < m_param1) {
        pSprite->m_nMirrorImages = (BYTE)m_param1;
        if (m_firstApplication)
            SendImageCount(pSprite, (BYTE)m_param1);
    }
    if (m_param1 == 0)
        m_done = TRUE;
    return 1;
}
