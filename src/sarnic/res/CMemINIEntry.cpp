#include "sarnic/res/CMemINIEntry.h"
