// CProjectileCallLightning.h — a lightning strike from the sky every 301 ticks on the caster's
// opponents in sight, as many strikes as its count; each strike is a column.
#pragma once
#include "Tarsen/projectiles/CProjectileChain.h"

constexpr WORD CPROJECTILECALLLIGHTNING_CHILD_TYPE = 22; // the column, number 23
constexpr WORD CPROJECTILECALLLIGHTNING_DELAY = 300;
constexpr BYTE CPROJECTILECALLLIGHTNING_ALLEGIANCE = 31;

class CProjectileCallLightning : public CProjectileChain {
public:
    CProjectileCallLightning(SHORT nStrikes, BYTE nUnused);
};
