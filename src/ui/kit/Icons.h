#pragma once
// The program's own command images (":/icons/<name>.svg").
#include <QIcon>

QIcon KitIcon(const QString &name);
