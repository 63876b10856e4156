// CResPLT.h — a colour-table resource kept as raw bytes; its users read them through
// CRes::Demand. A kind of its own so that the type code names it.
#pragma once
#include "sarnic/res/CRes.h"

class CResPLT : public CRes {
public:
    CResPLT();
    ~CResPLT() override;
};
