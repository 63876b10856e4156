/*
 * Darkens a dead creature through a grey tint, one Step for each update of the derived event. The
 * first Step draws the random length and derives the grey change from it, so the later ones depend
 * on its values.
 */
#include "Tarsen/effects/CDeathVisualEvent.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/effects/CEffectEvent.h"
#include "platform/Random.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr BYTE DEATHVISUAL_KIND_TINT = 0;

COLORREF Grey(BYTE nLevel)
{
    return (COLORREF)nLevel | ((COLORREF)nLevel << 8) | ((COLORREF)nLevel << 16);
}

} // namespace

void CDeathVisualEvent::Step(CGameSprite* pSprite, LPCSTR pszSound, BYTE nSplashKind)
{
    // Nothing to grey on a creature whose animation this data lacks.
    if (pSprite->m_animation == nullptr) {
        m_bFinished = TRUE;
        return;
    }
    ++m_nSteps;
    if (m_nSteps == 1) {
        pSprite->SetSequence(CGameAnimationType::SEQ_DIE);
        m_nStepCounter = (SHORT)(4 + CrtRand() % 6);
        PlaySoundAtCreature(CResRef(pszSound), pSprite);
        pSprite->PlayBloodEffect(nSplashKind, 0, (BYTE)(m_nStepCounter * 8), 1);
        pSprite->m_animation->SetColorEffectAll(DEATHVISUAL_KIND_TINT, Grey(m_nGrey), 1);
        // Counter 4 gives 180 / 8 = 22, so eight falls take 255 to 79. The division rounds down,
        // so the grey never passes below 75.
        m_nGreyStep = (BYTE)((255 - CDEATHVISUALEVENT_LAST_GREY) / (2 * m_nStepCounter));
        m_nGrey = (BYTE)(m_nGrey - m_nGreyStep);
        return;
    }
    // The last grey is set outright, which makes up for the rounding.
    if (m_nStepCounter == 0) {
        pSprite->m_animation->SetColorEffectAll(DEATHVISUAL_KIND_TINT, Grey(CDEATHVISUALEVENT_LAST_GREY), 1);
        m_bFinished = TRUE;
        return;
    }
    pSprite->m_animation->SetColorEffectAll(DEATHVISUAL_KIND_TINT, Grey(m_nGrey), 1);
    m_nGrey = (BYTE)(m_nGrey - m_nGreyStep);
    // Falls on even steps only: counter 4 reaches 0 at step 8, and step 9 ends the event.
    if (m_nSteps % 2 == 0)
        --m_nStepCounter;
}
