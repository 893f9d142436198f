#include "conversion/AfterConversion.h"

#include "platform/Platform.h"

bool ShutdownWindows()
{
    return Platform().PowerOff();
}
