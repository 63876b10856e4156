// Movement rates by effect: the three modes on the animation's move scale, the icon of 441, and a
// creature that cannot move.
#include "Tarsen/effects/CGameEffectMovementRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Tarsen/animations/CGameAnimationType.h"
#include "support/EffectWorld.h"

TEST(CGameEffectMovementRate, ModesSetTheMoveScale)
{
    // nDefault is the rate that modes 0 and 2 reckon from. nCurrent is the rate before the effect,
    // and a 0 there means the creature cannot move.
    struct Case {
        const char* pszName;
        WORD nOpcode;
        BYTE nDefault;
        BYTE nCurrent;
        LONG nParam1;
        DWORD dwParam2;
        BYTE nAfter;
    };
    // Worked from a default of 9: mode 0 gives 9 - 3 = 6, mode 2 gives 9 * 50 / 100 = 4 with the
    // half dropped, and mode 1 keeps the low byte of 300, which is 44. The last row needs 64-bit
    // arithmetic, since 9 * 0x7FFFFFFF does not fit in 32 bits.
    const Case aCases[] = {
        {"mode 0 adds to the default", 126, 9, 9, -3, 0, 6},
        {"mode 2 takes a percentage", 126, 9, 9, 50, 2, 4},
        {"mode 1 sets, kept to a byte", 126, 9, 9, 300, 1, 44},
        {"176 is the same class", 176, 9, 9, 2, 0, 11},
        {"a creature that cannot move stays at 0", 126, 9, 0, 5, 1, 0},
        {"another mode changes nothing", 126, 9, 7, 5, 3, 7},
        {"an extreme percentage does not overflow", 126, 9, 9, 0x7FFFFFFF, 2, (BYTE)((9LL * 0x7FFFFFFF) / 100)},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.pszName);
        CEffectWorld w;
        w.pTarget->m_animation.reset(new CGameAnimationType);
        w.pTarget->m_animation->m_moveScaleDefault = c.nDefault;
        w.pTarget->m_animation->m_moveScale = c.nCurrent;
        std::unique_ptr<CGameEffect> pEffect(CEffectWorld::Make(c.nOpcode, c.nParam1, c.dwParam2, 0));
        ASSERT_NE(dynamic_cast<CGameEffectMovementRate*>(pEffect.get()), nullptr);
        EXPECT_EQ(pEffect->ApplyEffect(w.pTarget), 1);
        EXPECT_EQ(w.pTarget->m_animation->GetMoveScale(), c.nAfter);
        EXPECT_FALSE(pEffect->m_done) << "it sets the scale on every pass";
        // The message is expected in all the rows, also where the scale stays as it was.
        EXPECT_EQ(w.Sent("CMessageSetSequence").size(), 1u) << "the walk restarts on the first pass";
    }
}

TEST(CGameEffectMovementRate, IconEffectShowsIcon41EveryPass)
{
    CEffectWorld w;
    w.pTarget->m_animation.reset(new CGameAnimationType);
    w.pTarget->m_animation->m_moveScaleDefault = 9;
    w.pTarget->m_animation->m_moveScale = 9;
    std::unique_ptr<CGameEffect> pEffect(CEffectWorld::Make(441, 50, 2, 0));
    for (int nPass = 0; nPass < 2; ++nPass) {
        // Cleared before each application, so a count of 1 means that this pass added the icon.
        w.pTarget->m_portraitIcons.clear();
        pEffect->ApplyEffect(w.pTarget);
        // The effect is applied directly, outside a creature's list, so the test itself marks the
        // first application as over. The second one must then send no further sequence message,
        // and half is still taken from the default of 9: the scale stays 4 and does not drop to 2.
        pEffect->m_firstApplication = 0;
        EXPECT_EQ(w.pTarget->m_animation->GetMoveScale(), 4);
        EXPECT_EQ(std::count(w.pTarget->m_portraitIcons.begin(), w.pTarget->m_portraitIcons.end(), 41), 1);
    }
    EXPECT_EQ(w.Sent("CMessageSetSequence").size(), 1u);
}
