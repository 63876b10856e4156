#include "Tarsen/effects/VelkaraCGameEffectAllSaves.h"

#include <atomic>
#include <memory>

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
    // One save's effect of the same fields and timing each: the rule then exists once.
    BOOL bDone = FALSE;
    BOOL bRepass = FALSE;
    for (WORD nOpcode : ALLSAVES_OPCODES) {
        std::unique_ptr<ITEM_EFFECT> pRecord(ToItemEffect());
        pRecord->effectID = nOpcode;
        std::unique_ptr<CGameEffect> pSave(
            CreateFromItemEffect(pRecord.get(), POINT{m_sourceX, m_sourceY}, m_sourceId, POINT{m_targetX, m_targetY}));
        if (pSave == nullptr)
            continue;
        pSave->m_timing = m_timing;
        pSave->m_duration = m_duration;
        pSave->m_firstApplication = m_firstApplication;
        pSave->ApplyEffect(pSprite);
        bDone = bDone || pSave->m_done;
        bRepass = bRepass || pSave->m_statsChanged;
    }
    m_done = bDone;
    if (bRepass)
        m_statsChanged = TRUE;
    return 1;
}
