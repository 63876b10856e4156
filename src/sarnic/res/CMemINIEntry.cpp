#include "CMemINIEntry.h"
