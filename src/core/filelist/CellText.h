#pragma once
// Texts the grid draws for its number cells, footers and the audio summary.
#include <QString>

// Fixed decimals with the locale's decimal separator and no grouping ("0.00").
QString FormatFixedLocale(double value, int decimals);
// The drawn text of a number cell of the given column.
QString NumberCellText(int column, double value);
// The video summary with the turn of the picture in the language in use ("AVC, 240 x 320,
// rotated 90°").
QString VideoSummaryText(const QString &summary, int turn);
// The audio summary with its channels in the language in use ("AAC, Channels: 2").
QString AudioSummaryText(const QString &summary, int channels);
