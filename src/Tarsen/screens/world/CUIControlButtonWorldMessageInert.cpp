#include "Tarsen/screens/world/CUIControlButtonWorldMessageInert.h"
