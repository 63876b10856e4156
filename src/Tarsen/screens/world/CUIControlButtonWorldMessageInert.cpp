#include "Tarsen/screens/world/CUIControlButtonWorldMessageInert.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldMessageInert);
