// Qt's own texts (file dialogs, standard buttons, context menus) in Polish, like the program's.
#pragma once

#include <QCoreApplication>

namespace meron {

// Loads qtbase_pl from Qt's translations folder; false when it is not installed.
bool InstallPolishTranslations(QCoreApplication* application);

}  // namespace meron
