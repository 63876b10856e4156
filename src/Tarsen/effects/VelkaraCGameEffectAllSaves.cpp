#include "Tarsen/effects/VelkaraCGameEffectAllSaves.h"

#include <atomic>

#include "Tarsen/effects/CGameEffectModifier.h"

namespace {

// The single-save opcodes whose rule the three share.
constexpr WORD ALLSAVES_OPCODES[] = {33, 34, 35};
constexpr DWORD ALLSAVES_LAST_MODE = 2;
std::atomic<BOOL> s_bModeReported{FALSE};

} // namespace

LONG VelkaraCGameEffectAllSaves::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 > ALLSAVES_LAST_MODE) {
        ReportOnce(s_bModeReported, "all saving throws: a mode other than 0-2 changes nothing");
        return 1;
    }
    // Each save's modifier rule runs on this effect's own fields and timing, so the rule
    // exists once and a pass builds no effect for it. Each run starts as a new save's effect
    // would: not done, asking for no re-pass.
    const BOOL bStatsChanged = m_statsChanged;
    BOOL bDone = FALSE;
    BOOL bRepass = FALSE;
    for (WORD nOpcode : ALLSAVES_OPCODES) {
        m_done = FALSE;
        m_statsChanged = FALSE;
        if (!CGameEffectModifier::ApplyRow(*this, nOpcode, pSprite))
            continue;
        bDone = bDone || m_done;
        bRepass = bRepass || m_statsChanged;
    }
    m_done = bDone;
    m_statsChanged = bStatsChanged || bRepass;
    return 1;
}
