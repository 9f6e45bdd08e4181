// Swedish for the parts of the window that Qt draws itself: its file and
// print dialogs, the print preview, standard buttons, context menus.
#pragma once

class QCoreApplication;

namespace skenbrus {

// Installs Qt's own Swedish catalogue (from the system's Qt translations)
// and, above it, the program's catalogue with the texts that one lacks.
void InstalleraSvenska(QCoreApplication& app);

}  // namespace skenbrus
