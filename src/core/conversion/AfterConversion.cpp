#include "conversion/AfterConversion.h"

#include "platform/PowerControl.h"

bool ShutdownWindows()
{
    return PowerControl().PowerOff();
}
