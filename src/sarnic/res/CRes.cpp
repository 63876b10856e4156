#include "CRes.h"

void CRes::Dump() {}
