#include "Tarsen/effects/CGameEffectPortraitIcon.h"

#include <atomic>

#include "platform/CString.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD PORTRAIT_ICON_LIMIT = 256; // icons the portrait's icon cell may hold
std::atomic<BOOL> s_bPortraitIconReported{FALSE};

} // namespace

LONG CGameEffectPortraitIcon::ApplyEffect(CGameSprite* pSprite)
{
    if (m_param2 >= PORTRAIT_ICON_LIMIT) {
        // The effect repeats every pass: one report a run is enough.
        if (!s_bPortraitIconReported.exchange(TRUE)) {
            CString sLine;
            sLine.Format("PORTRAITICON: icon %u is outside the portrait's icons; nothing shown", (unsigned)m_param2);
            SnReport(__LINE__, __FILE__, sLine);
        }
        return 1;
    }
    AddPortraitIcon(pSprite, m_param2);
    return 1;
}
