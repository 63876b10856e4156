/*
 * Moves a creature's colour effect in equal steps and ends itself after m_nNumSteps updates. The
 * first update fixes the size of a step; later ones show the stored colour and then advance it.
 * The last update draws no new colour, it only ends the event and, if asked, clears the effects.
 */
#include "Tarsen/effects/CColorPulseEvent.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "sarnic/core/SnUtil.h"

namespace {

// Kinds 0 and 3 darken towards their target, the others brighten.
BOOL PulseMovesDown(BYTE nKind)
{
    return nKind == 0 || nKind == 3;
}

} // namespace

COLORREF CColorPulseEvent::Current() const
{
    return (COLORREF)m_aCurrent[0] | ((COLORREF)m_aCurrent[1] << 8) | ((COLORREF)m_aCurrent[2] << 16);
}

void CColorPulseEvent::FirstStep(CGameSprite* pSprite)
{
    // The starting colour is drawn before the first change, so update 2 shows one step of
    // movement.
    pSprite->m_animation->SetColorEffectAll(m_nKind, Current(), 1);
    for (int i = 0; i < 3; ++i) {
        switch (m_nKind) {
        // Kind 0 measures its way from white: target 55 over 10 steps gives (255 - 55) / 10 = 20
        // an update.
        case 0: m_aChange[i] = (BYTE)((255 - m_aTarget[i]) / m_nNumSteps); break;
        case 1:
        case 2:
        case 3: m_aChange[i] = (BYTE)(m_aTarget[i] / m_nNumSteps); break;
        default: m_aChange[i] = 0; break;
        }
        if (m_nKind <= 3)
            m_aCurrent[i] = (BYTE)(PulseMovesDown(m_nKind) ? m_aCurrent[i] - m_aChange[i] : m_aCurrent[i] + m_aChange[i]);
    }
}

void CColorPulseEvent::Process(CGameSprite* pSprite, LONG)
{
    // Nothing to pulse on a creature whose animation this data lacks.
    if (pSprite->m_animation == nullptr) {
        m_bFinished = TRUE;
        return;
    }
    // Must come before FirstStep, which divides by it.
    m_nNumSteps = std::max<WORD>(m_nNumSteps, 1);
    ++m_nSteps;
    if (m_nSteps == 1)
        FirstStep(pSprite);
    if (m_nSteps >= m_nNumSteps) {
        m_bFinished = TRUE;
        if (m_bRestore) {
            pSprite->m_animation->ClearColorEffectsAll();
            pSprite->m_bColorEffectsReset = TRUE;
            pSprite->m_bEffectsChanged = TRUE;
        }
        return;
    }
    if (m_nSteps == 1)
        return;
    pSprite->m_animation->SetColorEffectAll(m_nKind, Current(), 1);
    for (int i = 0; i < 3; ++i)
        m_aCurrent[i] = (BYTE)(PulseMovesDown(m_nKind) ? m_aCurrent[i] - m_aChange[i] : m_aCurrent[i] + m_aChange[i]);
}
