// CWeatherRain.h — the rain drops over the view: they fall, land for one frame and start
// again high above a random point of the view.
#pragma once
#include <memory>

#include "Tarsen/areas/CWeatherField.h"
#include "sarnic/video/CVidParticle.h"

class CWeatherRain : public CWeatherField {
public:
    // PARTICLES drops over the rectangle (world pixels).
    void Create(const RECT& rView);
    void Free();
    // One step after the view moved to rView; the drops move only while the clock runs.
    void Update(const RECT& rView, BOOL bClockRuns);

    std::unique_ptr<CVidParticle[]> m_pRainDrops;
};
