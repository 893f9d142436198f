#pragma once
// The standard CRC-32 (ISO 3309 / IEEE 802.3, zlib's crc32) of a whole file, as both
// reports print it.
#include <QString>
#include <QtGlobal>

// Reads the file read-only in blocks of 51200 bytes. False, with the system's message in
// errorText, when the file cannot be opened or read to its end.
bool FileCrc32(const QString &fileName, quint32 &crc, QString &errorText);

// "$" and 8 upper-case hexadecimal digits: $0A1B2C3D.
QString Crc32Text(quint32 crc);
