#include "CScreenConnection.h"

CScreenConnection::CScreenConnection()
{
    SelectVideoMode(0);
}
