#include "Tarsen/screens/inventory/CUIControlButtonInventorySplitIcon.h"
