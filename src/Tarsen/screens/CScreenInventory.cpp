#include "Tarsen/screens/CScreenInventory.h"

CScreenInventory::CScreenInventory()
{
    SelectVideoMode(0);
}
