// A creature's blood: the splash of a hit, and the emitters of a body that bursts, stepped by
// its tick, drawn behind and in front of its figure by their direction, gone when it leaves its
// area. The update thread changes the list and the emitters' particles while the frame walks
// them, so both sides take m_csDrawState.
#include "Tarsen/creatures/CGameSprite.h"

#include "Include/TarsenGlobals.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/areas/CGameArea.h"
#include "Tarsen/game/COrvGame.h"
#include "platform/CCriticalSectionGuard.h"

namespace {

constexpr BYTE PARTICLES_FIRST_BEHIND = 4;
constexpr BYTE PARTICLES_LAST_BEHIND = 12;
constexpr SHORT PARTICLES_BURST_KIND = 7; // the drops of a body that bursts

} // namespace

void CGameSprite::RenderParticles(CVidMode* pVidMode, int nSurface, BOOL bBehind)
{
    CCriticalSectionGuard guard(m_csDrawState);
    for (const std::unique_ptr<CParticleEmitter>& pEmitter : m_visualEffects) {
        const WORD nDirection = pEmitter->GetDirection();
        const BOOL bEmitterBehind = nDirection >= PARTICLES_FIRST_BEHIND && nDirection <= PARTICLES_LAST_BEHIND;
        if (pEmitter->IsActive() && bEmitterBehind == bBehind)
            pEmitter->Render(pVidMode, nSurface);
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

void CGameSprite::PlayDamageVisual(LONG nValue, SHORT nKind)
{
    if (nKind != PARTICLES_BURST_KIND) {
        PlayBloodEffect(0, (BYTE)nKind, 0, 1);
        return;
    }
    COrvGame* pGame = Game();
    if (pGame == nullptr || pGame->m_cOptions.m_bHiddenSwitch == 0 || m_pArea == nullptr || m_animation == nullptr)
        return;
    RECT rFrame{0, 0, 0, 0};
    POINT ptReference{0, 0};
    m_animation->GetCurrentFrameRect(rFrame, ptReference, m_posZ);
    const LONG nHeight = rFrame.bottom - rFrame.top;
    // An emitter's direction is a facing and nothing else.
    auto pEmitter = std::make_unique<CParticleEmitter>(m_pArea, m_pos.x, m_pos.y, nHeight * 5 / 10,
                                                       (WORD)(nValue & 15), (WORD)nKind, nHeight);
    CCriticalSectionGuard guard(m_csDrawState);
    m_visualEffects.push_back(std::move(pEmitter));
}
