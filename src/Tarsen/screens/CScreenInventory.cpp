#include "CScreenInventory.h"

CScreenInventory::CScreenInventory()
{
    SelectVideoMode(0);
}
