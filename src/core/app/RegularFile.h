#pragma once
// The program reads and writes only regular files. Whatever else a name may lead to (a folder,
// a FIFO, a device, a socket) is refused before anything is opened: opening a FIFO blocks until
// someone writes to it, and replacing a device node with a file breaks the system.
#include <QString>
#include <utility>

// Why name cannot serve as a file to read or write: it exists (links followed) and is not a
// regular file. Empty when it is a regular file or does not exist. Looks, never opens.
QString NotRegularFileReason(const QString &name);

// Identity of a file on disk (device and inode, links followed); false when it is missing.
using TFileId = std::pair<quint64, quint64>;
bool FileIdentity(const QString &name, TFileId *id);
