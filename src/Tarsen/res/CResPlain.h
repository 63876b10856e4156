// CResPlain.h — a resource of type 1022 (RES) handed out as it is.
#pragma once
#include "sarnic/res/CRes.h"

class CResPlain : public CRes {
public:
    CResPlain();
    ~CResPlain() override;
};
