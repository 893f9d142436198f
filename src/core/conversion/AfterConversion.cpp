/*
 * Passes the power-off request on to the platform layer unchanged.
 */
#include "core/conversion/AfterConversion.h"

#include "core/platform/Platform.h"

bool ShutdownWindows()
{
    return Platform().PowerOff();
}
