/*
 * Shows a casting glow by building one projectile here and queueing a message that describes the
 * same one to the peers. Param2 picks the animation and the stored type from a table, and both
 * sides share the type, height and time budget.
 */
#include "Tarsen/effects/CGameEffectCastingGlow.h"

#include <new>

#include "Include/TarsenGlobals.h"
#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageFireProjectile.h"
#include "Tarsen/projectiles/VelkaraCProjectileCastingGlow.h"

namespace {

struct CastingGlowSchool {
    WORD nType; // the stored projectile type the peers build
    LPCSTR pszAnimation;
};

// Schools 1-8 by param2.
constexpr CastingGlowSchool CASTING_GLOW_SCHOOLS[8] = {
    {113, "AbjurCG"}, {115, "ConjuCG"}, {117, "DivinCG"}, {112, "EnchaCG"},
    {114, "IllusCG"}, {116, "InvocCG"}, {110, "NecroCG"}, {111, "AlterCG"},
};

} // namespace

LONG CGameEffectCastingGlow::ApplyEffect(CGameSprite* pSprite)
{
    // Set before the checks, so every early return also ends the effect.
    m_done = TRUE;
    if (m_param2 < 1 || m_param2 > 8 || pSprite->GetArea() == nullptr)
        return 1;
    // Param2 counts from 1 and the table from 0: 3 reads entry 2, type 117 with "DivinCG".
    const CastingGlowSchool& school = CASTING_GLOW_SCHOOLS[m_param2 - 1];
    CRenderFlags flags;
    flags.SetBlend(1);
    // What is left of the effect's duration: an end at 1050 seen at time 1000 gives 50.
    const BYTE nBudget = (BYTE)(m_duration - GetGameTime());
    auto* pGlow = new (std::nothrow) VelkaraCProjectileCastingGlow(CResRef(school.pszAnimation), CResRef(), nBudget, 0, flags);
    if (pGlow == nullptr)
        return 1;
    pGlow->m_projectileType = school.nType;
    const LONG nId = pSprite->GetId();
    const LONG nHeight = pGlow->GetSourceHeight(pSprite);
    if (g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(
            new CMessageFireProjectile(school.nType, nId, pSprite->m_pos, nHeight, nId, 0, nBudget), FALSE);
    pGlow->Fire(pSprite->GetArea(), nId, nId, pSprite->m_pos.x, pSprite->m_pos.y, nHeight, 0);
    return 1;
}
