// CMasterEngine.h — the start engine, made active when the threads start; it draws only its name.
#pragma once
#include "sarnic/app/CEngine.h"

class CMasterEngine : public CEngine {
public:
    CMasterEngine();
    ~CMasterEngine() override = default;
    // Logs "Master Engine" on its first frame, in place of drawing the text.
    void OnSyncTick() override;

private:
    BOOL m_bShown = FALSE;
};
