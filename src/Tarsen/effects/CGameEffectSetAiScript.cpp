/*
 * Installs a script on the first application and an empty one on removal; both find their slot
 * through Level.
 */
#include "Tarsen/effects/CGameEffectSetAiScript.h"

#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/scripts/CScript.h"

namespace {

std::atomic<BOOL> s_bSetAiScriptLevelReported{FALSE};

} // namespace

LONG CGameEffectSetAiScript::ApplyEffect(CGameSprite* pSprite)
{
    if (!m_firstApplication || m_resource.IsEmpty())
        return 1;
    const SHORT nLevel = Level();
    if (nLevel < 0) {
        ReportOnce(s_bSetAiScriptLevelReported, "set script: a level outside 0-6 changes nothing");
        return 1;
    }
    pSprite->SetScript(nLevel, new CScript(m_resource));
    return 1;
}

SHORT CGameEffectSetAiScript::Level() const
{
    // Only the low 16 bits count: 0x10003 gives level 3, while 0xFFFF becomes -1 and is refused.
    const SHORT nLevel = (SHORT)(m_param2 & 0xFFFF);
    return nLevel >= 0 && nLevel <= 6 ? nLevel : -1;
}

void CGameEffectSetAiScript::OnRemove(CGameSprite* pSprite)
{
    // The script that held this level before the effect is not brought back.
    const SHORT nLevel = Level();
    if (nLevel >= 0)
        pSprite->SetScript(nLevel, new CScript(CResRef()));
}
