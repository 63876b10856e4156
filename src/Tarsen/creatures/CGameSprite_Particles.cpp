// A creature's blood emitters: stepped by its tick, drawn behind and in front of its figure
// by their direction, gone when it leaves its area. The update thread changes the list and the
// emitters' particles while the frame walks them, so both sides take m_csDrawState.
#include "Tarsen/creatures/CGameSprite.h"

#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

constexpr BYTE PARTICLES_FIRST_BEHIND = 4;
constexpr BYTE PARTICLES_LAST_BEHIND = 12;

} // namespace

void CGameSprite::RenderParticles(CVidMode* pVidMode, int nSurface, BOOL bBehind)
{
    CCriticalSectionGuard guard(m_csDrawState);
    for (const std::unique_ptr<CParticleEmitter>& pEmitter : m_visualEffects) {
        const WORD nDirection = pEmitter->GetDirection();
        const BOOL bEmitterBehind = nDirection >= PARTICLES_FIRST_BEHIND && nDirection <= PARTICLES_LAST_BEHIND;
        if (pEmitter->IsActive() && bEmitterBehind == bBehind)
            pEmitter->Render(nSurface);
    }
}

void CGameSprite::UpdateParticles()
{
    CCriticalSectionGuard guard(m_csDrawState);
    // Every emitter steps, also those that finish on this tick.
    std::vector<std::unique_ptr<CParticleEmitter>> aKept;
    aKept.reserve(m_visualEffects.size());
    for (std::unique_ptr<CParticleEmitter>& pEmitter : m_visualEffects)
        if (pEmitter->Update())
            aKept.push_back(std::move(pEmitter));
    m_visualEffects.swap(aKept);
}

void CGameSprite::ClearParticles()
{
    CCriticalSectionGuard guard(m_csDrawState);
    m_visualEffects.clear();
}

void CGameSprite::PlayBloodSpray(SHORT nFacing, BYTE nSize)
{
    if (m_pArea == nullptr)
        return;
    const LONG nHeight = m_animation != nullptr ? m_animation->GetLaunchHeight() / 2 : 0;
    auto pEmitter = std::make_unique<CParticleEmitter>(m_pArea, m_pos.x, m_pos.y, nHeight, (WORD)(nFacing & 15),
                                                       (WORD)nSize, 0);
    CCriticalSectionGuard guard(m_csDrawState);
    m_visualEffects.push_back(std::move(pEmitter));
}
