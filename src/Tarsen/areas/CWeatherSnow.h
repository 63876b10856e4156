// CWeatherSnow.h — the snow flakes over the view: they fall slowly, sway, rest on the
// ground for a while and start again high above a random point of the view.
#pragma once
#include <memory>

#include "Tarsen/areas/CSnowFlake.h"
#include "Tarsen/areas/CWeatherField.h"

class CWeatherSnow : public CWeatherField {
public:
    static constexpr LONG FALL_RATE = 500;  // 1/1024 pixel a step
    static constexpr LONG SWAY_SPEED = CVIDPARTICLE_ONE;

    void Create(const RECT& rView);
    void Free();
    void Update(const RECT& rView, BOOL bClockRuns);

    std::unique_ptr<CSnowFlake[]> m_pSnowFlakes;
};
