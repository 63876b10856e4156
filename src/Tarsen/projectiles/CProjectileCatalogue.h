// CProjectileCatalogue.h — what the factory's table says of a number, for the tests that read
// the catalogue row by row. The game itself only calls CProjectile::CreateProjectile.
#pragma once
#include "platform/WinTypes.h"

// The class the row of the number names; "CProjectileDefault" for a number without a row.
const char* CProjectileCatalogueClass(WORD nNumber);
