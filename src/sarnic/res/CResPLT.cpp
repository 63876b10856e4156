/*
 * Adds no parse or check to what CRes does.
 */
#include "sarnic/res/CResPLT.h"

CResPLT::CResPLT() = default;

CResPLT::~CResPLT() = default;
