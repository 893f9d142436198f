#pragma once
// The extensions a file must have to enter the list.
#include <QString>
#include <QStringList>

// The 77 extensions, upper case, without the dot, in the add-files dialog's order.
const QStringList &SupportedExtensions();
// True when the name's extension (letter case ignored) is one of them; a name without an
// extension is not supported.
bool IsSupportedFile(const QString &fileName);
// "*.webm;*.avi;...": every supported extension as a dialog pattern, in table order.
QString SupportedExtensionsPattern();
// The 3GP patterns of the add-files dialog's first filter.
inline constexpr const char *ThreeGpPattern = "*.3gp;*.3g2;*.3gpp;*.3gp2";
