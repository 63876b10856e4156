// RecordingEffect.h — a small effect class of the tests: each application runs the test's
// action and keeps a copy of the effect as it was applied. CRecordedEffects makes the factory
// build it for every record while it lives, so effects that reach a creature through messages
// and game code are seen as they are applied.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "Tarsen/effects/CGameEffect.h"

class CRecordingEffect : public CGameEffectCopy<CRecordingEffect> {
public:
    using CGameEffectCopy::CGameEffectCopy;
    LONG ApplyEffect(CGameSprite* pSprite) override
    {
        s_apApplied.emplace_back(Copy());
        if (s_onApply)
            s_onApply(pSprite, *this);
        return 1;
    }

    static inline std::vector<std::unique_ptr<CGameEffect>> s_apApplied;
    static inline std::function<void(CGameSprite*, CGameEffect&)> s_onApply;
};

class CRecordedEffects {
public:
    CRecordedEffects()
    {
        CRecordingEffect::s_apApplied.clear();
        CGameEffect::s_pfnCreateHook = [](const ITEM_EFFECT& effect, const POINT& ptSource, LONG nSourceId,
                                          const POINT& ptTarget) -> CGameEffect* {
            if (!CGameEffect::IsKnownOpcode(effect.effectID))
                return nullptr;
            return new CRecordingEffect(effect, ptSource, nSourceId, ptTarget.x, ptTarget.y,
                                        CGameEffect::GetPlacement(effect.effectID));
        };
    }
    ~CRecordedEffects()
    {
        CGameEffect::s_pfnCreateHook = nullptr;
        CRecordingEffect::s_onApply = nullptr;
        CRecordingEffect::s_apApplied.clear();
    }
    CRecordedEffects(const CRecordedEffects&) = delete;
    CRecordedEffects& operator=(const CRecordedEffects&) = delete;

    const std::vector<std::unique_ptr<CGameEffect>>& Applied() const { return CRecordingEffect::s_apApplied; }
};
