#include "CResPLT.h"

CResPLT::CResPLT() = default;

CResPLT::~CResPLT() = default;
