#include "Tarsen/screens/world/CUIControlButtonWorldDialogInert.h"

#include "Tarsen/ui/CreateGameControl.h"

CREATEGAMECONTROL_REGISTER(CUIControlButtonWorldDialogInert);
