// ColorRecordingAnimation.h — an animation that records every colour call in order, as
// "range <r> <c>", "all <c>", "effect <kind> <r> <rgb> <period>" and "effect all <kind> <rgb>
// <period>", and counts the clearings of every colour effect.
#pragma once
#include <string>
#include <vector>

#include "Tarsen/animations/CGameAnimationType.h"

class CColorRecordingAnimation : public CGameAnimationType {
public:
    void SetColorRange(BYTE nRange, BYTE nColor) override
    {
        m_aCalls.push_back("range " + std::to_string(nRange) + " " + std::to_string(nColor));
    }
    void SetColorRangeAll(BYTE nColor) override { m_aCalls.push_back("all " + std::to_string(nColor)); }
    void SetColorEffect(BYTE nType, BYTE nRange, COLORREF rgb, BYTE nPeriod) override
    {
        m_aCalls.push_back("effect " + std::to_string(nType) + " " + std::to_string(nRange) + " " +
                           std::to_string(rgb) + " " + std::to_string(nPeriod));
    }
    void SetColorEffectAll(BYTE nType, COLORREF rgb, BYTE nPeriod) override
    {
        m_aCalls.push_back("effect all " + std::to_string(nType) + " " + std::to_string(rgb) + " " +
                           std::to_string(nPeriod));
        m_rgbLastAll = rgb;
    }
    void ClearColorEffectsAll() override { ++m_nClears; }
    std::vector<std::string> m_aCalls;
    COLORREF m_rgbLastAll = 0;
    int m_nClears = 0;
};
