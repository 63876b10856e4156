#include "CResPlain.h"

CResPlain::CResPlain() = default;

CResPlain::~CResPlain() = default;
