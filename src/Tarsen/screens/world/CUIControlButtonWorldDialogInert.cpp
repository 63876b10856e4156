#include "Tarsen/screens/world/CUIControlButtonWorldDialogInert.h"
