#include "Tarsen/screens/CScreenConnection.h"

CScreenConnection::CScreenConnection()
{
    SelectVideoMode(0);
}
