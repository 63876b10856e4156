// A creature's particle emitters: stepped by its tick, drawn behind and in front of its figure
// by their direction, gone when it leaves its area. The update thread changes the list while
// the frame walks it, so both sides take m_csDrawState.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/areas/CGameArea.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

constexpr BYTE PARTICLES_FIRST_BEHIND = 4;
constexpr BYTE PARTICLES_LAST_BEHIND = 12;

} // namespace

void CGameSprite::RenderParticles(CVidMode* pVidMode, int nSurface, BOOL bBehind)
{
    CCriticalSectionGuard guard(m_csDrawState);
    for (const std::unique_ptr<CParticle>& pEmitter : m_visualEffects) {
        const BOOL bEmitterBehind =
            pEmitter->m_nDirection >= PARTICLES_FIRST_BEHIND && pEmitter->m_nDirection <= PARTICLES_LAST_BEHIND;
        if (pEmitter->IsActive() && bEmitterBehind == bBehind)
            pEmitter->Render(pVidMode, nSurface, &m_pArea->m_cViewport);
    }
}

void CGameSprite::UpdateParticles()
{
    CCriticalSectionGuard guard(m_csDrawState);
    // Every emitter steps, also those that finish on this tick.
    std::vector<std::unique_ptr<CParticle>> aKept;
    aKept.reserve(m_visualEffects.size());
    for (std::unique_ptr<CParticle>& pEmitter : m_visualEffects)
        if (!pEmitter->AIUpdate())
            aKept.push_back(std::move(pEmitter));
    m_visualEffects.swap(aKept);
}

void CGameSprite::ClearParticles()
{
    CCriticalSectionGuard guard(m_csDrawState);
    m_visualEffects.clear();
}
