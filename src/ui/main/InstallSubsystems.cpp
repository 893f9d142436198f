#include "main/InstallSubsystems.h"

#include "conversion/ConversionController.h"
#include "encoder/EncoderInstall.h"
#include "main/FormMainExtensions.h"
#include "options/FormOptions.h"
#include "windows/InfoWindowsInstall.h"

void InstallAllSubsystems(TFormMainExtensions &ext)
{
    InstallConversion(ext);
    InstallEncoderPanel(ext);
    InstallOptions(ext);
    InstallInfoWindows(ext);
}
