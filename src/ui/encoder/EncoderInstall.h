#pragma once
// Plugs the conversion settings panel and the command-line preview window into the main
// window: start-up and closing steps, the Encoder menu commands, the settings-file keys the
// panel holds, language switching and the selection of a grid row.
struct TFormMainExtensions;

void InstallEncoderPanel(TFormMainExtensions &ext);
