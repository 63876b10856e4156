/*
 * Rewrites the animation's move scale on every pass, working from the animation's default rather
 * than its current scale, so repeated passes do not compound. The icon and the first-pass sequence
 * message follow even when the scale was left alone.
 */
#include "Tarsen/effects/CGameEffectMovementRate.h"

#include "Tarsen/CTarsenSarnic.h"
#include "Tarsen/animations/CGameAnimationType.h"
#include "Tarsen/creatures/CGameSprite.h"
#include "Tarsen/messages/CMessageSetSequence.h"
#include "sarnic/core/SnUtil.h"

namespace {

constexpr DWORD MOVEMENTRATE_ICON = 41;

} // namespace

LONG CGameEffectMovementRate::ApplyEffect(CGameSprite* pSprite)
{
    CGameAnimationType* pAnimation = pSprite->m_animation.get();
    if (pAnimation != nullptr && pAnimation->GetMoveScale() != 0) {
        const LONG nDefault = pAnimation->GetMoveScaleDefault();
        switch (m_param2) {
        case 0:
            pAnimation->SetMoveScale((BYTE)(nDefault + m_param1));
            break;
        case 1:
            pAnimation->SetMoveScale((BYTE)m_param1);
            break;
        case 2:
            // The product is taken in 64 bits so a large param1 cannot overflow before the
            // division, which drops the fraction: a default of 9 at 50 percent gives 450 / 100 =
            // 4.
            pAnimation->SetMoveScale((BYTE)(LONG)(((int64_t)nDefault * m_param1) / 100));
            break;
        default:
            if (m_firstApplication)
                SnReport(__LINE__, __FILE__,
                         "a movement-rate effect names a mode other than 0-2; the rate "
                         "stays");
            break;
        }
    }
    if (m_opcode == CGAMEEFFECTMOVEMENTRATE_ICON_OPCODE)
        AddPortraitIcon(pSprite, MOVEMENTRATE_ICON);
    if (m_firstApplication && g_pTarsenSarnic != nullptr)
        g_pTarsenSarnic->m_cMessageDispatcher.QueueMessage(new CMessageSetSequence(pSprite->GetId(), pSprite->GetId()),
                                                           FALSE);
    return 1;
}
