/*
 * Adds nothing to CRes: no header check and no state.
 */
#include "Tarsen/res/CResPlain.h"

CResPlain::CResPlain() = default;

CResPlain::~CResPlain() = default;
