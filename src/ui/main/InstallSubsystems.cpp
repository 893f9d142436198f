/*
 * Plugs each subsystem's windows and command handlers into the main window's extensions, in a
 * fixed order: conversion, encoder panel, options, information windows.
 */
#include "ui/main/InstallSubsystems.h"

#include "ui/conversion/ConversionController.h"
#include "ui/encoder/EncoderInstall.h"
#include "ui/main/FormMainExtensions.h"
#include "ui/options/FormOptions.h"
#include "ui/windows/InfoWindowsInstall.h"

void InstallAllSubsystems(TFormMainExtensions &ext)
{
    InstallConversion(ext);
    InstallEncoderPanel(ext);
    InstallOptions(ext);
    InstallInfoWindows(ext);
}
